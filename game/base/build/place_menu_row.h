#pragma once
// The place menu's row of building buttons, shared by the home's conquered territories and the
// multiplayer garrison: the row emptied to the panel's own width, one button per building offered
// (its name, level, picture and press), then the row widened to its buttons and the menu opened
// at its start, with its pop-up animation over the new buttons when it has one.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace engine {
class TouchInputController;
}

namespace game::place_menu_row {

class Row {
 public:
  // Empties `shopPanel` (the row's content) and gives it the panel's width.
  explicit Row(engine::GameObject* shopPanel);

  // Adds a button from the template named `buttonTemplate` for a building of `kind` at `level`
  // (0-based), showing `sprite`; its press runs `onPress` in order, each as its own listener.
  // Nothing is added without a template or a row.
  void Add(const std::string& buttonTemplate, int kind, int level, const std::string& sprite,
           engine::TouchInputController* touch, const std::vector<std::function<void()>>& onPress);

  // Widens the row to its buttons and opens `placeMenu` (nothing without one).
  void Open(engine::GameObject* placeMenu);

 private:
  engine::GameObject* shopPanel_;
  float width_;
  std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::place_menu_row
