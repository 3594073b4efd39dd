/*
 * Brings the player from a battle or replay back to the home scene. GoHomeWrapper is the entry
 * point and starts the GoHome coroutine, which lets the fade run over several frames before the
 * scene changes. The troops are stilled first, so they do not fight on behind the fade.
 */
#include "game/battle/load_home_scene.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/fade_script.h"

namespace game {

REDOUBT_COMPONENT(LoadHomeScene)

void LoadHomeScene::Fields(engine::FieldList<LoadHomeScene>& f) {
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, once);
}

void LoadHomeScene::Methods(engine::MethodList<LoadHomeScene>& m) { REDOUBT_METHOD(m, GoHomeWrapper); }

void LoadHomeScene::GoHomeWrapper() {
  if (once) return;
  // Set before the coroutine starts, so a second tap during the fade cannot begin another load.
  once = true;
  StartCoroutine(GoHome());
}

// Goes through every kind in troopsInPlay and skips empty references and units without a Warrior
// component.
void LoadHomeScene::PutTroopsToSleep() {
  InstantiateWarrior* controller = instantiateWarrior ? instantiateWarrior.get() : InstantiateWarrior::InScene();
  if (!controller) return;
  for (auto& [kind, units] : controller->troopsInPlay)
    for (const engine::Ref<BaseOfUnit>& unit : units) {
      Warrior* troop = unit ? unit->GetComponent<Warrior>() : nullptr;
      if (!troop) continue;
      // This flag also makes the path-end handler from InstantiateWarrior::ListUnit skip the
      // troop, so no loss is booked during the return.
      troop->fightIsOver = true;
      troop->SetState(Warrior::STATES::SLEEPING);
    }
}

engine::Routine LoadHomeScene::GoHome() {
  if (engine::SceneManager::GetActiveSceneName() != "ReplayScene") PutTroopsToSleep();
  if (engine::Ref<FadeScript> fade = fadeScript) {
    fade->FadeIn();
    // The lambda holds its own reference, and a fade destroyed during the wait ends the wait
    // instead of blocking the return forever.
    co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  }
  // Written before the load is requested, so the home scene starts with the reset value.
  PlayerData::SetInt("TerritoryNumDurGame", 0);
  engine::SceneManager::LoadScene("MainScene");
}

}  // namespace game
