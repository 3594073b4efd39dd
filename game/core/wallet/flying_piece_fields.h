#pragma once
// The scene-settable fields that both resource pieces share, for their Fields lists.
#include "engine/object/fields.h"
#include "game/core/wallet/flying_piece.h"

namespace game {

template <class Piece>
void AddFlyingPieceFields(engine::FieldList<Piece>& f) {
  REDOUBT_FIELD(f, uiTargetPos);
  REDOUBT_FIELD(f, resourceType);
  REDOUBT_FIELD(f, burstSpeed);
  REDOUBT_FIELD(f, toUiSpeed);
  REDOUBT_FIELD(f, toUiSpeedUp);
  REDOUBT_FIELD(f, burstHeight);
  REDOUBT_FIELD(f, burstAngle);
  REDOUBT_FIELD(f, toUiDelayTimeMin);
  REDOUBT_FIELD(f, toUiDelayTimeMax);
}

}  // namespace game
