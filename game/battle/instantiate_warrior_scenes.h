#pragma once
// Which scene the attack controller runs in; its rules differ between the two battle scenes and
// the home scene. Private to the controller's files.
#include <string>

#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "game/core/stores/scene_names.h"

namespace game::attack_scene {

inline std::string Name() { return engine::SceneManager::GetActiveSceneName(); }
inline bool Enemy() { return Name() == scene_names::kEnemy; }
inline bool Multiplayer() { return Name() == scene_names::kMultiplayerEnemy; }
// One of the two scenes where a battle is won or lost.
inline bool Battle() {
  const std::string name = Name();
  return name == scene_names::kEnemy || name == scene_names::kMultiplayerEnemy;
}

}  // namespace game::attack_scene
