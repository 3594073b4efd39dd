#pragma once
// The Teleport's coin production. What stands so far: its share of the coin capacity, which the
// wallet reads, and the "TeleportManager" save section, kept as it was read (see KeptSection).
// The production, its credit for the time away and the collection come with the producers.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/kept_section.h"

namespace game {

class TeleportManager : public engine::Component {
 public:
  std::vector<int> teleportStorageCapacity;  // coins the Teleport stores, by its level
  // Coins stored in the Teleport: read from the section's "TeleportHoldCoins" (a number; anything
  // else leaves it); the Teleport's coin piles follow it. Production and collection change it later.
  float currentCoins = 0;

  static void Fields(engine::FieldList<TeleportManager>& f);

  // The section as read; null before one was read.
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

 private:
  KeptSection section_;
};

}  // namespace game
