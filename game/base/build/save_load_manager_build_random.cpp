// The place menu's random button: every defence building of the tower pool that this territory
// does not use yet goes to the free cell nearest the view centre, in pool order, one drop at a
// time, until the cells run out.
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "game/base/build/place_menu_kinds.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"

namespace game {

void SaveLoadManager::RandomTowerSet() { StartCoroutine(RandomTowers()); }

engine::Routine SaveLoadManager::RandomTowers() {
  if (placeMenu) placeMenu->SetActive(false);
  bool allTowersPlaced = true;
  // The pool's objects as they stand now; handing one out changes the entries, not their order.
  std::vector<engine::Ref<engine::GameObject>> objects;
  if (TowerModelManager* pool = TowerModelManager::i.get())
    for (const auto& [object, entry] : pool->PlayersTowerDic) objects.push_back(object);

  for (const engine::Ref<engine::GameObject>& object : objects) {
    TowerModelManager* pool = TowerModelManager::i.get();
    const ValueOfTower* entry = pool && object ? pool->EntryOf(object.get()) : nullptr;
    const Tower* tower = entry ? object->GetComponent<Tower>() : nullptr;
    if (!tower || entry->isSet || !place_menu_kinds::IsPlaced(int(tower->towerType))) continue;
    const TOWER_TYPES kind = tower->towerType;
    const int level = tower->Level();

    const engine::Vector3 cell = newItemPos();
    if (cell == engine::Vector3{}) {
      allTowersPlaced = false;
      break;
    }
    // A Mine stands on an attack path; without a free point it stays in the pool.
    const engine::Vector3 at = kind == TOWER_TYPES::TOWER8 ? newMinePos() : cell;
    if (at == engine::Vector3{}) {
      allTowersPlaced = false;
      continue;
    }
    if (Upgrades* jobs = engine::ComponentCast<Upgrades>(upgrades.get())) jobs->HideCommandPanel(true);
    engine::Ref<engine::GameObject> inst = pool->InstantiateTowerWithProperModel(kind, level, -1);
    if (!inst) continue;
    inst->transform()->SetPosition(at);
    WireBuilding(inst.get(), int(kind));
    if (buildMenu) buildMenu->SetActive(false);
    ++towersCount[size_t(kind)];
    helperTowers.push_back(inst);
    co_await pool->StartCoroutine(pool->TowerTerrainPopUpAnim(inst.get()));
  }

  if (!allTowersPlaced) ShowNoRoomDialog();
  FinishPlacingAll(true);
}

}  // namespace game
