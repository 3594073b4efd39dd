#pragma once
// The generator's material library. The engine shares a material by its name: the first file that
// defines a name wins for every renderer that names it later. So every material is defined here
// once and written in full wherever it is used, and a name can never carry two looks.
#include <string>
#include <utility>

#include "engine/services/json.h"

namespace content {

struct MaterialDef {
  MaterialDef(std::string color, std::string shader = "", std::string emission = "", double emissionStrength = 1)
      : color(std::move(color)),
        shader(std::move(shader)),
        emission(std::move(emission)),
        emissionStrength(emissionStrength) {}
  std::string color;     // "#RRGGBB" or "#RRGGBBAA"
  std::string shader;    // empty: the default lit one
  std::string emission;  // "_EmissionColor", empty for none
  double emissionStrength;
};

// Defines a material; defining a name again with another look is a generator fault and throws.
void DefineMaterial(const std::string& name, const MaterialDef& def);
// The full JSON form of a defined material; an undefined name throws.
engine::Json MaterialJson(const std::string& name);
bool HasMaterial(const std::string& name);

}  // namespace content
