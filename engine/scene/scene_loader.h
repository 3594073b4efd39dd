#pragma once
// Builds objects from scene and template files (JSON under assets/scenes and assets/templates).
// References between objects are resolved after every object of the file exists, and the new
// components are awakened only then.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
 public:
  static void SetAssetsRoot(const std::string& path);
  static const std::string& assetsRoot();
  static std::string SceneFile(const std::string& sceneName);
  static std::string TemplateFile(const std::string& templateName);

  // Parses a scene file; nullopt (and a logged error naming the file) when it cannot be read.
  static std::optional<Json> ReadSceneFile(const std::string& sceneName);
  // Creates a parsed scene's objects in `scene`. Bad objects are reported and skipped.
  static void BuildScene(const Json& sceneJson, Scene* scene, const std::string& where);

  // A template's parsed JSON, read once and cached; nullptr when it is missing or bad.
  static const Json* Template(const std::string& name);
  // Creates a template's objects under `parent`, named "<name>(Clone)".
  static GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
  static GameObject* Instantiate(const std::string& templateName, Vector3 position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // Builds one object tree from its JSON under `parent` (the tree is awakened before returning).
  static GameObject* BuildObject(const Json& objectJson, Transform* parent, const std::string& where);

  // The JSON form of a live object tree: references inside the tree become relative paths.
  static Json SaveObject(const GameObject* root);

  // Extra object keys (such as "rect" for UI objects) read by other engine modules.
  using KeyReader = std::function<void(GameObject*, const Json&, LoadContext&)>;
  using KeyWriter = std::function<void(const GameObject*, Json&)>;
  static void RegisterObjectKey(const std::string& key, KeyReader reader, KeyWriter writer = {});

  static void ClearCache();
};

// Copies an object and its tree through the registered fields, named "<name>(Clone)". A copy is
// the object's saved form built again, so it lives here beside the loader rather than in object/.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
