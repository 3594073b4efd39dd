// "MultiplayerEnemyScene": its start, the per-frame collection of the identity and the scenery, the
// attack and the return home.
#include "game/multiplayer/find_multiplayer_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/pickable_on_multi_enemy_territory.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/paths/path.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/healing_level.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/troop_factory_section.h"
#include "game/core/stores/warrior_manager_section.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"
#include "game/multiplayer/replay_log.h"
#include "game/online/user_info_holder.h"

namespace game {

REDOUBT_COMPONENT(FindMultiplayerEnemy)

void FindMultiplayerEnemy::Fields(engine::FieldList<FindMultiplayerEnemy>& f) {
  REDOUBT_FIELD(f, blueColor);
  REDOUBT_FIELD(f, greenColor);
  REDOUBT_FIELD(f, magentaColor);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, pickableOnMultiEnemyTerritory);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, towerPercentageReward);
  REDOUBT_FIELD(f, coinsForMinStrength);
  REDOUBT_FIELD(f, coinsForMaxStrength);
  REDOUBT_FIELD(f, titanForMinStrength);
  REDOUBT_FIELD(f, titanForMaxStrength);
  REDOUBT_FIELD(f, maxStrength);
  REDOUBT_FIELD(f, enemies);
  REDOUBT_FIELD(f, levelStrongEquivalent);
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
  REDOUBT_FIELD(f, territoryButton);
  REDOUBT_FIELD(f, territoryImage);
  REDOUBT_FIELD(f, territoryBtnFlagImage);
  REDOUBT_FIELD(f, territoryBtnHomeImage);
  REDOUBT_FIELD(f, territoryStrength);
  REDOUBT_FIELD(f, multiplayerNameText);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, mapButton);
  REDOUBT_FIELD(f, displayEnemyName);
  REDOUBT_FIELD(f, enemyExpPoints);
  REDOUBT_FIELD(f, coinRewardVal);
  REDOUBT_FIELD(f, titRewardVal);
  REDOUBT_FIELD(f, pcRewardVal);
  REDOUBT_FIELD(f, partsRewardVal);
  REDOUBT_FIELD(f, coinRewTit);
  REDOUBT_FIELD(f, titRewTit);
  REDOUBT_FIELD(f, pcRewTit);
  REDOUBT_FIELD(f, partsRewTit);
  REDOUBT_FIELD(f, mergeTroopsBtn);
  REDOUBT_FIELD(f, flareBtn);
  REDOUBT_FIELD(f, attackButton);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, rescueButton);
  REDOUBT_FIELD(f, stopWarrButton);
  REDOUBT_FIELD(f, artilleryButton);
  REDOUBT_FIELD(f, healingAbilityBtn);
  REDOUBT_FIELD(f, placeButton);
  REDOUBT_FIELD(f, setTowersRandomBtn);
  REDOUBT_FIELD(f, placeShopPanel);
  REDOUBT_FIELD(f, placeMenu);
  REDOUBT_FIELD(f, placeMenuButton);
  REDOUBT_FIELD(f, kindPictureStems);
}

void FindMultiplayerEnemy::Methods(engine::MethodList<FindMultiplayerEnemy>& m) {
  REDOUBT_METHOD(m, Attack);
  REDOUBT_METHOD(m, ButtonClickedWraper);
  REDOUBT_METHOD(m, UnloadAdditive);
  REDOUBT_METHOD(m, GoHome);
  REDOUBT_METHOD(m, NoInternetQuestion);
  REDOUBT_METHOD(m, GoHomeLoseAttack);
  REDOUBT_METHOD(m, ApplyPlaceTowerButtons);
  REDOUBT_METHOD(m, RandomTowerSet);
  REDOUBT_METHOD(m, HidePlaceButton);
}

