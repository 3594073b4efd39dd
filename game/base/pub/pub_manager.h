#pragma once
// The pub and its three heroes. What stands so far is its "PubManager" save section: kept as it
// was read (see KeptSection), or the fresh roster for a record that has none: no hero selected,
// no upgrade running, the three heroes at level 0 with abilities at level 1. The roster, the
// upgrades and the menus come with the pub itself.
#include <array>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/home/kept_section.h"

namespace game {

class PubManager : public engine::Component {
 public:
  // The experience of each hero level (entry i: level i to i + 1) and of each ability level.
  std::vector<int> hero1ExpPoints, hero2ExpPoints, hero3ExpPoints, abilityExpPoints;
  std::vector<int> heroTerrToUnlock;  // the territory that unlocks each hero
  float secondsPerDiamondPrice = 60;

  // A hero's level and its three ability levels, as the section holds them (0 where it has none).
  struct HeroLevels {
    int level = 0;
    std::array<int, 3> abilityLvls{};
  };

  static void Fields(engine::FieldList<PubManager>& f);

  // Heroes 0, 1 and 2.
  std::array<HeroLevels, 3> Heroes() const;
  // The section as read, or the fresh roster when none was read.
  engine::Json Serialize() const;
  // A section without "SelectedHero" is taken as none: the fresh roster.
  void Deserialize(const engine::Json& section);
  // The fresh roster; for a record without the section (the caller then saves the game).
  void FirstSaveOfInfoToFile();

 private:
  static engine::Json FreshRoster();
  KeptSection section_;
};

}  // namespace game
