#include "game/core/replay/battle_recording_links.h"

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"

namespace game {

// Out of line, so the class's type record is made once, in this library.
BattleRecording::~BattleRecording() = default;

BattleRecording* BattleRecording::InScene() {
  static engine::FoundOnce<BattleRecording> found;
  return found.Get([] { return engine::GameObject::FindObjectOfType<BattleRecording>(); });
}

}  // namespace game
