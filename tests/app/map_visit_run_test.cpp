// The real game run headless through its scenes from a campaign record: the player buys a
// territory from the map, visits a conquered one and goes home again, then attacks an enemy base:
// the attack question (dialog 3) leads into build index 2, "EnemyScene", with the record saved
// and "TerritoryNum" naming the attacked territory.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

std::string ShippedKeyHex() {
  auto settings = engine::ParseJson(engine::Files::ReadText((AssetsDir() / "settings.json").string()).value_or(""));
  std::string hex;
  for (unsigned char c : settings ? settings->value("cipherPassPhrase", std::string()) : std::string()) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

void Encipher(const Json& j, const std::string& workDir, const std::string& out) {
  std::ofstream(workDir + "/plain.json") << j.dump();
  ProcessResult r = RunProgram({"openssl", "enc", "-des-ede", "-K", ShippedKeyHex(), "-nosalt", "-base64", "-A", "-in",
                                workDir + "/plain.json", "-out", out});
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

Json Decipher(const std::string& file) {
  ProcessResult r =
      RunProgram({"openssl", "enc", "-d", "-des-ede", "-K", ShippedKeyHex(), "-nosalt", "-base64", "-A", "-in", file});
  return engine::ParseJson(r.output).value_or(Json::object());
}

int StatusOf(const Json& record, int n) {
  return record.value(Json::json_pointer("/Map/territoryInfo/" + std::to_string(n) + "/status"), -1);
}

TEST(MapVisitRun, BuyVisitGoHomeThenAttackIntoTheEnemyScene) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  // Territory 1 for sale (1,100 coins), 2 conquered, 3 held by the enemy; 327 experience points
  // reach all three.
  // The home holds a Teleport: a home with no building standing is never saved.
  Json start = map_dialog_test::CampaignRecord({{2, 2}, {3, 1}}, 3000);
  start["Map"]["territoryInfo"][0]["towers"] = Json::array({{{"position", {{"x", 10}, {"y", 0}, {"z", 10}}},
                                                             {"Id", 0},
                                                             {"level", 0},
                                                             {"name", "Teleport"},
                                                             {"Upgrading", false},
                                                             {"upgStartTime", "1/1/0001 12:00:00 AM"},
                                                             {"UpgTotalTime", 0},
                                                             {"UpgfirstBuild", false},
                                                             {"towerType", 6}}});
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
                               "seconds 1\n"
                               "click Canvas/MapButton\n"
                               "frames 2\n"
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
  ProcessResult r = RunProgram({(BinDir() / "redoubt_headless").string(), "--assets", AssetsDir().string(),
                                "--data-dir", data.str(), "--config-dir", config.str(), "--script", script});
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

}  // namespace
