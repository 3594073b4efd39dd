// base_writer: writes an enemy base file from a layout scene.
//
//   base_writer [--recalculate] LAYOUT_SCENE OUTPUT_FOLDER
//
// The layout scene (JSON, the scene format) carries one TowerWriter and the base's buildings and
// placeholders. With --recalculate the placeholders' needed strengths are worked out first. The
// file goes to OUTPUT_FOLDER as the TowerWriter's territoryName + ".dat"; its path is printed.
// Exit codes: 0 written, 1 bad arguments, 2 the layout cannot be read or has no TowerWriter,
// 3 the file cannot be written.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/application.h"
#include "engine/services/json.h"
#include "game/map/tower_writer.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool recalculate = false;
  if (!args.empty() && args.front() == "--recalculate") {
    recalculate = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: base_writer [--recalculate] LAYOUT_SCENE OUTPUT_FOLDER\n");
    return 1;
  }
  std::string error;
  std::optional<engine::Json> layout = engine::ReadJsonFile(args[0], &error);
  if (!layout) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  engine::Scene* scene = engine::World::CreateScene("Layout", -1);
  engine::World::SetActiveScene(scene);
  engine::SceneLoader::BuildScene(*layout, scene, args[0]);
  game::TowerWriter* writer = engine::GameObject::FindObjectOfType<game::TowerWriter>(true);
  if (!writer) {
    std::fprintf(stderr, "%s: no TowerWriter\n", args[0].c_str());
    return 2;
  }
  engine::Application::SetPersistentDataPath(args[1]);
  if (recalculate) writer->RecalculateNeededStrength();
  const std::string path = writer->SaveScene();
  if (path.empty()) return 3;
  std::printf("%s\n", path.c_str());
  return 0;
}
