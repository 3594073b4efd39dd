/*
 * Searches the loaded scenes on each call and keeps no result.
 */
#include "game/combat/units/tutorial_links.h"

#include "engine/object/game_object.h"

namespace game {

TutorialLessons* TutorialLessons::InScene() { return engine::GameObject::FindObjectOfType<TutorialLessons>(); }

}  // namespace game
