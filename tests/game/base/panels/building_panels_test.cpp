// The panels of a picked building in the home scene: the command panel by the building's state,
// no upgrade at or past the kind's maximum level, the new-model panel before a model change, the
// upgrade panel's one job per press, the information panel's values, boosts and browsing.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/log.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/number_text.h"
#include "tests/game/base/panels/panels_fixture.h"

namespace {

using game::TOWER_TYPES;

// Each test starts the home scene, places standing buildings through the fixture, drives the
// Upgrades object by calls or presses, and reads back which buttons and rows are visible and what
// they say. Levels are counted from zero in the code and in the tables, and shown one higher to
// the player. Control runs from the command panel's upgrade button, by way of the new-model panel
// when the model changes, to the upgrade panel whose buttons start a job. The panels are filled
// from the building's state at the moment of the call, so a test sets that state first and fills
// the panel again after a change.
class BuildingPanelsTest : public base_panels_test::PanelsTest {};

TEST_F(BuildingPanelsTest, TheCommandPanelOffersWhatTheBuildingsStateAllows) {
  struct Row {
    const char* what;
    TOWER_TYPES kind;
    int level;  // -1: the kind's maximum
    bool upgrading;
    // Expected visibility of the six command panel buttons, in the order in which they are checked
    // below.
    bool info, upgrade, cancel, finish, collect, collectTit;
    // The number behind the colon is the shown level, so level 1 is written level:2. The value
    // upgInProg has no number and stands for the text shown during a job.
    std::string levelText;
  };
  const Row rows[] = {
      {"a Sniper at level 0", TOWER_TYPES::TOWER1, 0, false, true, true, false, false, false, false, "level:1"},
      {"a Sniper at its maximum", TOWER_TYPES::TOWER1, -1, false, true, false, false, false, false, false, "level:25"},
      {"a Sniper under a job", TOWER_TYPES::TOWER1, 2, true, false, false, true, true, false, false, "upgInProg"},
      {"a Teleport", TOWER_TYPES::TELEPORT, 1, false, true, true, false, false, true, false, "level:2"},
      {"a Titanium Mine", TOWER_TYPES::TitaniumMine, 0, false, true, true, false, false, false, true, "level:1"},
      {"a Gold Stock at its maximum", TOWER_TYPES::GoldStock, -1, false, true, false, false, false, false, false,
       "level:10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh scene for each row, so that buttons left visible by one building cannot satisfy the
    // checks of the next.
    Restart();
    StartHome();
    game::Upgrades* u = Jobs();
    const int level = row.level < 0 ? u->MaxLevel(row.kind) : row.level;
    engine::GameObject* building = Standing(row.kind, level);
    ASSERT_TRUE(building);
    // The flag is set by hand and no job is started, so the row shows that the flag alone switches
    // the panel to cancel and finish.
    TowerOf(building)->upgrading = row.upgrading;
    // This call fills and shows the command panel. Starting a job is left to a later press in the
    // upgrade panel.
    u->Upgrade(building);

    EXPECT_EQ(u->commandPanelTitle->text, u->TowerToName(building->name()));
    // For level:2 the colon is at index 5, so the text from index 6 on, 2, is appended to the word
    // for the level.
    const std::string expectedLevel = row.levelText == "upgInProg"
                                          ? Say("upgInProg")
                                          : Say("level") + row.levelText.substr(row.levelText.find(':') + 1);
    EXPECT_EQ(u->commandPanelLevel->text, expectedLevel);
    EXPECT_EQ(Shown(u->infoBtn), row.info);
    EXPECT_EQ(Shown(u->upgradeBtn), row.upgrade);
    EXPECT_EQ(Shown(u->cancelBtn), row.cancel);
    EXPECT_EQ(Shown(u->finishBtn), row.finish);
    EXPECT_EQ(Shown(u->collectBtn), row.collect);
    EXPECT_EQ(Shown(u->collectTitBtn), row.collectTit);
    // The offered price belongs to the next level: a Sniper at level 0 shows the price of level 1.
    // At the maximum there is no next level to price, hence the condition.
    if (row.upgrade) {
      EXPECT_EQ(u->upgradeBtnPriceText->text, game::N0(u->Price(row.kind, level + 1)));
    }
    EXPECT_TRUE(u->showingCommandPanel);
  }
}

// The steps share one cannon and build on each other's changes to the maximum, the prices and the
// level, so their order matters.
TEST_F(BuildingPanelsTest, NoUpgradeIsOfferedPastTheKindsMaximumOrItsTables) {
  StartHome();
  game::Upgrades* u = Jobs();
  // A maximum below the health table's length: the longer table gives no free upgrade past it.
  u->tw2MaxLvl = 3;
  engine::GameObject* cannon = Standing(TOWER_TYPES::TOWER2, 3);
  // Makes sure of the premise: with more than five entries the health table does reach level 4, so
  // it is the lowered maximum that withholds the button.
  ASSERT_GT(TowerOf(cannon)->HealthByLevel().size(), 5u);
  u->Upgrade(cannon);
  EXPECT_TRUE(Shown(u->infoBtn));
  EXPECT_FALSE(Shown(u->upgradeBtn));

  // Price tables that stop short of the maximum: logged, and shown as finished, never for 0.
  u->HideCommandPanel(true);
  // The maximum now permits level 4, but four prices cover only the indexes 0 to 3, so the next
  // price cannot be found.
  u->tw2MaxLvl = 19;
  u->tower2PriceByLvl.resize(4);
  // Emptied so that the id found below comes from this call. The same id is expected once more
  // further down, after another clearing.
  engine::LogBook::Clear();
  u->Upgrade(cannon);
  EXPECT_TRUE(engine::LogBook::HasId("ZcOHftKxqX"));
  EXPECT_TRUE(Shown(u->infoBtn));
  EXPECT_FALSE(Shown(u->upgradeBtn));

  // A level past the maximum shows nothing; a name that is no building kind neither.
  u->HideCommandPanel(true);
  // Level 25 is beyond the maximum of 19, which differs from standing at it: here the information
  // button stays hidden as well.
  TowerOf(cannon)->level = 25;
  engine::LogBook::Clear();
  u->Upgrade(cannon);
  EXPECT_TRUE(engine::LogBook::HasId("ZcOHftKxqX"));
  EXPECT_FALSE(Shown(u->infoBtn));
  // Only the name changes in this step, and that is enough for a different log id, because the
  // kind is looked up by the object's name.
  cannon->SetName("Tower 11");
  u->Upgrade(cannon);
  EXPECT_TRUE(engine::LogBook::HasId("oARyeDLD9K"));
  EXPECT_FALSE(Shown(u->infoBtn));
}

TEST_F(BuildingPanelsTest, AModelChangeShowsTheNewModelPanelFirstThenTheSameOffer) {
  StartHome();
  game::Upgrades* u = Jobs();
  const game::TowerModelManager& pool = *game::TowerModelManager::i;
  // Climbs to the first level whose next level changes the model, so the test does not depend on
  // where the model tables put the change. The search ends at 18 at the latest, and the assertion
  // after it catches a search without a result.
  int level = 0;
  while (level < 18 && !pool.WillChangeModelIfUpg(TOWER_TYPES::TOWER2, level + 1)) ++level;
  ASSERT_TRUE(pool.WillChangeModelIfUpg(TOWER_TYPES::TOWER2, level + 1));
  engine::GameObject* cannon = Standing(TOWER_TYPES::TOWER2, level);
  u->Upgrade(cannon);
  Frames(60);  // the command panel slides in before the player can press it
  Press(u->upgradeBtn);

  EXPECT_TRUE(NewModelShown());
  EXPECT_FALSE(UpgradeShown());
  // The sprites are listed by model and not by level, so the level has to go through
  // TowerModelToShow before it can serve as an index.
  EXPECT_EQ(u->oldModelImg->sprite, u->tower2InfoSprites[size_t(pool.TowerModelToShow(TOWER_TYPES::TOWER2, level))]);
  EXPECT_EQ(u->newModelImg->sprite,
            u->tower2InfoSprites[size_t(pool.TowerModelToShow(TOWER_TYPES::TOWER2, level + 1))]);
  // The two checks above would also hold if both levels led to the same picture; this one makes
  // sure the player sees a difference.
  EXPECT_NE(u->oldModelImg->sprite, u->newModelImg->sprite);

  Press(u->newModelOkBtn);
  EXPECT_FALSE(NewModelShown());
  EXPECT_TRUE(UpgradeShown());
  // The detour through the new-model panel must not lose the level: the offer is priced for level
  // + 1, not for the level the building has.
  EXPECT_EQ(UpgradeView().upgradePriceText->text, game::N0(u->Price(TOWER_TYPES::TOWER2, level + 1)));
  EXPECT_EQ(UpgradeView().instantUpgPriceText->text, game::N0(u->InstFinPrice(TOWER_TYPES::TOWER2, level + 1)));
  EXPECT_EQ(UpgradeView().expPointsText->text,
            Say("expLong") + std::to_string(u->ExpPoints(TOWER_TYPES::TOWER2, level + 1)));
}

// Filling the upgrade panel puts an action on its buttons. If a second filling added to the first,
// one press would run both actions and could pay twice.
TEST_F(BuildingPanelsTest, TheUpgradePanelFilledTwiceStartsOneJobForOnePress) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* sniper = Standing(TOWER_TYPES::TOWER1, 0);
  // The loop relies on this: without a model change the upgrade button leads straight to the
  // upgrade panel.
  ASSERT_FALSE(game::TowerModelManager::i->WillChangeModelIfUpg(TOWER_TYPES::TOWER1, 1));
  const int price = u->Price(TOWER_TYPES::TOWER1, 1);
  // Opened, closed by its own button (which leaves the actions), and opened again.
  for (int i = 0; i < 2; ++i) {
    u->Upgrade(sniper);
    Frames(60);  // the command panel slides in
    Press(u->upgradeBtn);
    ASSERT_TRUE(UpgradeShown());
    UpgradeView().mainPanel->SetActive(false);
  }
  // The loop ends with the panel hidden, and a press on the screen can only reach a button that is
  // visible.
  UpgradeView().mainPanel->SetActive(true);
  EXPECT_EQ(UpgradeView().startUpgradeBtn->onClick.listenerCount(), 1);
  EXPECT_EQ(UpgradeView().instantUpgButton->onClick.listenerCount(), 1);
  // Read before the press, so that the difference afterwards is the cost of what the presses
  // started. Two jobs would take the price twice.
  const int titanium = Wallet()->titanium;
  Press(UpgradeView().startUpgradeBtn);
  // The first press closes the panel; a second reaches the button only directly, past the hit
  // test, to show that no leftover action starts another job.
  engine::EventSystem::PressDirectly(UpgradeView().startUpgradeBtn->gameObject());
  Frames(1, 0.25f);

  EXPECT_EQ(Wallet()->titanium, titanium - price);
  EXPECT_TRUE(u->upgradeRoutineRunning);
  EXPECT_TRUE(TowerOf(sniper)->upgrading);
  EXPECT_FALSE(UpgradeShown());
  // The titanium check alone would not notice a second start that was refused without payment. The
  // absence of this warning rules that out too.
  EXPECT_NE(Warning(), Say("oneUpgOnly"));
}

TEST_F(BuildingPanelsTest, TheInformationPanelShowsTheLevelsValuesAndBoosts) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* sniper = Standing(TOWER_TYPES::TOWER1, 2);
  game::Tower* tower = TowerOf(sniper);
  // Index 2 is the level passed to the panel below, which the player sees as level 3.
  tower->damageByLevel[2] = 30;
  tower->SetShotInterval(1.6f);
  tower->SetEnergyBoost(0.25f);
  u->InfoButtonClicked(sniper, 2);

