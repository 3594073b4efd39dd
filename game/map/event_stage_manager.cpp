/*
 * Runs the event base as six stages fought one after another in the battle scene. The layout in
 * sceneTowersDic is carried from stage to stage: GenerateTowers adds buildings and levels to it
 * and raises currentStage, then CreateScene builds the models from it. Update waits for the
 * stage's end, stops the troops and, after a delay, shows the rewards. The result screen's button
 * leads to PrepareForTheNextStage, which sets up the next base, and StartNextStage then lets the
 * troops go. The scene itself is reached through EventStageBattle, which is looked up when needed.
 */
#include "game/map/event_stage_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/special/taunt_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/core/ui/container_cleaner.h"
#include "game/map/enemy_controller.h"
#include "game/map/event_stage_links.h"

namespace game {

REDOUBT_COMPONENT(EventStageManager)
REDOUBT_REGISTER_TEST_RESET(EventStageManager::ResetForTests);

void EventStageManager::Fields(engine::FieldList<EventStageManager>& f) {
  REDOUBT_FIELD(f, twsMaxLevel);
  REDOUBT_FIELD(f, timeToShowEndBattlePanel);
  REDOUBT_FIELD(f, unitSphereRadius);
  REDOUBT_FIELD(f, towerStaticPositions);
  REDOUBT_FIELD(f, frontLineTowerGroup);
  REDOUBT_FIELD(f, rearLineTowerGroup);
  REDOUBT_FIELD(f, specialTowerGroup);
  REDOUBT_FIELD(f, amountExp0St0);
  REDOUBT_FIELD(f, amountExpMaxSt0);
  REDOUBT_FIELD(f, amountAddExp0StMax);
  REDOUBT_FIELD(f, amountAddExpMaxStMax);
  REDOUBT_FIELD(f, coinParametres);
  REDOUBT_FIELD(f, titaniumParametres);
  REDOUBT_FIELD(f, partsParametres);
  REDOUBT_FIELD(f, pcParametres);
  REDOUBT_FIELD(f, maxExp);
  REDOUBT_FIELD(f, maxSt);
  REDOUBT_FIELD(f, castleEntered);
  REDOUBT_FIELD(f, destroyedStageTowers);
  REDOUBT_FIELD(f, troopsStoped);
  REDOUBT_FIELD(f, currentStage);
}

void EventStageManager::Methods(engine::MethodList<EventStageManager>& m) {
  REDOUBT_METHOD(m, StartNextStage);
  REDOUBT_METHOD(m, PrepareForTheNextStage);
}

// Both values are static and outlive the component, so a test would otherwise start with the
// layout of the one before.
void EventStageManager::ResetForTests() {
  eventAttackEnd = false;
  sceneTowersDic.clear();
}

namespace {

// Strength targets of the six stages by the player's experience: up to 500, 2000, 4000, beyond.
constexpr int kStrengthTable[4][EventStageManager::kStageCount] = {
    {12, 30, 40, 50, 75, 100}, {12, 36, 60, 100, 150, 200}, {12, 43, 80, 150, 225, 300}, {12, 50, 100, 200, 300, 400}};

constexpr int kFront = 0, kRear = 1, kSpecial = 2;

bool HalfChance() { return engine::Random::Range(0, 2) == 1; }

// Gives a pointer into the list itself, so writing through it changes the layout. Do not keep it
// while entries are added, since that may move them.
DictionaryPair* Stored(int index) {
  for (auto& [at, pair] : EventStageManager::sceneTowersDic)
    if (at == index) return &pair;
  return nullptr;
}

int OccupiedCount() { return int(EventStageManager::sceneTowersDic.size()); }

// Does nothing when the building is null or lacks this weapon component; an empty recorder is
// passed on as it is.
template <class Weapon>
void Wire(engine::GameObject* inst, const engine::Ref<BattleRecording>& recorder) {
  if (Weapon* weapon = inst ? inst->GetComponent<Weapon>() : nullptr) weapon->replayLog = recorder;
}

}  // namespace

bool EventStageManager::Occupied(int index) { return Stored(index) != nullptr; }

bool EventStageManager::InEventScene() const {
  if (engine::SceneManager::GetActiveSceneName() != scene_names::kEnemy) return false;
  // "EnemyScene" holds every single-player attack; only the event base has stages.
  const EventStageBattle* battle = Battle();
  return battle && battle->IsEventBase();
}

EventStageBattle* EventStageManager::Battle() const { return engine::GameObject::FindObjectOfType<EventStageBattle>(); }

// Names the first fault found, or gives an empty text when there is none. The code further down
// relies on these checks: maxExp and maxSt are divisors in CalculateReward, and the tables are
// read by fixed indexes. The negated comparisons refuse NaN too.
std::string EventStageManager::BalanceFault() const {
  if (!(maxExp > 0)) return "maxExp is not above 0";
  if (!(maxSt > 0)) return "maxSt is not above 0";
  // GenerateTowers places buildings at positions 0 to 7 and takes eight entries as a full base.
  if (towerStaticPositions.size() != size_t(kPositionCount)) return "the base needs eight building positions";
  if (frontLineTowerGroup.empty() || rearLineTowerGroup.empty() || specialTowerGroup.empty())
    return "a building kind group is empty";
  if (twsMaxLevel.size() < 10) return "twsMaxLevel has fewer than ten entries";
  for (const std::vector<float>* anchors :
       {&amountExp0St0, &amountExpMaxSt0, &amountAddExp0StMax, &amountAddExpMaxStMax})
    if (anchors->size() < 4) return "a reward anchor table has fewer than four entries";
  for (const std::vector<float>* weights : {&coinParametres, &titaniumParametres, &partsParametres, &pcParametres})
    if (weights->size() < 3) return "a reward kind has fewer than three weights";
  return "";
}

void EventStageManager::Awake() {
  // refused_ is read by Start, which then leaves running_ false, and Update does nothing.
  if (const std::string fault = BalanceFault(); !fault.empty()) {
    refused_ = true;
    engine::LogException(
        engine::GameError("Hs2mVx8RdL - The event base's stage data is refused: " + fault + "; no stage is built."));
  }
}

// ---- the scene start ----

void EventStageManager::Start() {
  running_ = !refused_ && InEventScene();
  if (!running_) return;
  // The order matters: the strengths are chosen by expPoints, and the rewards that CreateScene
  // shows need both expPoints and parametres.
  ReadExpPoints();
  parametres = {coinParametres, titaniumParametres, partsParametres, pcParametres};
  CalculateStagesStrength();
  // The button stays off until CreateScene has brought up the last building, so no attack starts
  // against a half-built base.
  if (EventStageBattle* battle = Battle()) battle->SetAttackButtonUsable(false);
  enemyController_ = gameObject()->GetComponent<EnemyController>();
  // GenerateTowers is skipped on this way, and with it the step that raises currentStage, so that
  // is done here.
  if (!sceneTowersDic.empty()) {
    // Left earlier without an end: the stored base is shown again.
    ++currentStage;
    StartCreateScene();
    return;
  }
  StartEventTutorial();
  GenerateTowers();
}

namespace {
constexpr int kEventBaseTutorial = 2;  // its place in the battle scene's tutorial list
}  // namespace

void EventStageManager::StartEventTutorial() {
  engine::GameObject* holder = engine::GameObject::Find("TutorialObj");
  if (!holder) {
    engine::LogError("Lx1ZthhVtW - The tutorial object has not been found; the event base's tutorial does not start.");
    return;
  }
  const TutorialOverlays* tutorial = holder->GetComponent<TutorialOverlays>();
  engine::TutorialManager* overlay = tutorial ? tutorial->Tutorials() : nullptr;
  if (overlay && !TutorialProgress::IsDone(20)) overlay->StartTutorial(kEventBaseTutorial);
}

void EventStageManager::ReadExpPoints() {
  expPoints = 0;
  const std::optional<engine::Json> record = SaveLoad::CanLoadGame() ? SaveLoad::Load() : std::nullopt;
  // section and points point into record, which therefore has to live until the value has been
  // read.
  const engine::Json* section = nullptr;
  if (record && record->is_object())
    if (auto it = record->find("ExpManager"); it != record->end() && it->is_object()) section = &*it;
  const engine::Json* points = nullptr;
  if (section)
    if (auto it = section->find("ExpPoints"); it != section->end() && it->is_number()) points = &*it;
  if (!points) {
    engine::LogWarning("Ew4nQb7TzK - The saved game holds no experience points; the event base counts 0.");
    return;
  }
  const double value = points->get<double>();
  // The upper bound is exact as a double, so the clamped value fits an int. Fractions are cut off,
  // negative values become 0, and so do infinity and NaN.
  expPoints = std::isfinite(value) ? int(std::clamp(value, 0.0, double(std::numeric_limits<int>::max()))) : 0;
}

void EventStageManager::CalculateStagesStrength() {
  // The limits belong to the lower row: 500 points give row 0, 501 give row 1, and 4001 give row
  // 3.
  const int row = expPoints <= 500 ? 0 : expPoints <= 2000 ? 1 : expPoints <= 4000 ? 2 : 3;
  std::copy(std::begin(kStrengthTable[row]), std::end(kStrengthTable[row]), stagesStrength.begin());
}

// ---- generation ----

void EventStageManager::GenerateTowers() {
  if (!enemyController_) enemyController_ = gameObject()->GetComponent<EnemyController>();
  // Just the models go. The layout in sceneTowersDic stays, and the new stage builds on it.
  ClearScene();
  // currentStage counts from 0 here and from 1 once it has been raised at the end. The copy keeps
  // the index for stagesStrength.
  const int stage = currentStage;
  switch (stage) {
    case 0:
      PlaceRandomTower(0, kFront);
      if (HalfChance()) PlaceRandomTower(1, kFront);
      break;
    case 1:
      // Stage 0 left one or two buildings at positions 0 and 1, so the next free position is 1 or
      // 2. The second draw fills the one after it; position 3 belongs to the rear. The base then
      // has two to four buildings.
      PlaceRandomTower(Occupied(1) ? 2 : 1, kFront);
      if (HalfChance()) {
        if (Occupied(2))
          PlaceRandomTower(3, kRear);
        else
          PlaceRandomTower(2, kFront);
      }
      break;
    case 2:
      // Fills the base up to four buildings. When the draws before have already done so, the break
      // still leads to the level raises after the switch.
      if (OccupiedCount() == 4) break;
      if (!Occupied(2)) PlaceRandomTower(2, kFront);
      if (!Occupied(3)) PlaceRandomTower(3, kRear);
      break;
    case 3:
      PlaceRandomTower(4, kRear);
      if (HalfChance()) PlaceRandomTower(5, kSpecial);
      break;
    case 4:
      // Five or six buildings stand at this point. One more is certain and a second is drawn,
      // which gives six to eight.
      if (Occupied(5))
        PlaceRandomTower(6, kRear);
      else
        PlaceRandomTower(5, kSpecial);
      if (HalfChance()) {
        if (Occupied(6))
          PlaceRandomTower(7, kRear);
        else
          PlaceRandomTower(6, kRear);
      }
      break;
    case 5:
      // A full base has no room for new buildings and gets this extra round of raises ahead of the
      // one after the switch.
      if (OccupiedCount() == kPositionCount) {
        IncreaseTowerLevels(stagesStrength[5]);
        break;
      }
      if (!Occupied(6)) PlaceRandomTower(6, kRear);
      if (!Occupied(7)) PlaceRandomTower(7, kRear);
      break;
    default:
      // Returns before the index is used on stagesStrength, which has six entries. The stored base
      // is shown without new buildings or levels.
      engine::LogException(engine::GameError("TCi3X9wOJg - Incorrect Stage Index."));
      ++currentStage;
      StartCreateScene();
      return;
  }
  IncreaseTowerLevels(stagesStrength[size_t(stage)]);
  // Raised before the scene is built, because CreateScene puts the number into the heading and
  // CalculateReward works from it.
  ++currentStage;
  StartCreateScene();
}

void EventStageManager::PlaceRandomTower(int index, int groupCategory) {
  if (index < 0 || size_t(index) >= towerStaticPositions.size()) return;
  const TOWER_TYPES kind = GetRandomTowerType(groupCategory);
  const engine::Vector3& at = towerStaticPositions[size_t(index)];
  // A new building starts at level 0; IncreaseTowerLevels raises it later.
  towerPair = DictionaryPair{int(kind), at.x, at.y, at.z, 0};
  if (DictionaryPair* stored = Stored(index))
    *stored = towerPair;
  else
    sceneTowersDic.emplace_back(index, towerPair);
  // currentStrength is a running sum over the stages. IncreaseTowerLevels compares it with the
  // stage's target, so each new building leaves less to be filled with levels.
  if (enemyController_) currentStrength += enemyController_->GetTwTypeStrength(int(kind));
}

TOWER_TYPES EventStageManager::GetRandomTowerType(int groupCategory) const {
  if (groupCategory < kFront || groupCategory > kSpecial) engine::LogError("Unknown category.");
  const std::vector<TOWER_TYPES>& group = groupCategory == kFront  ? frontLineTowerGroup
                                          : groupCategory == kRear ? rearLineTowerGroup
                                                                   : specialTowerGroup;
  if (group.empty()) return TOWER_TYPES::TOWER1;  // refused at load; never drawn
  return group[size_t(engine::Random::Range(0, int(group.size())))];
}

// Raises random buildings one level at a time until the strength target is met or no building can
// rise.
void EventStageManager::IncreaseTowerLevels(int targetStrength) {
  // The base is about to stand whole again. With the old count left in, Update would take the new
  // stage's buildings for fallen.
  destroyedStageTowers = 0;
  const int levelCost = enemyController_ ? enemyController_->levelStrongEquivalent : 0;
  // The test stands at the end, so a stage gets at least one raise, if any is possible, even when
  // new buildings alone have met the target.
  do {
    std::vector<size_t> raisable;
    for (size_t i = 0; i < sceneTowersDic.size(); ++i) {
      const DictionaryPair& pair = sceneTowersDic[i].second;
      if (pair.level < GetMaxLevelOfTower(pair.towerType)) raisable.push_back(i);
    }
    // The way out when the target is out of reach. It is also what ends the loop when no
    // EnemyController is there, since raises then add 0.
    if (raisable.empty()) return;
    DictionaryPair& pair = sceneTowersDic[raisable[size_t(engine::Random::Range(0, int(raisable.size())))]].second;
    ++pair.level;
    towerPair = pair;
    const int strength = enemyController_ ? enemyController_->GetTwTypeStrength(pair.towerType) : 0;
    // A raise of a type worth 4 with a level cost of 2 adds 4 * 2 = 8 to the sum.
    currentStrength += strength * levelCost;
  } while (currentStrength < targetStrength);
}

// The first six types are their own index into twsMaxLevel, the other four are mapped by hand. An
// unknown type gives 0, so IncreaseTowerLevels never finds it raisable.
int EventStageManager::GetMaxLevelOfTower(int type) const {
  int index = -1;
  switch (TOWER_TYPES(type)) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3:
    case TOWER_TYPES::TOWER4:
    case TOWER_TYPES::TOWER5:
    case TOWER_TYPES::TOWER6: index = type; break;
    case TOWER_TYPES::TOWER7: index = 6; break;
    case TOWER_TYPES::TOWER8: index = 7; break;
    case TOWER_TYPES::TOWER9: index = 8; break;
    case TOWER_TYPES::TOWER10: index = 9; break;
    default: break;
  }
  if (index < 0 || size_t(index) >= twsMaxLevel.size()) {
    engine::LogException(engine::GameError("3eAjS6NVrX - Wrong towerType to assign!"));
    return 0;
  }
  return twsMaxLevel[size_t(index)];
}

