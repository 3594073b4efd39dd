/*
 * Lists the light's data fields and instantiates the name codecs of its two enums once, for every
 * other file that reads or writes them.
 */
#include "engine/render/light.h"

#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"

namespace engine {

template struct NamedEnumCodec<LightType>;
template struct NamedEnumCodec<LightShadows>;

void Light::Fields(FieldList<Light>& f) {
  f("lightType", &Light::type);
  REDOUBT_FIELD(f, color);
  REDOUBT_FIELD(f, intensity);
  REDOUBT_FIELD(f, range);
  REDOUBT_FIELD(f, spotAngle);
  REDOUBT_FIELD(f, shadows);
  REDOUBT_FIELD(f, shadowStrength);
}

REDOUBT_COMPONENT(Light)

}  // namespace engine
