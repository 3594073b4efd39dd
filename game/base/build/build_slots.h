#pragma once
// The building slots: slot s stands for the (k+1)-th building of one kind. It is unlocked while
// the territory SaveLoadManager::terrIdsToUnlockTowers[s] is owned (held at least once), and open
// while it is unlocked and exactly k buildings of the kind stand. An open slot means the next
// building of that kind may be built now. Each slot has a one-time flag in PlayerData, so its
// banner is shown once, and the first slot of most kinds a story tutorial. The Teleport has no
// slot: it may always be built up to its maximum count.
#include "game/combat/towers/tower_types.h"
#include "game/core/home/save_load_manager.h"

namespace game::build_slots {

struct Slot {
  int kind;             // TOWER_TYPES value
  int k;                // buildings of the kind standing when the slot applies
  const char* flag;     // the one-time flag of its banner
  const char* routine;  // the tutorial controller's discovery routine, or nullptr
};

inline constexpr int kCount = 25;

inline constexpr Slot kSlots[kCount] = {
    {0, 0, "TOWER1 0", nullptr},
    {0, 1, "TOWER1 1", nullptr},
    {0, 2, "TOWER1 2", nullptr},
    {0, 3, "TOWER1 3", nullptr},
    {1, 0, "TOWER2 0", "DiscoverCannonTutorial"},
    {1, 1, "TOWER2 1", nullptr},
    {2, 0, "TOWER3 0", "DiscoverMachineGunTutorial"},
    {3, 0, "TOWER4 0", "DiscoverHowitzerTutorial"},
    {4, 0, "TOWER5 0", "DiscoverThunderTutorial"},
    {5, 0, "TOWER6 0", "DiscoverLaserTutorial"},
    {7, 0, "TOWER7 0", "DiscoverTauntTowerTutorial"},
    {7, 1, "TOWER7 1", nullptr},
    {7, 2, "TOWER7 2", nullptr},
    {7, 3, "TOWER7 3", nullptr},
    {7, 4, "TOWER7 4", nullptr},
    {7, 5, "TOWER7 5", nullptr},
    {8, 0, "TOWER8 0", "DiscoverMineTutorial"},
    {8, 1, "TOWER8 1", nullptr},
    {8, 2, "TOWER8 2", nullptr},
    {8, 3, "TOWER8 3", nullptr},
    {9, 0, "Gold Stock", "DiscoverGoldAndTitStorageTutorial"},
    {10, 0, "Titanium Stock", nullptr},
    {11, 0, "Titanium Mine", nullptr},
    {12, 0, "TOWER9", "DiscoverShieldGenTutorial"},
    {13, 0, "TOWER10", "DiscoverEnBoosterTutorial"},
};

inline bool IsOpen(const SaveLoadManager& manager, int s) {
  const Slot& slot = kSlots[s];
  return manager.isBuildingDiscovered(manager.terrIdsToUnlockTowers[size_t(s)]) &&
         manager.towersCount[size_t(slot.kind)] == slot.k;
}

// Whether one of the kind's slots is open: its next building may be built now.
inline bool KindHasOpenSlot(const SaveLoadManager& manager, int kind) {
  for (int s = 0; s < kCount; ++s)
    if (kSlots[s].kind == kind && IsOpen(manager, s)) return true;
  return false;
}

}  // namespace game::build_slots