void EventStageManager::ClearScene() {
  // Towers on inactive objects are left alone.
  for (Tower* tower : engine::GameObject::FindObjectsOfType<Tower>())
    if (tower->gameObject()->activeInHierarchy()) engine::Destroy(tower->gameObject());
}

std::string EventStageManager::TowerToName(int towerType) {
  switch (TOWER_TYPES(towerType)) {
    case TOWER_TYPES::TOWER1: return "Tower 1";
    case TOWER_TYPES::TOWER2: return "Tower 2";
    case TOWER_TYPES::TOWER3: return "Tower 3";
    case TOWER_TYPES::TOWER4: return "Tower 4";
    case TOWER_TYPES::TOWER5: return "Tower 5";
    case TOWER_TYPES::TOWER6: return "Tower 6";
    case TOWER_TYPES::TOWER7: return "Tower 7";
    case TOWER_TYPES::TOWER8: return "Tower 8";
    case TOWER_TYPES::TOWER9: return "Tower 9";
    case TOWER_TYPES::TOWER10: return "Tower 10";
    default: return "Unknown";
  }
}

void EventStageManager::AssignReplayLog(int towerType, engine::GameObject* inst) {
  EventStageBattle* battle = Battle();
  const engine::Ref<BattleRecording> recorder = battle ? battle->Recorder() : engine::Ref<BattleRecording>();
  // Each kind keeps its replayLog in a different component, so the type decides which one is
  // wired. Without a battle the components get an empty recorder.
  switch (TOWER_TYPES(towerType)) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3: Wire<TowerShooting>(inst, recorder); break;
    case TOWER_TYPES::TOWER4: Wire<Howitzer>(inst, recorder); break;
    case TOWER_TYPES::TOWER5: Wire<ThunderShooting>(inst, recorder); break;
    case TOWER_TYPES::TOWER6: Wire<LaserShooting>(inst, recorder); break;
    case TOWER_TYPES::TOWER7: Wire<TauntScript>(inst, recorder); break;
    case TOWER_TYPES::TOWER8:
      Wire<MineScript>(inst, recorder);
      // A mine is hidden from the troops while a battle runs.
      if (MineScript* mine = inst ? inst->GetComponent<MineScript>() : nullptr) mine->StartOfBattle();
      break;
    case TOWER_TYPES::TOWER9: Wire<ShieldGenScript>(inst, recorder); break;
    case TOWER_TYPES::TOWER10: Wire<EnergyBoosterScript>(inst, recorder); break;
    default: engine::LogException(engine::GameError("8FHbRfltdM - This tower type is not supported.")); break;
  }
}

