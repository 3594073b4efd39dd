// The map's side of SaveLoadManager: its section owners (the map and the experience points) and
// what the life cycle asks of the map.
#include "engine/object/type_registry.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"
#include "game/core/stores/map_section.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"

namespace game {

void SaveLoadManager::MapFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, expPointsManager);
}

void SaveLoadManager::BindMapSections() {
  const engine::Ref<TerritoryScript> map = RefAs<TerritoryScript>(territoryScript);
  if (map) sectionOwners[map_section::kName] = SectionOwnerOf(map);
  if (const engine::Ref<ExpPointsManager> points = RefAs<ExpPointsManager>(expPointsManager)) {
    SectionOwner owner;
    owner.serialize = [ref = points]() -> engine::Json { return ref ? ref->Serialize() : engine::Json(); };
    // The experience points are not read back: they are recounted, last.
    owner.deserialize = [ref = points, map](const engine::Json&) {
      if (ref) ref->CalculateExpPoints();
      if (map) map->AfterExpRecount();  // what waits for the recount: first conquests' baselines
    };
    sectionOwners["ExpManager"] = owner;
  }
}

bool SaveLoadManager::ShowsHomeTerritory() const {
  const TerritoryScript* map = engine::ComponentCast<TerritoryScript>(territoryScript.get());
  return map && map->currentTerritory == map->homeTerritory;
}

int SaveLoadManager::expPoints() const {
  const ExpPointsManager* points = engine::ComponentCast<ExpPointsManager>(expPointsManager.get());
  return points ? points->expPoints : 0;
}

TerritoryRecords* SaveLoadManager::Territories() const {
  return engine::ComponentCast<TerritoryScript>(territoryScript.get());
}

}  // namespace game
