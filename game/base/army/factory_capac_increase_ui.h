#pragma once
// The capacity purchase panel of the factory and load menus: the widgets the troop factory fills
// when a capacity button is pressed (title, description, price, the buy button and its text). It
// has no behaviour of its own; hiding it is left to the scene's buttons.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FactoryCapacIncreaseUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title, desc, value, btnText;
  engine::Ref<engine::Button> btn;

  static void Fields(engine::FieldList<FactoryCapacIncreaseUI>& f);
};

}  // namespace game
