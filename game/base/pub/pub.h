#pragma once
// The pub building of the home base (tag "Pub"): the timer of the running hero or ability upgrade
// above it, the marker shown while some upgrade can be afforded, the stand of the selected hero,
// and the base's walkable blocks, which the hero uses in battle. The pub's manager (PubManager)
// drives the timer and the marker.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PolygonBlock;

class Pub : public engine::Component {
 public:
  engine::Ref<engine::GameObject> upgradeTimeObj;  // the timer, shown while an upgrade runs
  engine::Ref<engine::Image> upgradeFillImage;
  engine::Ref<engine::Text> upgradeTimeText;
  engine::Ref<engine::Image> upgradeImg;  // the picture of what is upgraded
  engine::Ref<engine::GameObject> possibleUpg;
  engine::Ref<engine::Transform> heroPosition;
  engine::Ref<PolygonBlock> polygonBlock;

  static void Fields(engine::FieldList<Pub>& f);

  // Shows the timer: the seconds left rounded up (as "1H 5M"), the fill 1 - left / full (full
  // when full is 0 or less) and the picture (a sprite name).
  void StartUpgrade(float timeLeft, float fullTime, const std::string& picture);
  void UpgradeActualization(float timeLeft, float fullTime, const std::string& picture);
  void StopUpgrade();
  void ShowPossibleUpgrade(bool shown);
};

}  // namespace game
