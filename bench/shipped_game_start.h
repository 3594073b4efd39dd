#pragma once
// A clean engine over the shipped assets with an empty data folder, as the game starts for a new
// player named "Unknown": where the benchmarks that load the shipped scenes begin.
#include <filesystem>
#include <string>

#include "engine/object/layers.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "game/core/stores/player_data.h"

inline void StartShippedGame(const std::filesystem::path& data, const std::string& assets) {
  engine::TestResets::RunAll();
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::SceneLoader::SetAssetsRoot(assets);
  engine::Layers::Load(assets + "/project.json");
  engine::SceneManager::LoadBuildList(assets);
  engine::Settings::Load(assets);  // the shipped pass phrase
  engine::Application::SetPersistentDataPath(data.string());
  engine::Application::SetStreamingAssetsPath(assets + "/streaming");
  game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
}
