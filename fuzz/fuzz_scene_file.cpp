// The scene and template loader: the input is read as a scene file and built, then read as a
// template file and instantiated, and each object built is copied as Instantiate copies a live
// object. The shipped templates stay reachable by name, so inputs can nest them.
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

fs::path AssetsRoot() { return fuzz_support::DataFolder().parent_path() / "assets"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SetUpEngine();
  // A scenes folder for the input and a templates folder that also holds the shipped templates.
  fs::create_directories(AssetsRoot() / "scenes");
  fs::create_directories(AssetsRoot() / "templates");
  for (const fs::directory_entry& entry : fs::directory_iterator(fuzz_support::AssetsFolder() / "templates"))
    fs::create_directory_symlink(entry.path(), AssetsRoot() / "templates" / entry.path().filename());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::ResetEngine();
  const std::string_view text = fuzz_support::AsText(data, size);
  engine::SceneLoader::SetAssetsRoot(AssetsRoot().string());
  fuzz_support::WriteFileOrDie(engine::SceneLoader::SceneFile("Fuzz"), text);
  fuzz_support::WriteFileOrDie(engine::SceneLoader::TemplateFile("Fuzz"), text);

  engine::Scene* scene = engine::World::CreateScene("Fuzz", -1);
  engine::World::SetActiveScene(scene);
  if (std::optional<engine::Json> sceneJson = engine::SceneLoader::ReadSceneFile("Fuzz"))
    engine::SceneLoader::BuildScene(*sceneJson, scene, "fuzz scene");
  engine::SceneLoader::Instantiate("Fuzz");

  std::vector<engine::Ref<engine::GameObject>> built;
  for (engine::GameObject* go : engine::GameObject::AllObjects(true))
    if (!go->transform()->parent()) built.emplace_back(go);
  for (const engine::Ref<engine::GameObject>& go : built)
    if (go) engine::Instantiate(go.get());
  engine::Runtime::ResetForTests();  // destroys everything: the objects' disable and destroy calls run
  return 0;
}
