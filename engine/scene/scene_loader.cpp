#include "engine/scene/scene_loader.h"

#include <array>
#include <charconv>
#include <map>
#include <set>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/unknown_component.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct ObjectKey {
  SceneLoader::KeyReader reader;
  SceneLoader::KeyWriter writer;
};

struct LoaderState {
  std::string assetsRoot = "assets";
  std::map<std::string, std::optional<Json>> templates;
  std::map<std::string, ObjectKey> extraKeys;
  std::set<std::string> warnedTypes;
};

LoaderState& L() {
  static LoaderState* s = new LoaderState();
  return *s;
}

// The cached templates and the once-per-type warnings go; the object keys other modules registered
// at start-up stay.
REDOUBT_REGISTER_TEST_RESET([] {
  L().assetsRoot = LoaderState().assetsRoot;
  L().templates.clear();
  L().warnedTypes.clear();
});

// The child index of one step of an "@i/j" path, or -1 when the step is not a whole number.
int ChildIndexOf(std::string_view step) {
  int index = -1;
  const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
  return error == std::errc() && end == step.data() + step.size() && !step.empty() ? index : -1;
}

// Follows a path below `base`: names joined by "/", or "@i/j" child indices; "" or "." is `base`.
// An index that is not a whole number or names no child is warned about (with `where`, the file)
// and finds nothing, so a damaged path never lands on another object.
GameObject* ResolveBelow(GameObject* base, std::string_view path, const std::string& where) {
  if (!base) return nullptr;
  if (path.empty() || path == "." || path == "@") return base;
  if (path[0] == '@') {
    Transform* t = base->transform();
    // The steps between the slashes; a slash at the very end closes the last step.
    for (std::string_view rest = path.substr(1); !rest.empty();) {
      const size_t slash = rest.find('/');
      const std::string_view step = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      t = t->GetChild(ChildIndexOf(step));
      if (!t) {
        LogWarning(where + ": object path \"" + std::string(path) + "\" has a bad child index \"" + std::string(step) +
                   "\"");
        return nullptr;
      }
    }
    return t->gameObject();
  }
  Transform* t = base->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

GameObject* ResolveInScene(Scene* scene, std::string_view path, const std::string& where) {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Transform* root : scene->rootTransforms())
    if (root->gameObject()->name() == rootName)
      return slash == std::string_view::npos ? root->gameObject()
                                             : ResolveBelow(root->gameObject(), path.substr(slash + 1), where);
  return nullptr;
}

// The value under each of `names` in one pass over an object's keys (nullptr where it is absent),
// so reading an object costs one look at each of its keys however many the loader knows.
template <size_t N>
std::array<const Json*, N> FindKeys(const Json& j, const std::array<std::string_view, N>& names) {
  std::array<const Json*, N> found{};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    for (size_t i = 0; i < N; ++i)
      if (key == names[i]) {
        found[i] = &it.value();
        break;
      }
  }
  return found;
}

void ReadTransform(Transform* t, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Warn("transform must be an object");
  static constexpr std::array<std::string_view, 4> kKeys = {"position", "euler", "rotation", "scale"};
  const auto [position, euler, rotation, scale] = FindKeys(j, kKeys);
  if (position) {
    Vector3 p = t->localPosition();
    FieldCodec<Vector3>::Read(p, *position, ctx);
    t->SetLocalPosition(p);
  }
  if (euler) {
    Vector3 e;
    FieldCodec<Vector3>::Read(e, *euler, ctx);
    t->SetLocalEulerAngles(e);
  }
  if (rotation) {
    Quaternion q;
    FieldCodec<Quaternion>::Read(q, *rotation, ctx);
    t->SetLocalRotation(q);
  }
  if (scale) {
    Vector3 v = t->localScale();
    FieldCodec<Vector3>::Read(v, *scale, ctx);
    t->SetLocalScale(v);
  }
}

// A component entry's "type" as Json::value("type", "") reads it, without the copy: "" when it is
// absent, and a type that is not a text throws the same error.
std::string_view TypeOf(const Json& entry) {
  auto it = entry.find("type");
  if (it == entry.end()) return {};
  if (!it->is_string()) return entry.value("type", "");  // throws
  return it->get_ref<const std::string&>();
}

