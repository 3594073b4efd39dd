#pragma once
// A dialog's opening and closing. Whenever its object becomes active the dialog grows from half
// size with a small overshoot while it and the dark backdrop fade in (0.3 s); Hide makes it grow
// on to 1.3 while both fade out, and switches the backdrop object off after 0.3 s. Sits on the
// backdrop object, which carries an image.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/image.h"

namespace game::UIAnimation {

class UIDialogAnimation : public engine::Component {
 public:
  engine::Ref<engine::Image> dialog;  // the dialog panel; its object carries a CanvasGroup

  static void Fields(engine::FieldList<UIDialogAnimation>& f);
  static void Methods(engine::MethodList<UIDialogAnimation>& m);

  void Hide();

  void OnEnable() override;
};

}  // namespace game::UIAnimation