namespace {

// A section that is missing or is not an object comes back as an empty object, so the Deserialize
// calls in Start can rely on getting an object.
engine::Json Section(const engine::Json& record, const char* name) {
  auto it = record.find(name);
  return it != record.end() && it->is_object() ? *it : engine::Json::object();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Loads what the battle needs from the save, empties the scenery lists, wires the map buttons,
// then either opens the take-back territory or shows the map. Without a usable save the home
// towers and the battle components keep their defaults and the rest still runs.
void FindMultiplayerEnemy::Start() {
  if (engine::GameObject* holder = engine::GameObject::Find("TowerModelManager"))
    towerModelManager = holder->GetComponent<TowerModelManager>();
  if (!towerModelManager) towerModelManager = TowerModelManager::i;

  const std::optional<engine::Json> record = SaveLoad::CanLoadGame() ? SaveLoad::Load() : std::nullopt;
  if (record && record->is_object()) {
    const engine::Json map = Section(*record, map_section::kName);
    const std::optional<map_section::Territory> home =
        map_section::TerritoryAt(map, PlayerData::GetInt(player_data_keys::kHomeTerr, 0));
    if (const engine::Json* list = map_section::Territories(map)) {
      // A negative home index is read as territory 0, and one past the end of the list leaves
      // towersInHome an empty array.
      const size_t at = size_t(std::max(0, PlayerData::GetInt(player_data_keys::kHomeTerr, 0)));
      if (at < list->size() && (*list)[at].is_object()) {
        auto towers = (*list)[at].find("towers");
        if (towers != (*list)[at].end() && towers->is_array()) towersInHome = *towers;
      }
    }
    if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
    if (InstantiateWarrior* controller = instantiateWarrior.get()) {
      controller->Deserialize(Section(*record, warrior_manager_section::kName));
      controller->GetOutTroops(Section(*record, troop_factory_section::kName));
      controller->GetSelectedHero(Section(*record, "PubManager"));
    }
    if (artillery) artillery->Deserialize(Section(*record, "ArtilleryBombLevel"));
    if (healingLevel) healingLevel->Deserialize(Section(*record, "HealingLevel"));
  }
  // CollectScenery fills each of these only while it is empty, so clearing them here is what makes
  // it gather the new scenery.
  grids.clear();
  gridsForBuilding.clear();
  pathPoints.clear();
  helpListPathPoints.clear();
  terrain = engine::Ref<engine::Terrain>();

  engine::Ref<FindMultiplayerEnemy> self(this);
  // The index is captured by value, so button 3 calls ButtonClickedWraper(3). The handler tests
  // its reference first because a click may arrive once this component is gone.
  for (size_t n = 0; n < territoryButton.size(); ++n)
    if (territoryButton[n])
      territoryButton[n]->onClick.AddListener([self, n] {
        if (self) self->ButtonClickedWraper(int(n));
      });

  // A take-back already knows its territory, so the map stays hidden and the scenery is loaded
  // next to this scene: territory 4 loads build index 9. The default of -1, or an index beyond the
  // enemies list, loads nothing.
  if (PlayerData::GetInt(player_data_keys::kTakeBack, 0) == 1) {
    takingBack = true;
    Show(mapHolderPanel, false);
    controlledTerrIndex = attackedTerr = PlayerData::GetInt(player_data_keys::kTerritoryNum, -1);
    if (attackedTerr >= 0 && size_t(attackedTerr) < enemies.size())
      engine::SceneManager::LoadScene(attackedTerr + kSceneryOffset, engine::LoadSceneMode::Additive);
  } else {
    Show(mapHolderPanel, true);
  }
}

// The identity object, the builder unit and the scenery may all turn up after Start, so each is
// looked for every frame until it is found.
void FindMultiplayerEnemy::Update() {
  if (!identityDone) {
    if (engine::GameObject* holder = engine::GameObject::Find(std::string(UserInfoHolder::kObjectName)))
      if (auto* identity = holder->GetComponent<UserInfoHolder>()) {
        // Set before the download starts and not cleared here, so StartDownload is called from
        // here once. A holder object without the component leaves it false, and the search goes
        // on.
        identityDone = true;
        userIdHolder = identity;
        userID = identity->userID;
        multiName = identity->playerNickName;
        if (multiplayerNameText) {
          if (auto* label = multiplayerNameText->GetComponent<engine::Text>()) label->text = multiName;
          multiplayerNameText->SetActive(true);
        }
        StartDownload();
      }
  }
  // The stored reference ends the search; switching the unit off is therefore done once for as
  // long as that object exists.
  if (!inventorToDisAble)
    if (engine::GameObject* inventor = engine::GameObject::Find("InventorManager")) {
      inventorToDisAble = inventor;
      inventor->SetActive(false);
    }
  CollectScenery();
}

// Additive loading finishes some frames after it is requested, so this is polled. Grid, paths and
// terrain are tested separately, and each is taken as soon as it is available, whatever the state
// of the others.
void FindMultiplayerEnemy::CollectScenery() {
  auto* scenery = engine::GameObject::FindObjectOfType<SendWarrObjManager>();
  if (grids.empty() && scenery && scenery->grid) {
    realGrid = scenery->grid;
    engine::Transform* cells = scenery->grid->transform();
    // Both lists start out with the same cells in child order. They are separate copies, so
    // removing a cell from one leaves it in the other.
    for (int i = 0; i < cells->childCount(); ++i) {
      grids.emplace_back(cells->GetChild(i)->gameObject());
      gridsForBuilding.emplace_back(cells->GetChild(i)->gameObject());
    }
    realGrid->SetActive(false);
  }
  if (pathPoints.empty() && scenery && !scenery->paths.empty()) {
    for (const engine::Ref<Path>& path : scenery->paths) {
      // The inner list is added before the null test, so a missing path leaves an empty entry and
      // pathPoints keeps the same indices as the scenery's paths.
      pathPoints.emplace_back();
      if (!path) continue;
      const auto& points = path->Waypoints;
      // Leaves out the last two waypoints: five points give indices 0 to 2, and two or fewer give
      // none. Adding to i instead of subtracting from the unsigned size avoids a wrap-around on
      // short paths.
      for (size_t i = 0; i + 2 < points.size(); ++i) {
        pathPoints.back().push_back(points[i]);
        helpListPathPoints.push_back(points[i]);
      }
    }
    // Mines queued in mineScripts before the paths were known get their positions now. The queue
    // is then emptied, and since pathPoints now has entries this block does not run again until
    // Start clears it.
    for (const engine::Ref<engine::GameObject>& waiting : mineScripts)
      if (auto* mine = waiting ? waiting->GetComponentInChildren<MineScript>(true) : nullptr)
        mine->pathPoints = PathPositions();
    mineScripts.clear();
  }
  if (!terrain) terrain = engine::Terrain::activeTerrain();
}

// Takes a snapshot of world positions, so later movement of a point is not followed. Points that
// no longer exist are left out, but every path keeps its entry, even an empty one, so path indices
// still match pathPoints.
std::vector<std::vector<engine::Vector3>> FindMultiplayerEnemy::PathPositions() const {
  std::vector<std::vector<engine::Vector3>> positions;
  for (const auto& path : pathPoints) {
    positions.emplace_back();
    for (const auto& point : path)
      if (point) positions.back().push_back(point->transform()->position());
  }
  return positions;
}

// ---- the battle ----

void FindMultiplayerEnemy::Attack() {
  if (!instantiateWarrior) return;
  // The button status and the reward are refreshed even if the attack is then refused for want of
  // troops.
  instantiateWarrior->CheckButtonStatus();
  UpdateReward();
  // With no troops out, only the warning appears: attacking stays false and the buttons stay as
  // they were, so the player can choose troops and try again.
  if (instantiateWarrior->totalOutTroopsCount <= 0) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString("oneTroopCon"), WarningText::kRed);
    return;
  }
  // GoHomeRoutine reads this flag to decide whether there is an attack to end.
  attacking = true;
  instantiateWarrior->InstantiateWaypointIndicators();
  MusicPlayer::PlayBattleMusic();
  if (auto* scenery = engine::GameObject::FindObjectOfType<SendWarrObjManager>()) Show(scenery->deers, false);
  Show(attackButton, false);
  Show(homeButton, false);
  Show(mapButton, false);
  Show(rescueButton, true);
  Show(stopWarrButton, true);
  Show(mergeTroopsBtn, true);
  Show(flareBtn, true);
}

