#pragma once
// The event base's units bar: before the attack a description, then per kind (TROOP1..TROOP4,
// DRON) the units still waiting plus those in play, written by the attack controller.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class EventUnitsBarUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel, unitHolder;
  engine::Ref<engine::Text> descText;
  engine::Ref<engine::Text> troop1Val, troop2Val, troop3Val, troop4Val, troop5Val;

  static void Fields(engine::FieldList<EventUnitsBarUI>& f);
};

}  // namespace game
