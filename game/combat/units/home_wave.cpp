/*
 * Finds the wave component by its object's name, so readers must handle nullptr.
 */
#include "game/combat/units/home_wave.h"

#include "engine/object/game_object.h"

namespace game {

HomeWave* HomeWave::OnHomeBase() {
  engine::GameObject* holder = engine::GameObject::Find("BaseAttacksManager");
  return holder ? holder->GetComponent<HomeWave>() : nullptr;
}

}  // namespace game
