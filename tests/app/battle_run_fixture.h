#pragma once
// The campaign start of the battle runs: a record whose territory 3 is held by the enemy, the
// troops loaded for the attack, and that territory's enemy base working copy cut to its first two
// Snipers at level 0; and the script lines that take the game from the start to the attack
// begun in "EnemyScene" (the map, the attack question, the attack button).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace battle_run_test {

inline constexpr int kTerritory = 3;
// The first send widget of the scenery, under its manager.
inline const std::string kWidget = "SendWarrObjManager/SendWarrObj(Clone)/Buttons/";

inline void Encipher(const engine::Json& j, const std::string& workDir, const std::string& out) {
  std::ofstream(workDir + "/plain.json") << j.dump();
  testing_support::ProcessResult r = testing_support::EncipherWithOpenssl(workDir + "/plain.json", out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

inline engine::Json Decipher(const std::string& file) {
  testing_support::ProcessResult r = testing_support::DecipherWithOpenssl(file);
  return engine::ParseJson(r.output).value_or(engine::Json::object());
}

inline std::string EnemyName() { return map_dialog_test::ShippedMapTable("terrNames")[kTerritory].get<std::string>(); }

// The player's working copy of the attacked base.
inline std::string BaseCopy(const std::string& dataDir, const std::string& nickname = "Unknown") {
  return dataDir + "/" + nickname + "StreamingAssets/" + EnemyName() + ".dat";
}

// Writes the record (100 coins, the troop levels of `levels` over the shipped record's, then
// `patch` merged in) and the attacked base's working copy into `dataDir`, as the files of the
// player `nickname`.
inline void WriteStart(const std::string& dataDir, const std::string& workDir, const engine::Json& outTroops,
                       const engine::Json& levels = engine::Json::object(), const std::string& nickname = "Unknown",
                       const engine::Json& patch = engine::Json::object()) {
  engine::Json start = map_dialog_test::CampaignRecord({{kTerritory, 1}}, 100);
  // The home holds a Teleport: a home with no building standing is never saved.
  start["Map"]["territoryInfo"][0]["towers"] = engine::Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  start["TroopFactory"]["outTroops"] = outTroops;
  start["warriorManager"].update(levels);
  start["PlayerNickName"] = nickname;
  start.merge_patch(patch);
  Encipher(start, workDir, dataDir + "/" + nickname + "SavedGame.dat");
  const std::string shipped = (testing_support::AssetsDir() / "streaming" / (EnemyName() + ".dat")).string();
  engine::Json base = engine::ParseJson(engine::Files::ReadText(shipped).value_or("")).value_or(engine::Json::object());
  engine::Json snipers = engine::Json::array();
  for (const engine::Json& tower : base.value("towers", engine::Json::array()))
    if (tower.value("towerType", -1) == 0 && snipers.size() < 2) {
      engine::Json sniper = tower;
      sniper["level"] = 0;
      snipers.push_back(sniper);
    }
  ASSERT_EQ(snipers.size(), 2u);
  base["towers"] = snipers;
  base["LastExp"] = 0;
  ASSERT_TRUE(engine::Files::CreateDirectory(dataDir + "/" + nickname + "StreamingAssets"));
  ASSERT_TRUE(engine::Files::WriteText(BaseCopy(dataDir, nickname), base.dump()));
}

// From the start to the attack begun: the map, the attacked territory, the question that the
// transport is not full, the battle scene and its attack button.
inline const char* const kToTheAttack =
    "until-scene MainScene 10\n"
    "frames 5\n"
    "click Canvas/MapButton\n"
    "frames 2\n"
    "click Canvas/MapHolder/MapPanel/Picture/Territory3\n"
    "frames 2\n"
    "click Canvas/ModalDialog/MainPanel/Dialog/Btn1\n"
    "until-scene EnemyScene 10\n"
    "seconds 2\n"
    "click Canvas/BattleHud/AttackButton\n"
    "frames 2\n";

// The object at the path ("Canvas/Panel") among the objects and their children; empty when
// there is none.
inline engine::Json FindIn(const engine::Json& objects, const std::string& path) {
  const engine::Json* found = dump_lookup::FindPath(objects, path);
  return found ? *found : engine::Json::object();
}

// The object at the path in the dump's scene of that name; empty when there is none.
inline engine::Json Find(const engine::Json& dump, const std::string& sceneName, const std::string& path) {
  for (const engine::Json& scene : dump.value("scenes", engine::Json::array()))
    if (scene.value("name", "") == sceneName) return FindIn(scene.value("objects", engine::Json::array()), path);
  return engine::Json::object();
}

// A key's text in the English language file; empty when it has none.
inline std::string LanguageText(const std::string& key) {
  const auto table = engine::ParseJson(
      engine::Files::ReadText((testing_support::AssetsDir() / "streaming" / "LanguageEnglish.dat").string())
          .value_or(""));
  return table ? table->value(key, std::string()) : std::string();
}

// The digits of a text as a number; -1 without any.
inline int DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? -1 : std::stoi(digits);
}
// The digits of a dumped label as a number; -1 without any.
inline int ShownNumber(const engine::Json& label) { return DigitsOf(label.value("text", std::string())); }

// The record after the won attack on the start's territory: conquered, the coins and titanium the
// result screen showed added to the start's, its full parts and power cells paid whole, and the
// base copy's "LastExp" the experience it was conquered at.
inline void ExpectWinBooked(const engine::Json& record, int coins, int titanium, const std::string& dataDir) {
  using engine::Json;
  EXPECT_EQ(record.value("/Map/territoryInfo/3/status"_json_pointer, -1), 2) << "conquered";
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), 100 + coins);
  EXPECT_EQ(record.value("/Resources/Titanium"_json_pointer, Json()), 400 + titanium);
  EXPECT_EQ(record.value("/Resources/Parts"_json_pointer, Json()), 9 + 1);
  EXPECT_EQ(record.value("/Resources/Diamonds"_json_pointer, Json()), 30 + 3);
  const Json base = engine::ReadJsonFile(BaseCopy(dataDir), nullptr).value_or(Json::object());
  EXPECT_EQ(base.value("LastExp", Json()), record.value("/ExpManager/ExpPoints"_json_pointer, Json()))
      << "the experience the base was conquered at";
}

}  // namespace battle_run_test
