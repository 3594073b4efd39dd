/*
 * Measures how strong an enemy base is and spends the player's gained experience on making it
 * stronger. LostTerritory loads the player's copy, turns the experience into a budget of strength
 * points and loops: GetEnemyStrength counts the base and leaves smallestLevel behind, which
 * RaiseOneLevel then reads, so the count has to come first. The grown base is put together in a
 * new object and written at the end. GainTerritory changes just the baseline. UseCopyOf sets the
 * shared filePath that Load reads, so it has to run before Load.
 */
#include "game/map/enemy_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower_strength.h"
#include "game/map/enemy_base_files.h"
#include "game/map/exp_points_manager.h"

namespace game {

REDOUBT_COMPONENT(EnemyController)

std::string EnemyController::filePath;

namespace {

// A missing key or a record that is no object reads as 0, so a tower entry without its fields
// counts as type 0 at level 0.
int IntOf(const engine::Json& record, const char* key) {
  if (!record.is_object()) return 0;
  auto it = record.find(key);
  return it == record.end() ? 0 : int(engine::JsonToInt64(*it, 0));
}

// Returns a copy of the list. LostTerritory can therefore change its lists while the loaded object
// stays as it was read.
engine::Json ListOf(const engine::Json& base, const char* key) {
  auto it = base.find(key);
  return it != base.end() && it->is_array() ? *it : engine::Json::array();
}

}  // namespace

void EnemyController::Fields(engine::FieldList<EnemyController>& f) {
  REDOUBT_FIELD(f, upgrades);
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, factorToDivideExpDifference);
  REDOUBT_FIELD(f, TwType0StrongEquivalent);
  REDOUBT_FIELD(f, TwType1StrongEquivalent);
  REDOUBT_FIELD(f, TwType2StrongEquivalent);
  REDOUBT_FIELD(f, TwType3StrongEquivalent);
  REDOUBT_FIELD(f, TwType4StrongEquivalent);
  REDOUBT_FIELD(f, TwType5StrongEquivalent);
  REDOUBT_FIELD(f, TwType7StrongEquivalent);
  REDOUBT_FIELD(f, TwType8StrongEquivalent);
  REDOUBT_FIELD(f, TwType9StrongEquivalent);
  REDOUBT_FIELD(f, TwType10StrongEquivalent);
  REDOUBT_FIELD(f, levelStrongEquivalent);
  REDOUBT_FIELD(f, HighestSmallestLevelDifference);
}

// ---- strength ----

std::optional<int> EnemyController::TypeStrengthOf(int towerType) const {
  // The order has to match the slot numbers of tower_strength::Slot. There is no entry for type 6,
  // so a type number is not an index into this array.
  const int bySlot[tower_strength::kSlots] = {TwType0StrongEquivalent, TwType1StrongEquivalent, TwType2StrongEquivalent,
                                              TwType3StrongEquivalent, TwType4StrongEquivalent, TwType5StrongEquivalent,
                                              TwType7StrongEquivalent, TwType8StrongEquivalent, TwType9StrongEquivalent,
                                              TwType10StrongEquivalent};
  const int slot = tower_strength::Slot(towerType);
  if (slot < 0) return std::nullopt;
  return bySlot[slot];
}

int EnemyController::GetTwTypeStrength(int towerType) const {
  if (const std::optional<int> strength = TypeStrengthOf(towerType)) return *strength;
  engine::LogException(engine::GameError("QsEAX4LeDc - Wrong towerType to assign!"));
  return 0;
}

// The quiet counterpart of GetTwTypeStrength: an unknown type gives 0 without a log entry.
int EnemyController::StrongEquivalentOf(int towerType) const { return TypeStrengthOf(towerType).value_or(0); }

int EnemyController::GetTowerStrenght(const engine::Json& tower) const {
  // A type worth 5 at level 3 with a levelStrongEquivalent of 2 counts 5 + 3 * 2 = 11.
  return GetTwTypeStrength(IntOf(tower, "towerType")) + IntOf(tower, "level") * levelStrongEquivalent;
}

