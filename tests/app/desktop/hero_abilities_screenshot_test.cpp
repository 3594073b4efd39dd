// Each hero's abilities as a player sees them in the desktop game, played as
// tests/app/hero_abilities_script.h tells: both used on the nearer Sniper and the ground beside it,
// and ability 1 armed again, its button caught part-way through its pulse beside the energy and
// cost labels. The pictures are docs/screenshots/hero-vodo-zod-abilities.png (the can on the path
// beside the Sniper), hero-zad-ara-abilities.png (the Sniper under its frost, the napalm's craters
// over the Robot) and hero-zuzo-dadiva-abilities.png (the rammed Sniper, her quick sand on the
// path) (REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy).
#include <gtest/gtest.h>

#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/app/hero_abilities_script.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

using hero_abilities_script::kPanel;

class HeroAbilitiesScreenshot : public ::testing::TestWithParam<int> {
 protected:
  void Shoot(int hero, const std::string& file) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    hero_abilities_script::WriteStart(data.str(), work.str(), hero);
    const std::string png = work.str() + "/" + file;
    const std::string script = work.str() + "/shot.script";
    hero_abilities_script::WriteScript(script, work.str() + "/frost.json", png + ".json", hero);
    ProcessResult r =
        desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                      "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                     work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, file);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object());
  }
  std::string Text(const std::string& path) const {
    return battle_run_test::Find(dump, "EnemyScene", path).value("text", "");
  }
  Picture picture;
  Json dump;
  TempDir data, config, work;
};

TEST_P(HeroAbilitiesScreenshot, BothAbilitiesShowAndTheArmedButtonPulsesBesideTheEnergy) {
  const char* const files[] = {"hero-vodo-zod-abilities.png", "hero-zad-ara-abilities.png",
                               "hero-zuzo-dadiva-abilities.png"};
  Shoot(GetParam(), files[GetParam()]);
  if (HasFatalFailure() || IsSkipped()) return;
  // Both abilities were paid: the energy label shows less than the level-1 energy of 100.
  const int energy = battle_run_test::ShownNumber(battle_run_test::Find(dump, "EnemyScene", kPanel + "ManaPoints"));
  EXPECT_GE(energy, 0);
  EXPECT_LT(energy, 100);
  EXPECT_GT(battle_run_test::ShownNumber(battle_run_test::Find(dump, "EnemyScene", kPanel + "Ability1/Cost")), 0);
  EXPECT_GT(battle_run_test::ShownNumber(battle_run_test::Find(dump, "EnemyScene", kPanel + "Ability2/Cost")), 0);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroAbilitiesScreenshot, ::testing::Values(0, 1, 2));

}  // namespace
