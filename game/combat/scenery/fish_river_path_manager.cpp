/*
 * Populates a river with fish, some at the start if asked and then one per elapsed interval. Start
 * checks the paths and records the result, and Update does nothing unless that check passed. Both
 * ways of adding fish go through MakeFish, which instantiates a template and fills in the new
 * fish's mover.
 */
#include "game/combat/scenery/fish_river_path_manager.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/effect_random.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"

namespace game {

void FishRiverPathManager::Fields(engine::FieldList<FishRiverPathManager>& f) {
  REDOUBT_FIELD(f, availablePaths);
  REDOUBT_FIELD(f, clownFishTemplate);
  REDOUBT_FIELD(f, yellowFishTemplate);
  REDOUBT_FIELD(f, minPopulateInterval);
  REDOUBT_FIELD(f, maxPopulateInterval);
  REDOUBT_FIELD(f, instantiateFishAtStartAutomatically);
  REDOUBT_FIELD(f, numberOfFishAtStart);
}

void FishRiverPathManager::Start() {
  randomInterval = engine::EffectRandom::Range(minPopulateInterval, maxPopulateInterval);
  // The empty list needs its own test, because all_of is true for it. A single unset entry also
  // disables the manager, so later code can use any path unchecked.
  hasPaths_ = !availablePaths.empty() &&
              std::all_of(availablePaths.begin(), availablePaths.end(), [](const auto& p) { return bool(p); });
  if (!hasPaths_) {
    engine::LogException(engine::GameError("QmV7rTe2Wk - The river's fish manager has no paths; no fish swim there."));
    return;
  }
  if (instantiateFishAtStartAutomatically) FishAtStart();
}

void FishRiverPathManager::FishAtStart() {
  // Taken indices are shared across all paths, so every path needs at least as many waypoints as
  // there are fish. With 5 fish, at most 4 indices are taken before the last draw, so a path of 5
  // still has one free and the retry loop below can end.
  for (const engine::Ref<Path>& path : availablePaths) {
    if (path->WaypointsCount() < numberOfFishAtStart) {
      engine::LogError("NumberOfFishAtStart can not be higher than waypoints!");
      return;
    }
  }
  for (int i = 0; i < numberOfFishAtStart; ++i) {
    Path* path = availablePaths[size_t(engine::EffectRandom::Range(0, int(availablePaths.size())))].get();
    int index = 0;
    do {
      index = engine::EffectRandom::Range(0, path->WaypointsCount());
    } while (std::find(uniquePathPoints.begin(), uniquePathPoints.end(), index) != uniquePathPoints.end());
    uniquePathPoints.push_back(index);
    MakeFish(path, index);
  }
}

void FishRiverPathManager::Update() {
  if (!hasPaths_) return;
  timer += engine::Time::deltaTime();
  if (timer < randomInterval) return;
  // Any time beyond the interval is dropped, so one frame makes at most one fish, however long it
  // took.
  timer = 0;
  randomInterval = engine::EffectRandom::Range(minPopulateInterval, maxPopulateInterval);
  MakeFish(availablePaths[size_t(engine::EffectRandom::Range(0, int(availablePaths.size())))].get(), 0);
}

void FishRiverPathManager::MakeFish(Path* path, int startIndex) {
  const engine::TemplateRef& kind = engine::EffectRandom::Range(0, 2) == 0 ? clownFishTemplate : yellowFishTemplate;
  if (!kind || !path) return;
  engine::GameObject* fish = engine::SceneLoader::Instantiate(kind.name, transform());
  if (!fish) return;
  fishInstance = fish;
  waypointsMover = fish->GetComponent<WaypointsMover>();
  if (!waypointsMover) return;
  // Only fields are set here; the walk begins when Run is called, as FishFollowPathScript does in
  // its Start.
  waypointsMover->Path = path;
  waypointsMover->StartWaypoint =
      startIndex < path->WaypointsCount() ? path->Waypoints[size_t(startIndex)] : engine::Ref<engine::GameObject>();
  waypointsMover->IsDestroyWhenOneWayFinished = true;
}

REDOUBT_COMPONENT(FishRiverPathManager)

}  // namespace game