std::optional<int> EnemyController::MaxLevelOf(int towerType) const {
  const Upgrades* tables = upgrades ? upgrades.get() : engine::GameObject::FindObjectOfType<Upgrades>(true);
  const std::vector<int>* table = nullptr;
  if (tables) {
    // Type numbers and table numbers run in step just up to type 5 (tower6). After that types 7,
    // 8, 12 and 13 belong to tower7 to tower10, so the pairs are written out.
    switch (towerType) {
      case 0: table = &tables->tower1ExpPointsByLvl; break;
      case 1: table = &tables->tower2ExpPointsByLvl; break;
      case 2: table = &tables->tower3ExpPointsByLvl; break;
      case 3: table = &tables->tower4ExpPointsByLvl; break;
      case 4: table = &tables->tower5ExpPointsByLvl; break;
      case 5: table = &tables->tower6ExpPointsByLvl; break;
      case 7: table = &tables->tower7ExpPointsByLvl; break;
      case 8: table = &tables->tower8ExpPointsByLvl; break;
      case 12: table = &tables->tower9ExpPointsByLvl; break;
      case 13: table = &tables->tower10ExpPointsByLvl; break;
      default: break;
    }
  }
  if (!table) return std::nullopt;
  // A level is an index into the table, so 11 entries allow levels 0 to 10. An empty table gives
  // -1, and no tower of that type counts as raisable.
  return int(table->size()) - 1;
}

int EnemyController::GetMaxLevelOfTower(int towerType) const {
  if (const std::optional<int> level = MaxLevelOf(towerType)) return *level;
  engine::LogException(engine::GameError("3eAhS6NVrX - Wrong towerType to assign!"));
  return 0;
}

int EnemyController::GetEnemyStrength(const engine::Json& towers) {
  // Reset for each count, or the minimum of a base counted earlier would decide which towers of
  // this one may rise.
  smallestLevel = kNoRaisableLevel;
  int strength = 0;
  if (!towers.is_array()) return 0;
  for (const engine::Json& tower : towers) {
    strength += GetTowerStrenght(tower);
    const int level = IntOf(tower, "level");
    // A tower at its maximum is passed over: with levels 2 and 5, where 2 is the first one's
    // maximum, smallestLevel becomes 5. Otherwise a finished tower would hold the others back.
    if (level < smallestLevel && level < GetMaxLevelOfTower(IntOf(tower, "towerType"))) smallestLevel = level;
  }
  return strength;
}

// ---- the base file ----

bool EnemyController::UseCopyOf(const std::string& nameOfEnemy) {
  filePath = enemy_base_files::PlayerCopyPath(nameOfEnemy);
  return !filePath.empty();
}

std::optional<engine::Json> EnemyController::Load() {
  if (!filePath.empty() && engine::Files::Exists(filePath)) {
    std::string error;
    if (std::optional<engine::Json> base = enemy_base_files::ReadBase(filePath, &error)) return base;
    engine::LogException(engine::GameError("HHvGLQZytJ - Saved Game not exists. " + error));
    return std::nullopt;
  }
  engine::LogException(engine::GameError("HHvGLQZytJ - Saved Game not exists."));
  return std::nullopt;
}

engine::Json EnemyController::WriteBackUp(const engine::Json& loadedGameData) {
  engine::Json backup = engine::Json::object();
  // ListOf supplies an empty list where one is missing, so the backup has both lists that ReadBase
  // asks for.
  backup["towers"] = ListOf(loadedGameData, "towers");
  backup["NewPossibleTowers"] = ListOf(loadedGameData, "NewPossibleTowers");
  backup["LastExp"] = 0.0;
  if (auto it = loadedGameData.find("TGVersion"); it != loadedGameData.end()) backup["TGVersion"] = *it;
  return backup;
}

int EnemyController::PlayerExperience() const {
  const ExpPointsManager* exp =
      expPointsManager ? expPointsManager.get() : engine::GameObject::FindObjectOfType<ExpPointsManager>(true);
  return exp ? exp->expPoints : 0;
}

// ---- growth ----

bool EnemyController::RaiseOneLevel(engine::Json& towers) {
  // Reads the smallestLevel of the last count, which has to be a count of this same list.
  if (smallestLevel == kNoRaisableLevel) return false;  // every tower at its maximum: the plain end
  // With a cost of 0 or less the budget in LostTerritory would not shrink and its loop would not
  // end.
  if (levelStrongEquivalent <= 0) {
    engine::LogException(engine::GameError(
        "Ry6cTq2NwE - levelStrongEquivalent is not above 0; a level raise would cost nothing, the growth stops."));
    return false;
  }
  std::vector<size_t> eligible;
  for (size_t i = 0; i < towers.size(); ++i) {
    const int level = IntOf(towers[i], "level");
    // With smallestLevel 3 and a difference of 2, levels 3 and 4 qualify and 5 does not. A tower
    // below smallestLevel is at its maximum and fails the second test.
    if (level - smallestLevel < HighestSmallestLevelDifference &&
        level < GetMaxLevelOfTower(IntOf(towers[i], "towerType")))
      eligible.push_back(i);
  }
  if (eligible.empty()) {
    engine::LogException(engine::GameError("Vu3pKd8XsL - No tower of the base may be raised; the growth stops."));
    return false;
  }
  engine::Json& tower = towers[eligible[size_t(engine::Random::Range(0, int(eligible.size())))]];
  tower["level"] = IntOf(tower, "level") + 1;
  return true;
}

