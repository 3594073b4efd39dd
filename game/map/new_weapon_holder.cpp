/*
 * Works out what a territory unlocks by searching the three unlock tables, and judges whether the
 * panel's two slots can show the result. The slot numbers found lead through KindOfSlot to a
 * building kind, and from there through DescriptionKeyOf to a text key.
 */
#include "game/map/new_weapon_holder.h"

#include "game/base/build/build_slots.h"

namespace game::new_weapon_holder {

Discoveries Of(int territory, const std::vector<int>& terrIdsToUnlockTowers, int idxToUnlockDron,
               const std::vector<int>& heroTerrToUnlock) {
  Discoveries d;
  d.drone = territory == idxToUnlockDron;
  for (size_t s = 0; s < terrIdsToUnlockTowers.size(); ++s)
    if (terrIdsToUnlockTowers[s] == territory) d.buildingSlots.push_back(int(s));
  // A table shorter than three leaves the remaining heroes false.
  for (size_t h = 0; h < 3 && h < heroTerrToUnlock.size(); ++h) d.heroes[h] = heroTerrToUnlock[h] == territory;
  return d;
}

// The drone with one building fails, as both need the first slot; one building with hero 0 passes,
// as the building fills the first slot and the hero the second.
bool IsWhole(const Discoveries& d) {
  const int buildings = int(d.buildingSlots.size());
  const bool secondSlotHero = d.heroes[0] || d.heroes[1];
  const int firstSlotOthers = int(d.drone) + int(d.heroes[2]);
  if (d.heroes[0] && d.heroes[1]) return false;
  if (firstSlotOthers > 0) return firstSlotOthers == 1 && buildings == 0 && !secondSlotHero;
  if (secondSlotHero) return buildings == 1;
  return buildings <= 2;
}

int KindOfSlot(int slot) { return slot >= 0 && slot < build_slots::kCount ? build_slots::kSlots[slot].kind : -1; }

// Kind 6 and the -1 of an unknown slot both end in the empty key.
std::string DescriptionKeyOf(int kind) {
  switch (kind) {
    case 0: return "tower1Desc";
    case 1: return "tower2Desc";
    case 2: return "tower3Desc";
    case 3: return "tower4Desc";
    case 4: return "tower5Desc";
    case 5: return "tower6Desc";
    case 7: return "tower7Desc";
    case 8: return "tower8Desc";
    case 9: return "gStockDesc";
    case 10: return "tStockDesc";
    case 11: return "titMineDesc";
    case 12: return "tower9Desc";
    case 13: return "tower10Desc";
    default: return {};
  }
}

}  // namespace game::new_weapon_holder
