#pragma once
// Lightning crawling over a mesh for a given life, drawn by the LineRenderer on the same object.
//
// Strike(mesh, collider, life) starts it: the strip runs through `points` surface points joined by
// short jagged legs. Surface points are points of the mesh's surface as the filter's object places
// them (SurfacePoints), pushed out by `offset` along the surface's normal; without a mesh (or one
// without vertices) they are points on the box of the collider's bounds; with neither nothing is drawn. The points are
// drawn afresh every flickerInterval seconds of game time, so the lightning follows a walking
// unit. After `life` seconds (the object's own default when Strike is given none) the object is
// destroyed, and so it is at its next frame once neither a mesh nor a collider is left (none
// given, or both destroyed meanwhile). A life that is not a finite number is refused (logged)
// and the default kept. Own random numbers, as the bolt.
#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/surface_points.h"

namespace engine {

class Collider;
class MeshFilter;

class SurfaceLightning : public Component {
 public:
  int points = 10;
  int legSegments = 3;
  float jitter = 0.15f;
  float offset = 0.05f;
  float flickerInterval = 0.06f;
  float life = 0.6f;  // seconds
  uint32_t randomSeed = 7;
  Ref<MeshFilter> mesh;
  Ref<Collider> collider;

  static void Fields(FieldList<SurfaceLightning>& f);

  void Strike(MeshFilter* surface, Collider* bounds, float lifeSeconds);
  bool isStruck() const { return struck_; }
  float age() const { return age_; }

  void Update() override;

 private:
  void Draw();
  Vector3 SurfacePoint();

  bool struck_ = false;
  float age_ = 0, sinceDrawn_ = 0;
  uint32_t rng_ = 0;
  SurfacePoints surface_;  // of the mesh given to Strike
};

}  // namespace engine
