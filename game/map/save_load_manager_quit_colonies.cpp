// What the colonies tell the quit step's notifications: the seconds until their coin store is
// full, while they bring at least one coin an hour.
#include "engine/object/game_object.h"
#include "game/core/home/quit_notifications.h"
#include "game/core/home/save_load_manager.h"
#include "game/map/colony_coins_manager.h"

namespace game {

void SaveLoadManager::MapQuitFacts(QuitFacts& facts) const {
  const auto* colonies = engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  if (!colonies || colonies->coinsPerHour < 1) return;
  facts.coloniesFull = SecondsUntilFull(colonies->coinMaxCapacity, colonies->storedCoinsInt, colonies->coinsPerHour);
}

}  // namespace game
