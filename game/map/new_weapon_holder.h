#pragma once
// What owning a territory unlocks at home, as the map dialogue's new-weapon panel tells it in
// advance: building slots (SaveLoadManager::terrIdsToUnlockTowers), the drone
// (TroopFactoryScript::idxToUnlockDron) and the three heroes (PubManager::heroTerrToUnlock).
//
// The panel has two slots. The drone and Zuzo Dadiva take the first and replace the title, Vodo
// Zod and Zad Ara the second and extend it, buildings the first then the second. So only these
// combinations of one territory come out whole: one building; two buildings; one building with
// Vodo Zod or Zad Ara; the drone alone; Zuzo Dadiva alone; or nothing. Any other combination
// puts two discoveries into one slot or leaves the previous opening's texts in place; the shipped
// tables are checked against IsWhole.
#include <string>
#include <vector>

namespace game::new_weapon_holder {

inline constexpr int kSlotCount = 25;

struct Discoveries {
  bool drone = false;
  std::vector<int> buildingSlots;  // slots of terrIdsToUnlockTowers naming the territory, in order
  bool heroes[3] = {false, false, false};
};

Discoveries Of(int territory, const std::vector<int>& terrIdsToUnlockTowers, int idxToUnlockDron,
               const std::vector<int>& heroTerrToUnlock);
bool IsWhole(const Discoveries& d);

// The building kind (TOWER_TYPES value) a slot unlocks; -1 past the slot table.
int KindOfSlot(int slot);
// The kind's description key ("tower1Desc", "gStockDesc", ...); empty for a kind without one.
std::string DescriptionKeyOf(int kind);

}  // namespace game::new_weapon_holder
