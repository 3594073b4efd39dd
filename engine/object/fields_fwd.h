#pragma once
// What a header needs to declare a type's field and operation lists, or a field codec, without
// the JSON library:
//
//   static void Fields(FieldList<Tower>& f);    // defined in tower.cpp, which includes fields.h
//   static void Methods(MethodList<Tower>& m);  // and type_registry.h
//
// `Json` is only declared here: a header passes it by reference and returns it only from
// functions defined elsewhere.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

struct LoadContext;
struct SaveContext;

template <class S>
class FieldList;
template <class C>
class MethodList;
template <class V, class Enable = void>
struct FieldCodec;

}  // namespace engine
