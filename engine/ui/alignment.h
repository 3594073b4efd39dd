#pragma once
// Where content sits inside a rectangle: text in its label, children in a layout group.
#include <string>
#include <string_view>

#include "engine/object/fields_fwd.h"

namespace engine {

// clang-format off
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on

// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(Alignment a) { return float(int(a) % 3) * 0.5f; }
// Measured down from the top: 0 for upper, 0.5 for middle, 1 for lower.
inline float FractionFromTop(Alignment a) { return float(int(a) / 3) * 0.5f; }

// "UpperLeft", "upper-left" or "top-left"; one word "left", "center", "right" (middle row),
// "top" or "bottom" (centre column). Case-insensitive; false for anything else.
bool ParseAlignment(std::string_view text, Alignment& out);
std::string_view AlignmentName(Alignment a);

// In a scene file an alignment is its name (any form ParseAlignment takes) or its number 0..8.
template <>
struct FieldCodec<Alignment> {
  static void Read(Alignment& v, const Json& j, LoadContext& ctx);
  static void Write(const Alignment& v, Json& out, SaveContext&);
};

}  // namespace engine
