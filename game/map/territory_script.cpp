#include "game/map/territory_script.h"

#include <string>

#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/territory_numbers.h"

namespace game {

REDOUBT_COMPONENT(TerritoryScript)

void TerritoryScript::Fields(engine::FieldList<TerritoryScript>& f) { REDOUBT_FIELD(f, plainGround); }

void TerritoryScript::Start() {
  homeTerritory = territory_numbers::Home();
  currentTerritory = territory_numbers::Shown();
  onHomeBase = currentTerritory == homeTerritory;
  ShowScenery(currentTerritory);
}

void TerritoryScript::ShowScenery(int territory) {
  const int buildIndex = territory + territory_numbers::kFirstSceneryBuildIndex;
  const std::string scenery = engine::SceneManager::NameOfBuildIndex(buildIndex);
  if (!scenery.empty() && engine::Files::Exists(engine::SceneLoader::SceneFile(scenery))) {
    engine::SceneManager::LoadScene(buildIndex, engine::LoadSceneMode::Additive);
    return;
  }
  engine::LogWarning("Territory " + std::to_string(territory) + " has no scenery; a plain ground stands in.");
  if (plainGround) engine::SceneLoader::Instantiate(plainGround.name);
}

engine::Json TerritoryScript::Serialize() const { return section_.Value(); }

void TerritoryScript::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
