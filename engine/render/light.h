#pragma once
// A light source. Pooled buildings switch their lights off through `enabled`.
#include <span>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

constexpr EnumName<LightType> kLightTypeNames[] = {
    {LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}};
constexpr std::span<const EnumName<LightType>> EnumNames(LightType) { return kLightTypeNames; }
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType> {};

constexpr EnumName<LightShadows> kLightShadowNames[] = {
    {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
constexpr std::span<const EnumName<LightShadows>> EnumNames(LightShadows) { return kLightShadowNames; }
template <>
struct FieldCodec<LightShadows> : NamedEnumCodec<LightShadows> {};

class Light : public Component {
 public:
  LightType type = LightType::Point;  // "lightType" in scene files: "type" names the component
  Color color = Color::white();
  float intensity = 1;
  float range = 10;      // point and spot lights
  float spotAngle = 30;  // degrees, spot lights
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;

  static void Fields(FieldList<Light>& f);
};

}  // namespace engine
