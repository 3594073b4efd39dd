/*
 * Holds material properties in maps by name, keeps the registry of shared materials, and moves
 * both to and from JSON. A reference in the data resolves through the registry first, so objects
 * naming the same material get the same pointer. Materials that are not the registered one for
 * their name are written out in full and marked as instances, which keeps them separate when they
 * are read back.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/object/fields.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

// The transparent comparator lets Find search with a string_view without building a string.
struct Registry {
  std::map<std::string, std::shared_ptr<Material>, std::less<>> byName;
};

// Created on first use and never deleted, so the registry can be used from other static
// initialisers and destructors.
Registry& R() {
  static Registry* r = new Registry();
  return *r;
}

// Returns a copy, never a reference into the map. V is deduced from both the map and the fallback,
// so their types must match exactly, hence 0.0f rather than 0.
template <class V>
V Lookup(const std::map<std::string, V>& m, const std::string& key, V fallback) {
  auto it = m.find(key);
  return it == m.end() ? fallback : it->second;
}

}  // namespace

// Without this entry the main colour would read as GetColor's black fallback.
Material::Material(std::string name) : name_(std::move(name)) { colors_["_Color"] = Color::white(); }

std::shared_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_shared<Material>(*this);
  // The suffix is added once, so an instance of "Metal (Instance)" keeps that name.
  if (!name_.ends_with(" (Instance)")) copy->name_ += " (Instance)";
  // The copy constructor also copied the owner's id, which must not carry over to the new
  // instance.
  copy->ownerRenderer_ = 0;
  return copy;
}

Color Material::GetColor(const std::string& property) const { return Lookup(colors_, property, Color::black()); }
float Material::GetFloat(const std::string& property) const { return Lookup(floats_, property, 0.0f); }
void Material::SetTexture(const std::string& property, std::string textureName) {
  textures_[property] = std::move(textureName);
}
std::string Material::GetTexture(const std::string& property) const {
  return Lookup(textures_, property, std::string());
}
Vector2 Material::GetTextureOffset(const std::string& property) const {
  return Lookup(offsets_, property, Vector2::zero());
}

bool Material::HasProperty(const std::string& property) const {
  return property == "_Color" || property == "_MainTex" || colors_.count(property) || floats_.count(property) ||
         textures_.count(property) || offsets_.count(property);
}

// Merges into the current state: absent keys leave their values alone, and keywords are only
// added. "colors" is read after "color", so a "_Color" entry there wins.
void Material::Read(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Warn("expected a material");
  if (j.contains("name")) FieldCodec<std::string>::Read(name_, j["name"], ctx);
  if (j.contains("shader")) FieldCodec<std::string>::Read(shader_, j["shader"], ctx);
  if (j.contains("color")) FieldCodec<Color>::Read(colors_["_Color"], j["color"], ctx);
  auto readMap = [&](const char* key, auto& into) {
    if (!j.contains(key)) return;
    // Read into a temporary map and then copied entry by entry, so properties the data does not
    // mention survive, such as the white "_Color" from the constructor.
    std::remove_reference_t<decltype(into)> values;
    FieldCodec<decltype(values)>::Read(values, j[key], ctx);
    for (auto& [k, v] : values) into[k] = v;
  };
  readMap("colors", colors_);
  readMap("floats", floats_);
  readMap("textures", textures_);
  readMap("offsets", offsets_);
  if (j.contains("keywords")) {
    std::vector<std::string> words;
    FieldCodec<std::vector<std::string>>::Read(words, j["keywords"], ctx);
    keywords_.insert(words.begin(), words.end());
  }
}

Json Material::Write() const {
  SaveContext ctx;
  Json out = Json::object();
  out["name"] = name_;
  out["shader"] = shader_;
  // Written unconditionally, and it includes "_Color", so no separate "color" key is needed.
  FieldCodec<std::map<std::string, Color>>::Write(colors_, out["colors"], ctx);
  if (!floats_.empty()) FieldCodec<std::map<std::string, float>>::Write(floats_, out["floats"], ctx);
  if (!textures_.empty()) FieldCodec<std::map<std::string, std::string>>::Write(textures_, out["textures"], ctx);
  if (!offsets_.empty()) FieldCodec<std::map<std::string, Vector2>>::Write(offsets_, out["offsets"], ctx);
  if (!keywords_.empty()) out["keywords"] = std::vector<std::string>(keywords_.begin(), keywords_.end());
  return out;
}

std::shared_ptr<Material> Materials::Find(std::string_view name) {
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Materials::Get(const std::string& name) {
  if (auto found = Find(name)) return found;
  auto made = std::make_shared<Material>(name);
  R().byName[name] = made;
  return made;
}

void Materials::Register(std::shared_ptr<Material> material) {
  if (material) R().byName[material->name()] = std::move(material);
}

// Compares pointers, not just names: a copy with a registered name is not shared. The lookup uses
// the current name, while the registry key stays the one given at registration.
bool Materials::IsShared(const Material* material) {
  if (!material) return false;
  return Find(material->name()).get() == material;
}

std::shared_ptr<Material> Materials::Default() { return Get("Default-Material"); }

void Materials::ResetForTests() { R().byName.clear(); }
REDOUBT_REGISTER_TEST_RESET(Materials::ResetForTests);

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
  } else if (j.is_string()) {
    // A name not seen before registers a new white material, so this never yields null.
    v = Materials::Get(j.get<std::string>());
  } else if (j.is_object()) {
    // Only a JSON true counts; any other value leaves the object a shared definition.
    bool instance = j.contains("instance") && j["instance"] == true;
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
    if (!instance && !name.empty()) {
      // Once the name is registered, the rest of the object is ignored and the existing material
      // is used.
      if (auto shared = Materials::Find(name)) {
        v = shared;
        return;
      }
    }
    auto made = std::make_shared<Material>(name.empty() ? "Material" : name);
    made->Read(j, ctx);
    // Registered after Read, so the material is filled in before others can find it. Unnamed
    // materials and instances stay out of the registry.
    if (!instance && !name.empty()) Materials::Register(made);
    v = std::move(made);
  } else {
    ctx.Warn("expected a material name or object");
  }
}

void FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, Json& out, SaveContext&) {
  if (!v) return detail::JsonSetNull(out);
  if (Materials::IsShared(v.get())) {
    out = v->name();
    return;
  }
  out = v->Write();
  out["instance"] = true;
}

}  // namespace engine
