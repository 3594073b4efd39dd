// The result screen built from the shipped template: which title, button text, colour and items a
// call shows, and that a reopened screen starts clean.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/victory_defeat_ui.h"
#include "tests/game/battle_end/battle_end_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_end_test {
namespace {

// The trailing slash lets a part's path be appended directly; as a plain char pointer it needs
// std::string around it before a literal can be added.
constexpr const char* kDialog = "Canvas/ResultScreen/MainPanel/Dialog/";

class ResultScreenTest : public BattleEndTest {
 protected:
  void SetUp() override {
    BattleEndTest::SetUp();
    MakeScene("EnemyScene");
    screen = Get<game::VictoryDefeatUI>("Canvas/ResultScreen");
  }
  std::string TextOf(const std::string& part) { return Get<engine::Text>(kDialog + part)->text; }
  bool Shown(const std::string& part) { return Get(kDialog + part)->activeSelf(); }
  // lost needs six entries, in the order Troop1 to Troop4, Dron, Hero, and amounts four, with
  // coins first and parts third; both are indexed without a size check.
  void Open(bool isHBA, std::vector<int> lost, std::vector<int> amounts, std::function<void()> listener = {},
            const std::string& hero = "") {
    screen->VictoryDefeatScreenConstructor(isHBA, std::move(listener), lost[0], lost[1], lost[2], lost[3], lost[4],
                                           lost[5], hero, amounts[0], amounts[1], amounts[2], amounts[3]);
  }
  game::VictoryDefeatUI* screen = nullptr;
};

TEST_F(ResultScreenTest, TitleButtonAndColourFollowTheAmountsAndTheCastle) {
  // The last two rows pass the same zeros and differ only in MarkCastleWin, which alone turns the
  // defeat into a victory and drops the no-reward text.
  struct Case {
    const char* name;
    bool isHBA, castleWin;
    std::vector<int> amounts;
    const char *title, *button, *colour;
    bool rewardsShown, rewDescShown;
    const char* coinsText;
  } cases[] = {
      {"enemy base won", false, true, {1234, 56, 1, 3}, "Victory!", "Collect", "01FFFF", true, false, "1,234"},
      {"attack wave lost", true, false, {-1250, -300, 0, 0}, "Defeat", "Continue", "EE1856", true, false, "-1,250"},
      {"lost attack", false, false, {0, 0, 0, 0}, "Defeat", "Continue", "EE1856", false, true, ""},
      {"castle won, nothing earned", false, true, {0, 0, 0, 0}, "Victory!", "Continue", "01FFFF", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one screen, so the mark has to be spent by the next opening: if it stayed set
    // after the first row, the lost attack in the third would be titled as a victory.
    if (c.castleWin) screen->MarkCastleWin();
    Open(c.isHBA, {0, 0, 0, 0, 0, 0}, c.amounts);
    EXPECT_EQ(TextOf("Header/Title"), c.title);
    EXPECT_EQ(TextOf("Button/Text"), c.button);
    EXPECT_EQ(engine::ToHtmlStringRGB(Get<engine::Image>(std::string(kDialog) + "Header/Accent")->color), c.colour);
    EXPECT_EQ(Shown("RewardHolder"), c.rewardsShown);
    EXPECT_EQ(Shown("RewDesc"), c.rewDescShown);
    if (c.rewDescShown) {
      EXPECT_EQ(TextOf("RewDesc"), "No reward this time.");
    }
    if (c.rewardsShown) {
      EXPECT_EQ(TextOf("RewardHolder/Coins/Count"), c.coinsText);
      EXPECT_TRUE(Shown("RewardHolder/Coins"));
      // A parts item is shown only for an amount other than 0: it appears for 1 in the first row
      // and stays hidden for 0 in the second.
      EXPECT_EQ(Shown("RewardHolder/Parts"), c.amounts[2] != 0);
    }
    EXPECT_TRUE(Get("Canvas/ResultScreen/MainPanel")->activeSelf());
  }
}

TEST_F(ResultScreenTest, OnlyLostKindsAreListedAndAReopenedScreenStartsClean) {
  // Loses two Troop1, one Troop3 and the hero, and earns 10 coins, so four items should appear.
  Open(false, {2, 0, 1, 0, 0, 1}, {10, 0, 0, 0}, {}, "hero1");
  EXPECT_TRUE(Shown("UnitsTitle"));
  EXPECT_EQ(TextOf("UnitsTitle"), "Units lost");
  EXPECT_FALSE(Shown("UnitsDesc"));
  const char* kinds[] = {"Troop1", "Troop2", "Troop3", "Troop4", "Dron", "Hero"};
  const bool lost[] = {true, false, true, false, false, true};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kinds[i]);
    EXPECT_EQ(Shown(std::string("UnitsHolder/") + kinds[i]), lost[i]);
  }
  EXPECT_EQ(TextOf("UnitsHolder/Troop1/Count"), "2");
  EXPECT_EQ(Get<engine::Image>(std::string(kDialog) + "UnitsHolder/Hero/Icon")->sprite, "hero1");
  // Casualty items first, then the rewards, each in kind order.
  std::vector<std::string> popped;
  for (const auto& item : screen->menuItemObjs) popped.push_back(item->name());
  EXPECT_EQ(popped, (std::vector<std::string>{"Troop1", "Troop3", "Hero", "Coins"}));

  // The same screen again, with nothing lost or earned: whatever the first opening showed or
  // listed has to be reset, not added to.
  Open(true, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0});
  EXPECT_FALSE(Shown("UnitsTitle"));
  EXPECT_FALSE(Shown("UnitsHolder"));
  EXPECT_TRUE(Shown("UnitsDesc"));
  EXPECT_EQ(TextOf("UnitsDesc"), "No losses!");
  EXPECT_TRUE(screen->menuItemObjs.empty());
  EXPECT_FALSE(screen->casultiesExists || screen->rewardExists);
}

TEST_F(ResultScreenTest, TheButtonClosesTheScreenAndRunsOnlyTheLastListener) {
  int first = 0, second = 0;
  Open(false, {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0}, [&] { ++first; });
  // Opened again without a press in between, so the new listener has to replace the old one; if
  // both stayed, first would be 1 as well.
  Open(false, {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0}, [&] { ++second; });
  Frames(2);
  testing_support::PressOnScreen(Get<engine::Button>(std::string(kDialog) + "Button"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The closing is given 30 frames, since the panel need not vanish on the press itself.
  Frames(30);
  EXPECT_FALSE(Get("Canvas/ResultScreen/MainPanel")->activeSelf());
}

TEST_F(ResultScreenTest, AColourTextThatDoesNotParseKeepsTheBackground) {
  // Gives the accent the victory colour 01FFFF first; the second opening is a defeat, whose
  // unreadable colour text must leave that in place instead of EE1856.
  Open(false, {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0});
  screen->defeatColor = "not a colour";
  Open(false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0});
  EXPECT_EQ(TextOf("Header/Title"), "Defeat");
  EXPECT_EQ(engine::ToHtmlStringRGB(Get<engine::Image>(std::string(kDialog) + "Header/Accent")->color), "01FFFF");
}

}  // namespace
}  // namespace battle_end_test
