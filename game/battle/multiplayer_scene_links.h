#pragma once
// What the multiplayer attack scene's picking asks of the scene controller, which is built with
// the multiplayer subsystem: a small interface that controller implements beside its other bases,
// found by type (FindObjectOfType), so this subsystem names no higher one. While no component
// implements it, its steps are skipped.

namespace game {

class EnergyBoosterScript;

// The Energy Booster among the buildings of the attacked territory.
class MultiplayerEnergyBooster {
 public:
  virtual ~MultiplayerEnergyBooster() = default;
  // The scene's Energy Booster; nullptr when it has none.
  virtual EnergyBoosterScript* EnergyBooster() const = 0;
};

}  // namespace game
