// Each hero's fight in the real game run headless, played as tests/app/hero_abilities_script.h
// tells. The dump shows the fight's state: the energy left after the abilities' costs, their
// cooldowns running, the Sniper worn down by the hero's shots, and the towers' frost flags.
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
  hero_abilities_script::WriteScript(script, work.str() + "/fight.json");
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--dt", "0.05", "--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json dump = engine::ReadJsonFile(work.str() + "/fight.json", nullptr).value_or(Json::object());

  const std::vector<Json> heroes = InEnemyScene(dump, "heroAttack");
  ASSERT_EQ(heroes.size(), 1u);
  const Json& state = heroes[0]["heroAttack"];
  // Level-1 energy less the first costs, 20 and 30 (assets/templates/heroes/Hero.json): Vodo Zod
  // 100, Zad Ara 120 pay both; Zuzo Dadiva 90 pays the ram only, the script's ground tap for her
  // quick sand being refused. Zad Ara's drone thaws before the dump and spares the Sniper's health.
  struct Expected {
    int energy;
    bool ability2, sniperHurt;
  };
  const Expected expected[] = {{50, true, true}, {70, true, false}, {70, false, true}};
  const Expected& e = expected[hero];
  EXPECT_EQ(state["manaPoints"].get<int>(), e.energy);
  EXPECT_EQ(battle_run_test::Find(dump, "EnemyScene", hero_abilities_script::kPanel + "ManaPoints").value("text", ""),
            std::to_string(e.energy));
  EXPECT_GT(state["abill1CooldownTimer"].get<float>(), 0);
  EXPECT_EQ(state["abill2CooldownTimer"].get<float>() > 0, e.ability2);

  const std::vector<Json> towers = InEnemyScene(dump, "tower");
  ASSERT_EQ(towers.size(), 2u) << "the two Snipers";
  int hurt = 0;
  for (const Json& t : towers) {
    EXPECT_EQ(t["tower"]["maxHealth"].get<int>(), 420);
    EXPECT_FALSE(t["tower"]["isTowerFreezed"].get<bool>());
    hurt += t["tower"]["health"].get<int>() < 420 ? 1 : 0;
  }
  EXPECT_EQ(hurt, e.sniperHurt ? 1 : 0) << "the nearer Sniper took the hero's shots";
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroCombatRun, ::testing::Values(0, 1, 2));

}  // namespace
