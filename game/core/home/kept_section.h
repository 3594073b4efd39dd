#pragma once
// The save section of an owner whose own rules are not in the game yet: kept exactly as it was
// read and written back unchanged, so a record made by a build that has the owner loses nothing
// when this build loads and saves it.
#include <string>

#include "engine/object/fields_fwd.h"  // Json

namespace game {

class KeptSection {
 public:
  void Keep(const engine::Json& section);
  bool has() const { return !text_.empty(); }
  // The section as kept; null when nothing has been kept.
  engine::Json Value() const;

 private:
  std::string text_;  // the section's JSON text; empty while none is kept
};

}  // namespace game
