#pragma once
// "ReplayScene" as the player finds it: the tower pool kept from the home scene, a replay file and
// the battle history naming it written first, then the shipped scene made. Replays are written
// here as the recorder writes them (territory 3's scenery), with events given as JSON entries.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/date_time.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "game/core/stores/player_files.h"
#include "game/multiplayer/replay_play.h"
#include "game/online/battle_history.h"
#include "tests/game/core/home/home_fixture.h"

namespace replay_test {

using engine::Json;

inline Json Point(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

// A tower record as the snapshot writes it, named by its replay name.
inline Json Building(int kind, int level, const std::string& name, double x, double z) {
  return {{"position", Point(x, 0, z)},
          {"Id", 0},
          {"level", level},
          {"name", name},
          {"Upgrading", false},
          {"upgStartTime", ""},
          {"UpgTotalTime", "0"},
          {"towerType", kind}};
}

class ReplayTest : public core_home_test::HomeTest {
 protected:
  static constexpr int kTerritory = 3;

  const engine::DateTime battleStart = *engine::DateTime::Create(2026, 12, 20, 14, 5, 9);

  // The replay file of an attack that started at battleStart, and the history naming it.
  void WriteReplay(const Json& events, const Json& troops = Json::array(), const Json& towers = Json::array(),
                   const Json& heroEvents = Json::array(), const Json& heroStats = Json::array({-1, 0, 0, 0, 0}),
                   int coins = 0) {
    Json file = Json::object();
    file["Date"] = battleStart.ToString();
    file["Terrain"] = kTerritory;
    file["Win"] = true;
    file["LogInfos"] = events;
    file["HeroInfos"] = heroEvents;
    file["HeroStats"] = heroStats;
    file["TroopInfos"] = troops;
    file["ArtilleryInfo"] = Json::array();
    file["TowersInfos"] = towers;
    file["CoinReward"] = coins;
    file["DiamondReward"] = 0;
    file["PartsReward"] = 0;
    file["TitaniumReward"] = 0;
    file["TwNameRotationDic"] = Json::object();
    ASSERT_TRUE(
        engine::Files::WriteText(game::battle_history::ReplayFilePath("Attack", battleStart), engine::DumpJson(file)));
    WriteHistory(Json{{"Date", battleStart.ToString()}, {"Type", "Attack"}});
  }
  void WriteHistory(const Json& toReplay) {
    const Json history = {{"Attack", Json::array()}, {"Defense", Json::array()}, {"ToReplay", toReplay}};
    ASSERT_TRUE(engine::Files::WriteText(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog),
                                         engine::DumpJson(history)));
  }

  // The shipped scene after the tower pool that the home scene keeps across loads.
  void MakeReplayScene() {
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("ReplayScene"), nullptr).value_or(Json::object());
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
    Build("ReplayScene", engine::DumpJson(Json{{"objects", objects}}));
    player = Get<game::ReplayPlay>("ReplayManager");
  }
  // Runs frames until the countdown is over (the next frame plays the events due at 0).
  void RunCountdown() {
    for (int i = 0; i < 600 && player->countingToStart; ++i) Frames(1);
    ASSERT_FALSE(player->countingToStart);
  }

  game::ReplayPlay* player = nullptr;
};

// An event entry of a replay file: [time text, actor, action, payload].
inline Json Event(const char* time, const std::string& actor, int action, Json payload = "") {
  return Json::array({time, actor, action, std::move(payload)});
}

}  // namespace replay_test