void EnemyController::LostTerritory(const std::string& nameOfEnemy) {
  const int e = PlayerExperience();
  experience = e;
  if (!UseCopyOf(nameOfEnemy)) return;
  std::optional<engine::Json> loaded = Load();
  if (!loaded) return;
  const engine::Json& f = *loaded;
  // Written as a negated comparison so that NaN is refused along with 0 and negative factors; the
  // value is a divisor below.
  if (!(factorToDivideExpDifference > 0)) {
    engine::LogException(engine::GameError("Gk4mZr7HwQ - factorToDivideExpDifference is not above 0; the base " +
                                           nameOfEnemy + " does not grow."));
    return;
  }

  engine::Json g = engine::Json::object();
  auto backUp = f.find("BackUp");
  // An existing backup is passed on unchanged. Taking a new one here would replace the base's
  // first state with a grown one.
  g["BackUp"] = backUp != f.end() ? *backUp : WriteBackUp(f);

  const int lastExp = int(engine::JsonToInt64(f.value("LastExp", engine::Json(0)), 0));
  // Experience 1250, "LastExp" 200 and a factor of 100 give a share of 10.5: c is 10 whole points
  // to spend and d is the 50 experience points left over.
  const float share = float(e - lastExp) / factorToDivideExpDifference;
  float c = std::floor(share);
  const float d = (share - c) * factorToDivideExpDifference;
  engine::Json towers = ListOf(f, "towers");
  engine::Json pending = ListOf(f, "NewPossibleTowers");
  auto presetIt = f.find("presetTowers");
  const engine::Json preset = presetIt != f.end() && presetIt->is_array() ? *presetIt : engine::Json::array();
  float x = float(e);

  if (c > 0) {
    while (c > 0) {
      // Counted anew on each pass, because the tower added or raised in the last one changes both
      // the strength and smallestLevel.
      const int s = GetEnemyStrength(towers);
      if (pending.empty() || s < IntOf(pending[0], "neededStrength")) {
        // Leaving here does not take c off x, so the unspent points count as used.
        if (!RaiseOneLevel(towers)) break;
        // Any rest above 0 buys a raise: with 1 point left and a cost of 2, c goes to -1 and the
        // loop ends.
        c -= float(levelStrongEquivalent);
        continue;
      }
      const engine::Json& next = pending[0];
      const int cost = GetTowerStrenght(next);
      if (c - float(cost) < 0) {
        // The unspent points go back into the baseline. With x at 1250, 4 points left, a factor of
        // 100 and d at 50, "LastExp" becomes 1250 - 400 - 50 = 800, and the next growth starts
        // with those 450 points.
        x -= factorToDivideExpDifference * c;
        break;
      }
      engine::Json added = engine::Json::object();
      // "neededStrength" is not among the keys; it matters just while the tower waits in the
      // pending list.
      for (const char* key : {"position", "level", "name", "towerType"})
        if (auto it = next.find(key); it != next.end()) added[key] = *it;
      towers.push_back(std::move(added));
      // next refers to this first element, so it must not be used after the erase; its fields are
      // copied and its cost is taken before.
      pending.erase(pending.begin());
      c -= float(cost);
    }
    x -= d;
  }

  // g holds just the keys set in this function. A new key in the base format has to be copied here
  // as well, or the first growth drops it.
  g["towers"] = std::move(towers);
  g["NewPossibleTowers"] = std::move(pending);
  g["LastExp"] = engine::JsonFloat(x);
  if (!preset.empty()) g["presetTowers"] = preset;
  if (auto version = f.find("TGVersion"); version != f.end()) g["TGVersion"] = *version;
  if (!enemy_base_files::WritePlayerCopy(nameOfEnemy, g))
    engine::LogException(engine::GameError("Nw2hBx5TcY - The grown base " + nameOfEnemy + " could not be written."));
}

void EnemyController::GainTerritory(const std::string& nameOfEnemy) {
  experience = PlayerExperience();
  if (!UseCopyOf(nameOfEnemy)) return;
  // The loaded object is written back whole with one value changed, so its other keys, "BackUp"
  // included, are kept.
  std::optional<engine::Json> base = Load();
  if (!base) return;
  (*base)["LastExp"] = experience;
  if (!enemy_base_files::WritePlayerCopy(nameOfEnemy, *base))
    engine::LogException(
        engine::GameError("Hs8vLm1QeD - The conquered base " + nameOfEnemy + " could not be written."));
}

}  // namespace game
