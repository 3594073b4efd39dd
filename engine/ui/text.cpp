/*
 * Lists a label's fields under their file names, with the alignment stored as "align".
 */
#include "engine/ui/text.h"

#include "engine/object/type_registry.h"

namespace engine {

void Text::Fields(FieldList<Text>& f) {
  REDOUBT_FIELD(f, text);
  REDOUBT_FIELD(f, fontSize);
  f("align", &Text::alignment);
}

REDOUBT_COMPONENT_DERIVED(Text, Graphic)

}  // namespace engine
