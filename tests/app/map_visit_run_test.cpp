// The real game run headless through its scenes from a campaign record: the player buys a
// territory from the map, visits a conquered one and goes home again, then attacks an enemy base:
// the attack question (dialog 3) leads into build index 2, "EnemyScene", with the record saved
// and "TerritoryNum" naming the attacked territory. And the territory-loss check, due just after
// the start: with a roll that loses, dialog 7 and the colour change give the conquered territory
// back to the enemy, and its enemy base grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

void Encipher(const Json& j, const std::string& workDir, const std::string& out) {
  std::ofstream(workDir + "/plain.json") << j.dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/plain.json", out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

Json Decipher(const std::string& file) {
  ProcessResult r = DecipherWithOpenssl(file);
  return engine::ParseJson(r.output).value_or(Json::object());
}

int StatusOf(const Json& record, int n) {
  return record.value(Json::json_pointer("/Map/territoryInfo/" + std::to_string(n) + "/status"), -1);
}

TEST(MapVisitRun, BuyVisitGoHomeThenAttackIntoTheEnemyScene) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  // Territory 1 for sale (1,100 coins), 2 conquered, 3 held by the enemy; 341 experience points
  // reach all three.
  // The home holds a Teleport: a home with no building standing is never saved.
  Json start = map_dialog_test::CampaignRecord({{2, 2}, {3, 1}}, 3000);
  start["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  Encipher(start, work.str(), data.str() + "/UnknownSavedGame.dat");
  const std::string script = work.str() + "/run.script";
  const std::string picture = "Canvas/MapHolder/MapPanel/Picture/";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "click Canvas/MapButton\n"
                           "frames 2\n"
                           "click " +
                               picture +
                               "Territory1\n"
                               "frames 2\n"
                               "click Canvas/MapDialogue/MainPanel/Dialog/MainButton\n"
                               // The map stays open after the purchase.
                               "seconds 1\n"
                               "click " +
                               picture +
                               "Territory2\n"
                               "seconds 3\n"
                               "dump " +
                               work.str() +
                               "/visit.json\n"
                               "click Canvas/MapButton\n"
                               "frames 2\n"
                               "click Canvas/MapButtons/HomeButton\n"
                               "seconds 3\n"
                               "dump " +
                               work.str() +
                               "/home.json\n"
                               "click Canvas/MapButton\n"
                               "frames 2\n"
                               "click " +
                               picture +
                               "Territory3\n"
                               "frames 2\n"
                               "click Canvas/ModalDialog/MainPanel/Dialog/Btn1\n"
                               "until-scene EnemyScene 10\n"
                               "frames 2\n"
                               "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The loaded scenes' names, in load order.
  auto scenes = [&](const std::string& dump) {
    const Json j = engine::ReadJsonFile(work.str() + "/" + dump, nullptr).value_or(Json::object());
    std::string names;
    for (const Json& scene : j.value("scenes", Json::array())) names += scene.value("name", "?") + " ";
    return names;
  };
  EXPECT_EQ(scenes("visit.json"), "MainScene Territory2 ");
  EXPECT_EQ(scenes("home.json"), "MainScene Territory0 ");

  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  EXPECT_EQ(StatusOf(record, 1), 1) << "bought: held by the enemy now";
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), 3000 - 1100);
  EXPECT_EQ(StatusOf(record, 2), 2);
  EXPECT_EQ(StatusOf(record, 3), 1);
  const Json store = Decipher(data.str() + "/UnknownSavedGameData.dat");
  EXPECT_EQ(store.value("/intList/TerritoryNum"_json_pointer, Json()), 3) << "the attacked territory";
}

// The object at the path ("Canvas/ModalDialog/MainPanel") in the dump's home scene; empty when
// there is none.
Json Find(const Json& dump, const std::string& path) {
  for (const Json& scene : dump.value("scenes", Json::array())) {
    if (scene.value("name", "") != "MainScene") continue;
    Json level = scene.value("objects", Json::array());
    Json found;
    size_t from = 0;
    while (from <= path.size()) {
      const size_t end = std::min(path.find('/', from), path.size());
      const std::string name = path.substr(from, end - from);
      found = Json();
      for (const Json& object : level)
        if (object.value("name", "") == name) found = object;
      if (found.is_null()) return Json::object();
      level = found.value("children", Json::array());
      from = end + 1;
    }
    return found;
  }
  return Json::object();
}

