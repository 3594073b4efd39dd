#pragma once
// Looking objects up in the object trees of the runners' scene dumps (each object a JSON object
// with "name" and, when it has any, "children").
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"

namespace dump_lookup {

// The first object of that name in the tree, depth first; nullptr when there is none.
inline const engine::Json* FindObject(const engine::Json& objects, const std::string& name) {
  for (const engine::Json& o : objects) {
    if (!o.is_object()) continue;
    if (o.value("name", std::string()) == name) return &o;
    if (o.contains("children"))
      if (const engine::Json* c = FindObject(o["children"], name)) return c;
  }
  return nullptr;
}

// The object at a path of names ("Canvas/OkButton"), the last of a level's objects of each name;
// nullptr when there is none.
inline const engine::Json* FindPath(const engine::Json& objects, const std::string& path) {
  const engine::Json* level = &objects;
  const engine::Json* found = nullptr;
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (const engine::Json& o : *level)
      if (o.is_object() && o.value("name", std::string()) == name) found = &o;
    if (!found || slash == std::string::npos) return found;
    if (!found->contains("children")) return nullptr;
    level = &(*found)["children"];
    start = slash + 1;
  }
  return found;
}

// The drawn text of the object at `path` in the first scene of a dump file; "<no object>" when
// there is none there, "<no text>" when it draws none.
inline std::string TextInDump(const std::string& dumpFile, const std::string& path) {
  auto dump = engine::ParseJson(engine::Files::ReadText(dumpFile).value_or(""));
  const engine::Json* o = dump ? FindPath((*dump)["scenes"][0]["objects"], path) : nullptr;
  return o ? o->value("text", std::string("<no text>")) : "<no object>";
}

}  // namespace dump_lookup
