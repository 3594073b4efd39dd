#pragma once
// The bodies of NamedEnumCodec (see named_enum.h). Included only by the .cpp that instantiates
// an enum's codec; they reach the JSON value through the field codecs' operations (fields.h).
#include <string>

#include "engine/object/fields.h"
#include "engine/render/named_enum.h"

namespace engine {

template <class E>
void NamedEnumCodec<E>::Read(E& v, const Json& j, LoadContext& ctx) {
  if (detail::JsonIsString(j)) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx);
    if (!ParseEnum(name, v)) ctx.Warn("unknown value \"" + name + "\"");
  } else if (detail::JsonIsNumber(j) && !detail::JsonIsFloat(j)) {
    v = E(int(detail::JsonInt64(j)));
  } else {
    ctx.Warn("expected a name");
  }
}

template <class E>
void NamedEnumCodec<E>::Write(const E& v, Json& out, SaveContext& ctx) {
  std::string_view name = NameOf(v);
  if (name.empty())
    detail::JsonSetInt64(out, int(v));
  else
    FieldCodec<std::string>::Write(std::string(name), out, ctx);
}

}  // namespace engine