Component* AddComponentFromJson(GameObject* go, const Json& entry, std::string_view typeName, LoadContext& ctx) {
  if (typeName.empty()) {
    ctx.Warn("component without a type");
    return nullptr;
  }
  const std::string type(typeName);
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || !info->create) {
    if (L().warnedTypes.insert(type).second)
      LogWarning("Component type \"" + type + "\" is not built yet; its fields are kept as data (" + ctx.where + ")");
    auto* u = new UnknownComponent();
    u->type = type;
    u->values = entry;
    go->AddComponentInstance(u, nullptr);
    return u;
  }
  if (type == "Transform") {
    ctx.Warn("a Transform is given by the \"transform\" key");
    return nullptr;
  }
  Component* c = info->create();
  go->AddComponentInstance(c, info);
  TypeRegistry::ReadComponent(c, entry, ctx);
  return c;
}

// Only a component without a registered type can be one kept as data.
const std::string& TypeNameOf(const Component* c) {
  if (!c->typeInfo()) {
    if (auto* u = dynamic_cast<const UnknownComponent*>(c)) return u->type;
  }
  return c->typeName();
}

// The n-th entry of a type in an object's "components" overrides the n-th component of that type
// it already has (a template's), or adds one.
void ReadComponents(GameObject* go, const Json& list, LoadContext& ctx) {
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    if (!entry->is_object()) {
      ctx.Warn("a component must be an object");
      continue;
    }
    const std::string_view type = TypeOf(*entry);
    int wanted = 0;
    for (auto before = list.begin(); before != entry; ++before)
      wanted += before->is_object() && TypeOf(*before) == type;
    Component* existing = nullptr;
    int n = 0;
    for (Component* c : go->components())
      if (TypeNameOf(c) == type && n++ == wanted) {
        existing = c;
        break;
      }
    if (!existing) {
      AddComponentFromJson(go, *entry, type, ctx);
    } else if (auto* u = dynamic_cast<UnknownComponent*>(existing)) {
      u->values.update(*entry);
    } else {
      TypeRegistry::ReadComponent(existing, *entry, ctx);
    }
  }
}

GameObject* Build(const Json& j, Transform* parent, LoadContext& ctx);

// While one object's keys are read, messages name that object (or, for an instance renamed by its
// "name", the object as it was before, by path); the objects it builds or overrides are read with
// the context as it came. One context serves the whole load: this sets its object and field and
// puts them back, also when a bad value throws.
class ObjectScope {
 public:
  ObjectScope(LoadContext& ctx, GameObject* go) : ctx_(ctx), object_(ctx.object), field_(ctx.field), inner_(go) {
    Enter();
  }
  ~ObjectScope() { Leave(); }
  ObjectScope(const ObjectScope&) = delete;
  ObjectScope& operator=(const ObjectScope&) = delete;

  // From now on messages name the object by this path text (it is about to be renamed).
  void NameByPath() {
    outerWhere_ = ctx_.where;
    innerWhere_ = ctx_.where + " object \"" + inner_.get()->transform()->path() + "\"";
    inner_ = nullptr;
    Enter();
  }
  void Enter() {
    ctx_.object = inner_;
    ctx_.field = {};
    if (innerWhere_) ctx_.where = *innerWhere_;
  }
  void Leave() {
    ctx_.object = object_;
    ctx_.field = field_;
    if (outerWhere_) ctx_.where = *outerWhere_;
  }

 private:
  LoadContext& ctx_;
  const Ref<GameObject> object_;
  const std::string_view field_;
  Ref<GameObject> inner_;
  std::optional<std::string> outerWhere_, innerWhere_;
};

