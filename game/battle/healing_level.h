#pragma once
// The healing of the battles. What stands so far is its "HealingLevel" save section, kept as it was read (see
// KeptSection); its levels, tables and its part in the battles come with the battles.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/kept_section.h"

namespace game {

class HealingLevel : public engine::Component {
 public:
  // The section as read; null before one was read.
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

 private:
  KeptSection section_;
};

}  // namespace game
