#pragma once
// The send widget at the start of one attack path of a battle's scenery, made by the scenery's
// SendWarrObjManager: its buttons send the troops, the drone and the hero along `path` from
// `createPivot` through the attack controller. The marching groups read its path (one group per
// widget).
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class InstantiateWarrior;
class Path;

class SendWarrObj : public engine::Component {
 public:
  engine::Vector3 createPivot;  // the path's first waypoint, where the units appear
  engine::Ref<Path> path;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<engine::Button> sendTroopBtn1, sendTroopBtn2, sendTroopBtn3, sendTroopBtn4, sendTroopBtn5, sendHero;
  engine::Ref<engine::Text> sendTroopBtn1Text, sendTroopBtn2Text, sendTroopBtn3Text, sendTroopBtn4Text,
      sendTroopBtn5Text, sendHeroText;
  engine::Ref<engine::Image> sendHeroImg;

  static void Fields(engine::FieldList<SendWarrObj>& f);

  // Binds sendTroopBtn1..sendTroopBtn5 to SendTroop1..SendTroop4 and SendDron, and sendHero to
  // SendHero, each with this widget's createPivot and path.
  void initiateButtons();
};

}  // namespace game