// ---- showing a stage ----

void EventStageManager::StartCreateScene() { StartCoroutine(CreateScene()); }

// Builds the models of the current layout, then lets them rise one by one. It runs over many
// frames, so what it holds across a wait may be gone afterwards.
engine::Routine EventStageManager::CreateScene() {
  if (currentStage == 1) co_await engine::WaitForSeconds(1);
  if (!towerModelManager_)
    if (engine::GameObject* pool = engine::GameObject::Find("TowerModelManager"))
      towerModelManager_ = pool->GetComponent<TowerModelManager>();
  EventStageBattle* battle = Battle();
  if (!battle) co_return;
  // Read once and kept, because the next line overwrites the heading. Reading it again at stage 2
  // would give a text like "Name: Stage 1/6: Stage ".
  if (eventStageBaseName.empty()) eventStageBaseName = battle->EnemyHeading() + ": Stage ";
  battle->SetEnemyHeading(eventStageBaseName + std::to_string(currentStage) + "/" + std::to_string(kStageCount));
  battle->ShowStageRewards(Rewards());

  // The list still names the buildings of the stage before, which ClearScene has destroyed.
  battle->ClearSceneTowers();
  std::vector<engine::Ref<engine::GameObject>> built;
  for (const auto& [index, pair] : sceneTowersDic) {
    engine::GameObject* building = towerModelManager_ ? towerModelManager_->InstantiateTowerWithProperModel(
                                                            TOWER_TYPES(pair.towerType), pair.level, -1)
                                                      : nullptr;
    if (!building) continue;
    // The height is fixed at 50; the position_y stored in the layout is not used.
    building->transform()->SetPosition({pair.position_x, 50, pair.position_z});
    building->SetName(TowerToName(pair.towerType));
    if (Tower* tower = building->GetComponent<Tower>()) tower->SetLevel(pair.level);
    AssignReplayLog(pair.towerType, building);
    battle->AddSceneTower(building);
    // Held by Ref and tested again below, since a building can be destroyed while the loop waits
    // for another one's animation.
    built.emplace_back(building);
  }
  // Done after the loop, so that the booster gets the complete list and not just the buildings
  // made before it.
  if (EnergyBoosterScript* booster = engine::GameObject::FindObjectOfType<EnergyBoosterScript>()) {
    booster->helperTowers = built;
    booster->SetBoosterToTowers();
  }
  for (const engine::Ref<engine::GameObject>& building : built) {
    if (!building || !towerModelManager_) continue;
    co_await towerModelManager_->TowerTerrainPopUpAnim(building.get());
  }
  // Looked up again instead of using battle, which may no longer exist after the waits.
  if (EventStageBattle* still = Battle()) still->SetAttackButtonUsable(true);
}