  ASSERT_TRUE(InfoShown());
  EXPECT_EQ(Info().title->text, "Sniper");
  EXPECT_EQ(Info().description->text, Say("tower1Desc"));
  EXPECT_EQ(Info().level->text, Say("level") + "3");
  EXPECT_EQ(Info().healthText->text, Say("health") + game::N0(tower->healthByLevel[2]));
  EXPECT_EQ(Info().damageText->text, Say("damage") + "30");
  EXPECT_EQ(Info().shotIntervalText->text, Say("shotIntervalInfoPan") + "1.6");
  // The value is rounded to the nearest whole number and not cut, so 18.75 becomes 19.
  EXPECT_EQ(Info().dpsText->text, Say("dpsInfoPan") + "19");  // 30 / 1.6 = 18.75
  // 7.5 lies exactly between two whole numbers. The small addition lifts it above the middle, so
  // the rounding gives 8.
  EXPECT_EQ(Info().damageBoostText->text, "+8");              // 30 x 0.25 + 0.001 = 7.501
  EXPECT_EQ(Info().dpsBoostText->text, "+5");                 // 8 / 1.6
  EXPECT_TRUE(Info().dpsHolder->activeSelf());
  // A row that has no meaning for the kind is hidden as a whole, not shown with a zero.
  EXPECT_FALSE(Info().storageCapacHolder->activeSelf());

