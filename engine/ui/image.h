/*
 * Holds the settings of an image and the name tables through which its two enums are stored as
 * fields. Each enum has a table, an EnumNames overload that returns it and a FieldCodec built on
 * NamedEnumCodec, so a new enum value also needs a row in its table.
 */
#pragma once
// A sprite drawn in a rect, whole or partly filled (progress bars, cooldown rings).
#include <string>

#include "engine/math/mathf.h"
#include "engine/render/named_enum.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
constexpr EnumName<ImageType> kImageTypeNames[] = {{ImageType::Simple, "Simple"},
                                                   {ImageType::Sliced, "Sliced"},
                                                   {ImageType::Tiled, "Tiled"},
                                                   {ImageType::Filled, "Filled"}};
// The argument's value is ignored; its type alone picks the right table among the overloads.
constexpr std::span<const EnumName<ImageType>> EnumNames(ImageType) { return kImageTypeNames; }
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr EnumName<FillMethod> kFillMethodNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                     {FillMethod::Vertical, "Vertical"},
                                                     {FillMethod::Radial90, "Radial90"},
                                                     {FillMethod::Radial180, "Radial180"},
                                                     {FillMethod::Radial360, "Radial360"}};
constexpr std::span<const EnumName<FillMethod>> EnumNames(FillMethod) { return kFillMethodNames; }
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};

class Image : public Graphic {
 public:
  std::string sprite;  // the sprite's name; empty draws a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  static void Fields(FieldList<Image>& f);

  // The filled part of a Filled image, 0 to 1.
  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  // Clamped on the way in: 1.3 is kept as 1 and -0.2 as 0.
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

 private:
  // Can lie outside 0 to 1 when it was set through the field list, so read it through
  // fillAmount().
  float fillAmount_ = 1;
};

}  // namespace engine
