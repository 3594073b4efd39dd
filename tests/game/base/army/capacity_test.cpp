// The capacity purchases in the real home scene: the capacity buttons of the two menus offer the
// next step in the capacity panel, and its buy button pays coins for it once.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/army/factory_capac_increase_ui.h"
#include "game/base/army/troop_factory.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_army_test {
namespace {

using engine::Json;

class CapacityTest : public core_home_test::HomeTest {
 protected:
  void MakeBase() {
    WriteRecord(core_home_test::FullRecord());
    MakeHome();
    Frames(2);
    factory = engine::GameObject::FindObjectOfType<game::TroopFactory>();
    ASSERT_TRUE(factory);
    panel = Get<game::FactoryCapacIncreaseUI>("Canvas/ArmyMenus/CapacityPanel");
    experience = engine::GameObject::FindObjectOfType<game::ExpPointsManager>();
    Wallet()->coins = 5000;
  }
  // Each capacity button in its menu, opened as the player opens it.
  void PressFactoryCapacity() {
    OpenFactoryMenu();
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/ArmyMenus/FactoryMenu/Window/CapacityBtn"));
  }
  void PressLoadCapacity() {
    if (!Get("Canvas/ArmyMenus/LoadMenu")->activeInHierarchy()) {
      OpenFactoryMenu();
      testing_support::PressOnScreen(Get<engine::Button>("Canvas/ArmyMenus/FactoryMenu/Window/LoadTab"));
    }
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/ArmyMenus/LoadMenu/Window/CapacityBtn"));
  }
  void OpenFactoryMenu() {
    if (!Get("Canvas/ArmyMenus/FactoryMenu")->activeInHierarchy())
      testing_support::PressOnScreen(Get<engine::Button>("Canvas/ArmyMenus/FactoryButton"));
  }
  void PressBuy() {
    testing_support::PressOnScreen(panel->btn);
    Frames(1);
  }
  bool PanelShown() const { return panel->mainPanel->activeSelf(); }
  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }

  game::TroopFactory* factory = nullptr;
  game::FactoryCapacIncreaseUI* panel = nullptr;
  game::ExpPointsManager* experience = nullptr;
};

TEST_F(CapacityTest, TheFactoryButtonOffersTheNextStepAndTheBuyButtonPaysForItOnce) {
  MakeBase();
  const int points = experience->expPoints;
  PressFactoryCapacity();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(panel->title->text, "Increase capacity");
  EXPECT_EQ(panel->desc->text, "Need more room for your army?\nIncrease the capacity from 30 to 35?");
  EXPECT_EQ(panel->value->text, "1,000");
  EXPECT_EQ(panel->btnText->text, "Increase");

  PressBuy();
  EXPECT_EQ(factory->maxFactoryCapacity, 35);
  EXPECT_EQ(Wallet()->coins, 4000);
  EXPECT_EQ(experience->expPoints, points + 40);
  EXPECT_EQ(Warning(), "Capacity increased!");
  EXPECT_FALSE(PanelShown()) << "the buy button closes the panel";

  // The same offer once more: the panel is closed, so only a direct press reaches its button.
  engine::EventSystem::PressDirectly(panel->btn->gameObject());
  Frames(1);
  EXPECT_EQ(Wallet()->coins, 4000) << "a step already reached is not paid again";
  EXPECT_EQ(factory->maxFactoryCapacity, 35);

  PressLoadCapacity();
  EXPECT_EQ(panel->desc->text, "Need more room for your army?\nIncrease the capacity from 20 to 25?");
  EXPECT_EQ(panel->btn->onClick.listenerCount(), 1) << "the earlier offer's listener is gone";
  PressBuy();
  EXPECT_EQ(factory->maxLoadCapacity, 25);
  EXPECT_EQ(Wallet()->coins, 3200);
  EXPECT_EQ(Get<engine::Text>("Canvas/ArmyMenus/TransportCount")->text, "3/25") << "the load menu refreshed the bar";
}

TEST_F(CapacityTest, TheOfferFollowsTheCapacityItFinds) {
  struct Row {
    const char* name;
    bool factorySide;
    int capacity;
    const char* offered;  // the description's tail, or the refusal's text
    bool shown;
    bool corrected;
  };
  const Row rows[] = {
      {"a stored 20 is corrected to 30 first", true, 20, "from 30 to 35?", true, true},
      {"a capacity between steps offers the next one above", true, 33, "from 33 to 35?", true, false},
      {"the transport likewise", false, 22, "from 22 to 25?", true, false},
      {"the transport's 20 is its first step, not corrected", false, 20, "from 20 to 25?", true, false},
      {"the factory's last step", true, 155, "The factory capacity is already at its maximum.", false, false},
      {"above the last step", true, 500, "The factory capacity is already at its maximum.", false, false},
      {"the transport's last step", false, 105, "The transport capacity is already at its maximum.", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    MakeBase();
    engine::LogBook::Clear();
    (row.factorySide ? factory->maxFactoryCapacity : factory->maxLoadCapacity) = row.capacity;
    row.factorySide ? PressFactoryCapacity() : PressLoadCapacity();
    EXPECT_EQ(PanelShown(), row.shown);
    const std::string said = row.shown ? panel->desc->text : Warning();
    EXPECT_TRUE(said.ends_with(row.offered)) << said;
    EXPECT_EQ(engine::LogBook::Contains("Wrong factory Cap, Correcting..."), row.corrected);
    EXPECT_EQ(Wallet()->coins, 5000);
  }
}

// Two presses while the wallet's shortfall dialog is open: one payment at most, and a refusal
// changes nothing.
TEST_F(CapacityTest, APurchaseIsBusyUntilItsPaymentEndsAndARefusalChangesNothing) {
  MakeBase();
  Wallet()->coins = 300;
  Wallet()->diamonds = 0;
  const int points = experience->expPoints;
  PressFactoryCapacity();
  PressBuy();
  auto* dialog = Get<game::ModalDialogUI>("Canvas/ModalDialog");
  ASSERT_TRUE(dialog->mainPanel->activeSelf()) << "the wallet offers the missing coins";
  EXPECT_TRUE(factory->CapacityPurchaseBusy());
  // A second press while the first payment is open: the wallet's dialog covers the menu, so only a
  // direct press reaches the buttons beneath it, as a second tap queued before the dialog would.
  engine::EventSystem::PressDirectly(Get("Canvas/ArmyMenus/FactoryMenu/Window/CapacityBtn"));
  engine::EventSystem::PressDirectly(panel->btn->gameObject());
  Frames(1);
  testing_support::PressOnScreen(dialog->btn2);  // cancel
  Frames(1);
  EXPECT_FALSE(factory->CapacityPurchaseBusy());
  EXPECT_FALSE(dialog->mainPanel->activeSelf()) << "no second payment is waiting";
  EXPECT_EQ(factory->maxFactoryCapacity, 30);
  EXPECT_EQ(Wallet()->coins, 300);
  EXPECT_EQ(experience->expPoints, points);
}

TEST_F(CapacityTest, APurchaseNeverLowersTheCapacity) {
  MakeBase();
  PressFactoryCapacity();            // offers 35
  factory->maxFactoryCapacity = 45;  // raised meanwhile (a synchronised record)
  PressBuy();
  EXPECT_EQ(factory->maxFactoryCapacity, 45);
  EXPECT_EQ(Wallet()->coins, 5000);
}

}  // namespace
}  // namespace base_army_test
