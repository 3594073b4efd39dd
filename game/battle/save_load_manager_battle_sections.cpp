// The battles' side of SaveLoadManager: its section owners (the attack controller, the artillery
// and the healing) and whether an attack wave runs on the home base.
#include "engine/object/type_registry.h"
#include "game/battle/artillery.h"
#include "game/battle/base_attacks.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/units/healing_level.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"
#include "game/core/stores/warrior_manager_section.h"

namespace game {

void SaveLoadManager::BattleFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, baseAttacks);
}

void SaveLoadManager::BindBattleSections() {
  // The controller owns two sections: its own, and the troops that are out, which are read through
  // GetOutTroops. With no controller neither name is bound.
  if (const engine::Ref<InstantiateWarrior> controller = RefAs<InstantiateWarrior>(instantiateWarrior)) {
    sectionOwners[warrior_manager_section::kName] = SectionOwnerOf(controller);
    SectionOwner loadedTroops;
    // The lambda keeps a Ref and tests it, so loading after the controller is gone does nothing.
    // Only deserialize is set on this entry.
    loadedTroops.deserialize = [ref = controller](const engine::Json& section) {
      if (ref) ref->GetOutTroops(section);
    };
    sectionOwners["TroopFactory.outTroops"] = loadedTroops;
  }
  // An unset link adds no entry, so the section gets no owner from here.
  if (artillery) sectionOwners["ArtilleryBombLevel"] = SectionOwnerOf(RefAs<Artillery>(artillery));
  if (healingLevel) sectionOwners["HealingLevel"] = SectionOwnerOf(RefAs<HealingLevel>(healingLevel));
}

bool SaveLoadManager::AttackWaveRunning() const {
  // The link is cast to BaseAttacks here; a null result counts as no wave running.
  const BaseAttacks* waves = engine::ComponentCast<BaseAttacks>(baseAttacks.get());
  return waves && waves->underAttack;
}

bool SaveLoadManager::TutorialWaveRunning() const {
  const BaseAttacks* waves = engine::ComponentCast<BaseAttacks>(baseAttacks.get());
  // Both flags are needed: tutorialAttack set while underAttack is false still gives false.
  return waves && waves->underAttack && waves->tutorialAttack;
}

}  // namespace game
