/*
 * Keeps a renderer's material slots and makes private copies on demand. Both material() and
 * materials() go through OwnInstance, which puts a copy marked with this renderer's id in the
 * slot, so later calls return the same copy.
 */
#include "engine/render/renderer.h"

#include "engine/object/type_registry.h"

namespace engine {

void Renderer::Fields(FieldList<Renderer>& f) {
  f("materials", &Renderer::materials_);
  REDOUBT_FIELD(f, sortingOrder);
  REDOUBT_FIELD(f, castShadows);
  REDOUBT_FIELD(f, receiveShadows);
}

REDOUBT_COMPONENT(Renderer)
REDOUBT_COMPONENT_DERIVED(MeshRenderer, Renderer)

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
}

Material* Renderer::OwnInstance(size_t slot) {
  std::shared_ptr<Material>& m = materials_[slot];
  if (!m) m = Materials::Default();
  // An instance made for another renderer fails this test too and is copied, so the two do not
  // share changes.
  if (m->ownerRenderer_ != GetInstanceID()) {
    m = m->CreateInstance();
    m->ownerRenderer_ = GetInstanceID();
  }
  return m.get();
}

Material* Renderer::material() {
  if (materials_.empty()) materials_.push_back(Materials::Default());
  return OwnInstance(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnInstance(i));
  return out;
}

}  // namespace engine
