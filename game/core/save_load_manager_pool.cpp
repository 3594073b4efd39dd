// What the home scene's load asks of the tower pool, the keeper of the player's building objects
// across scenes. The pool is not in the game yet: its object is found by name, it hands out no
// building, and the record's tower records stay as they are in the "Map" section. The pool's own
// side replaces this file.
#include "engine/object/game_object.h"
#include "game/core/save_load_manager.h"

namespace game {

void SaveLoadManager::FindTowerPool() { towerModelManager = engine::GameObject::Find("TowerModelManager"); }

engine::GameObject* SaveLoadManager::TakeFromPool(int, int, bool) { return nullptr; }

void SaveLoadManager::RestoreBuilding(engine::GameObject*, const engine::Json&, bool) {}

void SaveLoadManager::ParkUnusedPoolBuildings() {}

}  // namespace game
