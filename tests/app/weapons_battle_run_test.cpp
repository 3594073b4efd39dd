// The weapons fixture battle, run headless: a wave of twelve robots walks the main path of a
// shipped scenery past Snipers, Cannons and Machine Guns that the tower pool hands out
// (tests/fixtures/combat/scenes/WeaponsBattle.json). The towers' shots destroy the whole wave
// before it reaches the castle.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;
using namespace testing_support;
using dump_lookup::FindObject;

TEST(WeaponsBattleRun, GunTowersShootDownAWaveOfTroopsOnAScenery) {
  const std::string fixture = (SourceDir() / "tests/fixtures/combat").string();
  TempDir data, config, work;
  ProcessResult r =
      RunProgram({(BinDir() / "redoubt_headless_fixture").string(), "--assets", fixture, "--data-dir", data.str(),
                  "--config-dir", config.str(), "--scene", "WeaponsBattle", "--script", fixture + "/weapons.script"},
                 work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  const std::optional<Json> dump = engine::ReadJsonFile(work.str() + "/weapons.json", &error);
  ASSERT_TRUE(dump) << error;
  const Json* report = nullptr;
  for (const Json& scene : (*dump)["scenes"])
    if (!report) report = FindObject(scene["objects"], "Report");
  ASSERT_NE(report, nullptr);
  const std::string text = (*report)["text"];
  EXPECT_EQ(text.rfind("troops sent: 12, destroyed: 12, walked off: 0; tower shots: ", 0), 0u) << text;
  EXPECT_EQ(text.find("tower shots: 0;"), std::string::npos) << text;
  EXPECT_EQ(text.find("buildings standing: 0 of"), std::string::npos) << "the guns hold: " << text;
  for (const Json& entry : (*dump)["log"]) EXPECT_NE(entry["level"], "Exception") << entry["message"];
}

}  // namespace
