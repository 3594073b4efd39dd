/*
 * Supplies what every UI graphic shares: its rect, its canvas and its final colour.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
  Color c = color * stateTint;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

// The hit test skips objects without a RectTransform, so one is ensured here even if the graphic
// was added to a plain object.
void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

void Graphic::Fields(FieldList<Graphic>& f) {
  REDOUBT_FIELD(f, color);
  REDOUBT_FIELD(f, raycastTarget);
}

REDOUBT_COMPONENT(Graphic)

}  // namespace engine
