#pragma once
// A floating number over a healed troop: every frame it rises towards the local height CBTheight
// (blend factor 2 × frame time), and once it has shown for timeToFadeOut its text fades towards
// transparent the same way, colour otherwise unchanged. It never removes itself (its template's
// timed removal does).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Text;
}

namespace game {

class CBTanimation : public engine::Component {
 public:
  float CBTheight = 5;
  float timeToFadeOut = 0.2f;  // seconds
  float timer = 0;
  engine::Ref<engine::Text> textComp;  // its text label; the first one below it when not set

  static void Fields(engine::FieldList<CBTanimation>& f);
  void Start() override;
  void Update() override;
};

}  // namespace game
