#pragma once
// Clips its subtree to its own rect: parts outside are neither drawn nor hit by the pointer
// (the viewport of a scroll view).
#include "engine/object/component.h"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
