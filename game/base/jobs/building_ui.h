#pragma once
// The overlay that floats above every building: the job's progress bar and time left (driven by
// the building job), the info panel and range views while the building is picked in a battle, the
// possible-upgrade mark, and, for the Teleport and the Titanium Mine, the collect icon.
//
// Its own behaviour is the collect icon's fade: when the object starts, a building with the icon
// takes its canvas group, makes it invisible (alpha 0) and switches the icon's object on, so the
// alpha alone decides what is seen. Each frame a pending fade in adds the
// frame time to the alpha and ends at 1, then a pending fade out takes the frame time off and
// ends at 0, so either fade takes one second end to end; both may run in one frame. Asking a
// building without the icon to show or hide it does nothing.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BuildingUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> upgSlider;  // shown while a job runs
  engine::Ref<engine::Image> upgSliderFillImg;
  engine::Ref<engine::Text> upgSliderTimeLeft;
  engine::Ref<engine::GameObject> buildingState;  // the info panel of a picked building
  engine::Ref<engine::Text> buildingName, buildingHealth, buildingDamage;
  std::vector<engine::Ref<engine::GameObject>> ranges;
  engine::Ref<engine::Image> possibleUpgImage;
  bool isUsingCollectImg = false;
  engine::Ref<engine::GameObject> collectImage;
  bool show = false, hide = false;  // pending fades of the collect icon
  engine::Ref<engine::CanvasGroup> cg;

  static void Fields(engine::FieldList<BuildingUI>& f);
  static void Methods(engine::MethodList<BuildingUI>& m);

  void Start() override;
  void Update() override;

  void ShowCollectImg();
  void HideCollectImg();
};

}  // namespace game
