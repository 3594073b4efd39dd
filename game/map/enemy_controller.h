#pragma once
// The strength of an enemy base and its growth. One per home scene; the stage event and the
// tools use the strength functions too.
//
// Strength: a tower counts its type's strength (TwType<k>StrongEquivalent; another type logs
// "QsEAX4LeDc" and counts 0) plus its level times levelStrongEquivalent; a base counts the sum.
// Counting a base also finds smallestLevel: the lowest level among its towers below their type's
// maximum level (the type's experience table in Upgrades, minus one), 99 when none can be raised.
//
// LostTerritory grows the player's copy of a base when its territory is lost. Its budget is the
// experience gained since the file's "LastExp", one strength point per factorToDivideExpDifference
// points. The budget first adds the next "NewPossibleTowers" entry once the base has reached its
// "neededStrength", else raises a random tower among those fewer than HighestSmallestLevelDifference
// levels above smallestLevel, each raise costing levelStrongEquivalent. It ends when the budget is
// spent, when no tower can be raised (the rest is dropped), or when the next new tower costs more
// than is left (the rest is kept for later in "LastExp"). A budget that could never be spent (a
// non-positive factor or raise cost, or no tower qualifying) ends it too, logged. The file keeps
// "BackUp" (the base before its first growth) and is written atomically.
//
// GainTerritory records the player's experience as "LastExp" at a first conquest; the map calls it
// once the load's experience recount has run, so a new base's budget starts from the points the
// player had when he took it.
//
// Base names reach files only through enemy_base_files; a missing copy logs "HHvGLQZytJ" and the
// growth or the baseline is left out.
#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/json.h"
#include "game/base/build/enemy_strength_links.h"

namespace game {

class ExpPointsManager;
class Upgrades;

class EnemyController : public engine::Component, public StrengthEquivalents {
 public:
  static constexpr int kNoRaisableLevel = 99;

  engine::Ref<Upgrades> upgrades;                  // the maximum levels; found in the scene when unset
  engine::Ref<ExpPointsManager> expPointsManager;  // the experience; found in the scene when unset
  float factorToDivideExpDifference = 0;
  int TwType0StrongEquivalent = 0, TwType1StrongEquivalent = 0, TwType2StrongEquivalent = 0,
      TwType3StrongEquivalent = 0, TwType4StrongEquivalent = 0, TwType5StrongEquivalent = 0,
      TwType7StrongEquivalent = 0, TwType8StrongEquivalent = 0, TwType9StrongEquivalent = 0,
      TwType10StrongEquivalent = 0;
  int levelStrongEquivalent = 0;
  int HighestSmallestLevelDifference = 1;
  int experience = 0;                    // the experience when the last growth or conquest ran
  int smallestLevel = kNoRaisableLevel;  // found by the last strength count
  static std::string filePath;           // the copy the last Load read

  static void Fields(engine::FieldList<EnemyController>& f);

  // The strength tables without a word: nothing for a kind without an entry (the maximum level
  // also without the Upgrades tables). The tools that measure with them log their own ids.
  std::optional<int> TypeStrengthOf(int towerType) const;
  std::optional<int> MaxLevelOf(int towerType) const;
  int GetTwTypeStrength(int towerType) const;
  // StrengthEquivalents
  int StrongEquivalentOf(int towerType) const override;
  int LevelStrongEquivalent() const override { return levelStrongEquivalent; }
  int GetTowerStrenght(const engine::Json& tower) const;
  int GetMaxLevelOfTower(int towerType) const;
  int GetEnemyStrength(const engine::Json& towers);

  void LostTerritory(const std::string& nameOfEnemy);
  void GainTerritory(const std::string& nameOfEnemy);

  // The base file at filePath; nothing (logged "HHvGLQZytJ") when it is missing or no base.
  static std::optional<engine::Json> Load();
  // The base before its first growth: its two lists, "LastExp" 0 and its "TGVersion" if any.
  static engine::Json WriteBackUp(const engine::Json& loadedGameData);

 private:
  int PlayerExperience() const;
  // Sets filePath to the player's copy of the base; false when the name may name no file.
  static bool UseCopyOf(const std::string& nameOfEnemy);
  // One level raise; false when none can be made (logged when that is not the plain end).
  bool RaiseOneLevel(engine::Json& towers);
};

}  // namespace game