// Applies an object's keys to an existing object: a plain object's own keys, or a template
// instance's overrides. The keys are applied in this order, whatever their order in the file.
void ApplyKeys(GameObject* go, const Json& j, LoadContext& ctx) {
  static constexpr std::array<std::string_view, 8> kKeys = {"name",       "tag",      "layer",     "transform",
                                                            "components", "children", "overrides", "active"};
  const auto [name, tag, layer, transform, components, children, overrides, active] = FindKeys(j, kKeys);
  ObjectScope scope(ctx, go);
  if (name && name->is_string() && name->get_ref<const std::string&>() != go->name()) {
    // Messages name the object as it was before it took its instance's name.
    scope.NameByPath();
    go->SetName(name->get<std::string>());
  }
  if (tag && tag->is_string()) go->SetTag(tag->get<std::string>());
  if (layer) {
    if (layer->is_number_integer()) {
      go->SetLayer(layer->get<int>());
    } else if (layer->is_string()) {
      int value = Layers::NameToLayer(layer->get<std::string>());
      if (value < 0)
        ctx.Warn("unknown layer " + layer->dump());
      else
        go->SetLayer(value);
    }
  }
  if (transform) ReadTransform(go->transform(), *transform, ctx);
  // Keys other modules read; only an object with keys beyond the loader's own can hold one.
  if (j.size() > size_t(!!name + !!tag + !!layer + !!transform + !!components + !!children + !!overrides + !!active))
    for (auto& [key, k] : L().extraKeys)
      if (auto it = j.find(key); it != j.end() && k.reader) k.reader(go, *it, ctx);
  if (components) {
    if (!components->is_array())
      ctx.Warn("components must be a list");
    else
      ReadComponents(go, *components, ctx);
  }
  if (children) {
    if (!children->is_array()) {
      ctx.Warn("children must be a list");
    } else {
      scope.Leave();
      for (const Json& child : *children) Build(child, go->transform(), ctx);
      scope.Enter();
    }
  }
  if (overrides && overrides->is_object()) {
    for (auto o = overrides->begin(); o != overrides->end(); ++o) {
      GameObject* target = ResolveBelow(go, o.key(), ctx.where);
      if (!target) {
        ctx.Warn("override of a missing child \"" + o.key() + "\"");
        continue;
      }
      scope.Leave();
      ApplyKeys(target, o.value(), ctx);
      scope.Enter();
    }
  }
  // Last, so the object's own components were all added while it was in its original state.
  if (active && active->is_boolean()) go->SetActive(active->get<bool>());
}

