/*
 * Turns the buildings and placeholders of the open scene into an enemy base file, and works out
 * the strength each placeholder asks for. The two jobs are separate: SaveScene writes the
 * requirements as they stand on the placeholders, so RecalculateNeededStrength has to run first
 * when a tower, level or order has changed. Both walk the placeholders through the same sorted
 * list, so the file lists them in the order in which the requirements were added up.
 */
#include "game/map/tower_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_strength.h"
#include "game/core/stores/json_extension.h"
#include "game/map/enemy_base_files.h"
#include "game/map/new_poss_tower_writer.h"

namespace game {

REDOUBT_COMPONENT(TowerWriter)

void TowerWriter::Fields(engine::FieldList<TowerWriter>& f) {
  REDOUBT_FIELD(f, territoryName);
  REDOUBT_FIELD(f, twTypeStrongEquivalent);
  REDOUBT_FIELD(f, twTypeMaxLevel);
  REDOUBT_FIELD(f, levelStrongEquivalent);
  REDOUBT_FIELD(f, towerVersion);
  REDOUBT_FIELD(f, gridVersion);
}

int TowerWriter::KindIndex(int towerType) { return tower_strength::Slot(towerType); }

int TowerWriter::GetTwTypeStrength(int towerType) const {
  const int index = KindIndex(towerType);
  // Only the lower bound is tested, so a slot must stay within the array's ten entries.
  if (index >= 0) return twTypeStrongEquivalent[size_t(index)];
  engine::LogError("Wrong Tower Type to assign.");
  return 0;
}

int TowerWriter::GetTwTypeMaxLevel(int towerType) const {
  const int index = KindIndex(towerType);
  if (index >= 0) return twTypeMaxLevel[size_t(index)];
  engine::LogError("Wrong Tower Type to assign.");
  return 0;
}

std::vector<Tower*> TowerWriter::Buildings() { return engine::GameObject::FindObjectsOfType<Tower>(); }

std::vector<NewPossTowerWriter*> TowerWriter::PlaceholdersByOrder() {
  std::vector<NewPossTowerWriter*> placeholders;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("NewPossTower"))
    if (auto* placeholder = go->GetComponent<NewPossTowerWriter>()) placeholders.push_back(placeholder);
  // Placeholders that share an order keep the sequence in which the tag search found them.
  std::stable_sort(placeholders.begin(), placeholders.end(),
                   [](const auto* a, const auto* b) { return a->order < b->order; });
  return placeholders;
}

int TowerWriter::MinStrength(const std::vector<Tower*>& towers) const {
  int sum = 0;
  for (const Tower* tower : towers) {
    sum += int(
        tower_strength::Raised(GetTwTypeStrength(int(tower->towerType)), tower->overwriteLevel, levelStrongEquivalent));
  }
  return sum;
}

// With one level 0 building of strength 5, a starts at 5 and n is 1. The first placeholder needs 5
// + 0 + 1 = 6; if it has strength 6 and level 2, with levelStrongEquivalent 1, a becomes 14 and
// the second needs 14 + 1 + 1 = 16.
void TowerWriter::RecalculateNeededStrength() {
  const std::vector<Tower*> buildings = Buildings();
  int a = MinStrength(buildings);
  const int n = int(buildings.size());
  int i = 0;
  for (NewPossTowerWriter* placeholder : PlaceholdersByOrder()) {
    a += i + n;
    placeholder->neededStrengthOfEnemy = a;
    // Added after the requirement is stored, so a placeholder does not count towards its own. A
    // level adds a flat amount here, while MinStrength scales the strength by it.
    a += GetTwTypeStrength(placeholder->towerType) + placeholder->level * levelStrongEquivalent;
    ++i;
  }
  engine::Log("Recalculating done.");
}

std::string TowerWriter::SaveScene() {
  engine::Json file = engine::Json::object();
  engine::Json towers = engine::Json::array();
  for (Tower* tower : Buildings()) towers.push_back(tower->SerializeForTowerWriter());
  file["towers"] = std::move(towers);

  engine::Json newTowers = engine::Json::array();
  for (NewPossTowerWriter* placeholder : PlaceholdersByOrder()) {
    engine::Transform* t = placeholder->transform();
    const engine::Vector3 p = t->position();
    // Moves the scene object itself, ahead of the name check, so the height stays 0 even when
    // nothing is written.
    t->SetPosition({p.x, 0, p.z});
    const int index = KindIndex(placeholder->towerType);
    engine::Json entry = engine::Json::object();
    entry["position"] = JSONExtension::Vector3ToDictioanry(t->position());
    entry["level"] = placeholder->level;
    // Slot 0 gives "Tower 1"; a kind without a slot is still written, with an empty name.
    entry["name"] = index >= 0 ? "Tower " + std::to_string(index + 1) : std::string();
    entry["towerType"] = placeholder->towerType;
    entry["neededStrength"] = placeholder->neededStrengthOfEnemy;
    newTowers.push_back(std::move(entry));
  }
  file["NewPossibleTowers"] = std::move(newTowers);
  file["LastExp"] = 0;
  file["TGVersion"] = territoryName + "." + std::to_string(towerVersion) + "." + std::to_string(gridVersion);

  if (!enemy_base_files::IsUsableName(territoryName)) {
    engine::LogError("The territory name is not a plain base name; nothing is written.");
    return {};
  }
  const std::string path = engine::Application::persistentDataPath() + "/" + territoryName + ".dat";
  if (!engine::Files::WriteText(path, engine::DumpJson(file))) return {};
  engine::Log("Towers saved. Path : " + path);
  return path;
}

}  // namespace game
