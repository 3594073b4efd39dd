// The troop menu's cards and the troops' info and upgrade panels, filled into the shipped panel
// templates: which panel a card opens, the rows and texts of each, the level arrows, the buttons'
// bindings, and the shared panels' row switches.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "game/combat/units/warrior.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"
#include "tests/game/base/army/troop_upgrades_fixture.h"

namespace base_army_test {
namespace {

using game::ConvertSecondsToString;
using game::N0;

// Works on the two shared panels, each looked up by path at every use. Expected texts such as
// "[level]5" are a language key in brackets followed by the value, so they check which text is
// chosen and not its wording. Stored levels count from 0 and shown levels from 1.
class PanelsTest : public TroopUpgradesTest {
 protected:
  game::UpgradePanelUI* Upgrade() { return Get<game::UpgradePanelUI>("Canvas/UpgradePanel"); }
  game::InfoPanelUI* Info() { return Get<game::InfoPanelUI>("Canvas/InfoPanel"); }
  // The shipped Robot with only its first five levels, the top one at stored level 4.
  game::Warrior* FiveLevelRobot() {
    // The cast is needed because TemplateTroop hands out a const pointer, and the change is made
    // to the very template the panels read. The length of healthByLevel sets the top level: 5
    // entries make stored level 4 the last. Call this before the cards or panels are filled. The
    // other tables keep their full length.
    auto* robot = const_cast<game::Warrior*>(upgrades->TemplateTroop(1));
    robot->healthByLevel.resize(5);
    return robot;
  }
  // Looks at the holder's own switch, not at its parents, so a row can count as shown inside a
  // closed panel. An unset reference counts as not shown, so a check for false passes for it too.
  static bool Shown(const engine::Ref<engine::GameObject>& holder) { return holder && holder->activeSelf(); }
};

TEST_F(PanelsTest, ARobotBelowItsTopLevelOpensTheUpgradePanelWithTheNextLevelsGains) {
  StartScene();
  const game::Warrior* robot = FiveLevelRobot();
  levels->LevelOfTroop1 = 3;
  // The level was written directly, so the cards have to be refreshed before they are read.
  upgrades->CheckUpgrading();
  EXPECT_EQ(Card(0)->currentLvl->text, "[lvl]4");
  EXPECT_EQ(Card(0)->title1->text, "Robot");
  EXPECT_EQ(Card(0)->price->text, "400");
  EXPECT_EQ(Card(0)->time->text, ConvertSecondsToString::SecToString(600));

  // ButtonClicked counts the kinds from 1, while Card and InfoButtonClicked count from 0.
  upgrades->ButtonClicked(1);
  game::UpgradePanelUI* panel = Upgrade();
  EXPECT_TRUE(Shown(panel->mainPanel));
  EXPECT_FALSE(Shown(Info()->mainPanel));
  EXPECT_EQ(panel->title->text, "[upgTroop1To]5");
  EXPECT_EQ(panel->currentHealthText->text, "[health]" + N0(robot->healthByLevel[3]));
  // Stored level 3 is the current one and 4 the next, so each gain is entry 4 minus entry 3 of the
  // template's table.
  EXPECT_EQ(panel->futureHealthText->text, "+ " + N0(robot->healthByLevel[4] - robot->healthByLevel[3]));
  EXPECT_EQ(panel->futureDamageText->text, "+ " + N0(robot->damageByLevel[4] - robot->damageByLevel[3]));
  EXPECT_EQ(panel->futureProduceTimeText->text,
            "+ " + ConvertSecondsToString::SecToString(robot->produceTimeByLevel[4] - robot->produceTimeByLevel[3]));
  EXPECT_EQ(panel->expPointsText->text, "[expLong]40");
  EXPECT_EQ(panel->upgradePriceText->text, "400");
  EXPECT_EQ(panel->instantUpgPriceText->text, "8");
  EXPECT_EQ(panel->upgPriceImg->sprite, panel->upgCoinImg);
  EXPECT_TRUE(Shown(panel->healthHolder) && Shown(panel->damageHolder) && Shown(panel->producePriceHolder) &&
              Shown(panel->produceTimeHolder) && Shown(panel->expHolder));
  EXPECT_FALSE(Shown(panel->interestRateHolder) || Shown(panel->titHoldsMaxHolder) || Shown(panel->storageCapacHolder));

  Click(panel->startUpgradeBtn);
  // One frame of zero length lets the start take effect without using up any of the 600 s. The
  // price of 400 leaves 4600 of the 5000 coins.
  Frames(1, 0.0f);
  EXPECT_EQ(wallet->coins, 4600);
  EXPECT_EQ(upgrades->troopUpgTotalTime, 600);
  EXPECT_EQ(panel->startUpgradeBtn->onClick.listenerCount(), 0) << "a start removes the panel's bindings";
}

TEST_F(PanelsTest, ARobotAtItsTopLevelOpensTheInfoPanel) {
  StartScene();
  const game::Warrior* robot = FiveLevelRobot();
  // 4 is the last index of the shortened table, so there is no next level to offer and the same
  // button opens the other panel.
  levels->LevelOfTroop1 = 4;
  upgrades->ButtonClicked(1);
  game::InfoPanelUI* panel = Info();
  EXPECT_TRUE(Shown(panel->mainPanel));
  EXPECT_FALSE(Shown(Upgrade()->mainPanel));
  EXPECT_EQ(panel->title->text, "[troop1InMax]");
  EXPECT_EQ(panel->description->text, "[troop1Desc]");
  EXPECT_EQ(panel->level->text, "[level]5");
  EXPECT_EQ(panel->healthText->text, "[health]" + N0(robot->healthByLevel[4]));
  EXPECT_EQ(panel->shotIntervalText->text, "[shotIntervalInfoPan]" + game::General(robot->shotInterval));
  // Damage per second is the damage divided by the shot interval, rounded to the nearest whole
  // number. Cutting the fraction off would show one less for some tables.
  EXPECT_EQ(panel->dpsText->text, "[dpsInfoPan]" + N0(std::llround(robot->damageByLevel[4] / robot->shotInterval)));
  EXPECT_EQ(panel->image->sprite, upgrades->troop1InfoSprite);

  // The info control names the info title.
  upgrades->InfoButtonClicked(0);
  EXPECT_EQ(panel->title->text, "[robotInfoTit]");
}

TEST_F(PanelsTest, EachKindsInfoPanelShowsExactlyItsRows) {
  StartScene();
  struct Row {
    int troop;
    bool health, damage, shotInterval, dps, price, time;
  };
  // The kinds are numbered from 1 as in ButtonClicked, hence the - 1 in the call below. 5 is the
  // drone, 6 the artillery and 7 the healing. One panel serves them in turn, so rows left on by an
  // earlier kind would show up here: the drone, for example, must lose the damage rows that kind 3
  // had.
  const Row rows[] = {
      {1, true, true, true, true, true, true},    {3, true, true, true, true, true, true},
      {5, true, false, false, false, true, true}, {6, false, true, false, false, true, true},
      {7, true, true, false, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.troop);
    upgrades->InfoButtonClicked(row.troop - 1);
    game::InfoPanelUI* p = Info();
    EXPECT_EQ(Shown(p->healthHolder), row.health);
    EXPECT_EQ(Shown(p->damageHolder), row.damage);
    EXPECT_EQ(Shown(p->shotIntervalHolder), row.shotInterval);
    EXPECT_EQ(Shown(p->dpsHolder), row.dps);
    EXPECT_EQ(Shown(p->producePriceHolder), row.price);
    EXPECT_EQ(Shown(p->produceTimeHolder), row.time);
    EXPECT_FALSE(Shown(p->interestRateHolder) || Shown(p->titHoldsMaxHolder) || Shown(p->coinsPerHourHolder) ||
                 Shown(p->storageCapacHolder));
  }
  // The panel still holds the last kind of the table, so the healing must stay last there. A
  // search limited to position 0 tests that the text starts with the key.
  EXPECT_EQ(Info()->healthText->text.rfind("[healingPower]", 0), 0u) << "the healing's health row";
}

TEST_F(PanelsTest, TheDroneAlwaysOpensItsInfoPanelWithArrowsThatDoNothing) {
  StartScene();
  upgrades->ButtonClicked(5);
  EXPECT_TRUE(Shown(Info()->mainPanel));
  EXPECT_EQ(Info()->title->text, "Dron Winner");
  EXPECT_EQ(Info()->level->text, "[notUpg]");
  // The drone has no levels to step through, so after a press of either arrow the text must be the
  // same as before.
  Click(Info()->scrollRightBtn);
  Click(Info()->scrollLeftBtn);
  EXPECT_EQ(Info()->level->text, "[notUpg]");
}

TEST_F(PanelsTest, TheLevelArrowsStayWithinZeroAndTheKindsMaximum) {
  StartScene();
  auto* artillery = Get<game::Artillery>("ArtilleryManager");
  artillery->artilleryBombLevel = 14;
  // Current level and maximum are both 14, shown as 15, so the first press to the right already
  // meets the upper end.
  upgrades->artilleryMaxLvl = 14;
  upgrades->InfoButtonClicked(5);
  Click(Info()->scrollRightBtn);
  EXPECT_EQ(Info()->level->text, "[level]15");
  // 14 presses reach stored level 0, and the other 6 check that it goes no lower.
  for (int i = 0; i < 20; ++i) Click(Info()->scrollLeftBtn);
  EXPECT_EQ(Info()->level->text, "[level]1");
  const std::string damage = Info()->damageText->text;
  // The arrows change only the level line: it reads 1 here while the damage is still that of
  // stored level 14.
  EXPECT_EQ(damage, "[damage]" + N0(artillery->damageByLevel[14])) << "the rows keep the current level";

  // A second filling replaces the arrows' bindings: one press steps once.
  upgrades->InfoButtonClicked(5);
  upgrades->InfoButtonClicked(5);
  // Filling the panel starts again from the current level, shown as 15, so one step gives 14.
  // Bindings piled up by the repeated fillings would step several times and show a lower level.
  Click(Info()->scrollLeftBtn);
  EXPECT_EQ(Info()->level->text, "[level]14");
}

TEST_F(PanelsTest, EveryFillingOfTheUpgradePanelReplacesItsButtonsBindings) {
  StartScene();
  upgrades->ButtonClicked(1);
  upgrades->ButtonClicked(2);  // closed without a press, opened for another kind
  // If the binding for kind 1 were still there, this press would ask for two upgrades: kind 1
  // would start first and kind 2 would be refused with the message checked at the end.
  Click(Upgrade()->startUpgradeBtn);
  Frames(2, 0.5f);
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 2);
  // Entry 0 is the price of leaving stored level 0. Exactly one price may be gone from the 5000
  // coins.
  EXPECT_EQ(wallet->coins, 5000 - upgrades->troop2UpgPriceByLevel[0]);
  EXPECT_NE(Warning(), "[oneUnitUpgOnly]");
}

TEST_F(PanelsTest, TheKindUnderUpgradeShowsItsUpgradingCardAndTheOthersTheirOffer) {
  StartScene();
  Get("Canvas/TroopMenu/MainPanel")->SetActive(true);  // the menu is open
  // Start takes the kind counted from 1, so kind 3 is card 2 in the loop below.
  Start(3, 0);
  Frames(1, 0.25f);
  for (int i = 0; i < game::TroopsUpgrades::kKinds; ++i) {
    SCOPED_TRACE(i);
    game::TroopMenuBtnUI* card = Card(i);
    EXPECT_EQ(card->mainParentBtn->interactable, i != 2);
    EXPECT_EQ(card->upgradingHolder->activeSelf(), i == 2);
    EXPECT_EQ(card->nonUpgradingHolder->activeSelf(), i != 2);
  }
  // Compared with the running value, since the price depends on the time still left.
  EXPECT_EQ(Card(2)->instantFinPrice->text, std::to_string(upgrades->diamondsUntillFin));
  EXPECT_EQ(Card(2)->cancelBtnText->text, "[troopsMenCancBtn]");
  // The card's own buttons ask the questions.
  Click(Card(2)->cancelBtn);
  EXPECT_EQ(Dialog()->title->text, "[ciqPanCancelTit]");
}

TEST_F(PanelsTest, OutOfRangeIndexesOnlyLog) {
  StartScene();
  // Empties the log first, so that the messages found below come from these calls.
  engine::LogBook::Clear();
  // The calls sit just outside the valid ranges: 1 to 7 for ButtonClicked and 0 to 6 for
  // InfoButtonClicked.
  upgrades->ButtonClicked(0);
  upgrades->ButtonClicked(8);
  upgrades->InfoButtonClicked(7);
  upgrades->TroopScroll(true, 9);
  EXPECT_TRUE(engine::LogBook::Contains("Revise Troops Button count and its index."));
  EXPECT_TRUE(engine::LogBook::Contains("Revise Troops Info Button count and its index in Troop Menu."));
  EXPECT_TRUE(engine::LogBook::HasId("HZv6ys8lM4"));
  EXPECT_FALSE(Shown(Info()->mainPanel) || Shown(Upgrade()->mainPanel));
}

TEST_F(PanelsTest, TheSharedPanelsShowExactlyTheFlaggedRows) {
  game::InfoPanelUI* info = Info();
  // The flags go by position and are all bool, so two of them swapped would still compile. This
  // test is what notices it.
  info->PrepareInfoPanel(false, false, true, false, false, false, true, false, true, true);
  EXPECT_TRUE(Shown(info->interestRateHolder) && Shown(info->titHoldsMaxHolder) && Shown(info->coinsPerHourHolder) &&
              Shown(info->storageCapacHolder));
  EXPECT_FALSE(Shown(info->healthHolder) || Shown(info->damageHolder) || Shown(info->dpsHolder));
  game::UpgradePanelUI* upgrade = Upgrade();
  upgrade->PrepareUpgradePanel(false, false, true, false, true, false, true, false, true);
  EXPECT_TRUE(Shown(upgrade->interestRateHolder) && Shown(upgrade->titHoldsMaxHolder) &&
              Shown(upgrade->storageCapacHolder));
  EXPECT_FALSE(Shown(upgrade->expHolder) || Shown(upgrade->healthHolder));
  // The price picture is set by the same call: here it is upgTitImg, where the Robot's panel above
  // has upgCoinImg.
  EXPECT_EQ(upgrade->upgPriceImg->sprite, upgrade->upgTitImg);
}

TEST_F(PanelsTest, ATemplateWithoutAShotIntervalShowsNoDamagePerSecond) {
  StartScene();
  // Kind 2 here and index 1 in the next call are the same unit. The interval is set before the
  // panel is filled, because the text is worked out then. Dividing by 0 would give no usable
  // number, so a dash stands in its place.
  const_cast<game::Warrior*>(upgrades->TemplateTroop(2))->shotInterval = 0;
  upgrades->InfoButtonClicked(1);
  EXPECT_EQ(Info()->dpsText->text, "[dpsInfoPan]-");
}

}  // namespace
}  // namespace base_army_test