// ---- fighting a stage ----

void EventStageManager::Update() {
  if (!running_) return;
  if (!troopsStoped) {
    // With an empty layout 0 >= 0 would hold; the test for currentStage >= 1 keeps that from
    // ending a stage that has not been generated.
    const bool allFell = destroyedStageTowers >= int(sceneTowersDic.size());
    // Stages 1 to 5 end when the castle is entered or the last building falls. In stage 6 the
    // castle has to be entered, even if no building is left.
    const bool ends = currentStage >= 1 && (currentStage != kStageCount ? (castleEntered || allFell) : castleEntered);
    if (ends) EndStage();
  }
  if (troopsStoped && !attackEndPanelShowed) {
    // The second phase: the delay runs from the moment the troops stop, and ShowStageEnd sets the
    // flag that closes this branch.
    timer += engine::Time::deltaTime();
    if (timer > float(timeToShowEndBattlePanel)) ShowStageEnd();
  }
}

void EventStageManager::EndStage() {
  // Set before anything can return, so that Update ends the stage once and starts the delay even
  // without an AttackTroops in the scene.
  troopsStoped = true;
  AttackTroops* attack = AttackTroops::InScene();
  if (!attack) return;
  for (BaseOfUnit* unit : attack->AllUnitsInPlay()) {
    if (!unit || !unit->gameObject()->CompareTag(unit_tags::kWarrior)) continue;
    if (Warrior* troop = unit->gameObject()->GetComponent<Warrior>()) {
      troop->SetState(Warrior::STATES::SLEEPING);
      // StartNextStage takes back both this flag and the sleeping state.
      troop->fightIsOver = true;
    }
  }
}

