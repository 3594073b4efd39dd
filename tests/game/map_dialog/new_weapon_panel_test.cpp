// The map dialogue's new-weapon panel on the real home scene: which slot each discovery takes,
// the title built from them, and a panel that never keeps an earlier opening's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "game/base/army/troop_factory_script.h"
#include "game/base/pub/pub_manager.h"
#include "game/map/new_weapon_holder.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"

namespace {

using map_dialog_test::CampaignRecord;
using map_dialog_test::MapDialogTest;
namespace nwh = game::new_weapon_holder;

// The territory all the tests open the panel for. Every unlock table is compared with it, so an
// entry counts as a discovery exactly when it holds 7.
constexpr int kTerritory = 7;
// Must differ from kTerritory: it marks an entry that unlocks nothing here.
constexpr int kNowhere = 99;

class NewWeaponPanelTest : public MapDialogTest {
 protected:
  // Territory 7 unlocks what the arguments say, and nothing else does.
  void Unlocks(std::vector<int> slots, bool drone, std::vector<int> heroes) {
    game::SaveLoadManager* manager = Manager();
    // Each table is reset before the wanted entries are set, so a call replaces the previous
    // call's unlocks instead of adding to them. With slots {4, 9}, entries 4 and 9 hold 7 and the
    // rest hold 99.
    manager->terrIdsToUnlockTowers.fill(kNowhere);
    for (int s : slots) manager->terrIdsToUnlockTowers[size_t(s)] = kTerritory;
    engine::GameObject::FindObjectOfType<game::TroopFactoryScript>(true)->idxToUnlockDron =
        drone ? kTerritory : kNowhere;
    // A reference, not a copy: the writes below must reach the manager's own list, which the panel
    // reads.
    std::vector<int>& hero = engine::ComponentCast<game::PubManager>(manager->pubManager.get())->heroTerrToUnlock;
    // Three entries, so the hero indexes passed in must be 0, 1 or 2.
    hero.assign(3, kNowhere);
    for (int h : heroes) hero[size_t(h)] = kTerritory;
  }
  // Serves both as the expected row of a case and as the state read back by Fill, whose braced
  // return follows this field order.
  struct Panel {
    bool shown;
    std::string title, label1, text1, image1, label2;
    bool second;
  };
  // Runs the handler first and reads the widgets afterwards. The second slot counts as shown only
  // when its image and its info button are both active.
  Panel Fill() {
    Map()->HandleNewWeaponHolder(kTerritory);
    game::MapDialogueUI* d = Dialogue();
    return {d->newWeaponHolder->activeSelf(),
            TextOf(d->newWeaponTit),
            TextOf(d->infoBtnText1),
            TextOf(d->newWeaponInfoText1),
            d->newWeaponImg1->sprite,
            TextOf(d->infoBtnText2),
            d->newWeaponImg2->gameObject()->activeSelf() && d->infoBtn2->gameObject()->activeSelf()};
  }
};

TEST_F(NewWeaponPanelTest, EachWholeCombinationFillsItsSlots) {
  struct Case {
    const char* what;
    std::vector<int> slots;
    bool drone;
    std::vector<int> heroes;
    // The text1 given here is only the beginning of the expected text, and label2 counts only when
    // second is true.
    Panel panel;
  } cases[] = {
      {"one building",
       {7},
       false,
       {},
       {true, "New building: Howitzer", "Info", "Lobs bombs", "tower4_model0", "", false}},
      {"two buildings",
       {4, 9},
       false,
       {},
       {true, "New building: Cannon and Laser Gun", "Cannon", "A sturdy cannon", "tower2_model0", "Laser Gun", true}},
      {"the Energy Booster second",
       {0, 24},
       false,
       {},
       {true, "New building: Sniper and Energy Booster", "Sniper", "A long-range", "tower1_model0", "Energy Booster",
        true}},
      {"a building with Vodo Zod",
       {8},
       false,
       {0},
       {true, "New building: Thunder Gun + Vodo Zod (hero)", "Thunder Gun", "Strikes its", "tower5_model0", "Vodo Zod",
        true}},
      {"the drone",
       {},
       true,
       {},
       {true, "New unit: Dron Winner", "Info", "Ignores the towers", "dron_info", "", false}},
      {"Zuzo Dadiva",
       {},
       false,
       {2},
       {true, "New unit: Zuzo Dadiva (hero)", "Info", "Zuzo Dadiva rams", "hero_zuzo_dadiva", "", false}},
  };
  // One scene serves all the cases, so a second slot left over from the Vodo Zod case would fail
  // the drone case after it.
  StartHome(CampaignRecord({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unlocks(c.slots, c.drone, c.heroes);
    const Panel p = Fill();
    EXPECT_TRUE(p.shown);
    EXPECT_EQ(p.title, c.panel.title);
    EXPECT_EQ(p.label1, c.panel.label1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // mismatch gives npos, not 0.
    EXPECT_EQ(p.text1.rfind(c.panel.text1, 0), 0u) << p.text1;
    EXPECT_EQ(p.image1, c.panel.image1);
    EXPECT_EQ(p.second, c.panel.second);
    if (c.panel.second) {
      EXPECT_EQ(p.label2, c.panel.label2);
    }
    // Ties the panel to the rule: the same tables, passed through Of, must count as a combination
    // that can be shown whole.
    EXPECT_TRUE(nwh::IsWhole(nwh::Of(
        kTerritory, std::vector<int>(Manager()->terrIdsToUnlockTowers.begin(), Manager()->terrIdsToUnlockTowers.end()),
        c.drone ? kTerritory : kNowhere,
        engine::ComponentCast<game::PubManager>(Manager()->pubManager.get())->heroTerrToUnlock)));
  }
}

// Nothing to tell, or more than the two slots hold: the panel stays hidden, and nothing of the
// opening before it is left on it.
TEST_F(NewWeaponPanelTest, NothingOrTooMuchHidesThePanelAndClearsIt) {
  StartHome(CampaignRecord({}));
  // A full panel comes first, so that there are texts in both slots for the next opening to clear.
  Unlocks({4, 9}, false, {});
  ASSERT_TRUE(Fill().shown);
  Unlocks({}, false, {});
  Panel p = Fill();
  EXPECT_FALSE(p.shown);
  EXPECT_EQ(p.title, "");
  EXPECT_EQ(p.label2, "");
  Unlocks({3}, true, {1});
  p = Fill();
  EXPECT_FALSE(p.shown) << "three discoveries";
  // Emptied so that the message below can come only from the three buildings.
  engine::LogBook::Clear();
  // Three buildings differ from the mixed three above: the panel is shown and the surplus is
  // logged, although IsWhole rejects the same set.
  Unlocks({0, 1, 2}, false, {});
  p = Fill();
  EXPECT_TRUE(p.shown) << "the first two buildings";
  EXPECT_TRUE(engine::LogBook::Contains("More than 2 New Building discoverd on a singe base is not supported!"));
}

// The combinations the panel cannot show whole; the shipped tables are checked against the same
// rule in the content tests.
TEST(NewWeaponCombinations, BrokenOnesAreTold) {
  struct Case {
    const char* what;
    // In order: the drone, the building slots, then one flag for each of the three heroes. An
    // empty initializer means no discovery, which counts as whole.
    nwh::Discoveries d;
    bool whole;
  } cases[] = {
      {"nothing", {}, true},
      {"three buildings", {false, {0, 1, 2}, {false, false, false}}, false},
      {"Vodo Zod alone", {false, {}, {true, false, false}}, false},
      {"Zad Ara alone", {false, {}, {false, true, false}}, false},
      {"Vodo Zod with two buildings", {false, {0, 1}, {true, false, false}}, false},
      {"Zad Ara with a building", {false, {5}, {false, true, false}}, true},
      {"the drone with a building", {true, {5}, {false, false, false}}, false},
      {"the drone with Zuzo Dadiva", {true, {}, {false, false, true}}, false},
      {"Zuzo Dadiva with Vodo Zod", {false, {}, {true, false, true}}, false},
      {"two heroes of the second slot", {false, {5}, {true, true, false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(nwh::IsWhole(c.d), c.whole);
  }
}

}  // namespace
