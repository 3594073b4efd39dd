/*
 * Holds the achievements' save data as one JSON section, which Deserialize stores whole and
 * Serialize returns, with a fresh section built when the loaded one lacks its marker entry.
 */
#include "game/core/achievements_manager.h"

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

}  // namespace

engine::Json AchievementsManager::Serialize() const { return section_.Value(); }

void AchievementsManager::Deserialize(const engine::Json& section) {
  // Only this entry is tested: a section that has it is kept as it came, even if others are
  // absent.
  if (!section.contains("robotVal")) {
    FirstSaveOfInfoToFile();
    return;
  }
  section_.Keep(section);
}

void AchievementsManager::FirstSaveOfInfoToFile() {
  engine::Json fresh = engine::Json::object();
  for (const char* entry : kEntries) fresh[entry] = "0.0.0.0.0";
  section_.Keep(fresh);
}

}  // namespace game
