// The combat fixture battle, run headless: five melee troops sent along an attack path beside
// three inert buildings (tests/fixtures/combat). The runner's dump shows the buildings gone, their
// bases left as wrecks, and the five troops walking on along their path.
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

int CountNamed(const Json& objects, const std::string& name) {
  int n = 0;
  for (const Json& o : objects) {
    if (o["name"] == name) ++n;
    if (o.contains("children")) n += CountNamed(o["children"], name);
  }
  return n;
}

TEST(CombatBattleRun, FiveTroopsDestroyThreeBuildingsAndWalkOnAlongTheirPath) {
  const std::string fixture = (SourceDir() / "tests/fixtures/combat").string();
  TempDir data, config, work;
  ProcessResult r = RunProgram({(BinDir() / "redoubt_headless_fixture").string(), "--assets", fixture, "--data-dir",
                                data.str(), "--config-dir", config.str(), "--script", fixture + "/battle.script"},
                               work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string error;
  const std::optional<Json> dump = engine::ReadJsonFile(work.str() + "/battle.json", &error);
  ASSERT_TRUE(dump) << error;
  const Json& objects = (*dump)["scenes"][0]["objects"];

  const Json* report = FindObject(objects, "Report");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ((*report)["text"], "buildings standing: 0 of 3; troops: 5, on their path: 5");
  const Json* buildings = FindObject(objects, "Buildings");
  ASSERT_NE(buildings, nullptr);
  EXPECT_FALSE(buildings->contains("children")) << "all three removed";
  const Json* container = FindObject(objects, "Container");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(CountNamed((*container)["children"], "Base"), 3) << "the wrecks stay";
  EXPECT_EQ(CountNamed(objects, "Warrior 2(Clone)"), 5);
  for (const Json& entry : (*dump)["log"]) EXPECT_NE(entry["level"], "Exception") << entry["message"];
}

}  // namespace
