#pragma once
// The fish of a scenery's river. When it starts it draws the first interval from
// [minPopulateInterval, maxPopulateInterval] and, with instantiateFishAtStartAutomatically, puts
// numberOfFishAtStart fish on random paths at once, each at a waypoint index no earlier fish took
// (uniquePathPoints); when a path has fewer waypoints than that, none come at start (logged).
// Afterwards one fish comes at the first waypoint of a random path each time the interval is
// over, the next interval drawn anew. A fish is the clown or the yellow template with even chance,
// made under the manager's object; its mover walks the path once and removes it at the end.
// A manager with no paths makes no fish at all (logged QmV7rTe2Wk).
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Path;
class WaypointsMover;

class FishRiverPathManager : public engine::Component {
 public:
  std::vector<engine::Ref<Path>> availablePaths;
  engine::TemplateRef clownFishTemplate, yellowFishTemplate;
  float minPopulateInterval = 8, maxPopulateInterval = 15;  // seconds
  bool instantiateFishAtStartAutomatically = false;
  int numberOfFishAtStart = 5;

  // ---- state ----
  std::vector<int> uniquePathPoints;             // waypoint indices taken by the fish made at start
  engine::Ref<WaypointsMover> waypointsMover;    // the last fish's
  engine::Ref<engine::GameObject> fishInstance;  // the last fish
  float timer = 0, randomInterval = 0;

  static void Fields(engine::FieldList<FishRiverPathManager>& f);
  void Start() override;
  void Update() override;

 private:
  void MakeFish(Path* path, int startIndex);
  void FishAtStart();
  bool hasPaths_ = false;
};

}  // namespace game
