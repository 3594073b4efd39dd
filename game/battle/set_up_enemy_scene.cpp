// The enemy scene's set-up when it starts, the first-battle lesson's condition and the tidying of
// every frame.
#include "game/battle/set_up_enemy_scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/healing_level.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/territory_numbers.h"
#include "game/core/stores/troop_factory_section.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/core/stores/warrior_manager_section.h"
#include "game/core/ui/number_text.h"
#include "game/map/enemy_base_files.h"

namespace game {

REDOUBT_COMPONENT(SetUpEnemyScene)

std::string SetUpEnemyScene::filePath;

// The path is static and outlives the component, so without this reset one test would see the path
// left by another.
void SetUpEnemyScene::ResetForTests() { filePath.clear(); }
REDOUBT_REGISTER_TEST_RESET(SetUpEnemyScene::ResetForTests);

// The lesson flag, the static file path and the cached scenery manager are not listed here: they
// are worked out at run time.
void SetUpEnemyScene::Fields(engine::FieldList<SetUpEnemyScene>& f) {
  REDOUBT_FIELD(f, tutorialController);
  REDOUBT_FIELD(f, tutorialOverlay);
  REDOUBT_FIELD(f, enemyFinishZone);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, towerModelManager);
  REDOUBT_FIELD(f, towerPercentageReward);
  REDOUBT_FIELD(f, coinRewTit);
  REDOUBT_FIELD(f, titRewTit);
  REDOUBT_FIELD(f, partsRewTit);
  REDOUBT_FIELD(f, pcRewTit);
  REDOUBT_FIELD(f, coinRewValueText);
  REDOUBT_FIELD(f, titRewValueText);
  REDOUBT_FIELD(f, partsRewValueText);
  REDOUBT_FIELD(f, pcRewValueText);
  REDOUBT_FIELD(f, displayEnemyTerrName);
  REDOUBT_FIELD(f, attackButton);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, eventTotalRewardPan);
  REDOUBT_FIELD(f, eventTotRewCoins);
  REDOUBT_FIELD(f, eventTotRewTit);
  REDOUBT_FIELD(f, eventTotRewParts);
  REDOUBT_FIELD(f, eventTotRewPc);
  REDOUBT_FIELD(f, isEventBase);
  REDOUBT_FIELD(f, eventStageManager);
  REDOUBT_FIELD(f, destroyedTowersValue);
  REDOUBT_FIELD(f, coinReward);
  REDOUBT_FIELD(f, titReward);
  REDOUBT_FIELD(f, towersInScene);
  REDOUBT_FIELD(f, territoryNum);
  REDOUBT_FIELD(f, ownedTerr);
  REDOUBT_FIELD(f, totalTowersValue);
  REDOUBT_FIELD(f, inventorToDisAble);
  REDOUBT_FIELD(f, energyBoosterScript);
}

void SetUpEnemyScene::Methods(engine::MethodList<SetUpEnemyScene>& m) {
  REDOUBT_METHOD(m, CreateScene);
  REDOUBT_METHOD(m, UpdateReward);
}

