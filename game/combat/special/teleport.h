#pragma once
// The Teleport building's coin piles: as the coins stored by the home scene's coin production
// (TeleportManager.currentCoins) grow, it shows a small, a medium and then a large pile, and the
// building's collect icon.
//
// - InitiateTeleport finds the scene's TeleportManager and the Teleport's own unit, and computes
//   the pile steps (CalculatePercentage): step i = percentageToSwitchPiles[i] / 100 ×
//   teleportMaxCapacityByLvl[the Teleport's level]. A level outside the capacity table, or fewer
//   than three percentages or piles, is logged (once per level) and then no pile is shown.
// - Each frame, without a TeleportManager it runs InitiateTeleport and shows nothing (scenes
//   without coin production look again every frame). Otherwise it reads the stored coins and, on
//   entering a band (coins below step 0, from step 0, from step 1, from step 2) acts once: it hides
//   all piles and, above the lowest band, shows the building overlay's collect icon (CollectIcon)
//   and that band's pile.
// - Its destruction is reported to the recorder.
#include <array>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/producers/teleport_manager_links.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseOfUnit;
class BattleRecording;
class TeleportManager;

class Teleport : public engine::Component, public CoinStore {
 public:
  std::vector<float> teleportMaxCapacityByLvl;              // coins the store holds, by level
  std::vector<float> percentageToSwitchPiles;               // the three pile steps, percent of the capacity
  std::vector<engine::Ref<engine::GameObject>> pileModels;  // small, medium, large
  engine::Ref<TeleportManager> teleportManager;
  float currentCoins = 0;
  std::array<float, 3> pileThreshold{};
  std::array<bool, 4> helper{};  // the band shown: below the first step, first, second, third
  engine::Ref<BattleRecording> replayLog;
  engine::Ref<BaseOfUnit> unit;

  static void Fields(engine::FieldList<Teleport>& f);
  static void Methods(engine::MethodList<Teleport>& m);

  void InitiateTeleport();
  void CalculatePercentage();
  void DeactivateAllPiles();
  // Whether the steps could be computed for the present level.
  bool HasPileSteps() const { return stepsKnown_; }
  // What the coin counter reads through CoinStore (teleport_manager_links.h).
  const std::vector<float>& CapacityByLevel() const override { return teleportMaxCapacityByLvl; }
  float PileThreshold(int step) const override { return pileThreshold[size_t(step)]; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowBand(int band);

  bool stepsKnown_ = false;
  int loggedLevel_ = -1;  // the bad level last logged, so a bad table is reported once
};

}  // namespace game
