// The territory click on the real home scene: what each tap opens, in which order the checks
// come, and the forms of the attack question.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/component_cast.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/ui/event_system.h"
#include "game/base/army/troop_factory.h"
#include "game/core/home/save_load_manager.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using map_dialog_test::CampaignRecord;
using map_dialog_test::MapDialogTest;

// Territory 5 asks for 360 experience points; the record gives 341. Whatever its status, the
// out-of-reach notice comes first and no other dialog opens.
TEST_F(MapDialogTest, OutOfReachComesBeforeEveryStatus) {
  for (int status : {0, 1, 2, 4}) {
    SCOPED_TRACE(status);
    Restart();
    StartHome(CampaignRecord({{5, status}}));
    Tap(5);
    EXPECT_TRUE(Shown(Dialogue()->mainPanel.get()));
    EXPECT_EQ(TextOf(Dialogue()->title), "Tovaklin - out of reach");
    EXPECT_EQ(TextOf(Dialogue()->desc), "You need 360 experience points to reach Tovaklin.");
    EXPECT_EQ(TextOf(Dialogue()->BtnText), "OK");
    EXPECT_EQ(Modal()->indexPanelIdentifier, -1) << "no attack question, no dialog 10";
    EXPECT_EQ(Map()->currentTerritory, 0) << "no switch";
    // Its main button only closes the dialogue.
    testing_support::PressOnScreen(Dialogue()->button);
    Frames(30);
    EXPECT_FALSE(Shown(Dialogue()->mainPanel.get()));
    EXPECT_EQ(Dialogue()->button->onClick.listenerCount(), 0);
  }
}

