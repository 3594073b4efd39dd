#pragma once
// The thirteen achievements. What stands so far is their "AchievementsManager" save section:
// kept as it was read (see KeptSection), or made fresh, every achievement "0.0.0.0.0" (no tier
// reached, no reward collected, counter 0), for a record that has none. The counters, tiers,
// rewards and the panel come with the achievements themselves.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/home/kept_section.h"

namespace game {

class AchievementsManager : public engine::Component {
 public:
  // The section as read, or every achievement fresh when none was read.
  engine::Json Serialize() const;
  // A section without the first achievement's entry ("robotVal") is taken as none: fresh.
  void Deserialize(const engine::Json& section);
  // Every achievement fresh; for a record without the section.
  void FirstSaveOfInfoToFile();
  // What the game reports to the achievements; counted once the achievements are in the game.
  void OnTroopUpgradeFinish(int /*newLevel*/) {}
  void OnExpPointsChanged(int /*expPoints*/) {}
  void OnTeleportWithdraw(int /*coins*/) {}
  void OnUseAbilityCountIncreased(int /*count*/) {}
  void OnOwnedTerritoriesChanged(int /*count*/) {}
  void OnOwnedColoniesChanged(int /*count*/) {}
  void OnProtectBasesCountChanged(int /*count*/) {}
  void OnHomeBaseDefend() {}

 private:
  KeptSection section_;
};

}  // namespace game