GameObject* Build(const Json& j, Transform* parent, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Warn("an object must be a JSON object");
    return nullptr;
  }
  try {
    if (auto it = j.find("template"); it != j.end() && it->is_string()) {
      std::string name = it->get<std::string>();
      const Json* tpl = SceneLoader::Template(name);
      GameObject* go = nullptr;
      if (!tpl) {
        ctx.Warn("missing template \"" + name + "\"");
        go = GameObject::Create(j.value("name", name), parent);
      } else {
        // The template's own references are relative to its root.
        auto holder = std::make_shared<Ref<GameObject>>();
        const std::string file = SceneLoader::TemplateFile(name);
        LoadContext tctx = ctx.WithResolver(
            [holder, file](const std::string& path) { return ResolveBelow(holder->get(), path, file); });
        tctx.where = file;
        go = Build(*tpl, parent, tctx);
        if (!go) return nullptr;
        *holder = go;
        if (!tpl->contains("name")) {
          size_t slash = name.rfind('/');
          go->SetName(slash == std::string::npos ? name : name.substr(slash + 1));
        }
      }
      ApplyKeys(go, j, ctx);
      return go;
    }
    GameObject* go = GameObject::Create(j.value("name", "GameObject"), parent);
    ApplyKeys(go, j, ctx);
    return go;
  } catch (const std::exception& e) {
    ctx.Warn(std::string("bad object skipped: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void SceneLoader::SetAssetsRoot(const std::string& path) {
  L().assetsRoot = path;
  L().templates.clear();
}

const std::string& SceneLoader::assetsRoot() { return L().assetsRoot; }
std::string SceneLoader::SceneFile(const std::string& n) { return L().assetsRoot + "/scenes/" + n + ".json"; }
std::string SceneLoader::TemplateFile(const std::string& n) { return L().assetsRoot + "/templates/" + n + ".json"; }

std::optional<Json> SceneLoader::ReadSceneFile(const std::string& sceneName) {
  const std::string file = SceneFile(sceneName);
  std::string error;
  std::optional<Json> j = ReadJsonFile(file, &error);
  if (j && !(*j)["objects"].is_array()) {
    j.reset();
    error = file + ": no \"objects\" list";
  }
  if (!j) LogError(error);
  return j;
}

void SceneLoader::BuildScene(const Json& sceneJson, Scene* scene, const std::string& where) {
  World::SetCreationScene(scene);
  World::BeginBatch();
  LoadContext ctx;
  *ctx.resolver = [scene, where](const std::string& path) { return ResolveInScene(scene, path, where); };
  ctx.where = where;
  for (const Json& object : sceneJson["objects"]) Build(object, nullptr, ctx);
  ctx.ResolveAll();
  World::EndBatch();
  World::SetCreationScene(nullptr);
}

const Json* SceneLoader::Template(const std::string& name) {
  auto& cache = L().templates;
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::string error;
    std::optional<Json> j = ReadJsonFile(TemplateFile(name), &error);
    if (!j) LogError(error);
    it = cache.emplace(name, std::move(j)).first;
  }
  return it->second ? &*it->second : nullptr;
}

GameObject* SceneLoader::BuildObject(const Json& objectJson, Transform* parent, const std::string& where) {
  World::BeginBatch();
  auto holder = std::make_shared<Ref<GameObject>>();
  LoadContext ctx;
  *ctx.resolver = [holder, where](const std::string& path) { return ResolveBelow(holder->get(), path, where); };
  ctx.where = where;
  GameObject* go = Build(objectJson, parent, ctx);
  *holder = go;
  ctx.ResolveAll();
  World::EndBatch();
  return go;
}

GameObject* SceneLoader::Instantiate(const std::string& templateName, Transform* parent) {
  Json j = {{"template", templateName}};
  GameObject* go = BuildObject(j, parent, TemplateFile(templateName));
  if (go) go->SetName(go->name() + "(Clone)");
  return go;
}

GameObject* SceneLoader::Instantiate(const std::string& templateName, Vector3 position, const Quaternion& rotation,
                                     Transform* parent) {
  GameObject* go = Instantiate(templateName, parent);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

namespace {

std::string IndexPath(const GameObject* root, const GameObject* target) {
  std::string path;
  for (const Transform* t = target->transform(); t && t != root->transform(); t = t->parent())
    path = "/" + std::to_string(t->GetSiblingIndex()) + path;
  return "@" + (path.empty() ? std::string() : path.substr(1));
}

Json SaveTree(const GameObject* go, SaveContext& ctx) {
  Json j = Json::object();
  j["name"] = go->name();
  if (go->tag() != "Untagged") j["tag"] = go->tag();
  if (go->layer() != 0) j["layer"] = go->layer();
  if (!go->activeSelf()) j["active"] = false;
  Transform* t = go->transform();
  Json tj = Json::object();
  SaveContext none;
  if (t->localPosition() != Vector3::zero()) FieldCodec<Vector3>::Write(t->localPosition(), tj["position"], none);
  if (t->localRotation() != Quaternion::identity())
    FieldCodec<Quaternion>::Write(t->localRotation(), tj["rotation"], none);
  if (t->localScale() != Vector3::one()) FieldCodec<Vector3>::Write(t->localScale(), tj["scale"], none);
  if (!tj.empty()) j["transform"] = tj;
  for (auto& [key, k] : L().extraKeys)
    if (k.writer) k.writer(go, j);
  Json comps = Json::array();
  for (const Component* c : go->components()) {
    if (c == t) continue;
    if (auto* u = dynamic_cast<const UnknownComponent*>(c)) {
      comps.push_back(u->values);
    } else if (c->typeInfo()) {
      comps.push_back(TypeRegistry::WriteComponent(c, ctx));
    }
  }
  if (!comps.empty()) j["components"] = comps;
  Json children = Json::array();
  for (const Transform* child : t->children()) children.push_back(SaveTree(child->gameObject(), ctx));
  if (!children.empty()) j["children"] = children;
  return j;
}

}  // namespace

Json SceneLoader::SaveObject(const GameObject* root) {
  SaveContext ctx;
  ctx.refFor = [root](const GameObject* target) -> Json {
    if (target->transform()->IsChildOf(root->transform())) return Json{{"ref", IndexPath(root, target)}};
    return Json{{"id", target->GetInstanceID()}};
  };
  return SaveTree(root, ctx);
}

void SceneLoader::RegisterObjectKey(const std::string& key, KeyReader reader, KeyWriter writer) {
  L().extraKeys[key] = {std::move(reader), std::move(writer)};
}

void SceneLoader::ClearCache() { L().templates.clear(); }

// ---- Instantiate from a live object ----

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  Json j = SceneLoader::SaveObject(original);
  j["name"] = original->name() + "(Clone)";
  GameObject* go = SceneLoader::BuildObject(j, parent, "copy of " + original->name());
  if (go && (!parent || worldPositionStays))
    go->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
  return go;
}

GameObject* Instantiate(GameObject* original, Vector3 position, const Quaternion& rotation, Transform* parent) {
  GameObject* go = Instantiate(original, parent, false);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace engine
