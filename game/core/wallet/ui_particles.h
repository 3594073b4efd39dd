#pragma once
// A coin, titanium or power-cell piece that flies on the UI to its counter on the bar (see
// FlyingPiece): its burst tilts about x and y and it is turned a random whole number of degrees
// about z; it flies to the counter's own position. Its kind comes from its template.
#include "engine/object/fields_fwd.h"
#include "game/core/wallet/flying_piece.h"

namespace game {

class UIParticles : public FlyingPiece {
 public:
  UIParticles() : FlyingPiece(7, 1500, 40, 30) {}
  static void Fields(engine::FieldList<UIParticles>& f);

 protected:
  engine::Vector3 Tilt() const override;
  bool Target(engine::Vector3& out) const override;
  const char* UnsetKindWarning() const override { return "Resources type has not been set in the inspector!"; }
  bool FliesPowerCells() const override { return true; }
};

}  // namespace game
