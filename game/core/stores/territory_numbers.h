#pragma once
// The campaign's sixty territories as the key-value store names them between scenes: "TerritoryNum"
// (the territory whose scenery is or will be shown) and "homeTerr" (the player's home territory).
// Territory N's scenery is the scene with build index N + 5.
namespace game::territory_numbers {

inline constexpr int kCount = 60;
inline constexpr int kFirstSceneryBuildIndex = 5;

// "homeTerr"; territory 0, a new game's home, while the key is absent. A number that names no
// territory is logged and also gives 0.
int Home();
// "TerritoryNum"; the home territory while the key is absent. A number that names no territory is
// logged and replaced by the home territory, in the store too, so every later reader agrees.
int Shown();

}  // namespace game::territory_numbers
