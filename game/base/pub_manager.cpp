/*
 * Holds the pub's save section as a single JSON value: a section that has "SelectedHero" is kept
 * whole, anything else is replaced by a fresh default one, and saving returns what is held.
 */
#include "game/base/pub_manager.h"

#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"

namespace game {

REDOUBT_COMPONENT(PubManager)

engine::Json PubManager::Serialize() const { return section_.Value(); }

void PubManager::Deserialize(const engine::Json& section) {
  // The other keys are not checked. A null section fails the test too and gets the defaults.
  if (!section.contains("SelectedHero")) {
    FirstSaveOfInfoToFile();
    return;
  }
  section_.Keep(section);
}

void PubManager::FirstSaveOfInfoToFile() {
  engine::Json fresh = engine::Json::object();
  fresh["SelectedHero"] = -1;
  fresh["IsUpgrading"] = false;
  // No upgrade has ever started: the date-time's zero value, as the other dates are written.
  fresh["HeroUpgradeStartTime"] = engine::DateTime().ToString();
  fresh["HeroUpgradeStuff"] = "--";
  for (int hero = 0; hero < 3; ++hero)
    fresh["Hero" + std::to_string(hero)] = {
        {"Level", 0}, {"Ability1Level", 1}, {"Ability2Level", 1}, {"Ability3Level", 1}};
  section_.Keep(fresh);
}

}  // namespace game
