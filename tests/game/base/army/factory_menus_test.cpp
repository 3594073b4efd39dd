// The factory menu and the load menu of the real home scene: what their rows show, how they follow
// the factory while shown, the drone's lock, and the transport bar.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troop_factory_script.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_army_test {
namespace {

using engine::Json;
using game::TROOP_TYPES;

// Starts the full home scene from a record whose factory section the test chooses. Row paths are
// built by appending to row0, which therefore ends in a slash.
class MenusTest : public core_home_test::HomeTest {
 protected:
  void MakeBase(const Json& factorySection) {
    Json record = core_home_test::FullRecord();
    // The given section replaces the record's factory part as a whole, so a key left out of it is
    // not filled in from the full record. The record has to be written before MakeHome, since the
    // scene starts from it.
    record["TroopFactory"] = factorySection;
    WriteRecord(record);
    MakeHome();
    Frames(2);
    factory = engine::GameObject::FindObjectOfType<game::TroopFactory>();
    // A fatal assertion in a helper leaves only the helper. The test body would still go on, with
    // a null factory.
    ASSERT_TRUE(factory);
  }
  // Pass Json::array() for an empty list, because {} would become null, while {0} becomes a list
  // with one element. There is no currentDate here, and the tests below count on the full 15 s
  // still being left when the scene starts.
  static Json Section(const Json& queue, const Json& ready, const Json& out) {
    return {{"queueTroops", queue},          {"readyTroops", ready},     {"outTroops", out},
            {"inProgressTroopLeftTime", 15}, {"maxFactoryCapacity", 30}, {"maxLoadCapacity", 20},
            {"TroopBeingUpgraded", 0}};
  }
  std::string TextAt(const std::string& path) { return Get<engine::Text>(path)->text; }
  // Switches the menu on directly, without pressing the button that opens it.
  void Show(const std::string& menu) { Get("Canvas/ArmyMenus/" + menu)->SetActive(true); }
  // Presses at the button's place on the screen, so its menu must be shown first.
  void Click(const std::string& path) { testing_support::PressOnScreen(Get<engine::Button>(path)); }

