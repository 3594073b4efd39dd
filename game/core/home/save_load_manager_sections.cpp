// The game-state record as the home scene collects and distributes it: the fixed orders in which
// the sections are handed out and saved, and the cases in which nothing is written.
#include <set>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/section_owner_binding.h"
#include "game/core/home/time_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/save_sections.h"
#include "game/core/stores/troop_factory_section.h"
#include "game/core/stores/warrior_manager_section.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

// What a hand-out does when the record lacks its section.
enum class WhenMissing {
  Log,                // a required section: logged; the owner keeps what it has
  Skip,               // an optional one
  FirstSave,          // the owner makes it fresh
  FirstSaveThenSave,  // the owner makes it fresh and the record is written again at once
  Recount,            // never read: the owner recounts from what was handed out, present or not
};

struct HandOutStep {
  const char* section;
  const char* owner;  // the entry of sectionOwners
  WhenMissing whenMissing;
};

// The order in which Loading hands the sections out. The experience points come last: their owner
// recounts them from everything handed out before.
constexpr HandOutStep kLoadingOrder[] = {
    {"AchievementsManager", "AchievementsManager", WhenMissing::FirstSave},
    {"TeleportManager", "TeleportManager", WhenMissing::Log},
    {"TitaniumMineManager", "TitaniumMineManager", WhenMissing::Skip},
    {"Resources", "Resources", WhenMissing::Log},
    {warrior_manager_section::kName, warrior_manager_section::kName, WhenMissing::Log},
    {troop_factory_section::kName, "TroopFactory.outTroops", WhenMissing::Log},
    {map_section::kName, map_section::kName, WhenMissing::Log},
    {troop_factory_section::kName, troop_factory_section::kName, WhenMissing::Log},
    {"ArtilleryBombLevel", "ArtilleryBombLevel", WhenMissing::Log},
    {"HealingLevel", "HealingLevel", WhenMissing::Log},
    {"TimeManager", "TimeManager", WhenMissing::Log},
    {"PubManager", "PubManager", WhenMissing::FirstSaveThenSave},
    {"ExpManager", "ExpManager", WhenMissing::Recount},
};

void LogNoOwner(const std::string& owner) {
  engine::LogException(engine::GameError("sDN9wua96H - The home scene has no owner for the saved game's \"" + owner +
                                         "\"; it is not handed out."));
}

}  // namespace

void SaveLoadManager::BindCoreSections() {
  if (achievementsManager) {
    SectionOwner owner = SectionOwnerOf(achievementsManager);
    owner.firstSave = [ref = achievementsManager] {
      if (ref) ref->FirstSaveOfInfoToFile();
    };
    sectionOwners["AchievementsManager"] = owner;
  }
  if (teleportManager) sectionOwners["TeleportManager"] = SectionOwnerOf(teleportManager);
  if (titaniumMineScript) sectionOwners["TitaniumMineManager"] = SectionOwnerOf(titaniumMineScript);
  if (resourcesScript) sectionOwners["Resources"] = SectionOwnerOf(resourcesScript);
  if (timeManager) sectionOwners["TimeManager"] = SectionOwnerOf(timeManager);
}

const engine::Json* SaveLoadManager::SectionOf(const engine::Json& record, const std::string& name, bool report) {
  auto it = record.find(name);
  if (it != record.end() && it->is_object()) return &*it;
  if (!report) return nullptr;
  if (it == record.end())
    engine::LogException(
        engine::GameError("OOl5XTcDFp - The saved game has no \"" + name + "\" section; its owner keeps what it has."));
  else
    engine::LogException(engine::GameError("tysFf3coed - The saved game's \"" + name +
                                           "\" section is not an object; its owner keeps what it has."));
  return nullptr;
}

void SaveLoadManager::Loading() {
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record) return;
  bool saveAgain = false;
  std::set<std::string> reported;  // a section read twice is reported once
  for (const HandOutStep& step : kLoadingOrder) {
    auto owner = sectionOwners.find(step.owner);
    if (owner == sectionOwners.end()) {
      LogNoOwner(step.owner);
      continue;
    }
    if (step.whenMissing == WhenMissing::Recount) {
      owner->second.deserialize(engine::Json::object());
      continue;
    }
    const bool present = record->contains(step.section);
    const bool report = (present || step.whenMissing == WhenMissing::Log) && reported.insert(step.section).second;
    if (const engine::Json* section = SectionOf(*record, step.section, report)) {
      owner->second.deserialize(*section);
    } else if (!present && step.whenMissing != WhenMissing::Log && step.whenMissing != WhenMissing::Skip) {
      if (owner->second.firstSave) owner->second.firstSave();
      saveAgain |= step.whenMissing == WhenMissing::FirstSaveThenSave;
    }
  }
  if (saveAgain) SaveScene();
}

bool SaveLoadManager::SceneHoldsBuilding() {
  for (engine::GameObject* go : engine::GameObject::AllObjects(false))
    for (engine::Component* c : go->components())
      if (c->typeInfo() && c->typeInfo()->IsA("Tower") && !c->isDestroying()) return true;
  return false;
}

void SaveLoadManager::SaveScene() {
  if (registrationPanel && registrationPanel->activeInHierarchy() && !registrationRehomed) return;
  if (AttackWaveRunning()) {
    // The record keeps its state from before the wave.
    // The tutorial's wave costs nothing, so a restart after it takes no penalty.
    if (!TutorialWaveRunning()) PlayerData::SetInt(player_data_keys::kUnderAttack, 1);
    return;
  }
  if (!SceneHoldsBuilding()) return;
  if (beforeSave) beforeSave();

  std::vector<std::pair<std::string, engine::Json>> sections;
  std::vector<std::string> empty;
  for (const char* name : save_sections::kOrder) {
    engine::Json value;
    if (std::string(name) == "PlayerNickName") {
      value = PlayerData::playerNickName;
    } else if (std::string(name) == "PlayerMultiEmail") {
      value = PlayerData::playerMultiEmail;
    } else if (auto owner = sectionOwners.find(name); owner != sectionOwners.end() && owner->second.serialize) {
      value = owner->second.serialize();
    }
    if (value.is_null()) empty.push_back(name);
    sections.emplace_back(name, std::move(value));
  }
  if (!empty.empty()) {
    // Writing now would drop what the record holds for these; the file stays as it is.
    std::string names;
    for (const std::string& name : empty) names += (names.empty() ? "" : ", ") + name;
    engine::LogException(engine::GameError("f7hcQeOM1a - The game is not saved: nothing to save for " + names + "."));
    return;
  }
  for (auto& [name, value] : sections) SaveLoad::AddSaveList(name, std::move(value));

  // The map gives "Null" rather than store the home territory without its buildings.
  if (map_section::IsWithheld(SaveLoad::objectList[map_section::kName])) return;
  sceneIsSaved = SaveLoad::Save() || sceneIsSaved;
}

}  // namespace game