  // No shot interval: the per-second rows have nothing to divide by.
  tower->SetShotInterval(0);
  // The panel reads the tower when it is filled, so the changed interval shows only after another
  // click.
  u->InfoButtonClicked(sniper, 2);
  EXPECT_EQ(Info().dpsText->text, Say("dpsInfoPan") + "-");
  EXPECT_EQ(Info().dpsBoostText->text, "");
  // The damage boost needs no division by the interval, so it stays while the boost per second
  // goes empty.
  EXPECT_EQ(Info().damageBoostText->text, "+8");

  // Without a boost both boost texts are emptied.
  tower->SetEnergyBoost(0);
  u->InfoButtonClicked(sniper, 2);
  EXPECT_EQ(Info().damageBoostText->text, "");
}

TEST_F(BuildingPanelsTest, BrowsingTheModelsStopsAtLevelOneAndTheMaximum) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* sniper = Standing(TOWER_TYPES::TOWER1, 1);
  u->InfoButtonClicked(sniper, 1);
  // Kept from before the browsing, to compare with the text after it.
  const std::string health = Info().healthText->text;
  // From level index 1 the first press reaches 0, and the other two have to leave it there.
  for (int i = 0; i < 3; ++i) Press(Info().scrollLeftBtn);
  EXPECT_EQ(Info().level->text, Say("level") + "1");
  EXPECT_EQ(u->scrolledModelLvl, 0);
  // From index 0 forty presses are more than the steps up to the Sniper's maximum, so the surplus
  // ones test the upper stop.
  for (int i = 0; i < 40; ++i) Press(Info().scrollRightBtn);
  EXPECT_EQ(Info().level->text, Say("level") + std::to_string(u->tw1MaxLvl + 1));
  const game::TowerModelManager& pool = *game::TowerModelManager::i;
  EXPECT_EQ(Info().image->sprite,
            u->tower1InfoSprites[size_t(pool.TowerModelToShow(TOWER_TYPES::TOWER1, u->tw1MaxLvl))]);
  EXPECT_EQ(Info().healthText->text, health);  // the values stay the building's own
}

