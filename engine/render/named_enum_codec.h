#pragma once
// The bodies of NamedEnumCodec (see named_enum.h). Included only by the .cpp that instantiates
// an enum's codec, since they need the whole JSON library.
#include <nlohmann/json.hpp>

#include "engine/object/fields.h"
#include "engine/render/named_enum.h"

namespace engine {

template <class E>
void NamedEnumCodec<E>::Read(E& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    if (!ParseEnum(j.get_ref<const std::string&>(), v)) ctx.Warn("unknown value \"" + j.get<std::string>() + "\"");
  } else if (j.is_number_integer()) {
    v = E(j.get<int>());
  } else {
    ctx.Warn("expected a name");
  }
}

template <class E>
void NamedEnumCodec<E>::Write(const E& v, Json& out, SaveContext&) {
  std::string_view name = NameOf(v);
  out = name.empty() ? Json(int(v)) : Json(std::string(name));
}

}  // namespace engine
