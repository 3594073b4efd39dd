/*
 * Pairs the engine's keep-alive call with an entry in one static list, which DestroyAll later
 * walks and empties.
 */
#include "game/core/loading/dont_destroy_on_load_manager.h"

#include "engine/services/test_resets.h"

namespace game {

std::vector<engine::Ref<engine::GameObject>> DontDestroyOnLoadManager::_ddolObjects;

void DontDestroyOnLoadManager::DontDestroyOnLoad(engine::GameObject* go) {
  engine::DontDestroyOnLoad(go);
  _ddolObjects.emplace_back(go);
}

void DontDestroyOnLoadManager::DestroyAll() {
  for (const engine::Ref<engine::GameObject>& object : _ddolObjects)
    if (engine::GameObject* go = object.get()) engine::Destroy(go);
  _ddolObjects.clear();
}

// Only forgets the handles; unlike DestroyAll, it leaves the objects themselves alive.
void DontDestroyOnLoadManager::ResetForTests() { _ddolObjects.clear(); }
REDOUBT_REGISTER_TEST_RESET(DontDestroyOnLoadManager::ResetForTests);

}  // namespace game