std::array<int, 4> EventStageManager::Rewards() const {
  return {CalculateReward(0), CalculateReward(1), CalculateReward(2), CalculateReward(3)};
}

void EventStageManager::ShowStageEnd() {
  // Set first, because Update would otherwise come back in the next frame and add the rewards to
  // the totals again.
  attackEndPanelShowed = true;
  // Cleared here, or the next stage would end as soon as its troops are let go.
  castleEntered = false;
  const std::array<int, 4> rewards = Rewards();
  totalCoinRew += rewards[0];
  totalTitRew += rewards[1];
  totalPartsRew += rewards[2];
  totalPcRew += rewards[3];
  // The running totals are stored after each stage and replace the values before, so the sums up
  // to the last finished stage are on record if the player leaves early.
  PlayerData::SetInt(player_data_keys::kCoinWinPrice, totalCoinRew);
  PlayerData::SetInt(player_data_keys::kTitaniumWinPrice, totalTitRew);
  PlayerData::SetInt(player_data_keys::kPartsWinPrice, totalPartsRew);
  PlayerData::SetInt(player_data_keys::kDiamondWinPrice, totalPcRew);
  EventStageBattle* battle = Battle();
  if (!battle) return;
  battle->ShowRewardTotals({totalCoinRew, totalTitRew, totalPartsRew, totalPcRew});
  // The button may be pressed after this component is gone, so the callback holds a Ref and tests
  // it instead of capturing this.
  engine::Ref<EventStageManager> self(this);
  std::function<void()> onButton;
  if (currentStage >= kStageCount) {
    eventAttackEnd = true;
    onButton = [] {
      if (EventStageBattle* found = engine::GameObject::FindObjectOfType<EventStageBattle>()) found->GoHome();
    };
  } else {
    onButton = [self] {
      if (self) self->PrepareForTheNextStage();
    };
  }
  battle->ShowStageResult(std::move(onButton), rewards);
}

