// The special buildings' fixture battle, run headless on a shipped scenery with the shipped
// templates (tests/fixtures/combat/scenes/SpecialWeaponsBattle.json): robots on both attack paths
// against a Mine on the main path, a Taunt Tower, a Shield Generator, an Energy Booster beside a
// Sniper, a Teleport and the other weapon towers, with a merge order mid-way. The dump shows the
// merge on both paths, both explosions and the Sniper's boosted shots. A fixed seed keeps the
// run the same from one time to the next.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;
using namespace testing_support;
using dump_lookup::FindObject;

TEST(SpecialWeaponsRun, MergeExplosionsAndBoostShowInTheDump) {
  const std::string fixture = (SourceDir() / "tests/fixtures/combat").string();
  TempDir data, config, work;
  ProcessResult r = RunProgram(
      {(BinDir() / "redoubt_headless_fixture").string(), "--assets", fixture, "--data-dir", data.str(), "--config-dir",
       config.str(), "--seed", "1", "--scene", "SpecialWeaponsBattle", "--script", fixture + "/special.script"},
      work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  const std::optional<Json> dump = engine::ReadJsonFile(work.str() + "/special.json", &error);
  ASSERT_TRUE(dump) << error;
  const Json* report = nullptr;
  for (const Json& scene : (*dump)["scenes"])
    if (!report) report = FindObject(scene["objects"], "Report");
  ASSERT_NE(report, nullptr);
  const std::string text = (*report)["text"];

  std::smatch merge;
  ASSERT_TRUE(std::regex_search(
      text, merge, std::regex(R"(merge: groups (\d+), members (\d+), stopped (\d+), walked on together (\d+))")))
      << text;
  EXPECT_EQ(merge[1], "2") << "one merge on each path: " << text;
  EXPECT_GE(std::stoi(merge[3]), 2) << text;
  EXPECT_LE(std::stoi(merge[3]), std::stoi(merge[2])) << text;
  EXPECT_EQ(merge[4], merge[3]) << "whoever stopped walked on again: " << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(mine: exploded, troops hurt [1-9])"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(taunt: exploded, troops hurt [1-9])"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(boosted: Tower 1\(Clone\) 72 of 60, shots [1-9])"))) << text;
  for (const Json& entry : (*dump)["log"]) EXPECT_NE(entry["level"], "Exception") << entry["message"];
}

}  // namespace
