// Each hero's fight in the real game run headless, played as tests/app/hero_abilities_script.h
// tells. The dumps show the fight's state: the energy left after both abilities' costs, their
// cooldowns running, the Sniper worn down, Zad Ara's drone freezing it and her napalm hurting the
// Robot, Zuzo Dadiva's quick sand laid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/hero_abilities_script.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

// Every object of the tree carrying `key`, depth first.
void Collect(const Json& objects, const std::string& key, std::vector<Json>& found) {
  for (const Json& o : objects) {
    if (o.contains(key)) found.push_back(o);
    if (o.contains("children")) Collect(o["children"], key, found);
  }
}

std::vector<Json> InEnemyScene(const Json& dump, const std::string& key) {
  std::vector<Json> found;
  for (const Json& scene : dump.value("scenes", Json::array()))
    if (scene.value("name", "") == "EnemyScene") Collect(scene.value("objects", Json::array()), key, found);
  return found;
}

class HeroCombatRun : public ::testing::TestWithParam<int> {};

TEST_P(HeroCombatRun, TheDumpShowsEnergyCooldownsDamageAndFrost) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  const int hero = GetParam();
  TempDir data, config, work;
  hero_abilities_script::WriteStart(data.str(), work.str(), hero);
  if (HasFatalFailure()) return;
  const std::string script = work.str() + "/run.script";
  hero_abilities_script::WriteScript(script, work.str() + "/frost.json", work.str() + "/fight.json", hero);
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--dt", "0.05", "--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json frost = engine::ReadJsonFile(work.str() + "/frost.json", nullptr).value_or(Json::object());
  const Json dump = engine::ReadJsonFile(work.str() + "/fight.json", nullptr).value_or(Json::object());

  const std::vector<Json> heroes = InEnemyScene(dump, "heroAttack");
  ASSERT_EQ(heroes.size(), 1u);
  const Json& state = heroes[0]["heroAttack"];
  // Level-1 energy less the first costs, 20 and 30 (assets/templates/heroes/Hero.json): Vodo Zod
  // 100, Zad Ara 120, Zuzo Dadiva 90.
  const int energy[] = {50, 70, 40};
  EXPECT_EQ(state["manaPoints"].get<int>(), energy[hero]);
  EXPECT_EQ(battle_run_test::Find(dump, "EnemyScene", hero_abilities_script::kPanel + "ManaPoints").value("text", ""),
            std::to_string(energy[hero]));
  EXPECT_GT(state["abill1CooldownTimer"].get<float>(), 0);
  EXPECT_GT(state["abill2CooldownTimer"].get<float>(), 0);
  // Zuzo Dadiva's quick sand lies on the path once her ram has played.
  EXPECT_EQ(battle_run_test::Find(dump, "EnemyScene", "QuickSand(Clone)").contains("name"), hero == 2);

  // Zad Ara's drone holds the Sniper frozen two seconds after it was thrown, and has let go by the end.
  int frozen = 0;
  for (const Json& t : InEnemyScene(frost, "tower")) frozen += t["tower"]["isTowerFreezed"].get<bool>() ? 1 : 0;
  EXPECT_EQ(frozen, hero == 1 ? 1 : 0);
  const std::vector<Json> towers = InEnemyScene(dump, "tower");
  ASSERT_EQ(towers.size(), 2u) << "the two Snipers";
  int hurt = 0;
  for (const Json& t : towers) {
    EXPECT_EQ(t["tower"]["maxHealth"].get<int>(), 420);
    EXPECT_FALSE(t["tower"]["isTowerFreezed"].get<bool>());
    hurt += t["tower"]["health"].get<int>() < 420 ? 1 : 0;
  }
  EXPECT_EQ(hurt, 1) << "the nearer Sniper took the hero's and the Robot's shots";

  if (hero == 1) {
    // The Robot the Sniper leaves alone is whole until the napalm's front passes over it.
    const std::vector<Json> before = InEnemyScene(frost, "warrior"), after = InEnemyScene(dump, "warrior");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(before[0]["warrior"]["health"], before[0]["warrior"]["maxHealth"]);
    EXPECT_LT(after[0]["warrior"]["health"].get<int>(), after[0]["warrior"]["maxHealth"].get<int>());
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroCombatRun, ::testing::Values(0, 1, 2));

}  // namespace
