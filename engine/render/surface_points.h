#pragma once
// Random points on the surfaces of meshes, where their objects place them at the moment of the
// pick, so whatever covers a unit (lightning over it, particles emitted from it) follows the unit
// as it moves. A mesh with triangles gives points on its triangles, each triangle as likely as its
// area in the world, with the face's outward normal; a mesh with vertices but no triangle area
// gives its vertices, facing away from its origin. The areas are measured when the meshes are set.
// A mesh filter destroyed later drops out; with none left there is no point.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {

class Mesh;
class MeshFilter;

struct SurfacePoint {
  Vector3 position;  // world space
  Vector3 normal;    // world space, unit length
};

class SurfacePoints {
 public:
  void SetMeshes(const std::vector<MeshFilter*>& filters);
  // True while some mesh set has a surface and its filter still exists.
  bool HasSurface();
  // A point for three numbers uniform in [0, 1); none when no surface is left.
  std::optional<SurfacePoint> Pick(float r1, float r2, float r3);

 private:
  struct Surface {
    Ref<MeshFilter> filter;
    std::shared_ptr<const Mesh> mesh;
    bool byVertex = false;  // no triangle area: its vertices are the points
  };
  struct Piece {  // a triangle, or a vertex of a mesh picked by vertex
    int surface = 0, index = 0;
    float upTo = 0;  // the weights of all pieces so far, this one included
  };
  void DropDestroyed();

  std::vector<Surface> surfaces_;
  std::vector<Piece> pieces_;
};

}  // namespace engine
