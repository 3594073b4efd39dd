/*
 * Chooses between a stored mesh and a primitive, and copies before editing so that shared meshes
 * stay unchanged.
 */
#include "engine/render/mesh_filter.h"

#include "engine/object/type_registry.h"

namespace engine {

void MeshFilter::Fields(FieldList<MeshFilter>& f) {
  REDOUBT_FIELD(f, primitive);
  f("mesh", &MeshFilter::mesh_);
}

REDOUBT_COMPONENT(MeshFilter)

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
  if (mesh_) return mesh_;
  return Mesh::Primitive(primitive);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
}

Mesh* MeshFilter::mesh() {
  // ownsMesh_ is not a data field, so a mesh loaded from data is also copied once here before its
  // first edit.
  if (!mesh_ || !ownsMesh_) {
    mesh_ = std::make_shared<Mesh>(*sharedMesh());
    ownsMesh_ = true;
  }
  return mesh_.get();
}

void MeshFilter::SetMesh(Mesh mesh) {
  mesh_ = std::make_shared<Mesh>(std::move(mesh));
  ownsMesh_ = true;
}

}  // namespace engine
