#pragma once
// Enum fields that scene files give by name ("Cube", "Point"). A type opts in by declaring, beside
// the enum, a function found by argument-dependent look-up:
//
//   constexpr std::span<const EnumName<PrimitiveType>> EnumNames(PrimitiveType);
//
// and a codec `template <> struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType> {};`.
// Plain numbers are still accepted, so older files keep loading.
#include <span>
#include <string>
#include <string_view>

#include "engine/object/fields.h"

namespace engine {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
std::string_view NameOf(E value) {
  for (const EnumName<E>& e : EnumNames(E{}))
    if (e.value == value) return e.name;
  return {};
}

template <class E>
bool ParseEnum(std::string_view text, E& out) {
  for (const EnumName<E>& e : EnumNames(E{}))
    if (e.name == text) {
      out = e.value;
      return true;
    }
  return false;
}

template <class E>
struct NamedEnumCodec {
  static void Read(E& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
      if (!ParseEnum(j.get_ref<const std::string&>(), v)) ctx.Warn("unknown value \"" + j.get<std::string>() + "\"");
    } else if (j.is_number_integer()) {
      v = E(j.get<int>());
    } else {
      ctx.Warn("expected a name");
    }
  }
  static Json Write(const E& v, SaveContext&) {
    std::string_view name = NameOf(v);
    return name.empty() ? Json(int(v)) : Json(std::string(name));
  }
};

}  // namespace engine
