#pragma once
// The battle's speed panel: four buttons for half, normal, double and triple speed. The pressed
// button shows onButtonSprite, the others offButtonSprite; an index outside 0..3 is logged as a
// warning and changes nothing. Disabling the panel (leaving the battle included) restores normal
// speed, so no later scene inherits a changed time scale.
// When the panel starts, each button's label shows the speed it sets ("0.5x", "1x", "2x", "3x")
// and the button of the speed in force is the lit one, so the labels never disagree with the
// speeds.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
}

namespace game {

class GameSpeedScript : public engine::Component {
 public:
  std::string onButtonSprite, offButtonSprite;
  std::vector<engine::Ref<engine::Button>> speedButtons;  // index 0 .. 3

  static void Fields(engine::FieldList<GameSpeedScript>& f);
  static void Methods(engine::MethodList<GameSpeedScript>& m);

  void ChangeGameSpeed(int buttonIndex);
  void Start() override;
  void OnDisable() override;
};

}  // namespace game
