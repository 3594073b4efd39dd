// The local notifications the home scene schedules on quit (quit_notifications.h).
#include "engine/object/game_object.h"
#include "engine/platform/local_notifications.h"
#include "engine/services/application.h"
#include "game/core/home/quit_notifications.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/producers/building_links.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/teleport_manager_links.h"
#include "game/core/producers/titanium_mine_script.h"

namespace game {

namespace {

// Gives no value when the producer, its object or its teleport is unset, so the caller's fact
// stays empty instead of holding an estimate from missing data.
std::optional<double> TeleportUntilFull(const TeleportManager* producer) {
  if (!producer || !producer->teleportObj || !producer->teleport) return std::nullopt;
  const std::vector<float>& capacity = producer->teleport->CapacityByLevel();
  const int level = producer->teleportLvl;
  // The level comes from stored state and indexes the table directly, so it must be in range: with
  // three capacities, levels 0 to 2 pass and 3 gives no estimate.
  if (level < 0 || level >= int(capacity.size())) return std::nullopt;
  return SecondsUntilFull(capacity[size_t(level)], producer->currentCoins, producer->coinsPerHour);
}

std::optional<double> MineUntilFull(const TitaniumMineScript* producer) {
  if (!producer || !producer->titaniumMine) return std::nullopt;
  const auto* building = producer->titaniumMine->GetComponent<ProducerBuilding>();
  // A mine without a ProducerBuilding counts as level 0 and is estimated from the first entry of
  // each table.
  const int level = building ? building->BuildingLevel() : 0;
  // Both tables are indexed by the same level, so each length is checked; the shorter one sets the
  // limit.
  if (level < 0 || level >= int(producer->numberOfTitaniumPerHour.size()) ||
      level >= int(producer->titaniumMineMaxCapacityByLvl.size()))
    return std::nullopt;
  return SecondsUntilFull(producer->titaniumMineMaxCapacityByLvl[size_t(level)], producer->currentMineProgress,
                          producer->numberOfTitaniumPerHour[size_t(level)]);
}

}  // namespace

void SaveLoadManager::ScheduleRepeatedNotification() { engine::LocalNotifications::Schedule(RepeatedReminder()); }

void SaveLoadManager::ScheduleQuitNotifications() {
  // On other platforms nothing is scheduled, not even the repeated reminder.
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  ScheduleRepeatedNotification();
  QuitFacts facts;
  BaseQuitFacts(facts);
  facts.teleportFull = TeleportUntilFull(teleportManager.get());
  facts.mineFull = MineUntilFull(titaniumMineScript.get());
  MapQuitFacts(facts);
  // The list is built only after the base, producer and map facts are in.
  for (const engine::ScheduledNotification& n : QuitNotifications(facts)) engine::LocalNotifications::Schedule(n);
}

}  // namespace game
