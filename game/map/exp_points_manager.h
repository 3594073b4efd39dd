#pragma once
// The player's experience points. They are recounted from the whole game state at every load of
// the home scene (the saved number never overrides the state), and every finished step adds its
// share while the game runs. The recount sums, each from its owner's experience table:
//
//   buildings   the home territory's tower records: entries 0 to L of the kind's table
//   troops      the seven troop kinds at level L: entries 0 to L - 1 (nothing at level 0)
//   factory     the factory and the transport capacity at step k of its table: entries 0 to k
//               (nothing for a capacity not in the table)
//   territories one point per territory opened, conquered or taken by another player (1, 2, 4)
//   heroes      each hero at level L: entries 0 to L - 1; each ability at level A: 0 to A - 1
//
// A level past the end of its table counts only the entries that exist. The buildings are those
// of the home territory's record, not those standing in the scene, so a home scene started on
// another territory counts the same number (the start-up compares it with the server's copy).
// After a won attack on another player's base the recount hands its number to the colony income
// once (TerritoryScript::WriteToLastExp).
//
// UpdateExpPoints adds a step's experience; when it lifts the points from below a territory's
// limit to the limit or above, the green notice "newTerrAvail" shows.
//
// The "ExpManager" save section: {"ExpPoints": expPoints}; written at every save, never read back
// here (the start-up comparison, the achievements and the event base read it).
#include <cstdint>
#include <string>

#include "engine/object/fields_fwd.h"
#include "game/base/army/exp_points_links.h"

namespace engine {
class Text;
}

namespace game {

class AchievementsManager;
class LanguageManager;
class PubManager;
class SaveLoadManager;
class TerritoryScript;
class TroopFactory;
class TroopsUpgrades;
class Upgrades;
class WarningText;

class ExpPointsManager : public ExpPointsGain {
 public:
  int expPoints = 0;
  engine::Ref<engine::Text> expPointsText;
  // The owners of the levels and tables the recount reads. The troops' levels are read through
  // the troop upgrades, which reach their owners.
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<Upgrades> upgrades;
  engine::Ref<TroopsUpgrades> troopsUpgrades;
  engine::Ref<TroopFactory> troopFactory;
  engine::Ref<PubManager> pubManager;
  engine::Ref<TerritoryScript> territoryScript;
  engine::Ref<WarningText> warningText;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<AchievementsManager> achievementManager;

  static void Fields(engine::FieldList<ExpPointsManager>& f);
  static void Methods(engine::MethodList<ExpPointsManager>& m);

  engine::Json Serialize() const;
  // The recount; the save load calls it after every section has been read.
  void CalculateExpPoints();
  void UpdateExpPoints(int addExpPoints) override;
  // Whether adding lifts the points from below some territory's limit to it or above.
  bool CheckForUnlockedTerr(int addExpPoints) const;
  void UpdateExpPointsText();
  // The two information buttons beside the display.
  void TerritoryUnlockInfo();
  void ShowPlayerStrengthInfo();

  // The recount's terms, each summed on its own.
  int64_t BuildingsTerm() const;
  int64_t TroopsTerm() const;
  int64_t FactoryTerm() const;
  int64_t TerritoriesTerm() const;
  int64_t HeroesTerm() const;

 private:
  void Notice(const std::string& text) const;
};

}  // namespace game
