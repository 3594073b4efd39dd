#pragma once
// Positions in save records, replays and server formats: {"x": .., "y": .., "z": ..}.
#include <optional>

#include "engine/math/vector.h"
#include "engine/services/json.h"

namespace game {

class JSONExtension {
 public:
  // The numbers under "x", "y" and "z" as single precision. Nothing (logged) when the value is
  // not such an object, so that a reader can refuse a damaged record before it changes anything.
  static std::optional<engine::Vector3> DictionaryToVector3(const engine::Json& dic);
  // A new object with "x", "y", "z" in this order, each written as its single-precision value.
  static engine::Json Vector3ToDictioanry(engine::Vector3 vector);
};

}  // namespace game
