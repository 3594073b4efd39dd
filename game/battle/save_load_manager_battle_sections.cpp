// The battles' side of SaveLoadManager: its section owners (the attack controller, the artillery
// and the healing) and whether an attack wave runs on the home base.
#include "engine/object/type_registry.h"
#include "game/battle/artillery.h"
#include "game/battle/base_attacks.h"
#include "game/battle/healing_level.h"
#include "game/battle/instantiate_warrior.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"

namespace game {

void SaveLoadManager::BattleFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, baseAttacks);
}

void SaveLoadManager::BindBattleSections() {
  if (instantiateWarrior) {
    sectionOwners["warriorManager"] = SectionOwnerOf(instantiateWarrior);
    SectionOwner loadedTroops;
    loadedTroops.deserialize = [ref = instantiateWarrior](const engine::Json& section) {
      if (ref) ref->GetOutTroops(section);
    };
    sectionOwners["TroopFactory.outTroops"] = loadedTroops;
  }
  if (artillery) sectionOwners["ArtilleryBombLevel"] = SectionOwnerOf(artillery);
  if (healingLevel) sectionOwners["HealingLevel"] = SectionOwnerOf(healingLevel);
}

bool SaveLoadManager::AttackWaveRunning() const { return baseAttacks && baseAttacks->underAttack; }

}  // namespace game
