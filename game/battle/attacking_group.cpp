/*
 * Tests and measures attack groups and computes the chance of a wave. AttackingGroupFault checks
 * the length before it reads a count, and rejects negative counts before UnitsOf adds them up, so
 * a sum of 0 there means that the group is empty.
 */
#include "game/battle/attacking_group.h"

#include <cmath>

#include "engine/object/fields.h"

namespace game {

void AttackersGroups::Fields(engine::FieldList<AttackersGroups>& f) {
  REDOUBT_FIELD(f, Group1);
  REDOUBT_FIELD(f, Group2);
  REDOUBT_FIELD(f, Group3);
  REDOUBT_FIELD(f, Group4);
  REDOUBT_FIELD(f, Group5);
  REDOUBT_FIELD(f, Group6);
  REDOUBT_FIELD(f, Group7);
  REDOUBT_FIELD(f, Group8);
  REDOUBT_FIELD(f, Group9);
  REDOUBT_FIELD(f, Group10);
}

std::vector<AttackingGroup> AttackersGroups::InOrder() const {
  return {Group1, Group2, Group3, Group4, Group5, Group6, Group7, Group8, Group9, Group10};
}

std::string AttackingGroupFault(const AttackingGroup& group) {
  if (group.size() < kAttackingGroupItems)
    return "it holds " + std::to_string(group.size()) + " items, fewer than " + std::to_string(kAttackingGroupItems);
  for (size_t kind = 0; kind < 5; ++kind)
    if (group[kind] < 0) return "its count of kind " + std::to_string(kind) + " is negative";
  if (UnitsOf(group) == 0) return "all five of its counts are 0";
  return {};
}

int UnitsOf(const AttackingGroup& group) {
  if (group.size() < 5) return 0;
  int units = 0;
  for (size_t kind = 0; kind < 5; ++kind) units += group[kind];
  return units;
}

float AttackChance(float p0, float k, long long n) {
  float p = p0;
  for (long long i = 0; i < n; ++i) {
    // With p0 = 0.1 and k = 0.9 the steps run 0.1, 0.19, 0.271: each one closes a tenth of the gap
    // still left to 1.
    const float next = 1 - (1 - p) * k;
    if (next == p || !std::isfinite(next)) break;
    p = next;
  }
  return p;
}

}  // namespace game