// The event base for sale is offered like any territory. Held by the enemy, its button takes a tap
// only while its window is open: locked, nothing is asked or paid; open, the attack question comes.
TEST_F(MapDialogTest, TheEventBaseIsOfferedAndAttackedOnlyInsideItsWindow) {
  struct Row {
    const char* name;
    int status;
    double windowAgo;  // seconds since the window date
    bool tappable;
    bool offered, asked;
  };
  const Row rows[] = {{"for sale", 0, 0, true, true, false},
                      {"locked", 1, 3600, false, false, false},
                      {"open", 1, 72000, true, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    engine::Json record = CampaignRecord({{4, row.status}}, 5000);
    record["TimeManager"]["EventStageManager"] = engine::Clock::Now().AddSeconds(-row.windowAgo).ToString();
    StartHome(record);
    const int coins = Wallet()->coins;
    Map()->OnMapActivate();
    Frames(1);
    EXPECT_EQ(Map()->territoryButton[4]->interactable, row.tappable);
    EXPECT_TRUE(Map()->territoryBtnPriceText[4]->gameObject()->activeSelf());
    std::string why;
    EXPECT_EQ(engine::UiClick(Map()->territoryButton[4]->gameObject(), &why), row.tappable) << why;
    Frames(2);
    EXPECT_EQ(Shown(Dialogue()->mainPanel.get()), row.offered);
    EXPECT_EQ(Modal()->indexPanelIdentifier, row.asked ? 3 : game::ModalDialogUI::kNoDialog);
    EXPECT_EQ(Wallet()->coins, coins);
    EXPECT_EQ(Map()->Record(4)->Status, row.status);
  }
}

TEST_F(MapDialogTest, PurchaseOfferShowsPriceStrengthAndRewards) {
  StartHome(CampaignRecord({}));
  Tap(3);
  EXPECT_EQ(TextOf(Dialogue()->title), "Buy Mirezo Tak?");
  EXPECT_EQ(TextOf(Dialogue()->desc), "Buy Mirezo Tak for 1,800 coins and attack the enemy base that holds it.");
  EXPECT_EQ(TextOf(Dialogue()->BtnText), "Buy");
  EXPECT_EQ(TextOf(Dialogue()->strengthVal), "30");
  EXPECT_EQ(TextOf(Dialogue()->coinReward), "1,250");
  EXPECT_EQ(TextOf(Dialogue()->crystalRewVal), "N/A");
  EXPECT_EQ(Dialogue()->button->onClick.listenerCount(), 1) << "one offer's action only";
  // A second opening, once the first is closed, replaces the listener instead of adding one.
  testing_support::PressOnScreen(Dialogue()->closeBtn);
  Frames(60);
  Tap(2);
  EXPECT_EQ(TextOf(Dialogue()->title), "Buy Kalvoren?");
  EXPECT_EQ(Dialogue()->button->onClick.listenerCount(), 1);
}

// A transport of 10 places: 8 loaded leaves 2 free, within the tolerance, so the plain question;
// 7 loaded leaves 3 free and asks with the warning and the way to the factory.
TEST_F(MapDialogTest, AttackQuestionWarnsFromThreeFreePlaces) {
  struct Case {
    int loaded;
    const char* title;
    bool secondButton;
  } cases[] = {{8, "Ready to attack?", false}, {7, "Warning", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded);
    Restart();
    StartHome(CampaignRecord({{2, 1}}));
    game::TroopFactory* factory = engine::ComponentCast<game::TroopFactory>(Manager()->troopFactory.get());
    factory->maxLoadCapacity = 10;
    factory->outTroops.assign(size_t(c.loaded), game::TROOP_TYPES::TROOP1);
    ASSERT_EQ(factory->OutTroopCount(), c.loaded);
    Tap(2);
    EXPECT_EQ(Modal()->indexPanelIdentifier, 3);
    EXPECT_EQ(TextOf(Modal()->title), c.title);
    EXPECT_EQ(Modal()->btn2->gameObject()->activeSelf(), c.secondButton);
    EXPECT_EQ(TextOf(Modal()->btn1Text), "Attack");
    if (c.secondButton) {
      EXPECT_EQ(TextOf(Modal()->desc), "Your transport carries only 7 of 10 units. Attack anyway?");
      testing_support::PressOnScreen(Modal()->btn2);
      EXPECT_EQ(Modal()->indexPanelIdentifier, -1);
      EXPECT_FALSE(Shown(Map()->mapHolderPanel.get()));
      EXPECT_TRUE(Shown(Map()->troopFactoryPanel.get()));
    } else {
      EXPECT_EQ(TextOf(Modal()->desc), "Your army is ready. Attack this base now?");
      testing_support::PressOnScreen(Modal()->outsideArea);
      EXPECT_EQ(Modal()->indexPanelIdentifier, -1);
    }
  }
}

// Taps during a colour change wait: the last one is kept and, run once the change has ended,
// opens its own dialog.
TEST_F(MapDialogTest, TapDuringAColourChangeIsQueuedAndTheLastOneCounts) {
  StartHome(CampaignRecord({{2, 1}}));
  Map()->colorChangeInProgress = true;
  Tap(3);
  Tap(2);
  EXPECT_EQ(Map()->buttClickedDurColorChange, 2);
  EXPECT_FALSE(Shown(Dialogue()->mainPanel.get()));
  EXPECT_EQ(Modal()->indexPanelIdentifier, -1);
  // What the end of the colour change does with the queued tap.
  Map()->colorChangeInProgress = false;
  Map()->StartCoroutine(Map()->ButtonClicked(Map()->buttClickedDurColorChange));
  EXPECT_EQ(Modal()->indexPanelIdentifier, 3) << "the attack question of territory 2";
}

TEST_F(MapDialogTest, TapOutsideTheTablesOpensNothing) {
  StartHome(CampaignRecord({}));
  for (int n : {-1, 60}) {
    SCOPED_TRACE(n);
    engine::LogBook::Clear();
    Map()->ButtonClickedWraper(n);
    EXPECT_TRUE(engine::LogBook::HasId("qkonRadd8X"));
    EXPECT_FALSE(Shown(Dialogue()->mainPanel.get()));
    EXPECT_EQ(Modal()->indexPanelIdentifier, -1);
  }
}

// Offline, a territory another player holds can only be explained: dialog 10, closed by its one
// button, not by its close button (hidden) nor by a tap outside it.
TEST_F(MapDialogTest, TakenTerritoryOfflineShowsDialogTenThatOnlyItsButtonCloses) {
  StartHome(CampaignRecord({{2, 4}}));
  Manager()->AllowMultiplayer(false);
  Tap(2);
  ASSERT_EQ(Modal()->indexPanelIdentifier, 10);
  EXPECT_EQ(TextOf(Modal()->title), "Online only");
  EXPECT_FALSE(Modal()->closeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Modal()->btn2->gameObject()->activeSelf());
  testing_support::PressOnScreen(Modal()->outsideArea);
  EXPECT_EQ(Modal()->indexPanelIdentifier, 10);
  testing_support::PressOnScreen(Modal()->btn1);
  EXPECT_EQ(Modal()->indexPanelIdentifier, -1);
  EXPECT_EQ(game::PlayerData::GetInt("TakeBack", 0), 0);
}

}  // namespace
