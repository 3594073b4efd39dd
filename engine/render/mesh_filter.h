#pragma once
// Which mesh an object's MeshRenderer draws: a built-in primitive, or a mesh of its own.
#include <memory>

#include "engine/object/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // Drawn when the filter has no mesh of its own.
  PrimitiveType primitive = PrimitiveType::None;

  // The mesh drawn: the filter's own or shared mesh, else the primitive's.
  std::shared_ptr<const Mesh> sharedMesh() const;
  // Uses a mesh that others may share (an effect given a unit's mesh).
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own editable mesh, copied from the drawn one on first use.
  Mesh* mesh();
  void SetMesh(Mesh mesh);

  static void Fields(FieldList<MeshFilter>& f);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};

}  // namespace engine
