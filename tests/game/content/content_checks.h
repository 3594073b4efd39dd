#pragma once
// What the content tests share: reading the shipped JSON files, finding the references and
// template names written in them, resolving a reference as the scene loader does (from a scene's
// roots, or from a template instance's root), and the ground-plane rules the walkers use.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/services/json.h"

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace content_checks {

engine::Json ReadJson(const std::filesystem::path& file);
// Every template under assets/templates, by name ("buildings/Tower1").
std::vector<std::string> TemplateNames();

// Calls `visit` for every {"ref": path, ...} object found anywhere in `j`.
void ForEachRef(const engine::Json& j, const std::function<void(const engine::Json& ref)>& visit);
// Calls `visit` for every {"template": name} value found anywhere in `j`.
void ForEachTemplateName(const engine::Json& j, const std::function<void(const std::string& name)>& visit);

engine::GameObject* ResolveInScene(engine::Scene* scene, const std::string& path);
engine::GameObject* ResolveBelow(engine::GameObject* root, const std::string& path);
// The component of that type name on the object (built or kept as data), or nullptr.
engine::Component* ComponentNamed(engine::GameObject* go, const std::string& type);
// A component's fields as a scene file holds them, references as {"ref": scene path}: the raw
// values of a type the game does not build yet, or a built one written back.
engine::Json FieldsOf(engine::GameObject* go, const std::string& type);

// Even-odd rule on the ground plane with a ray along +x, as the Inventor and the heroes test it.
bool InsideOutline(engine::Vector3 p, const std::vector<engine::Vector3>& corners);
float DistanceToPolyline(engine::Vector3 p, const std::vector<engine::Vector3>& line);

}  // namespace content_checks
