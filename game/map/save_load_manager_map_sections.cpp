// The map's side of SaveLoadManager: its section owners (the map and the experience points) and
// what the life cycle asks of the map.
#include "engine/object/type_registry.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"

namespace game {

void SaveLoadManager::MapFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, expPointsManager);
}

void SaveLoadManager::BindMapSections() {
  if (territoryScript) sectionOwners["Map"] = SectionOwnerOf(territoryScript);
  if (expPointsManager) {
    SectionOwner owner;
    owner.serialize = [ref = expPointsManager]() -> engine::Json { return ref ? ref->Serialize() : engine::Json(); };
    // The experience points are not read back: they are recounted, last.
    owner.deserialize = [ref = expPointsManager, map = territoryScript](const engine::Json&) {
      if (ref) ref->CalculateExpPoints();
      if (map) map->AfterExpRecount();  // what waits for the recount: first conquests' baselines
    };
    sectionOwners["ExpManager"] = owner;
  }
}

bool SaveLoadManager::ShowsHomeTerritory() const {
  return territoryScript && territoryScript->currentTerritory == territoryScript->homeTerritory;
}

int SaveLoadManager::expPoints() const { return expPointsManager ? expPointsManager->expPoints : 0; }

}  // namespace game
