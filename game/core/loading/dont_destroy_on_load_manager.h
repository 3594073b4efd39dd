#pragma once
// The registry of objects that outlive scene loads (the identity object, the tower pool and its
// towers), so that all of them can be destroyed at once before "LoadingScene" is loaded again.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace game {

class DontDestroyOnLoadManager {
 public:
  // Registration order; an object may stand twice, and handles of destroyed objects stay until
  // DestroyAll (they resolve to nothing).
  static std::vector<engine::Ref<engine::GameObject>> _ddolObjects;

  // Keeps the object across scene loads and lists it.
  static void DontDestroyOnLoad(engine::GameObject* go);
  // Destroys every listed object that still exists, in list order (at the end of the frame), and
  // empties the list.
  static void DestroyAll();

  static void ResetForTests();
};

}  // namespace game
