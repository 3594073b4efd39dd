// The home scene's overview panel: its chance and time texts, and on the real home scene the
// labels it fills when its button opens it, what it shows while the loss check is off, the group
// the attack waves would send, and the map's loss colour change hiding it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/base_attacks.h"
#include "game/battle/overview_manager.h"
#include "game/battle/overview_panel_ui.h"
#include "game/core/language/language_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using game::OverviewManager;

TEST(OverviewTexts, ChancesAreShownInPerCent) {
  struct Case {
    float chance;
    bool territory;  // the keep chance of the territories, else the home base's attack chance
    const char* shown;
  };
  const Case cases[] = {
      {0.9537f, true, "4.63%"},    {0.97f, true, "3.00%"}, {1.0f, true, "0.00%"},
      {0.12345f, false, "12.34%"},  // 1234.5 rounds to the even 1234
      {0.12355f, false, "12.36%"}, {0.1f, false, "10%"},   {0.0f, false, "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    EXPECT_EQ(
        c.territory ? OverviewManager::TerritoryChanceText(c.chance) : OverviewManager::AttackChanceText(c.chance),
        c.shown);
  }
}

TEST(OverviewTexts, TimeUntilTheNextCheckIsRoundedUpNeverNegativeAndEmptyWhenNotFinite) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float interval, timer;
    int passed;
    const char* shown;
  } cases[] = {
      {2700, 3000, 1, "40M "},  // 2700 - 3000 + 2700: 2400 s
      {600, 0.5f, 0, "10M "},   // 599.5 rounded up
      {600, 601, 0, "0S"},      // overdue while another territory is shown
      {kInf, 0, 0, ""},        {600, std::numeric_limits<float>::quiet_NaN(), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.timer << " " << c.passed);
    EXPECT_EQ(OverviewManager::TimeToCheckText(c.interval, c.timer, c.passed), c.shown);
  }
}

class OverviewPanelTest : public core_home_test::HomeTest {
 protected:
  void StartHome() {
    WriteRecord(core_home_test::FullRecord());
    MakeHome();
    Frames(2);
  }
  static game::OverviewPanelUI* Panel() { return engine::GameObject::FindObjectOfType<game::OverviewPanelUI>(true); }
  static game::TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<game::TerritoryScript>(true); }
  static game::BaseAttacks* Waves() { return engine::GameObject::FindObjectOfType<game::BaseAttacks>(true); }
  static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }
  static void Open() {
    engine::GameObject* button = engine::GameObject::Find("Canvas/OverviewButton");
    ASSERT_TRUE(button);
    testing_support::PressOnScreen(button->GetComponent<engine::Button>());
  }
};

TEST_F(OverviewPanelTest, ButtonOpensThePanelWithTheChancesTimesAndTheGroupThatWouldAttack) {
  StartHome();
  game::TerritoryScript* map = Map();
  game::BaseAttacks* waves = Waves();
  ASSERT_TRUE(map && waves && Panel());
  map->checkLostTerritory = false;  // too few territories for the loss check
  Open();
  ASSERT_TRUE(Panel()->gameObject()->activeInHierarchy());
  Frames(1);
  const game::OverviewPanelUI& ui = *Panel();
  EXPECT_EQ(TextOf(ui.terrInvTimeText), game::LanguageManager::getString("none"));
  EXPECT_EQ(TextOf(ui.terrInvPercText), OverviewManager::TerritoryChanceText(map->keepTerritoryPercentage));
  EXPECT_EQ(TextOf(ui.baseInvPercText), OverviewManager::AttackChanceText(waves->attckPercentage));
  // The group chosen for the player's experience, its levels counted from 1.
  const game::AttackingGroup& group = waves->activeGroup;
  ASSERT_GE(group.size(), 10u);
  const engine::Ref<engine::Text> counts[] = {ui.warr1CountText, ui.warr2CountText, ui.warr3CountText,
                                              ui.warr4CountText, ui.dronCountText};
  const engine::Ref<engine::Text> levels[] = {ui.warr1LvlText, ui.warr2LvlText, ui.warr3LvlText, ui.warr4LvlText,
                                              ui.dronLvlText};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(TextOf(counts[k]), std::to_string(group[k]) + "x") << k;
    EXPECT_EQ(TextOf(levels[k]), game::LanguageManager::getString("level") + std::to_string(group[5 + k] + 1)) << k;
  }
  EXPECT_EQ(TextOf(ui.strategy), waves->currentStrategy);
  EXPECT_FALSE(waves->currentStrategy.empty());

  // While shown, the times follow the timers every frame.
  map->checkLostTerritory = true;
  map->checkLostTerritoryInterval = 2700;
  map->numberOfPassedLostTerrChecks = 1;
  map->timer = 3000;
  waves->enemyAttackInterval = 600;
  waves->numberOfPassedAttChecks = 0;
  waves->timer = 0.5f;
  Frames(1);
  EXPECT_EQ(TextOf(ui.terrInvTimeText), "40M ");
  EXPECT_EQ(TextOf(ui.baseInvTimeText), "10M ");
}

TEST_F(OverviewPanelTest, GroupLevelZeroShowsAsLevelOne) {
  StartHome();
  game::BaseAttacks* waves = Waves();
  ASSERT_TRUE(waves);
  for (auto& group : waves->groups)
    for (size_t i = 5; i < 10 && i < group.size(); ++i) group[i] = 0;
  Open();
  EXPECT_EQ(TextOf(Panel()->warr1LvlText), game::LanguageManager::getString("level") + "1");
  EXPECT_EQ(TextOf(Panel()->dronLvlText), game::LanguageManager::getString("level") + "1");
}

TEST_F(OverviewPanelTest, ConfirmedLossHidesThePanel) {
  StartHome();
  Open();
  ASSERT_TRUE(Panel()->gameObject()->activeInHierarchy());
  Map()->LostTerritoryColorChangeAnim();
  EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Map()->mapHolderPanel->activeInHierarchy());
}

}  // namespace
