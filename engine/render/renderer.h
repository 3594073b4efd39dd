#pragma once
// What draws an object: the base of mesh, sprite and line renderers. It holds the object's
// materials; `enabled` (the component's) hides it.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  // Draw order among transparent and 2D renderers: higher draws later, on top.
  int sortingOrder = 0;
  bool castShadows = true;
  bool receiveShadows = true;

  // The materials as assigned: shared ones, or this renderer's instances once made.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
  // Replaces the first material (adding it when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  // This renderer's own copy of the first material, made on first use; changing it leaves the
  // shared material alone. A renderer without materials gets a copy of the default one.
  Material* material();
  // This renderer's own copies of all its materials.
  std::vector<Material*> materials();

  static void Fields(FieldList<Renderer>& f);

 private:
  Material* OwnInstance(size_t slot);
  std::vector<std::shared_ptr<Material>> materials_;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {};

}  // namespace engine
