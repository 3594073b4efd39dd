#pragma once
// What the Teleport's coin counter asks of the Teleport building and the campaign map, which are
// built in higher subsystems: the store's capacity and pile steps, and how many territories the
// player owns. Each implements its interface beside its other bases; the counter finds them by type
// (GetComponent on the Teleport, FindObjectOfType for the map), so this subsystem names no higher one.
#include <vector>

namespace game {

// The Teleport's coin store.
class CoinStore {
 public:
  virtual ~CoinStore() = default;
  // Coins the store holds, by level.
  virtual const std::vector<float>& CapacityByLevel() const = 0;
  // The coins at which the pile of that step (0 small, 1 medium, 2 large) shows.
  virtual float PileThreshold(int step) const = 0;
};

// The campaign map's territory records.
class OwnedTerritories {
 public:
  virtual ~OwnedTerritories() = default;
  // Territories the player holds: the conquered ones and the home territory.
  virtual int OwnedTerritoryCount() const = 0;
};

}  // namespace game