// In the strings each character stands for one row of a panel, 1 for visible and 0 for hidden. The
// Gold Stock's 1000000001 therefore means that health, the first row, and storage, the last one,
// are visible and the eight between them are not.
TEST_F(BuildingPanelsTest, EachKindShowsItsOwnRowsInBothPanels) {
  struct Row {
    TOWER_TYPES kind;
    const char* info;     // health, damage, interest, shot interval, dps, produce price, titanium held,
                          // produce time, coins per hour, storage
    const char* upgrade;  // health, damage, interest, produce price, titanium held, produce time, storage, exp
  };
  const Row rows[] = {
      {TOWER_TYPES::TELEPORT, "1010010011", "10110011"},     {TOWER_TYPES::GoldStock, "1000000001", "10000011"},
      {TOWER_TYPES::TitaniumMine, "1000001011", "10001111"}, {TOWER_TYPES::TOWER7, "1101000000", "11000001"},
      {TOWER_TYPES::TOWER8, "0101000000", "01000001"},       {TOWER_TYPES::TOWER9, "1000000000", "11000001"},
      {TOWER_TYPES::TOWER10, "1010000000", "11000001"},      {TOWER_TYPES::TOWER3, "1101100000", "11000001"},
  };
  // One scene serves all kinds, so the same panels are filled again and again. A row that a kind
  // does not use must be switched off, or it would stay visible from the kind before.
  StartHome();
  game::Upgrades* u = Jobs();
  for (const Row& row : rows) {
    SCOPED_TRACE(game::Upgrades::TowerToName(Manager()->towerNames[size_t(row.kind)]));
    engine::GameObject* building = Standing(row.kind, 0);
    ASSERT_TRUE(building);
    u->InfoButtonClicked(building, 0);
    game::InfoPanelUI& i = Info();
    // The order has to match the digits of the table: moving one holder shifts the meaning of the
    // digits around it.
    const engine::Ref<engine::GameObject> infoRows[] = {
        i.healthHolder,       i.damageHolder,      i.interestRateHolder, i.shotIntervalHolder, i.dpsHolder,
        i.producePriceHolder, i.titHoldsMaxHolder, i.produceTimeHolder,  i.coinsPerHourHolder, i.storageCapacHolder};
    std::string shown;
    for (const auto& r : infoRows) shown += r->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, row.info);
    // The numbers are samples. The checks look at which rows appear and not at the values in them.
    u->UpgradeInfo(building, 10, 20, 0, 3, 4);
    game::UpgradePanelUI& v = UpgradeView();
    const engine::Ref<engine::GameObject> upgradeRows[] = {
        v.healthHolder,      v.damageHolder,      v.interestRateHolder, v.producePriceHolder,
        v.titHoldsMaxHolder, v.produceTimeHolder, v.storageCapacHolder, v.expHolder};
    // The string is used a second time; without this the digits of the information panel would
    // stand in front.
    shown.clear();
    for (const auto& r : upgradeRows) shown += r->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, row.upgrade);
    EXPECT_EQ(v.upgPriceImg->sprite, v.upgTitImg);
  }
}

