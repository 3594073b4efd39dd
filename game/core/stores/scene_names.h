#pragma once
// The names of the game's scenes as scene data and the scene manager know them, and the build
// indices loaded by number. A territory's scenery is loaded by its number
// (territory_numbers::kFirstSceneryBuildIndex).
namespace game::scene_names {

inline constexpr const char* kLoading = "LoadingScene";
inline constexpr const char* kMain = "MainScene";  // the home base with the campaign map
inline constexpr const char* kEnemy = "EnemyScene";
inline constexpr const char* kMultiplayerEnemy = "MultiplayerEnemyScene";
inline constexpr const char* kReplay = "ReplayScene";

inline constexpr int kEnemyBuildIndex = 2;  // kEnemy's build index

}  // namespace game::scene_names
