#pragma once
// A coin or titanium piece that flies from the world to its counter on the bar (see FlyingPiece):
// its burst tilts about x and z, and it flies to the world point the main camera sees at the
// counter's screen position, 5 in front of the camera. The resource manager sets its kind and
// counter when it makes it.
#include "engine/object/fields_fwd.h"
#include "game/core/wallet/flying_piece.h"

namespace game {

class Res3dParticles : public FlyingPiece {
 public:
  Res3dParticles() : FlyingPiece(4, 30, 8, 15) {}
  static void Fields(engine::FieldList<Res3dParticles>& f);

 protected:
  engine::Vector3 Tilt() const override;
  bool Target(engine::Vector3& out) const override;
  const char* UnsetKindWarning() const override { return "Resources type has not been set up from outside!"; }
  bool FliesPowerCells() const override { return false; }
};

}  // namespace game
