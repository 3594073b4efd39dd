#pragma once
// A developer tool of the home scene, hidden from players: the key C writes "EnemyStrengthList.dat"
// into the data folder, one line per territory in order:
//   " " number " " enemy name (followed by "." up to 15 characters) " " minimum " " maximum "\n"
// measured from the territory's shipped enemy base file (its "BackUp" when it has one, the layout
// before the base first grew) with the map's strength tables (EnemyController):
// - minimum: the base strength of its "towers": per building its kind's strength plus its
//   "level" x levelStrongEquivalent;
// - maximum: over "towers" and then "NewPossibleTowers", per building its kind's strength plus
//   the kind's maximum level (its experience table's length - 1) x levelStrongEquivalent.
// A kind without a strength logs "nojAecQwO7", one without a maximum level "YSRhII1DKp"; each
// counts 0. A shipped file that is missing or is no JSON object stops the listing ("eIjMvzcfIi"):
// no file is written. Otherwise the whole list replaces any earlier file in one write and
// "Enemy list written" is logged. Names are padded by characters, not bytes.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/json.h"

namespace game {

class EnemyController;
class TerritoryScript;

class CalculateEnemyStrength : public engine::Component {
 public:
  static constexpr const char* kFileName = "EnemyStrengthList.dat";
  static constexpr int kNameWidth = 15;

  engine::Ref<EnemyController> enemyController;
  engine::Ref<TerritoryScript> territoryScript;  // its terrNames name the bases
  int smallestLevel = 99;                        // the lowest level below its kind's maximum met while measuring

  static void Fields(engine::FieldList<CalculateEnemyStrength>& f);

  void Update() override;
  // Measures every base and writes the list; false when it stopped without writing.
  bool WriteEnemyStrengthList();
  // One line of the list.
  static std::string Line(int territory, const std::string& enemyName, int minimum, int maximum);
  int BaseStrength(const engine::Json& towers);
  int MaxStrength(const engine::Json& base);

 private:
  int TypeStrength(int towerType) const;
  int MaxLevel(int towerType) const;
};

}  // namespace game
