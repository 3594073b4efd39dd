/*
 * Reads the shipped JSON as plain data and looks up what it names in live scenes. The two
 * recursive walkers hand each reference or template name they find to a callback, and the
 * resolvers turn a reference path into an object, giving nullptr when a step is missing. FieldsOf
 * builds on ComponentNamed and returns the same JSON shape whether a component was built or kept
 * as data. The two geometry functions work on x and z alone and ignore height.
 */
#include "tests/game/content/content_checks.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/unknown_component.h"
#include "tests/support/test_paths.h"

namespace content_checks {

namespace fs = std::filesystem;

// Text that does not parse gives a null Json, not a test failure, so a caller has to check what it
// got.
engine::Json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = engine::ParseJson(ss.str());
  return j ? *j : engine::Json();
}

std::vector<std::string> TemplateNames() {
  const fs::path root = testing_support::AssetsDir() / "templates";
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
      names.push_back(rel);
    }
  // Directory iteration has no fixed order; sorting gives the same list on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

void ForEachRef(const engine::Json& j, const std::function<void(const engine::Json&)>& visit) {
  if (j.is_object()) {
    // The walk goes on into the members after a visit, so a reference nested inside another one is
    // visited too.
    if (j.contains("ref") && j["ref"].is_string()) visit(j);
    for (const auto& [key, value] : j.items()) ForEachRef(value, visit);
  } else if (j.is_array()) {
    for (const auto& e : j) ForEachRef(e, visit);
  }
}

void ForEachTemplateName(const engine::Json& j, const std::function<void(const std::string&)>& visit) {
  if (j.is_object()) {
    if (j.contains("template") && j["template"].is_string()) visit(j["template"].get<std::string>());
    for (const auto& [key, value] : j.items()) ForEachTemplateName(value, visit);
  } else if (j.is_array()) {
    for (const auto& e : j) ForEachTemplateName(e, visit);
  }
}

engine::GameObject* ResolveBelow(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

engine::GameObject* ResolveInScene(engine::Scene* scene, const std::string& path) {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (engine::Transform* root : scene->rootTransforms())
    if (root->gameObject()->name() == rootName)
      return slash == std::string::npos ? root->gameObject() : ResolveBelow(root->gameObject(), path.substr(slash + 1));
  return nullptr;
}

engine::Component* ComponentNamed(engine::GameObject* go, const std::string& type) {
  if (!go) return nullptr;
  // A component kept as data carries its scene type name in its own field, so that one is compared
  // instead of typeName().
  for (engine::Component* c : go->components()) {
    if (auto* u = dynamic_cast<engine::UnknownComponent*>(c)) {
      if (u->type == type) return c;
    } else if (c->typeName() == type) {
      return c;
    }
  }
  return nullptr;
}

engine::Json FieldsOf(engine::GameObject* go, const std::string& type) {
  engine::Component* c = ComponentNamed(go, type);
  if (!c) return engine::Json();
  if (auto* u = dynamic_cast<engine::UnknownComponent*>(c)) return u->values;
  // A built component writes its references as scene paths, the form the scene files use.
  engine::SaveContext ctx;
  ctx.refFor = [](const engine::GameObject* target) { return engine::Json{{"ref", target->transform()->path()}}; };
  return engine::TypeRegistry::WriteComponent(c, ctx);
}

bool InsideOutline(engine::Vector3 p, const std::vector<engine::Vector3>& c) {
  bool inside = false;
  // j trails i and starts at the last corner, which closes the outline. With no corners the loop
  // never runs and the answer is false.
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    // Only an edge with ends on different sides of p.z counts, so the division below never meets a
    // zero height difference. For the square (0,0) to (4,4) and p (1,1), only the edge at x = 4
    // lies to the right: one flip, inside.
    bool crosses = (c[i].z > p.z) != (c[j].z > p.z);
    if (crosses && p.x < (c[j].x - c[i].x) * (p.z - c[i].z) / (c[j].z - c[i].z) + c[i].x) inside = !inside;
  }
  return inside;
}

float DistanceToPolyline(engine::Vector3 p, const std::vector<engine::Vector3>& line) {
  // A line of fewer than two points keeps this huge value, so it counts as far from everything.
  float best = 1e30f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    engine::Vector3 a = line[i], b = line[i + 1];
    float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
    // The clamp keeps the nearest point on the segment; two equal points give t = 0 and the
    // distance to that point.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    float ex = a.x + dx * t - p.x, ez = a.z + dz * t - p.z;
    best = std::min(best, std::sqrt(ex * ex + ez * ez));
  }
  return best;
}

}  // namespace content_checks
