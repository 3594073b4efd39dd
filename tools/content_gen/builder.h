#pragma once
// Small helpers that write scene and template objects as the scene loader reads them: objects
// with name, tag, layer, transform, components and children; references by path; template names;
// primitive shapes with shared materials.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/services/json.h"

namespace content {

using engine::Json;

Json Vec(double x, double y, double z);
Json Vec2(double x, double y);
// {"ref": path} or {"ref": path, "component": type}.
Json Ref(const std::string& path, const std::string& component = "");
Json TemplateRef(const std::string& name);
// A list of references to `prefix` + i for i in [from, to].
Json RefRange(const std::string& prefix, int from, int to, const std::string& component = "");

// A component entry: {"type": type, fields...}.
Json Comp(const std::string& type, std::initializer_list<std::pair<const char*, Json>> fields = {});

class Obj {
 public:
  explicit Obj(const std::string& name);
  // An instance of a template; only the keys given here are written beside it.
  static Obj Instance(const std::string& templateName, const std::string& name = "");

  Obj& Tag(const std::string& tag);
  Obj& Layer(const std::string& layer);
  Obj& Layer(int layer);
  Obj& At(double x, double y, double z);
  Obj& Euler(double x, double y, double z);
  Obj& Scale(double x, double y, double z);
  Obj& Scale(double s) { return Scale(s, s, s); }
  Obj& Inactive();
  Obj& Add(Json component);
  Obj& Child(const Obj& child);
  Obj& Child(Json child);
  // Keys for a UI object's rectangle (see engine/ui/rect_transform).
  Obj& Rect(Json rect);

  // The object in the order the scene files use: identity, transform, components, children.
  Json json() const;
  operator Json() const { return json(); }

 private:
  Json& Transform();
  Json j_;
};

// A primitive shape ("Cube", "Cylinder", "Sphere", "Capsule", "Plane", "Quad", "Cone") drawn with
// a material of the library (materials.h).
Obj Shape(const std::string& name, const std::string& primitive, const std::string& material);

}  // namespace content
