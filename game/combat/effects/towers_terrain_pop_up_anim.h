#pragma once
// A developer's drop test of buildings on the keys R and T (never pressed on a phone). R lifts
// every building of `towers` to height upPosition and clears their landed marks; T restarts the
// clock and switches it on or off. While it runs, building i falls towards height 0 at `speed`
// once the clock has reached timers[i]; the frame it comes within 0.1 of the ground for the
// first time since the last R it is marked landed and the main camera shakes (ShakeGround 1).
// `towers` and `timers` pair up by index: lists of unequal length are refused when it starts
// (logged JGq3vT7bXe) and the test does nothing.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraShake;

class TowersTerrainPopUpAnim : public engine::Component {
 public:
  engine::Ref<CameraShake> cameraShake;  // the main camera's
  float upPosition = 100;
  float speed = 100;  // units per second
  std::vector<engine::Ref<engine::GameObject>> towers;
  std::vector<float> timers;  // seconds, one per building

  // ---- state ----
  std::vector<bool> once;  // landed marks
  float timer = 0;
  bool fired = false;

  static void Fields(engine::FieldList<TowersTerrainPopUpAnim>& f);
  void Start() override;
  void Update() override;

 private:
  bool refused_ = false;
};

}  // namespace game
