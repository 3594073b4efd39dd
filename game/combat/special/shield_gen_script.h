#pragma once
// The Shield Generator's dome (TOWER9): troops' shots that enter it hit the Shield Generator
// instead of their target (shot_script.h), and troops near it are drawn to attack it, measuring
// their reach from the dome's edge (warrior.h). Its destruction is reported to the recorder. A shieldRadius below 0 or
// not finite would push the troops' reach off: it is refused when the generator wakes (logged) and the dome counts as
// 0.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;
class Tower;

class ShieldGenScript : public engine::Component {
 public:
  engine::Ref<BattleRecording> replayLog;
  float shieldRadius = 0;  // the dome's radius
  engine::Ref<engine::GameObject> shield;

  static void Fields(engine::FieldList<ShieldGenScript>& f);
  // The dome's radius of a Shield Generator; 0 for any other building.
  static float RadiusOf(const Tower& building);
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