// The reward is a base part that follows experience plus an extra part that grows with the square
// of the stage. With anchors 100, 500, 50 and 150, weights 1, 0, 0, half of maxExp and stage 4 of
// a maxSt of 5, it is 100 + 400 * 0.5 + (50 + 100 * 0.5) * 0.36 = 336.
int EventStageManager::CalculateReward(int reward) const {
  const auto at = [reward](const std::vector<float>& table) {
    return size_t(reward) < table.size() ? table[size_t(reward)] : 0.0f;
  };
  if (reward < 0 || reward > 3 || !(maxExp > 0) || !(maxSt > 0)) return 0;
  const std::vector<float>& weights = parametres[size_t(reward)];
  const float p0 = weights.size() > 0 ? weights[0] : 0, p1 = weights.size() > 1 ? weights[1] : 0,
              p2 = weights.size() > 2 ? weights[2] : 0;
  // Experience beyond maxExp earns nothing more. The clamp also keeps the square root below from
  // getting a negative argument.
  const float t = std::clamp(float(expPoints) / maxExp, 0.0f, 1.0f);
  const float b = at(amountExp0St0), c = at(amountExpMaxSt0), g0 = at(amountAddExp0StMax),
              g1 = at(amountAddExpMaxStMax);
  // Stage 1 gives 0, so the first stage pays the base part alone.
  const float h = float(currentStage - 1) / maxSt;
  // Mixes a quarter circle, a straight line and a fifth root. Each runs from 0 to 1, so weights
  // that add up to 1 take the base part from b at no experience to c at full experience.
  const float curve = p1 * std::sqrt(1.0f - (1.0f - t) * (1.0f - t)) + p0 * t + p2 * std::pow(t, 0.2f);
  const float value = b + (c - b) * curve + (g0 + (g1 - g0) * t) * h * h;
  // The limit is the largest float below 2^31. Values from there on are refused as 0, because
  // converting one beyond the int range is undefined.
  if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return int(std::nearbyint(value));
}

