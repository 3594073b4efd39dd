#pragma once
// The troop factory. What stands so far is its "TroopFactory" save section, kept as it was read
// (see KeptSection); production, the queue, the loaded troops and the catch-up of the time away
// come with the army.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/kept_section.h"

namespace game {

class TroopFactory : public engine::Component {
 public:
  // The section as read; null before one was read.
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

 private:
  KeptSection section_;
};

}  // namespace game
