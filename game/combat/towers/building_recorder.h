#pragma once
// Hands a battle's recorder to the part of a building that records, by the building's kind: the
// gun's shooting (Sniper, Cannon, Machine Gun), the Howitzer, Thunder Gun or Laser Gun, or the
// Taunt Tower's, Mine's, Shield Generator's or Energy Booster's script, on the building's object or
// below it. The attack scenes set the Mine and the Energy Booster up further: both come back.
#include "engine/object/game_object.h"
#include "game/combat/towers/tower_types.h"

namespace game {

class BattleRecording;
class MineScript;
class EnergyBoosterScript;

struct RecordingParts {
  MineScript* mine = nullptr;
  EnergyBoosterScript* energyBooster = nullptr;
};

RecordingParts HandRecorder(engine::GameObject* building, TOWER_TYPES kind, BattleRecording* recorder);

}  // namespace game
