#pragma once
// Enum fields that scene files give by name ("Cube", "Point"). A type opts in by declaring, beside
// the enum, a function found by argument-dependent look-up:
//
//   constexpr std::span<const EnumName<PrimitiveType>> EnumNames(PrimitiveType);
//
// and a codec `template <> struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType> {};`,
// instantiated in the enum's .cpp: `template struct NamedEnumCodec<PrimitiveType>;` after
// including named_enum_codec.h. Plain numbers are still accepted, so older files keep loading.
#include <span>
#include <string>
#include <string_view>

#include "engine/object/fields_fwd.h"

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

// The codec's bodies are in named_enum_codec.h; the enum's own .cpp instantiates them once for
// every other file.
template <class E>
struct NamedEnumCodec {
  static void Read(E& v, const Json& j, LoadContext& ctx);
  static void Write(const E& v, Json& out, SaveContext&);
};

}  // namespace engine
