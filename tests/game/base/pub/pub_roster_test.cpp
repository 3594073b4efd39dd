// The roster and the heroes menu: a conquered territory unlocks its hero, the rows' buttons and
// what they open, the hero standing at the pub, and a section whose levels go beyond the tables.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/base/pub/hero_unlock_links.h"
#include "game/combat/units/hero_attack.h"
#include "tests/game/base/pub/pub_fixture.h"

namespace base_pub_test {

// The map as the pub sees it: it counts its openings and has one territory button.
class CountingMap : public engine::Component, public game::HeroUnlockMap {
 public:
  int opened = 0;
  // Stays null unless a test binds it, and territory 20 then answers null like the others. Whoever
  // asks for the image must cope with null.
  engine::Ref<engine::Image> button;
  static void Fields(engine::FieldList<CountingMap>& f) { REDOUBT_FIELD(f, button); }
  void OnMapActivate() override { ++opened; }
  // Only territory 20, the one asked for when hero 1 is shown on the map, has an image. Hero 0
  // asks for territory 3 and gets null, so one map covers both the pulsing case and the case with
  // nothing to pulse.
  engine::Image* TerritoryButtonImage(int territory) override { return territory == 20 ? button.get() : nullptr; }
};
REDOUBT_COMPONENT(CountingMap)

namespace {

using engine::LogBook;

// The discovery flag and the saved level are separate. Setting the flag changes nothing in the
// section until the menu's set-up turns a level 0 with the flag into level 1. The level is
// therefore read three times: before the flag, after it and after the menu.
TEST_F(PubTest, AConqueredHeroTerritoryGivesItsHeroLevel1WhenTheMenuIsNextSetUp) {
  MakeHome(true, 0);
  EXPECT_EQ(pub->Serialize()["Hero1"]["Level"], 0);
  pub->isHeroDiscovered[1] = true;  // Zad Ara's territory, as the discovery pass finds it
  EXPECT_EQ(pub->Serialize()["Hero1"]["Level"], 0) << "not before the menu";
  OpenMenu();
  const Json saved = pub->Serialize();
  EXPECT_EQ(saved["Hero1"]["Level"], 1);
  EXPECT_EQ(saved["Hero0"]["Level"], 0);
  EXPECT_EQ(saved["SelectedHero"], -1) << "unlocking selects nobody";
  EXPECT_TRUE(pub->heroSelectBtns[1]->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(pub->heroLevelTexts[1]), "[level]1");
  EXPECT_EQ(TextOf(pub->heroLevelTexts[0]), "[heroLocked]");
}

// Two heroes are unlocked so that the second selection replaces a model already standing. The
// select button and the mark of a row swap: the selected row shows the mark, the other unlocked
// row keeps its button.
TEST_F(PubTest, SelectingAHeroMarksItsRowAndStandsItsModelAtThePub) {
  MakeHome(true, 0);
  pub->isHeroDiscovered[1] = pub->isHeroDiscovered[2] = true;
  OpenMenu();
  Press(pub->heroSelectBtns[1]);
  EXPECT_EQ(pub->selectedHero, 1);
  EXPECT_EQ(pub->Serialize()["SelectedHero"], 1);
  EXPECT_FALSE(pub->heroSelectBtns[1]->gameObject()->activeSelf());
  EXPECT_TRUE(pub->heroSelectedMarks[1]->activeSelf());
  EXPECT_TRUE(pub->heroSelectBtns[2]->gameObject()->activeSelf());
  ASSERT_TRUE(pub->heroModel);
  EXPECT_EQ(pub->heroModel->name(), "ZadAraModel(Clone)");
  // The hero stands at the pub's stand, looking out of its door.
  ASSERT_TRUE(pub->pub && pub->heroObject);
  const engine::Vector3 stand = pub->pub->heroPosition->position(), at = pub->heroObject->transform()->position();
  EXPECT_NEAR((stand - at).magnitude(), 0, 1e-4);
  // The model's own forward is taken, not the hero object's, since the model is what is seen. A z
  // near 1 means that it looks along +z.
  const engine::Vector3 facing = pub->heroModel->transform()->forward();
  EXPECT_NEAR(facing.z, 1, 1e-3);

  Press(pub->heroSelectBtns[2]);
  EXPECT_EQ(pub->selectedHero, 2);
  EXPECT_EQ(pub->heroModel->name(), "ZuzoDadivaModel(Clone)");
}

TEST_F(PubTest, ALockedHerosButtonsOpenTheMapOnceAndPulseItsTerritory) {
  MakeHome(true, 1);
  auto* counting = Get("Canvas")->AddComponent<CountingMap>();
  counting->button = Get<engine::Image>("Canvas/HeroesMenu/Menu/Dialog");
  const engine::Color before = counting->button->color;
  // With the call inside OpenMenu the rows are set up at least four times. Were a listener added
  // each time, one press would count four openings or more instead of 1.
  for (int i = 0; i < 3; ++i) pub->SetUpHeroesData();  // each opening rebinds, never adds
  OpenMenu();
  EXPECT_EQ(TextOf(pub->heroUpgBtnTexts[0]), "[heroShowTerr]");
  Press(pub->heroUpgBtns[0]);
  EXPECT_EQ(counting->opened, 1);
  Frames(6, 0.05f);
  EXPECT_EQ(counting->button->color, before) << "Vodo Zod's territory (3) has no button here";
  OpenMenu();
  // Called directly because hero 1 is already unlocked here, so its row button opens the upgrade
  // panel and not the map.
  pub->ShowMapToUnlock(1);
  EXPECT_EQ(counting->opened, 2);
  Frames(6, 0.05f);
  EXPECT_NE(counting->button->color, before) << "pulsing";
  // The reset has to put back the exact colour from before the pulse, not merely stop it at
  // whatever shade it had reached.
  pub->ResetTerrPingPongColor();
  EXPECT_EQ(counting->button->color, before);
}

// Levels above the tables would index past their end, so applying the section clamps them: hero
// level 25 becomes 20 and ability level 11 becomes 10. Each kind is logged under its own id.
TEST_F(PubTest, LevelsBeyondTheTablesAreBroughtIntoThemWhenTheSectionIsApplied) {
  MakeHome();
  Json section = pub->Serialize();
  section["Hero0"]["Level"] = 25;
  section["Hero2"]["Ability3Level"] = 11;
  LogBook::Clear();
  pub->Deserialize(section);
  EXPECT_EQ(pub->heroes[0].level, 20);
  EXPECT_EQ(pub->heroes[2].abilityLvls[2], 10);
  EXPECT_TRUE(LogBook::HasId("Jp9sE3wF6t"));
  EXPECT_TRUE(LogBook::HasId("Ys2kB7nM4q"));
  // At the highest level the row offers no upgrade; its panel shows no next values.
  OpenMenu();
  EXPECT_FALSE(pub->heroUpgBtns[0]->gameObject()->activeSelf());
}

TEST_F(PubTest, TheHeroPanelShowsTheLevelsValuesAndTheStepToTheNext) {
  MakeHome(true, 3);
  OpenMenu();
  Press(pub->heroUpgBtns[1]);
  ASSERT_TRUE(pub->heroesPanel->activeSelf());
  const game::Hero& zad = pub->heroes[1];
  EXPECT_EQ(TextOf(pub->heroPanelTitle), "Zad Ara[level2]3");
  EXPECT_EQ(TextOf(pub->heroPanelDesc), "[heroDesc2]");
  // Tables count from 0 and levels from 1: level 3 reads index 2, and the step to level 4 is index
  // 3 minus index 2.
  EXPECT_EQ(TextOf(pub->heroHealthText), "[health]" + std::to_string(zad.healthByLvl[2]));
  EXPECT_EQ(TextOf(pub->heroHealthNextText), "(+" + std::to_string(zad.healthByLvl[3] - zad.healthByLvl[2]) + ")");
  EXPECT_EQ(TextOf(pub->heroUpgPriceText), "3,400");
  EXPECT_TRUE(pub->startUpgradeHolder->activeSelf());
  EXPECT_FALSE(pub->runningUpgradeHolder->activeSelf());
  Press(pub->heroAbillityUpgBtn[0]);
  EXPECT_EQ(TextOf(pub->abPanelTitle), "Ice Dron[level2]1");
  EXPECT_EQ(TextOf(pub->abValueText), "[hero2Ab1PropName]: " + std::to_string(zad.abilityPropValue[0][0]));
  EXPECT_EQ(TextOf(pub->startUpgBtnText), "[heroUpgToLvl]2");
}

}  // namespace
}  // namespace base_pub_test
