#include "game/core/home/achievements_manager.h"

#include <nlohmann/json.hpp>

#include "engine/object/type_registry.h"
#include "engine/services/json.h"

namespace game {

REDOUBT_COMPONENT(AchievementsManager)

namespace {

// The section's entries, in the achievements' fixed order.
constexpr const char* kEntries[] = {
    "robotVal",         "expVal",      "ownedBasesVal", "hbDefendVal",       "tCoinsVal",
    "towerUpgVal",      "troopUpgVal", "useAbilityVal", "protectedBasesVal", "conqPlayerBasesVal",
    "ownedColoniesVal", "cCoinsVal",   "conqNoLossVal"};

// Every achievement fresh: no tier reached, no reward collected, counter 0.
engine::Json FreshSection() {
  engine::Json fresh = engine::Json::object();
  for (const char* entry : kEntries) fresh[entry] = "0.0.0.0.0";
  return fresh;
}

}  // namespace

// A player with no record yet has every achievement fresh, so the first save is not refused for
// want of this section.
engine::Json AchievementsManager::Serialize() const { return section_.has() ? section_.Value() : FreshSection(); }

void AchievementsManager::Deserialize(const engine::Json& section) {
  if (!section.contains("robotVal")) {
    FirstSaveOfInfoToFile();
    return;
  }
  section_.Keep(section);
}

void AchievementsManager::FirstSaveOfInfoToFile() { section_.Keep(FreshSection()); }

}  // namespace game
