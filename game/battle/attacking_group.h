#pragma once
// The attack groups of the home base's waves, as the scene data holds them.
//
// An AttackingGroup is a list of at least 17 whole numbers:
//   0..4    units of TROOP1, TROOP2, TROOP3, TROOP4 and DRON
//   5..9    the level of those five kinds, in the same order
//   10..14  the sending order: the TROOP_TYPES value (0..4) of the first to the fifth block
//   15, 16  the pause after each block: whole seconds, plus milliseconds
// AttackersGroups holds the ten groups Group1..Group10, chosen in that order as the player's
// experience rises.
#include <string>
#include <vector>

#include "engine/object/fields_fwd.h"

namespace game {

using AttackingGroup = std::vector<int>;

inline constexpr size_t kAttackingGroupItems = 17;
inline constexpr int kAttackGroupCount = 10;

struct AttackersGroups {
  AttackingGroup Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8, Group9, Group10;

  static void Fields(engine::FieldList<AttackersGroups>& f);
  // Group1..Group10 in order.
  std::vector<AttackingGroup> InOrder() const;
};

// Why the group cannot make a wave: fewer than 17 items, a negative count, or no unit at all
// (nothing could end its wave); empty when it can.
std::string AttackingGroupFault(const AttackingGroup& group);

// The units of the group: the sum of its items 0..4 (0 for a short group).
int UnitsOf(const AttackingGroup& group);

// The chance of a wave after n passed checks, p(n) = 1 - (1 - p0) k^n, worked out as n steps of
// p := 1 - (1 - p) k from p0. The steps stop once p no longer changes (or is no longer a finite
// number), so a huge n costs no more than the steps it takes p to settle.
float AttackChance(float p0, float k, long long n);

}  // namespace game