void FindMultiplayerEnemy::GoHome() {
  // Disabled before the routine starts, so a second tap during the fade cannot start another trip
  // home.
  if (homeButton)
    if (auto* button = homeButton->GetComponent<engine::Button>()) button->interactable = false;
  StartCoroutine(GoHomeRoutine());
}

// Starts the fade, ends a running attack while this scene still exists, waits for the fade, and
// only then changes scene.
engine::Routine FindMultiplayerEnemy::GoHomeRoutine() {
  engine::Ref<FadeScript> fade = fadeScript;
  if (fade) fade->FadeIn();
  if (attacking && instantiateWarrior) instantiateWarrior->EndOfAttack();
  // The lambda holds its own copy of the reference. Without a fade, or if it disappears during the
  // wait, the condition is true and the scene change is not held up.
  co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 0);
  engine::SceneManager::LoadScene(scene_names::kMain);
}

// Parts come before power cells, the same order as the arguments of SetWinPrices; an unknown kind
// earns 0.
float FindMultiplayerEnemy::RealReward(int kind) const {
  switch (kind) {
    case 0: return realCoinReward;
    case 1: return realTitReward;
    case 2: return realPartsReward;
    case 3: return realPcReward;
    default: return 0;
  }
}

// Kept apart from the earned amounts: RealReward goes on returning the real rewards, whatever is
// stored here.
void FindMultiplayerEnemy::SetWinPrices(int coins, int titanium, int parts, int powerCells) {
  coinWinPrice = coins;
  titWinPrice = titanium;
  partsWinPrice = parts;
  pcWinPrice = powerCells;
}

std::string FindMultiplayerEnemy::DisplayEnemyName() const { return displayEnemyName ? displayEnemyName->text : ""; }

// Towers that no longer exist are dropped, so positions in the result need not match those in
// towersInScene.
std::vector<engine::GameObject*> FindMultiplayerEnemy::TowersInScene() const {
  std::vector<engine::GameObject*> objects;
  for (const auto& tower : towersInScene)
    if (tower) objects.push_back(tower.get());
  return objects;
}

EnergyBoosterScript* FindMultiplayerEnemy::EnergyBooster() const { return energyBoosterScript.get(); }

// Adds one destroyed building's share to the running total and refreshes the reward: shares of 2
// and 3 bring destroyedTowersValue to 5. An index outside the table changes nothing and skips the
// refresh.
void FindMultiplayerEnemy::AddDestroyedTowerShare(int rewardIndex) {
  if (rewardIndex < 0 || size_t(rewardIndex) >= towerPercentageReward.size()) return;
  const float share = towerPercentageReward[size_t(rewardIndex)];
  // A single NaN or infinity would stay in the sum and spoil each later reward, so such a share is
  // left out while the refresh still runs.
  if (std::isfinite(share)) destroyedTowersValue += share;
  UpdateReward();
}

}  // namespace game