// Below one coin the button is still visible but carries no action, so a press has no effect. The
// action is attached when the panel is filled, which is why the amount is set before each call to
// Upgrade.
TEST_F(BuildingPanelsTest, ATeleportCollectsOnlyAWholeCoin) {
  StartHome();
  game::Upgrades* u = Jobs();
  engine::GameObject* teleport = Standing(TOWER_TYPES::TELEPORT, 0);
  u->teleportManager->currentCoins = 0.6f;
  u->Upgrade(teleport);
  EXPECT_TRUE(Shown(u->collectBtn));
  EXPECT_EQ(u->collectBtn->onClick.listenerCount(), 0);
  u->HideCommandPanel(true);
  u->teleportManager->currentCoins = 5;
  u->Upgrade(teleport);
  EXPECT_EQ(u->collectBtn->onClick.listenerCount(), 1);
}

// The collect buttons show the stored amount of their producer, cut to a whole number.
TEST_F(BuildingPanelsTest, EachCollectButtonShowsItsProducersWholeStoredAmount) {
  StartHome();
  game::Upgrades* u = Jobs();
  u->teleportManager->currentCoins = 7.9f;
  u->Upgrade(Standing(TOWER_TYPES::TELEPORT, 0));
  Frames(1);
  ASSERT_TRUE(Shown(u->collectBtn));
  // Rounding would give 8 here, which would promise a coin that is not complete yet.
  EXPECT_EQ(u->collectBtnText->text, "7");
  u->HideCommandPanel(true);
  ASSERT_TRUE(u->titaniumMineScript);
  engine::GameObject* mine = Standing(TOWER_TYPES::TitaniumMine, 0);
  Frames(1);
  // Written after the mine has stood for a frame, so nothing set up in that frame can overwrite
  // the amount.
  u->titaniumMineScript->currentMineProgress = 1.5f;
  u->Upgrade(mine);
  Frames(1);
  ASSERT_TRUE(Shown(u->collectTitBtn));
  EXPECT_EQ(u->collectTitBtnText->text, "1");
}

}  // namespace
