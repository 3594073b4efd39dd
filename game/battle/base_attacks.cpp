#include "game/battle/base_attacks.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/stores/save_load.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(BaseAttacks)

void BaseAttacks::Fields(engine::FieldList<BaseAttacks>& f) { REDOUBT_FIELD(f, underAttack); }

void BaseAttacks::Start() {
  auto* map = engine::GameObject::FindObjectOfType<TerritoryScript>(true);
  if (!map) return;
  const auto* manager = engine::GameObject::FindObjectOfType<SaveLoadManager>(true);
  const float saved = manager && manager->timeManager ? manager->timeManager->leftTimerOfTerritoryScript : 0;
  map->StartLossTimer(!SaveLoad::CanLoadGame(), saved);
}

void BaseAttacks::Update() {
  if (auto* map = engine::GameObject::FindObjectOfType<TerritoryScript>(true)) map->LossTimerStep(underAttack);
}

}  // namespace game
