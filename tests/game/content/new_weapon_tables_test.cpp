// The shipped unlock tables tell every territory's discoveries whole on the map dialogue's
// new-weapon panel (game/map/new_weapon_holder.h names the combinations it can show).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/map/new_weapon_holder.h"
#include "tests/game/content/content_checks.h"
#include "tests/support/test_paths.h"

namespace {

// Searches the root's components first, then those of its direct children, no deeper, and returns
// the first component of that type that holds the field.
engine::Json FieldOf(const std::string& file, const std::string& type, const std::string& field) {
  const engine::Json tpl = content_checks::ReadJson(testing_support::AssetsDir() / "templates" / "balance" / file);
  for (const engine::Json& c : tpl.value("components", engine::Json::array()))
    if (c.value("type", "") == type && c.contains(field)) return c[field];
  for (const engine::Json& child : tpl.value("children", engine::Json::array()))
    for (const engine::Json& c : child.value("components", engine::Json::array()))
      if (c.value("type", "") == type && c.contains(field)) return c[field];
  // A field found nowhere comes back as null, which the type checks at the start of the test turn
  // into a clear failure.
  return {};
}

TEST(NewWeaponTables, EveryTerritoryUnlocksACombinationThePanelShowsWhole) {
  const engine::Json slots = FieldOf("SaveLoadManager.json", "SaveLoadManager", "terrIdsToUnlockTowers");
  const engine::Json drone = FieldOf("TroopFactoryScript.json", "TroopFactoryScript", "idxToUnlockDron");
  const engine::Json heroes = FieldOf("PubManager.json", "PubManager", "heroTerrToUnlock");
  // The types are settled before the loop, because get<> throws on a value of the wrong kind.
  ASSERT_TRUE(slots.is_array() && drone.is_number_integer() && heroes.is_array());
  ASSERT_EQ(slots.size(), size_t(game::new_weapon_holder::kSlotCount));
  ASSERT_EQ(heroes.size(), 3u);
  // Every territory is tried, including those that unlock nothing, and the trace names the number
  // that failed.
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    // Of gathers what territory n unlocks from the three tables, and IsWhole judges that
    // combination.
    EXPECT_TRUE(game::new_weapon_holder::IsWhole(game::new_weapon_holder::Of(
        n, slots.get<std::vector<int>>(), drone.get<int>(), heroes.get<std::vector<int>>())));
  }
}

}  // namespace
