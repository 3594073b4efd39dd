#pragma once
// Lets a panel that owns the home scene's screen (the campaign map, the colony panel, the troops
// panel, the factory and build menus) keep it to itself: while one of `screenPanels` is shown,
// every piece of `hudPieces` (the experience row, the supply, the bar's buttons and counts) is
// hidden and takes no touch, through a canvas group on the piece (added when it has none). The
// pieces come back once the last of the panels has closed. What the pieces' owners show or hide
// inside them is left as it is, so a piece comes back as its owner left it.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class HomeHudLock : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> screenPanels, hudPieces;

  static void Fields(engine::FieldList<HomeHudLock>& f);

  // One of the panels is shown.
  bool PanelShown() const;

  // After every Update, so a panel opened this frame has the screen before it is drawn.
  void LateUpdate() override;

 private:
  void Lock(bool locked);
  bool locked_ = false;
};

}  // namespace game
