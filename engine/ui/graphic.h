#pragma once
// Something drawn in a UI rect (an image, a text). With raycastTarget it takes the pointer: the
// event system hit-tests graphics, not bare rects.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // The colour state of a button or toggle that targets this graphic (see Selectable).
  Color stateTint = Color::white();

  static void Fields(FieldList<Graphic>& f);

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) the object.
  Canvas* canvas() const;
  // What the app draws with: colour times state tint, alpha times the canvas groups' alpha.
  Color drawColor() const;

  void Awake() override;
};

}  // namespace engine
