#pragma once
// What the home scene's life cycle and the other scenery loaders share with the settings manager,
// which is built in a higher subsystem (game/battle/settings_manager.h).
//
// SettingsApplied::settingsApplied: the stored settings have been applied to the scenery now
// loaded. Whatever loads another territory's scenery clears it (the territory switch, the attack
// waves, the home scene's reload of its towers); the settings manager clears it when it is made
// and sets it once it has applied the settings to a scenery.
//
// FirstStartSettings: the settings manager's first-start values. The life cycle finds it by type
// (FindObjectOfType), so this subsystem names no higher one; without one nothing is written.

namespace game {

class SettingsApplied {
 public:
  static inline bool settingsApplied = false;
  static void ResetForTests() { settingsApplied = false; }
};

class FirstStartSettings {
 public:
  virtual ~FirstStartSettings() = default;
  // Writes the graphics settings a new player starts with; writing them again changes nothing.
  virtual void AdjustSettingsAtFirstStart() = 0;
};

// The first-start values through the scene's settings manager, when it has one.
void AdjustSettingsAtFirstStart();

}  // namespace game
