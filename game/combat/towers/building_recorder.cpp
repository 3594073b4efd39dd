/*
 * Turns a building's kind into the component type that records for it and writes the recorder's
 * pointer there. One template does the lookup and the write for each case, so the switch just
 * picks the type. The struct returned stays empty unless the kind is TOWER8 or TOWER10 and its
 * component was found.
 */
#include "game/combat/towers/building_recorder.h"

#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/special/taunt_script.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

namespace {

// The object's own component wins over one below it. With neither, nothing is written and null
// comes back, without a log entry.
template <class T>
T* HandTo(engine::GameObject* building, BattleRecording* recorder) {
  T* part = building->GetComponent<T>();
  if (!part) part = building->GetComponentInChildren<T>(true);
  if (part) part->replayLog = recorder;
  return part;
}

}  // namespace

RecordingParts HandRecorder(engine::GameObject* building, TOWER_TYPES kind, BattleRecording* recorder) {
  RecordingParts parts;
  if (!building) return parts;
  switch (kind) {
    case TOWER_TYPES::TOWER4: HandTo<Howitzer>(building, recorder); break;
    case TOWER_TYPES::TOWER5: HandTo<ThunderShooting>(building, recorder); break;
    case TOWER_TYPES::TOWER6: HandTo<LaserShooting>(building, recorder); break;
    case TOWER_TYPES::TOWER7: HandTo<TauntScript>(building, recorder); break;
    case TOWER_TYPES::TOWER8: parts.mine = HandTo<MineScript>(building, recorder); break;
    case TOWER_TYPES::TOWER9: HandTo<ShieldGenScript>(building, recorder); break;
    case TOWER_TYPES::TOWER10: parts.energyBooster = HandTo<EnergyBoosterScript>(building, recorder); break;
    // Kinds without a case above, such as GoldStock, land here too.
    default: HandTo<TowerShooting>(building, recorder); break;  // TOWER1 to TOWER3
  }
  return parts;
}

}  // namespace game
