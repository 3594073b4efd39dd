/*
 * Finds the tutorial controller by its interface, searching anew on each call and keeping no
 * pointer between scenes.
 */
#include "game/map/place_towers_tutorial_links.h"

#include "engine/object/game_object.h"

namespace game {

PlaceTowersTutorial* PlaceTowersTutorial::InScene() {
  return engine::GameObject::FindObjectOfType<PlaceTowersTutorial>();
}

}  // namespace game
