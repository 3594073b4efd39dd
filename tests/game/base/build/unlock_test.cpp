// Building discovery and unlocking: which slots a set of owned territories and standing buildings
// opens, the one banner per slot, the build mark, the drone, and the name look-ups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/base/build/build_slots.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/named_fields.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/messenger.h"
#include "game/map/territory_script.h"
#include "tests/game/base/build/build_fixture.h"

namespace {

using base_build_test::BuildTest;
using game::PlayerData;
using game::SaveLoadManager;

class UnlockTest : public BuildTest {
 protected:
  // Slot s unlocks with territory 10 + s, so each slot has a territory of its own.
  void StartWithOwned(const std::set<int>& ownedSlots, const std::vector<std::pair<int, int>>& standing) {
    std::set<int> owned;
    for (int s : ownedSlots) owned.insert(10 + s);
    StartHome(RecordWith(engine::Json::array(), owned));
    SaveLoadManager* m = Manager();
    for (int s = 0; s < 25; ++s) m->terrIdsToUnlockTowers[size_t(s)] = 10 + s;
    for (auto [kind, count] : standing) m->towersCount[size_t(kind)] = count;
    ForgetBanners();
  }
  // The scene's own start has announced what its data unlocks; the tests start from no banner.
  static void ForgetBanners() {
    for (const auto& slot : game::build_slots::kSlots) PlayerData::SetInt(slot.flag, 0);
    PlayerData::SetInt("DronDisc", 0);
    messenger()->messengerQue.clear();
    messenger()->showed = false;
  }
  static game::Messenger* messenger() { return engine::GameObject::FindObjectOfType<game::Messenger>(true); }
  static size_t Banners() { return messenger()->messengerQue.size() + (messenger()->showed ? 1 : 0); }
  static bool MarkShown() { return Manager()->buildExclamation->activeSelf(); }
};

TEST_F(UnlockTest, OpenSlotsDependOnOwnedTerritoriesAndStandingCounts) {
  struct Case {
    const char* what;
    std::set<int> ownedSlots;
    std::vector<std::pair<int, int>> standing;  // kind, count
    std::vector<const char*> flagsSet;          // the banners shown, by one-time flag
    bool mark;
  };
  const std::vector<Case> cases = {
      {"no slot's territory owned", {}, {}, {}, false},
      {"the first Sniper's territory", {0}, {}, {"TOWER1 0"}, true},
      {"one Cannon, only the first Cannon slot owned", {4}, {{1, 1}}, {}, false},
      {"one Cannon, the second Cannon slot owned", {4, 5}, {{1, 1}}, {"TOWER2 1"}, true},
      {"two Snipers, slots 0, 1 and 3 owned but not 2", {0, 1, 3}, {{0, 2}}, {}, false},
      {"the Titanium Stock alone", {21}, {}, {"Titanium Stock"}, true},
      {"the Energy Booster", {24}, {}, {"TOWER10"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StartWithOwned(c.ownedSlots, c.standing);
    Manager()->SetLanguageAfterLoadedComplete();
    EXPECT_EQ(Banners(), c.flagsSet.size());
    for (const char* flag : c.flagsSet) EXPECT_EQ(PlayerData::GetInt(flag, 0), 1) << flag;
    EXPECT_EQ(MarkShown(), c.mark);
  }
}

TEST_F(UnlockTest, BannerShowsOnceButTheMarkAtEveryPass) {
  StartWithOwned({0}, {});
  Manager()->SetLanguageAfterLoadedComplete();
  ASSERT_EQ(Banners(), 1u);

  messenger()->messengerQue.clear();
  messenger()->showed = false;
  Manager()->SetLanguageAfterLoadedComplete();
  EXPECT_EQ(Banners(), 0u) << "the flag keeps the banner from showing twice";
  EXPECT_TRUE(MarkShown());

  // Built: the slot closes, and the mark goes with the next recount.
  Manager()->towersCount[0] = 1;
  Manager()->HideBuildExclamation();
  EXPECT_FALSE(MarkShown());
}

TEST_F(UnlockTest, OwnedDroneTerritoryAnnouncesTheDroneOnceAndLeavesTheMark) {
  // Without the factory in the scene, its data stands in for it.
  StartHome(RecordWith(engine::Json::array(), {}),
            R"({ "name": "DroneData", "components": [ { "type": "TroopFactoryScript", "idxToUnlockDron": 40 } ] })");
  const long long territory =
      game::named_fields::ReadInt(game::named_fields::Find("TroopFactoryScript"), "idxToUnlockDron", -1);
  ASSERT_GT(territory, 0);
  engine::ComponentCast<game::TerritoryScript>(Manager()->territoryScript.get())->Record(int(territory))->owned = true;
  ForgetBanners();
  Manager()->terrIdsToUnlockTowers.fill(59);  // no building slot open
  Manager()->SetLanguageAfterLoadedComplete();
  EXPECT_EQ(PlayerData::GetInt("DronDisc", 0), 1);
  ASSERT_EQ(Banners(), 1u);
  EXPECT_FALSE(MarkShown());

  messenger()->messengerQue.clear();
  messenger()->showed = false;
  Manager()->SetLanguageAfterLoadedComplete();
  EXPECT_EQ(Banners(), 0u);
}

TEST_F(UnlockTest, NameLookUpsAnswerTheirFallbacks) {
  EXPECT_EQ(SaveLoadManager::FindRightType("Tower 10"), 13);
  EXPECT_EQ(SaveLoadManager::FindRightType("Teleport"), 6);
  EXPECT_EQ(SaveLoadManager::FindRightType("Tower 7"), 7);
  EXPECT_EQ(SaveLoadManager::FindRightType("Sniper"), 6);
  EXPECT_TRUE(engine::LogBook::HasId("k60iS4m2U3"));
  EXPECT_EQ(SaveLoadManager::TowerToName(0), "Sniper");
  EXPECT_EQ(SaveLoadManager::TowerToName(12), "Shield Generator");
  EXPECT_EQ(SaveLoadManager::TowerToName(14), "Error");
  EXPECT_EQ(SaveLoadManager::TowerToName(-1), "Error");
}

}  // namespace