namespace {

constexpr int kEnemyHeld = int(TerritoryStatus::EnemyHeld);
constexpr int kConquered = int(TerritoryStatus::Conquered);
constexpr int kHome = int(TerritoryStatus::Home);
constexpr const char* kFirstEnemyBase = "Dedirirov";

// A section of the record; an empty object when it is missing or not an object.
engine::Json Section(const engine::Json& record, const char* name) {
  auto it = record.find(name);
  return it != record.end() && it->is_object() ? *it : engine::Json::object();
}

// Narrows the saved number without wrapping. A missing status becomes -1, and a huge one such as
// 4294967297 becomes INT32_MAX, which matches no status; a plain cast would turn it into 1, an
// enemy-held territory.
int StatusOf(const map_section::Territory& territory) {
  return int(std::clamp<int64_t>(territory.status.value_or(-1), -1, INT32_MAX));
}

// No territory to show: the visit ends at once, through the scene's own return when it has one.
void ReturnHome() {
  // The scene's own return is preferred. Without one, the number of the territory in play is
  // cleared here before the main scene is loaded directly.
  if (auto* home = engine::GameObject::FindObjectOfType<HomeReturn>()) {
    home->GoHomeWrapper();
    return;
  }
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 0);
  engine::SceneManager::LoadScene(scene_names::kMain);
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void SetUpEnemyScene::Awake() {
  if (engine::GameObject* holder = engine::GameObject::Find("TowerModelManager"))
    if (auto* pool = holder->GetComponent<TowerModelManager>()) towerModelManager = pool;
  if (!towerModelManager) towerModelManager = TowerModelManager::i;  // the one pool, whatever its object's name
  if (!SaveLoad::CanLoadGame()) return;
  territoryNum = PlayerData::GetInt(player_data_keys::kTerritoryNum);
  // Checked before the number is used anywhere: it indexes the saved territories and the reward
  // tables, and it is added to a build index at the end of Awake.
  if (territoryNum < 0 || territoryNum >= territory_numbers::kCount) {
    engine::LogException(engine::GameError("Vq3nLk8ZsT - TerritoryNum " + std::to_string(territoryNum) +
                                           " names no territory; the battle goes home."));
    ReturnHome();
    return;
  }
  const std::optional<engine::Json> record = SaveLoad::Load();
  if (!record || !record->is_object()) return;  // logged by SaveLoad
  const engine::Json map = Section(*record, map_section::kName);
  // Chooses what is prepared below. A status that is neither enemy-held nor conquered, including
  // -1 for a missing entry, prepares nothing and goes straight to loading the scenery.
  const int status = CheckStatusOfTerritory(map);
  if (status == kEnemyHeld) {
    if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
    // Without a controller only the troops and the hero are left out; the base is still read and
    // built. A section missing from the record arrives as an empty object, so these calls need no
    // check of their own.
    if (InstantiateWarrior* controller = instantiateWarrior.get()) {
      controller->Deserialize(Section(*record, warrior_manager_section::kName));
      controller->GetOutTroops(Section(*record, troop_factory_section::kName));
      controller->GetSelectedHero(Section(*record, "PubManager"));
    }
    // Must come before CreateScene, which reads filePath, and before the event-base test, since
    // this call sets both filePath and isEventBase.
    Deserialize(map);
    if (artillery) artillery->Deserialize(Section(*record, "ArtilleryBombLevel"));
    if (healingLevel) healingLevel->Deserialize(Section(*record, "HealingLevel"));
    if (!isEventBase) CreateScene();
  } else if (status == kConquered) {
    if (attackButton) attackButton->SetActive(false);
    if (homeButton) homeButton->SetActive(true);
  }
  // The scenery scenes follow one another in territory order, so territory 5 loads the fifth build
  // index after the first one. Additive loading keeps the battle scene, and the scenery's objects
  // may turn up only in later frames; Update therefore keeps looking for them.
  engine::SceneManager::LoadScene(territoryNum + territory_numbers::kFirstSceneryBuildIndex,
                                  engine::LoadSceneMode::Additive);
}

int SetUpEnemyScene::CheckStatusOfTerritory(const engine::Json& mapSection) const {
  const std::optional<map_section::Territory> territory = map_section::TerritoryAt(mapSection, territoryNum);
  return territory ? StatusOf(*territory) : -1;
}

void SetUpEnemyScene::Deserialize(const engine::Json& mapSection) {
  // Counted afresh, so a repeated call does not add to the old count. Start compares the result
  // with 1.
  ownedTerr = 0;
  if (const engine::Json* list = map_section::Territories(mapSection))
    for (const engine::Json& entry : *list) {
      // Entries that are not objects count as -1 and so as not owned. A list of Home, EnemyHeld,
      // Conquered and EnemyHeld gives 2.
      const int status = entry.is_object() ? StatusOf(map_section::Read(entry)) : -1;
      if (status == kConquered || status == kHome) ++ownedTerr;
    }
  const std::optional<map_section::Territory> territory = map_section::TerritoryAt(mapSection, territoryNum);
  const std::string enemy = territory ? territory->enemy : std::string();
  // Set on every call, so a refused name also replaces the path left by an earlier battle in this
  // static field.
  filePath = enemy_base_files::PlayerCopyPath(enemy);
  if (filePath.empty())  // the name is not quoted: it may be anything
    engine::LogException(engine::GameError("Hc7wRm2QpX - The enemy name of territory " + std::to_string(territoryNum) +
                                           " is not a plain name; no base file is read."));
  isEventBase = enemy == kEventBaseEnemy;
  EnemyFinishZone* zone = FinishZone();
  if (zone) zone->enemySceneEnemy = enemy;
  SetText(displayEnemyTerrName.get(), LanguageManager::getString("enemy") + enemy);
  // Only the titles are set for the event base. Its amounts change from stage to stage and come in
  // later through ShowStageRewards, so the territory tables are not consulted.
  if (isEventBase) {
    const std::string title = LanguageManager::getString("stageRew");
    for (engine::Text* label : {coinRewTit.get(), titRewTit.get(), partsRewTit.get(), pcRewTit.get()})
      SetText(label, title);
    return;
  }
  const std::string title = LanguageManager::getString("maxRew");
  for (engine::Text* label : {coinRewTit.get(), titRewTit.get(), partsRewTit.get(), pcRewTit.get()})
    SetText(label, title);
  // These are the full amounts for the whole base, shown before any tower has fallen; the running
  // reward is worked out separately by UpdateReward.
  SetText(coinRewValueText.get(), N0(FullReward(&EnemyFinishZone::coinWinPriceByTerr)));
  SetText(titRewValueText.get(), N0(FullReward(&EnemyFinishZone::titaniumWinPriceByTerr)));
  SetText(partsRewValueText.get(), N0(FullReward(&EnemyFinishZone::partsWinPriceByTerr)));
  SetText(pcRewValueText.get(), N0(FullReward(&EnemyFinishZone::diamondWinPriceByTerr)));
}

// A zone found by searching is not stored, so each call searches again while the reference is
// unset.
EnemyFinishZone* SetUpEnemyScene::FinishZone() const {
  return enemyFinishZone ? enemyFinishZone.get() : engine::GameObject::FindObjectOfType<EnemyFinishZone>();
}

// The pointer to member picks which table of the zone to read, so one bounds check serves all four
// rewards. With a table of three entries, territory 5 yields 0 instead of reading past the end.
int SetUpEnemyScene::FullReward(const std::vector<int> EnemyFinishZone::*table) const {
  const EnemyFinishZone* zone = FinishZone();
  if (!zone) return 0;
  const std::vector<int>& values = zone->*table;
  return territoryNum >= 0 && size_t(territoryNum) < values.size() ? values[size_t(territoryNum)] : 0;
}

// ---- the first-battle lesson ----

namespace {
constexpr int kFirstAttackTutorial = 0;  // its place in the battle tutorials
}  // namespace

void SetUpEnemyScene::Start() {
  // Runs after Awake, which has filled in ownedTerr by then. The order of the tests matters for
  // cost: FirstBaseLost reads and parses a file, so it comes last and is reached only when the
  // lesson is not done and exactly one territory is owned.
  firstBattleLessonDue = !TutorialProgress::IsDone(2) && ownedTerr == 1 && !FirstBaseLost();
  if (!firstBattleLessonDue) return;
  if (!tutorialController) tutorialController = TutorialController::InScene();
  // The controller must be looked up first, because the overlay is taken from it when none was
  // set.
  if (!tutorialOverlay && tutorialController) tutorialOverlay = tutorialController->tmManager;
  if (tutorialOverlay) tutorialOverlay->StartTutorial(kFirstAttackTutorial);
}

bool SetUpEnemyScene::FirstBaseLost() const {
  const std::string path = enemy_base_files::PlayerCopyPath(kFirstEnemyBase);
  std::string error;
  // The error text is left unused: a copy that cannot be read gives no value here, which is an
  // ordinary answer and not worth a log entry.
  const std::optional<engine::Json> base = engine::ReadJsonFile(path, &error);
  return base && base->is_object() && base->contains("BackUp");
}

// ---- every frame ----

void SetUpEnemyScene::Update() {
  if (!inventorToDisAble) {
    static engine::FoundOnce<engine::GameObject> found;
    // The object is switched off once, at the moment it is found. While the reference stays set
    // this block is skipped, so the object is not hidden again if something else shows it.
    if (engine::GameObject* inventor = found.Get([] { return engine::GameObject::Find("InventorManager"); })) {
      inventorToDisAble = inventor;
      inventor->SetActive(false);
    }
  }
  if (!sceneryWidgets_) sceneryWidgets_ = SendWarrObjManager::InScene();
  // Unlike the inventor, the grid is checked every frame, so it is hidden again if anything
  // switches it on. The activeSelf test avoids a needless SetActive call once it is off.
  if (sceneryWidgets_ && sceneryWidgets_->grid && sceneryWidgets_->grid->activeSelf())
    sceneryWidgets_->grid->SetActive(false);
}

}  // namespace game
