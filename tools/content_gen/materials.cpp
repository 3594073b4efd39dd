/*
 * Turns material definitions into JSON kept in one shared table by name, so a material has to be
 * defined before its JSON is asked for.
 */
#include "tools/content_gen/materials.h"

#include <map>
#include <stdexcept>

#include "tools/content_gen/builder.h"

namespace content {
namespace {

std::map<std::string, engine::Json>& Library() {
  static std::map<std::string, engine::Json> library;
  return library;
}

}  // namespace

void DefineMaterial(const std::string& name, const MaterialDef& def) {
  engine::Json j = {{"name", name}, {"color", def.color}};
  if (!def.shader.empty()) j["shader"] = def.shader;
  if (!def.emission.empty()) {
    j["colors"] = {{"_EmissionColor", def.emission}};
    // A strength of 1 is left out of the JSON, and strength is looked at only when there is an
    // emission colour.
    if (def.emissionStrength != 1) j["floats"] = {{"_EmissionStrength", def.emissionStrength}};
  }
  // emplace leaves an existing entry as it is, so repeating the same look passes and only a
  // differing one throws.
  auto [it, added] = Library().emplace(name, j);
  if (!added && it->second != j) throw std::runtime_error("material \"" + name + "\" defined twice with two looks");
}

engine::Json MaterialJson(const std::string& name) {
  auto it = Library().find(name);
  if (it == Library().end()) throw std::runtime_error("material \"" + name + "\" is not defined");
  return it->second;
}

bool HasMaterial(const std::string& name) { return Library().count(name) != 0; }

}  // namespace content
