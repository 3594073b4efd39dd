/*
 * Registers the image component and its saved fields.
 */
#include "engine/ui/image.h"

#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"

namespace engine {

template struct NamedEnumCodec<ImageType>;
template struct NamedEnumCodec<FillMethod>;

void Image::Fields(FieldList<Image>& f) {
  REDOUBT_FIELD(f, sprite);
  f("imageType", &Image::type);
  REDOUBT_FIELD(f, fillMethod);
  // Bound to the raw member, past the clamp in SetFillAmount, which is why fillAmount() clamps
  // again on reading.
  f("fillAmount", &Image::fillAmount_);
  REDOUBT_FIELD(f, fillOrigin);
  REDOUBT_FIELD(f, fillClockwise);
  REDOUBT_FIELD(f, preserveAspect);
}

REDOUBT_COMPONENT_DERIVED(Image, Graphic)

}  // namespace engine
