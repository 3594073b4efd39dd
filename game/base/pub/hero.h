#pragma once
// One hero of the pub's roster: its index, level and ability levels, and the tables the pub copied
// from the hero template (HeroAttack). A plain record, rebuilt at every load.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/combat/units/hero_attack.h"

namespace game {

struct Hero : HeroTables {
  int heroID = 0;
  int level = 0;  // 0 while locked
  std::array<int, 3> abilityLvls{1, 1, 1};
  std::array<std::string, 3> abDesc;  // language keys of the ability descriptions
};

// Entry `index` of a table (level - 1 for the tables by level), or nullopt outside it.
inline std::optional<int> TableEntry(const std::vector<int>& table, int index) {
  if (index < 0 || size_t(index) >= table.size()) return std::nullopt;
  return table[size_t(index)];
}

}  // namespace game
