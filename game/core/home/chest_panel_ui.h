#pragma once
// The parts of the start-up chest's panel, as the scene data names them.
#include "engine/object/fields_fwd.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct ChestPanelUI {
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title, description, btnText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> coinRew, titRew, partsRew, pcRew;
  static void Fields(engine::FieldList<ChestPanelUI>& f);
};

}  // namespace game
