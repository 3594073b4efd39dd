/*
 * Builds scene JSON through a chainable object whose setters each write one key and return the
 * object itself. Everything gathers in one JSON value, j_, and json() copies it out in a fixed key
 * order when the object is converted or attached to a parent. Keys that were not set are not
 * written.
 */
#include "tools/content_gen/builder.h"

#include "tools/content_gen/geometry.h"
#include "tools/content_gen/materials.h"

namespace content {

// Rounding to two decimals keeps the written numbers short, and Round2 also turns a negative zero
// into plain zero.
Json Vec(double x, double y, double z) { return Json::array({Round2(x), Round2(y), Round2(z)}); }
Json Vec2(double x, double y) { return Json::array({Round2(x), Round2(y)}); }

Json Ref(const std::string& path, const std::string& component) {
  Json r = {{"ref", path}};
  if (!component.empty()) r["component"] = component;
  return r;
}

Json TemplateRef(const std::string& name) { return Json{{"template", name}}; }

// Both ends are included: from 0 to 2 gives three references. If `from` is above `to`, the list is
// empty.
Json RefRange(const std::string& prefix, int from, int to, const std::string& component) {
  Json list = Json::array();
  for (int i = from; i <= to; ++i) list.push_back(Ref(prefix + std::to_string(i), component));
  return list;
}

Json Comp(const std::string& type, std::initializer_list<std::pair<const char*, Json>> fields) {
  Json c = {{"type", type}};
  for (const auto& [key, value] : fields) c[key] = value;
  return c;
}

Obj::Obj(const std::string& name) { j_["name"] = name; }

Json Obj::json() const {
  static const char* kOrder[] = {"template",  "name", "tag",        "layer",   "active",
                                 "transform", "rect", "components", "children"};
  Json out = Json::object();
  for (const char* key : kOrder)
    if (j_.contains(key)) out[key] = j_[key];
  // Keys outside kOrder follow at the end, so none is lost.
  for (auto it = j_.begin(); it != j_.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = it.value();
  return out;
}

Obj Obj::Instance(const std::string& templateName, const std::string& name) {
  Obj o("");
  // The constructor has already stored an empty name; starting over keeps it from being written
  // beside the template.
  o.j_ = Json::object();
  o.j_["template"] = templateName;
  if (!name.empty()) o.j_["name"] = name;
  return o;
}

Obj& Obj::Tag(const std::string& tag) {
  j_["tag"] = tag;
  return *this;
}
Obj& Obj::Layer(const std::string& layer) {
  j_["layer"] = layer;
  return *this;
}
Obj& Obj::Layer(int layer) {
  j_["layer"] = layer;
  return *this;
}
// Creates the transform on first use, so position, euler and scale can be set in any order without
// erasing one another.
Json& Obj::Transform() {
  if (!j_.contains("transform")) j_["transform"] = Json::object();
  return j_["transform"];
}
Obj& Obj::At(double x, double y, double z) {
  Transform()["position"] = Vec(x, y, z);
  return *this;
}
Obj& Obj::Euler(double x, double y, double z) {
  Transform()["euler"] = Vec(x, y, z);
  return *this;
}
Obj& Obj::Scale(double x, double y, double z) {
  Transform()["scale"] = Vec(x, y, z);
  return *this;
}
Obj& Obj::Inactive() {
  j_["active"] = false;
  return *this;
}
Obj& Obj::Add(Json component) {
  if (!j_.contains("components")) j_["components"] = Json::array();
  j_["components"].push_back(std::move(component));
  return *this;
}
// Stores a copy of the child's JSON, so changes made to the child afterwards do not reach the
// parent.
Obj& Obj::Child(const Obj& child) { return Child(child.json()); }
Obj& Obj::Child(Json child) {
  if (!j_.contains("children")) j_["children"] = Json::array();
  j_["children"].push_back(std::move(child));
  return *this;
}
Obj& Obj::Rect(Json rect) {
  j_["rect"] = std::move(rect);
  return *this;
}

Obj Shape(const std::string& name, const std::string& primitive, const std::string& material) {
  Obj o(name);
  o.Add(Comp("MeshFilter", {{"primitive", primitive}}));
  o.Add(Comp("MeshRenderer", {{"materials", Json::array({MaterialJson(material)})}}));
  return o;
}

}  // namespace content