// ---- between two stages ----

void EventStageManager::PrepareForTheNextStage() {
  if (engine::GameObject* container = engine::GameObject::FindWithTag("Container"))
    if (ContainerCleaner* cleaner = container->GetComponent<ContainerCleaner>()) cleaner->Clean();
  for (engine::GameObject* decoy : engine::GameObject::FindGameObjectsWithTag(unit_tags::kSodaCan))
    engine::Destroy(decoy);
  // Has to come before the targets are gathered below. currentStage is at least 2 after it, so
  // CreateScene adds its buildings to the battle's list before its first wait.
  GenerateTowers();
  EventStageBattle* battle = Battle();
  if (battle) battle->ReadyForNextStage();
  AttackTroops* attack = AttackTroops::InScene();
  if (!attack) return;
  std::vector<Tower*> targets;
  if (battle)
    for (engine::GameObject* building : battle->SceneTowers())
      if (Tower* tower = building ? building->GetComponent<Tower>() : nullptr) targets.push_back(tower);
  for (BaseOfUnit* unit : attack->AllUnitsInPlay()) {
    if (!unit) continue;
    const engine::Vector3 u = engine::Random::insideUnitSphere(), w = engine::Random::insideUnitSphere();
    // Scatters the units around x 47, z 15.5 on the ground. With a radius of 4 they stand between
    // 43 and 51 in x and between 11.5 and 19.5 in z.
    unit->transform()->SetPosition({47 + unitSphereRadius * u.x, 0, 15.5f + unitSphereRadius * w.z});
    // Comes after the move, so that the recording can take the unit's new start point.
    if (battle) battle->RecordTroopSend(unit->gameObject());
    if (!unit->gameObject()->CompareTag(unit_tags::kWarrior)) continue;
    if (Warrior* troop = unit->gameObject()->GetComponent<Warrior>()) {
      // The old targets belong to destroyed buildings. Each warrior gets the full list of the new
      // ones.
      troop->targets.clear();
      for (Tower* tower : targets) troop->targets.emplace_back(tower);
    }
  }
}

void EventStageManager::StartNextStage() {
  // Opens the first phase of Update again. PrepareForTheNextStage has to run before, since it
  // resets the count of fallen buildings; with the old count the stage could end at once.
  troopsStoped = false;
  attackEndPanelShowed = false;
  timer = 0;
  AttackTroops* attack = AttackTroops::InScene();
  if (!attack) return;
  for (BaseOfUnit* unit : attack->AllUnitsInPlay()) {
    if (!unit || !unit->gameObject()->CompareTag(unit_tags::kWarrior)) continue;
    if (Warrior* troop = unit->gameObject()->GetComponent<Warrior>()) {
      // Undoes what EndStage did to the warriors and sends them on their way.
      troop->fightIsOver = false;
      troop->SetState(Warrior::STATES::MOVE_CLOSEST_WAY_POINT);
    }
  }
}

}  // namespace game
