// Launching a replay from the home scene.
#include "engine/services/log.h"
#include "game/multiplayer/replay_log.h"

namespace game {

// The replay scene and the battle history come with the multiplayer subsystem. Until then a
// launch only says so, and the player stays where he is: nothing is covered, saved or loaded.
engine::Routine ReplayLog::PlayReplay(engine::DateTime dateTime, std::string type) {
  const bool knownList = type == "Attack" || type == "Defense";
  engine::LogWarning("Replays are not built yet: the replay of the " + (knownList ? type : std::string("unknown")) +
                     " battle of " + dateTime.ToString() + " cannot be played.");
  co_return;
}

}  // namespace game
