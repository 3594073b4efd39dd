/*
 * Measures the enemy bases and lists, for each territory, the strength its buildings have now and
 * the strength they could reach. WriteEnemyStrengthList takes the names from territoryScript,
 * loads each base as JSON, has BaseStrength and MaxStrength sum it up and gathers the lines in
 * memory, writing them only after the last base succeeded. The strength tables come from
 * enemyController, which the measuring methods use without a test, so it must be set before they
 * are called.
 */
#include "game/map/calculate_enemy_strength.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/utf8.h"
#include "game/map/enemy_base_files.h"
#include "game/map/enemy_controller.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(CalculateEnemyStrength)

namespace {

// A record that is no object, or lacks the key, reads as 0, so such an entry is measured as kind 0
// at level 0 instead of ending the listing.
int IntOf(const engine::Json& record, const char* key) {
  if (!record.is_object()) return 0;
  auto it = record.find(key);
  return it == record.end() ? 0 : int(engine::JsonToInt64(*it, 0));
}

// Returns a reference into base, or to one shared empty array when the list is absent, so callers
// can loop without a test; base must outlive the loop.
const engine::Json& ListOf(const engine::Json& base, const char* key) {
  static const engine::Json kNone = engine::Json::array();
  auto it = base.find(key);
  return it != base.end() && it->is_array() ? *it : kNone;
}

// The shipped base to measure: the file's "BackUp" when it has one; nothing (logged) when the file
// is missing or no JSON object.
std::optional<engine::Json> MeasuredBase(const std::string& baseName) {
  const std::string path =
      enemy_base_files::IsUsableName(baseName) ? enemy_base_files::ShippedPath(baseName) : std::string();
  if (path.empty() || !engine::Files::Exists(path)) {
    engine::LogException(engine::GameError("eIjMvzcfIi - Saved Game not exists."));
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Json> file = engine::ReadJsonFile(path, &error);
  if (!file || !file->is_object()) {
    engine::LogException(engine::GameError("eIjMvzcfIi - " + baseName + ".dat is no base file" +
                                           (error.empty() ? std::string() : ": " + error)));
    return std::nullopt;
  }
  auto backUp = file->find("BackUp");
  // The object is copied out, because file ends with this function.
  if (backUp != file->end() && backUp->is_object()) return *backUp;
  return file;
}

}  // namespace

void CalculateEnemyStrength::Fields(engine::FieldList<CalculateEnemyStrength>& f) {
  REDOUBT_FIELD(f, enemyController);
  REDOUBT_FIELD(f, territoryScript);
}

void CalculateEnemyStrength::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) WriteEnemyStrengthList();
}

bool CalculateEnemyStrength::WriteEnemyStrengthList() {
  if (!enemyController || !territoryScript) return false;
  std::string text;
  const std::vector<std::string>& names = territoryScript->terrNames;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::optional<engine::Json> base = MeasuredBase(names[i]);
    if (!base) return false;
    text += Line(int(i), names[i], BaseStrength(ListOf(*base, "towers")), MaxStrength(*base));
  }
  if (!engine::Files::WriteText(engine::Application::persistentDataPath() + "/" + kFileName, text)) return false;
  engine::Log("Enemy list written");
  return true;
}

std::string CalculateEnemyStrength::Line(int territory, const std::string& enemyName, int minimum, int maximum) {
  std::string name = enemyName;
  // A name of 5 characters gets 10 dots; one of 15 or more stays whole and is not cut.
  for (size_t n = engine::Utf8::CountCharacters(enemyName); n < size_t(kNameWidth); ++n) name += '.';
  return " " + std::to_string(territory) + " " + name + " " + std::to_string(minimum) + " " + std::to_string(maximum) +
         "\n";
}

int CalculateEnemyStrength::BaseStrength(const engine::Json& towers) {
  // Restarted on each call, so it describes the base measured last.
  smallestLevel = 99;
  int strength = 0;
  for (const engine::Json& tower : towers) {
    const int kind = IntOf(tower, "towerType");
    const int level = IntOf(tower, "level");
    // A kind strength of 20 at level 3 with 5 per level adds 35.
    strength += TypeStrength(kind) + level * enemyController->levelStrongEquivalent;
    // Buildings already at their kind's maximum are passed over; when no building qualifies, 99
    // remains.
    if (level < smallestLevel && level < MaxLevel(kind)) smallestLevel = level;
  }
  return strength;
}

int CalculateEnemyStrength::MaxStrength(const engine::Json& base) {
  int strength = 0;
  for (const char* list : {"towers", "NewPossibleTowers"})
    for (const engine::Json& tower : ListOf(base, list)) {
      const int kind = IntOf(tower, "towerType");
      // The entry's own level is not read: each building counts as fully upgraded.
      strength += TypeStrength(kind) + MaxLevel(kind) * enemyController->levelStrongEquivalent;
    }
  return strength;
}

int CalculateEnemyStrength::TypeStrength(int towerType) const {
  if (const std::optional<int> strength = enemyController->TypeStrengthOf(towerType)) return *strength;
  engine::LogException(engine::GameError("nojAecQwO7 - Wrong towerType to assign!"));
  return 0;
}

int CalculateEnemyStrength::MaxLevel(int towerType) const {
  if (const std::optional<int> level = enemyController->MaxLevelOf(towerType)) return *level;
  engine::LogException(engine::GameError("YSRhII1DKp - Wrong towerType to assign!"));
  return 0;
}

}  // namespace game
