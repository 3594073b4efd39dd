#pragma once
// One row of the load menu, for one unit kind: its unit size, the units waiting in the factory
// (avaiableText) and those in the transport (readyText). No behaviour of its own.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Text;
}

namespace game {

class TroopPanelUI : public engine::Component {
 public:
  engine::Ref<engine::Text> unitSize, avaiableText, readyText;

  static void Fields(engine::FieldList<TroopPanelUI>& f);
};

}  // namespace game
