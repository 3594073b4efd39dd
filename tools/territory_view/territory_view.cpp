// Linked into a copy of the desktop game (territory_view): a territory's scenery opened on its own
// (--scene TerritoryN) gets a camera and a sun, as the home scene would give it, looking over the
// base from the castle's side. Used for the screenshots of docs/screenshots.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_manager.h"

namespace {

// The middle of the build grid, which the viewer then hides, as the home scene does once it has
// taken the grid's cells.
engine::Vector3 BaseCentreHidingGrid(engine::Scene* scene) {
  for (engine::Transform* root : scene->rootTransforms()) {
    if (root->gameObject()->name() != "SendWarrObjManager") continue;
    engine::Transform* grid = root->Find("Grid");
    if (!grid || grid->childCount() == 0) break;
    engine::Vector3 sum;
    for (int i = 0; i < grid->childCount(); ++i) sum = sum + grid->GetChild(i)->position();
    grid->gameObject()->SetActive(false);
    return sum * (1.0f / float(grid->childCount()));
  }
  return {};
}

void AddViewer(engine::Scene* scene, engine::LoadSceneMode) {
  if (scene->name().rfind("Territory", 0) != 0 || engine::Camera::main()) return;
  engine::Vector3 centre = BaseCentreHidingGrid(scene);
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition(centre + engine::Vector3(-30, 46, -48));
  camera->transform()->SetEulerAngles({40, 30, 0});
  camera->AddComponent<engine::Camera>()->fieldOfView = 55;
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
}

[[maybe_unused]] const int kViewer = engine::SceneManager::AddSceneLoaded(AddViewer);

}  // namespace
