// The real game run headless from an empty data folder: the start-up finds no server, starts the
// offline game and reaches the home scene; a second run reads back the key-value file the first
// one wrote, and that file deciphers with the openssl command line to the exact JSON text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

Json ReadJson(const std::string& file) {
  auto j = engine::ParseJson(engine::Files::ReadText(file).value_or(""));
  return j ? *j : Json();
}

const Json* FindObject(const Json& objects, const std::string& name) {
  for (const Json& o : objects)
    if (o["name"] == name) return &o;
  return nullptr;
}

class StartUpRun : public ::testing::Test {
 protected:
  // One run of the game until the home scene is active; returns its wall time in seconds.
  double Run(const std::string& dumpName) {
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << "until-scene MainScene 10\ndump " << work.str() << "/" << dumpName << "\n";
    const auto start = std::chrono::steady_clock::now();
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return seconds;
  }
  // The key-value file deciphered by the openssl command line.
  std::string Deciphered(const std::string& file) {
    ProcessResult r = DecipherWithOpenssl(file);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
  }

  TempDir data, config, work;
};

TEST_F(StartUpRun, EmptyDataFolderReachesTheHomeSceneOfflineAndTheSecondRunReadsItsFileBack) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  const double firstRun = Run("first.json");
  RecordProperty("firstRunSeconds", std::to_string(firstRun));
  std::printf("first run to MainScene: %.3f s of wall time\n", firstRun);

  Json dump = ReadJson(work.str() + "/first.json");
  EXPECT_EQ(dump["activeScene"], "MainScene");
  EXPECT_NE(FindObject(dump["keptAcrossLoads"], "DontDestroyUserIdHolderObj"), nullptr);
  bool offline = false;
  for (const Json& entry : dump["log"]) offline |= entry["message"] == "Starting the offline game.";
  EXPECT_TRUE(offline);

  // The producers keep their stored amounts in the store when the home scene closes; the first
  // start wrote its graphics settings there.
  const std::string file = data.str() + "/UnknownSavedGameData.dat";
  ASSERT_TRUE(engine::Files::Exists(file));
  EXPECT_EQ(Deciphered(file),
            R"({"stringList":{"isSingleInEditor":"true","GridVersion":"OK","TerrainDetailsSettings":"High",)"
            R"("TerrainResSettings":"Good","TextureQualitySettings":"Full","ScreenResSettings":"Original"},)"
            R"("intList":{"TerritoryNumDurGame":0,"GameSessionStarts":1,"AllowNiceWater":0,"AllowShadows":1},)"
            R"("floatList":{"CurrentMineProgress":0,"TeleportHoldCoins":0}})");

  Run("second.json");
  EXPECT_EQ(ReadJson(work.str() + "/second.json")["activeScene"], "MainScene");
  EXPECT_EQ(Deciphered(file),
            R"({"stringList":{"isSingleInEditor":"true","GridVersion":"OK","TerrainDetailsSettings":"High",)"
            R"("TerrainResSettings":"Good","TextureQualitySettings":"Full","ScreenResSettings":"Original"},)"
            R"("intList":{"TerritoryNumDurGame":0,"GameSessionStarts":2,"AllowNiceWater":0,"AllowShadows":1},)"
            R"("floatList":{"CurrentMineProgress":0,"TeleportHoldCoins":0}})")
      << "the second run counted on from what the first one stored";
  EXPECT_EQ(engine::Files::ListFiles(data.path()),
            (std::vector<std::string>{"UnknownSavedGameData.dat", "notifications.json"}))
      << "the quit's reminder beside the store";
}

}  // namespace
