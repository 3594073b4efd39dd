#pragma once
// The colour a sprite is drawn in when its picture file is missing. A colour word in the
// name gives that colour ("button_green"); any other name gets a dark, muted colour of its own,
// the same on every run, so white labels on it stay readable and neighbouring panels differ.
#include <string_view>

#include "engine/math/color.h"

namespace app::desktop {

engine::Color PlaceholderColor(std::string_view spriteName);

}  // namespace app::desktop
