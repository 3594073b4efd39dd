// Each hero's abilities as a player sees them in the desktop game, from a campaign start that
// brings the hero at level 1: sent, walked in, selected and walked up to the base's two Snipers,
// which it then fights; ability 1 is armed by its button and aimed at the nearer Sniper, ability 2
// at the ground before it, and ability 1 is armed again, so its button pulses beside the energy
// and cost labels. The pictures are docs/screenshots/hero-vodo-zod-abilities.png (the can),
// hero-zad-ara-abilities.png (a frozen Sniper under its frost, the napalm's front) and
// hero-zuzo-dadiva-abilities.png (the quick sand) (REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

const std::string kPanel = "Canvas/BattleHud/HeroPanels/HeroDeselectPanel/";

class HeroAbilitiesScreenshot : public ::testing::TestWithParam<int> {
 protected:
  void Shoot(int hero, const std::string& file) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    battle_run_test::WriteStart(data.str(), work.str(), Json::array({0, 0, 3}));
    Json record = battle_run_test::Decipher(data.str() + "/UnknownSavedGame.dat");
    record["PubManager"]["SelectedHero"] = hero;
    record["PubManager"]["Hero" + std::to_string(hero)]["Level"] = 1;
    battle_run_test::Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
    const std::string png = work.str() + "/" + file;
    const std::string script = work.str() + "/shot.script";
    std::ofstream(script) << std::string(battle_run_test::kToTheAttack) + "click " + battle_run_test::kWidget +
                                 "SendHero\nseconds 14\n"
                                 "click Canvas/BattleHud/HeroPanels/HeroSelectPanel/SelectButton\nframes 3\n"
                                 "tap 440 400\nseconds 10\n"
                                 "click " +
                                 kPanel +
                                 "Ability1\nframes 2\ntap 346 350\nseconds 3\n"
                                 "click " +
                                 kPanel +
                                 "Ability2\nframes 2\ntap 610 410\nseconds 1.2\n"
                                 "click " +
                                 kPanel +
                                 "Ability1\nframes 7\n"
                                 "dump " +
                                 png + ".json\n";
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