  game::TroopFactory* factory = nullptr;
  const std::string row0 = "Canvas/ArmyMenus/FactoryMenu/Window/Row0/";
};

TEST_F(MenusTest, TheFactoryMenuShowsEachKindAndCountsOnlyWaitingUnitsInItsCapacityLine) {
  // Five Robots ordered (one in production), three waiting: 1 place each.
  MakeBase(Section({0, 0, 0, 0, 0}, {0, 0, 0}, Json::array()));
  Show("FactoryMenu");
  // The three ready Robots take 1 place each and give 3. The five in the queue are left out, or
  // the line would read 8/30.
  EXPECT_EQ(TextAt("Canvas/ArmyMenus/FactoryMenu/Window/Capacity"), "Factory: 3/30");
  EXPECT_EQ(TextAt(row0 + "Size/Value"), "1");
  // The record's Robots are at level 2: 50 coins and 22 s.
  EXPECT_EQ(TextAt(row0 + "Price/Value"), "50");
  EXPECT_EQ(TextAt(row0 + "Time/Value"), "22S");
  EXPECT_EQ(TextAt(row0 + "Ready/Value"), "3");
  EXPECT_EQ(TextAt(row0 + "Queue/Value"), "5");
  EXPECT_EQ(TextAt("Canvas/ArmyMenus/FactoryMenu/Window/Row5/Price/Value"), "180")
      << "the artillery's own table, at its level 2";

  Frames(60, 0.1f);  // 6 s into the Robot's 15 s left of 22
  // Of 22 s, 15 were left, and 6 more have passed, so 9 remain and 13 are done: 13 / 22 is about
  // 0.59. The tolerance of 0.02 is about 0.44 s of production, which leaves room for the frames
  // run in MakeBase.
  EXPECT_NEAR(Get<engine::Image>(row0 + "Progress/Fill")->fillAmount(), 13.0 / 22, 0.02);
  EXPECT_EQ(TextAt(row0 + "Progress/TimeLeft"), "9S");

  // A kind without a production time shows its bar full rather than dividing by zero.
  Get<game::TroopFactoryScript>("Canvas/ArmyMenus/FactoryMenu")->OnTimeChanged(TROOP_TYPES::TROOP2, 0, 0);
  EXPECT_EQ(Get<engine::Image>("Canvas/ArmyMenus/FactoryMenu/Window/Row1/Progress/Fill")->fillAmount(), 1);

  factory->tutorialIsPlaying = [] { return true; };
  // Replacing the callback refreshes nothing by itself, so the event is raised by hand to make the
  // row read it. The production time shown then drops from 22S to 1S.
  factory->OnValueChange.Invoke();
  EXPECT_EQ(TextAt(row0 + "Time/Value"), "1S");
}

// Once a kind's last unit is done its row shows an empty bar with no time left over from it.
TEST_F(MenusTest, AFinishedRowShowsNoTimeLeftOver) {
  // One Robot in production with 15 s left.
  MakeBase(Section({0}, Json::array(), Json::array()));
  Show("FactoryMenu");
  Frames(20, 0.1f);
  // 20 frames of 0.1 s take 2 s off the 15. This also proves that the text was filled, so the
  // empty text at the end shows that it was cleared.
  ASSERT_EQ(TextAt(row0 + "Progress/TimeLeft"), "13S");
  // 15 s more make 17 in all, past the 15 s the unit needed.
  Frames(150, 0.1f);
  ASSERT_EQ(TextAt(row0 + "Ready/Value"), "1");
  EXPECT_EQ(TextAt(row0 + "Queue/Value"), "0");
  EXPECT_EQ(Get<engine::Image>(row0 + "Progress/Fill")->fillAmount(), 0);
  EXPECT_EQ(TextAt(row0 + "Progress/TimeLeft"), "");
}

TEST_F(MenusTest, AHiddenMenuIsNotUpdatedAndCatchesUpWhenShown) {
  MakeBase(Section(Json::array(), Json::array(), Json::array()));
  // Showing the menu once first lets it write its rows, so the "0" checked below is a value it
  // wrote before it was hidden.
  Show("FactoryMenu");
  Get("Canvas/ArmyMenus/FactoryMenu")->SetActive(false);
  // The list is changed directly, so the event on the next line is the only notice a menu could
  // get.
  factory->readyTroops = {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP1};
  factory->OnValueChange.Invoke();
  EXPECT_EQ(TextAt(row0 + "Ready/Value"), "0");
  Show("FactoryMenu");
  EXPECT_EQ(TextAt(row0 + "Ready/Value"), "2");
}

TEST_F(MenusTest, TheDroneIsLockedUntilItsTerritoryIsOwned) {
  MakeBase(Section(Json::array(), Json::array(), Json::array()));
  // Enough coins, so that the refusal can only come from the lock.
  Wallet()->coins = 5000;
  Show("FactoryMenu");
  EXPECT_TRUE(Get("Canvas/ArmyMenus/FactoryMenu/Window/Row4/Lock")->activeSelf());
  Click("Canvas/ArmyMenus/FactoryMenu/Window/Row4/ProduceBtn");
  EXPECT_EQ(TextAt("Canvas/WarningText"), "Not Unlocked");
  EXPECT_TRUE(factory->queueTroops.empty());
  EXPECT_EQ(Wallet()->coins, 5000);

  auto* map = engine::GameObject::FindObjectOfType<game::TerritoryScript>();
  // The territory's number is read from the menu, so the test follows the scene if it changes.
  const int drone = Get<game::TroopFactoryScript>("Canvas/ArmyMenus/FactoryMenu")->idxToUnlockDron;
  game::Values owned;
  owned.owned = true;
  map->territoryInfo.emplace_back("Territory" + std::to_string(drone), owned);
  // The same menu is still open: the new ownership must count at the press, without a reload.
  Click("Canvas/ArmyMenus/FactoryMenu/Window/Row4/ProduceBtn");
  EXPECT_EQ(factory->queueTroops, std::vector<TROOP_TYPES>{TROOP_TYPES::DRON});
  EXPECT_FALSE(Get("Canvas/ArmyMenus/FactoryMenu/Window/Row4/Lock")->activeSelf());
}

TEST_F(MenusTest, TheLoadMenuMovesUnitsBothWaysAndKeepsTheTransportBar) {
  // Ready are two TROOP1 and one unit of kind 5, and one TROOP2 is loaded, which makes the bar
  // start at 1.
  MakeBase(Section(Json::array(), {0, 0, 5}, {1}));
  EXPECT_EQ(TextAt("Canvas/ArmyMenus/TransportCount"), "1/20") << "written when the home scene starts";
  Show("LoadMenu");
  const std::string rows = "Canvas/ArmyMenus/LoadMenu/Window/";
  EXPECT_EQ(TextAt(rows + "Row0/Available/Value"), "2");
  EXPECT_EQ(TextAt(rows + "Row5/Size/Value"), "2");
  Click(rows + "Row0/AddBtn");
  Click(rows + "Row5/AddBtn");
  EXPECT_EQ(TextAt(rows + "Row0/Loaded/Value"), "1");
  EXPECT_EQ(TextAt(rows + "Row0/Available/Value"), "1");
  // The loaded TROOP2 takes 1 place, the added TROOP1 takes 1 and the unit of Row5 takes 2, which
  // gives 4.
  EXPECT_EQ(TextAt(rows + "Capacity"), "Transport: 4/20");
  EXPECT_EQ(TextAt("Canvas/ArmyMenus/TransportCount"), "4/20");
  Click(rows + "Row1/RemoveBtn");
  EXPECT_EQ(TextAt(rows + "Row1/Loaded/Value"), "0");
  // An unloaded unit goes to the end of the ready list.
  EXPECT_EQ(factory->readyTroops.back(), TROOP_TYPES::TROOP2);
  // No TROOP4 was in the record, so this press has nothing to move and only warns.
  Click(rows + "Row3/AddBtn");
  EXPECT_EQ(TextAt("Canvas/WarningText"), "TROOP4: no units of this kind are ready to load.");
}

}  // namespace
}  // namespace base_army_test
