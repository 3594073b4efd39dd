#pragma once
// The attack waves on the home base. What stands so far is what the home scene's life cycle asks
// of it: whether a wave is running (HomeWave::underAttack; a save during a wave writes nothing). The waves, their timer
// (which the record's "TimeManager" section carries meanwhile) and their rewards and losses come
// with the battles. Meanwhile it drives the map's territory-loss timer: taken over when the home
// scene starts, advanced and checked every frame (TerritoryScript.StartLossTimer, LossTimerStep).
#include "engine/object/fields_fwd.h"
#include "game/combat/units/home_wave.h"

namespace game {

class BaseAttacks : public HomeWave {
 public:
  static void Fields(engine::FieldList<BaseAttacks>& f);

  void Start() override;
  void Update() override;
};

}  // namespace game
