#pragma once
// The developer's writer of enemy base files, on a layout scene: the base's buildings (objects
// with a Tower, in the scene's order) and its placeholders (objects tagged "NewPossTower" with a
// NewPossTowerWriter, by order). SaveScene writes, to the data folder as territoryName + ".dat",
// one compact JSON object with the keys in this order:
//   "towers"            each building's layout record {"position", "level", "name", "towerType"}
//   "NewPossibleTowers" each placeholder, put to height 0: {"position", "level", "name" (the
//                       building name of its kind, "Tower 1" to "Tower 10"), "towerType",
//                       "neededStrength"}
//   "LastExp"           0, an integer
//   "TGVersion"         territoryName + "." + towerVersion + "." + gridVersion
// RecalculateNeededStrength gives the placeholders rising requirements: the first needs the base's
// minimum strength (Σ s(k) × (1 + level × levelStrongEquivalent)) plus N buildings, each later one
// the previous requirement plus the previous placeholder's strength (s(k) + level × L) plus its
// position i plus N. A kind the strength table does not know logs "Wrong Tower Type to assign."
// and counts 0.
#include <array>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class NewPossTowerWriter;
class Tower;

class TowerWriter : public engine::Component {
 public:
  std::string territoryName = "NONE";
  // Strength and highest level per kind index: TOWER1 to TOWER6, TOWER7, TOWER8, TOWER9, TOWER10.
  std::array<int, 10> twTypeStrongEquivalent{5, 6, 3, 3, 10, 8, 3, 1, 30, 30};
  std::array<int, 10> twTypeMaxLevel{24, 19, 19, 19, 14, 14, 19, 19, 0, 0};
  int levelStrongEquivalent = 1;
  int towerVersion = 1;
  int gridVersion = 1;

  static void Fields(engine::FieldList<TowerWriter>& f);

  // Writes the file; its full path, or empty (logged) when it could not be written.
  std::string SaveScene();
  void RecalculateNeededStrength();
  int MinStrength(const std::vector<Tower*>& towers) const;
  int GetTwTypeStrength(int towerType) const;
  int GetTwTypeMaxLevel(int towerType) const;

  // The kind index of a TOWER_TYPES value; -1 for the kinds without one.
  static int KindIndex(int towerType);

 private:
  static std::vector<Tower*> Buildings();
  static std::vector<NewPossTowerWriter*> PlaceholdersByOrder();
};

}  // namespace game
