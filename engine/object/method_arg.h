#pragma once
// The argument scene data passes to an operation it calls by name (TypeRegistry::CallMethod): the
// JSON value given in the file or sent by the event, and an object when the file names one.
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace engine {

struct MethodArg {
  Json value;
  Ref<GameObject> object;
};

}  // namespace engine
