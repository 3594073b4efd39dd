// The build side's unlocking rules: which building slots are open, the discovery pass that
// announces a newly open slot once, the build mark, the drone's and heroes' unlocks, and the two
// name look-ups between building object names, kinds and display names.
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "game/base/build/build_slots.h"
#include "game/base/pub/pub_manager.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/tutorial_links.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/named_fields.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/messenger.h"

namespace game {

namespace {

constexpr int kDronTroop = 4;  // TROOP_TYPES DRON
// The heroes' story tutorials, by hero.
constexpr const char* kHeroRoutine[] = {"MissHitTutorial", "IceAceTutorial", "SandCastleTutorial"};

// The tutorial controller's discovery routine, when the controller is in the scene.
void StartDiscoveryRoutine(const char* routine) {
  if (!routine) return;
  if (TutorialLessons* tutorial = TutorialLessons::InScene()) tutorial->StartDiscoveryTutorial(routine);
}

}  // namespace

bool SaveLoadManager::isBuildingDiscovered(int territory) const {
  const TerritoryRecords* map = Territories();
  return map && map->Owned(territory);
}

void SaveLoadManager::HideBuildExclamation() {
  if (!buildExclamation) return;
  buildExclamation->SetActive(false);
  for (int s = 0; s < build_slots::kCount; ++s)
    if (build_slots::IsOpen(*this, s)) {
      buildExclamation->SetActive(true);
      return;
    }
}

void SaveLoadManager::SetLanguageAfterLoadedComplete() {
  notDiscoveredText = LanguageManager::getString("notDiscoveredText");
  if (buildExclamation) buildExclamation->SetActive(false);
  if (!SaveLoad::CanLoadGame() || engine::SceneManager::GetActiveSceneName() != scene_names::kMain) return;

  for (int s = 0; s < build_slots::kCount; ++s) {
    if (!build_slots::IsOpen(*this, s)) continue;
    const build_slots::Slot& slot = build_slots::kSlots[s];
    if (PlayerData::GetInt(slot.flag, 0) == 0) {
      StartDiscoveryRoutine(slot.routine);
      if (messenger) messenger->ShowMessenger("NewTower", slot.kind, 0, 0, -1, engine::Clock::Now(), "");
      PlayerData::SetInt(slot.flag, 1);
    }
    if (buildExclamation) buildExclamation->SetActive(true);
  }

  // The drone: its territory is on the factory's data.
  const engine::Component* factory = named_fields::Find("TroopFactoryScript");
  const long long dronTerritory = named_fields::ReadInt(factory, "idxToUnlockDron", -1);
  if (factory && isBuildingDiscovered(int(dronTerritory)) && PlayerData::GetInt(player_data_keys::kDronDisc, 0) == 0) {
    StartDiscoveryRoutine("DiscoverDronTutorial");
    if (messenger) messenger->ShowMessenger("NewTroop", 0, kDronTroop, 0, -1, engine::Clock::Now(), "");
    PlayerData::SetInt(player_data_keys::kDronDisc, 1);
  }

  // The heroes: discovered again at every pass (the flags are not saved).
  PubManager* pub = engine::ComponentCast<PubManager>(pubManager.get());
  if (!pub) return;
  for (size_t h = 0; h < pub->isHeroDiscovered.size() && h < pub->heroTerrToUnlock.size(); ++h) {
    if (!isBuildingDiscovered(pub->heroTerrToUnlock[h])) continue;
    pub->isHeroDiscovered[h] = true;
    if (pub->selectedHero != int(h)) StartDiscoveryRoutine(kHeroRoutine[h]);
  }
}

int SaveLoadManager::FindRightType(const std::string& objectName) {
  for (int kind = 0; kind < kTowerKinds; ++kind)
    if (objectName == TwTypeToName(kind)) return kind;
  engine::LogException(engine::GameError("k60iS4m2U3 - This tower type is not supported."));
  return int(TOWER_TYPES::TELEPORT);
}

std::string SaveLoadManager::TowerToName(int towerType) {
  static constexpr const char* kDisplayNames[kTowerKinds] = {
      "Sniper",      "Cannon", "Machine Gun", "Howitzer",       "Thunder Gun",   "Laser Gun",        "Teleport",
      "Taunt Tower", "Mine",   "Gold Stock",  "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster"};
  return IsTowerType(towerType) ? kDisplayNames[towerType] : "Error";
}

}  // namespace game
