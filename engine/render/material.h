#pragma once
// Materials: named colours, floats, textures with offsets and shader keywords, as the renderer
// reads them. A material is either shared (registered by name in `Materials`, used by every
// renderer that names it) or a renderer's own instance, made by `Renderer::material()` the first
// time the renderer's colours are changed, so editing one object never recolours the others.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Default-Material");
  // A copy named "<name> (Instance)" that belongs to no renderer yet.
  std::shared_ptr<Material> CreateInstance() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The shader the renderer should pick ("Standard", "Particles/Additive", ...).
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  // "_Color", the main colour (with alpha).
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  // A colour never set reads as opaque black.
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const;
  // A texture by asset name; "_MainTex" is the main one.
  void SetTexture(const std::string& property, std::string textureName);
  std::string GetTexture(const std::string& property) const;
  void SetTextureOffset(const std::string& property, Vector2 offset) { offsets_[property] = offset; }
  Vector2 GetTextureOffset(const std::string& property) const;
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
  // "_Color" and "_MainTex" always exist; any other property once it was set here or in the data.
  bool HasProperty(const std::string& property) const;

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // The data form: {"name", "shader", "color", "colors": {...}, "floats": {...}, "textures": {...},
  // "offsets": {...}, "keywords": [...]}; every key is optional.
  void Read(const Json& j, LoadContext& ctx);
  Json Write() const;

 private:
  friend class Renderer;
  std::string name_, shader_ = "Standard";
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> textures_;
  std::map<std::string, Vector2> offsets_;
  std::set<std::string> keywords_;
  int ownerRenderer_ = 0;  // instance id of the renderer this instance belongs to; 0 for none
};

// The shared materials, by name.
class Materials {
 public:
  // The registered material, or nullptr.
  static std::shared_ptr<Material> Find(std::string_view name);
  // The registered material, made white when the name is new.
  static std::shared_ptr<Material> Get(const std::string& name);
  // Registers a material under its name, replacing one of the same name.
  static void Register(std::shared_ptr<Material> material);
  static bool IsShared(const Material* material);
  // What renderers without a material draw with.
  static std::shared_ptr<Material> Default();
  static void ResetForTests();
};

// In a scene file a material is a shared one's name ("TowerMetal"), or an object in the data
// form. An object with a name defines that shared material where it is first seen and refers to
// it after; an object with "instance": true is a renderer's own copy (how a copied object keeps its
// recoloured materials).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx);
  static void Write(const std::shared_ptr<Material>& v, Json& out, SaveContext& ctx);
};

}  // namespace engine
