#pragma once
// Stands in for a component type that scene data names but the code does not have (yet). It
// keeps the raw field values so that data can be written ahead of the code that reads it.
#include <nlohmann/json.hpp>  // the raw field values
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class UnknownComponent : public Component {
 public:
  std::string type;
  Json values;
};

}  // namespace engine