std::string LanguageText(const std::string& key) {
  const auto table = engine::ParseJson(
      engine::Files::ReadText((AssetsDir() / "streaming" / "LanguageEnglish.dat").string()).value_or(""));
  return table ? table->value(key, std::string()) : std::string();
}

// The seed whose first loss roll of the run passes the keep chance (a run repeats exactly for its
// seed; a start-up that comes to draw more random numbers may need another one).
constexpr const char* kLosingSeed = "33";

TEST(MapVisitRun, ALostRollGivesTheConqueredTerritoryBackAndGrowsItsBase) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  Json start = map_dialog_test::CampaignRecord({{2, 2}}, 3000);
  start["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  // The check is due half a second into the home scene.
  start["TimeManager"]["LeftTimerOfTerritoryScript"] = 2699.5;
  Encipher(start, work.str(), data.str() + "/UnknownSavedGame.dat");
  // The check runs only once the main tutorial is done.
  Encipher({{"stringList", Json::object()}, {"intList", {{"Tutorial6Done", 1}}}, {"floatList", Json::object()}},
           work.str(), data.str() + "/UnknownSavedGameData.dat");
  // The player's working copy of the conquered territory's enemy base, as the first start made it.
  const std::string base = map_dialog_test::ShippedMapTable("terrNames")[2].get<std::string>() + ".dat";
  const std::string shipped = (AssetsDir() / "streaming" / base).string();
  const std::string copy = data.str() + "/UnknownStreamingAssets/" + base;
  ASSERT_TRUE(engine::Files::CreateDirectory(data.str() + "/UnknownStreamingAssets"));
  ASSERT_TRUE(engine::Files::WriteText(copy, engine::Files::ReadText(shipped).value_or("")));
  const std::string lost = "Canvas/MapHolder/MapPanel/Picture/Territory2/";
  const std::string script = work.str() + "/run.script";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "seconds 2\n"
                           "dump " +
                               work.str() +
                               "/dialog.json\n"
                               "click Canvas/ModalDialog/MainPanel/Dialog/Btn1\n"
                               "seconds 4\n"
                               "dump " +
                               work.str() +
                               "/after.json\n"
                               "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--seed", kLosingSeed});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Json dialog = engine::ReadJsonFile(work.str() + "/dialog.json", nullptr).value_or(Json::object());
  const Json after = engine::ReadJsonFile(work.str() + "/after.json", nullptr).value_or(Json::object());
  const std::string title = LanguageText("lostTerrTit");
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(Find(dialog, "Canvas/ModalDialog/MainPanel").value("active", false), true) << "dialog 7 shown";
  EXPECT_EQ(Find(dialog, "Canvas/ModalDialog/MainPanel/Dialog/Title").value("text", ""), title);
  EXPECT_EQ(Find(dialog, "Canvas/MapButtons/HomeButton").value("active", true), false);
  EXPECT_EQ(Find(dialog, lost + "Flag").value("active", false), true) << "still drawn as conquered";
  EXPECT_EQ(Find(after, "Canvas/ModalDialog/MainPanel").value("active", true), false);
  // The confirmation opens the map and its home button for the colour change, which ends with the
  // castle shown and the conquered marks, the flag and the "!", gone.
  EXPECT_EQ(Find(after, "Canvas/MapHolder").value("active", false), true);
  EXPECT_EQ(Find(after, "Canvas/MapButtons/HomeButton").value("active", false), true);
  EXPECT_EQ(Find(after, lost + "Castle").value("active", false), true);
  EXPECT_EQ(Find(after, lost + "Exclamation").value("active", true), false);
  EXPECT_EQ(Find(after, lost + "Flag").value("active", true), false);

  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  EXPECT_EQ(StatusOf(record, 2), 1) << "held by the enemy again";
  const auto towersIn = [](const std::string& file) {
    const Json j = engine::ReadJsonFile(file, nullptr).value_or(Json::object());
    return j.value("towers", Json::array()).size();
  };
  EXPECT_GT(towersIn(copy), towersIn(shipped)) << "the enemy base grew";
}

}  // namespace
