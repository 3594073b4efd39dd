/*
 * Converts positions between engine::Vector3 and JSON objects with one number per axis, in both
 * directions.
 */
#include "game/core/stores/json_extension.h"

#include <nlohmann/json.hpp>

#include "engine/services/log.h"

namespace game {

std::optional<engine::Vector3> JSONExtension::DictionaryToVector3(const engine::Json& dic) {
  // Gives nullptr for a non-object, a missing axis or a value that is not a number, so {"x": 1,
  // "y": "2", "z": 3} is refused for its text "y".
  const auto number = [&](const char* axis) -> const engine::Json* {
    if (!dic.is_object()) return nullptr;
    auto it = dic.find(axis);
    return it != dic.end() && it->is_number() ? &*it : nullptr;
  };
  const engine::Json* x = number("x");
  const engine::Json* y = number("y");
  const engine::Json* z = number("z");
  // Testing all three before converting rules out a half-filled vector.
  if (!x || !y || !z) {
    engine::LogException(engine::GameError("aNHYqAvWX0 - A position lacks a number under \"x\", \"y\" or \"z\"."));
    return std::nullopt;
  }
  return engine::Vector3(float(x->get<double>()), float(y->get<double>()), float(z->get<double>()));
}

engine::Json JSONExtension::Vector3ToDictioanry(engine::Vector3 vector) {
  engine::Json dic = engine::Json::object();
  dic["x"] = engine::JsonFloat(vector.x);
  dic["y"] = engine::JsonFloat(vector.y);
  dic["z"] = engine::JsonFloat(vector.z);
  return dic;
}

}  // namespace game
