#pragma once
// One row of the factory menu, for one unit kind: the widgets the menu fills (unit size, price,
// production time, waiting and queued units, the produce button, and the progress of the unit in
// production). It has no behaviour of its own.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class FactoryPanelUI : public engine::Component {
 public:
  engine::Ref<engine::Text> unitSize, price, time, ready, queue;
  engine::Ref<engine::Button> produceBtn;
  engine::Ref<engine::Text> sliderTime;
  engine::Ref<engine::Image> sliderFillImg;  // its fill shows the progress

  static void Fields(engine::FieldList<FactoryPanelUI>& f);
};

}  // namespace game
