/*
 * Turns a recorded battle into a scene that plays back by itself. Start fetches the recording and
 * hands it to Prepare, which fills the shared maps of buildings, turrets and troop data as well as
 * the two event queues; after that Update takes over. Buildings are looked up by their recorded
 * name, so an event can reach one with nothing more than a string. The order inside Prepare
 * matters: buildings are rebuilt first, boosts are applied while the Tower components still exist,
 * and only then are those components removed. Any failure before Prepare ends in ShowUnreadable,
 * which leaves the queues empty and Update with nothing to play.
 */
#include "game/multiplayer/replay_play.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/base/jobs/building_ui.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/paths/path.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/laser_shooting.h"
#include "game/combat/weapons/random_rotator.h"
#include "game/combat/weapons/thunder_shooting.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_files.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/multiplayer/replay_log.h"
#include "game/multiplayer/replay_show_actions.h"
#include "game/multiplayer/replay_synchronize_troops.h"
#include "game/multiplayer/replay_tower_script.h"
#include "game/online/battle_history.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

REDOUBT_COMPONENT(ReplayPlay)

void ReplayPlay::Fields(engine::FieldList<ReplayPlay>& f) {
  // Members not listed, such as logInfos and towersInPlay, are filled by Prepare and by the
  // playback itself.
  REDOUBT_FIELD(f, towerModelManager);
  REDOUBT_FIELD(f, replaySynchronizeTroops);
  REDOUBT_FIELD(f, replayShowActions);
  REDOUBT_FIELD(f, cameraFocus);
  REDOUBT_FIELD(f, troop1Template);
  REDOUBT_FIELD(f, troop2Template);
  REDOUBT_FIELD(f, troop3Template);
  REDOUBT_FIELD(f, troop4Template);
  REDOUBT_FIELD(f, dronTemplate);
  REDOUBT_FIELD(f, heroTemplate);
  REDOUBT_FIELD(f, combatTextTemplate);
  REDOUBT_FIELD(f, artilleryBombTemplate);
  REDOUBT_FIELD(f, artilleryMarkerTemplate);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, gameSpeedPanTit);
  REDOUBT_FIELD(f, countdownText);
  REDOUBT_FIELD(f, rewardPanel);
  REDOUBT_FIELD(f, rewardGroup);
  REDOUBT_FIELD(f, rewardTitle);
  REDOUBT_FIELD(f, rewardDesc);
  REDOUBT_FIELD(f, coinText);
  REDOUBT_FIELD(f, titaniumText);
  REDOUBT_FIELD(f, partsText);
  REDOUBT_FIELD(f, powerCellText);
  REDOUBT_FIELD(f, rewardBtnText);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, loadHomeScene);
  REDOUBT_FIELD(f, startCountdown);
  REDOUBT_FIELD(f, countingToStart);
}

namespace {

// The replay the history names as the one to play: its file's text and the battle's date.
struct ToReplay {
  std::string text;
  engine::DateTime date;
};

// On failure the result is empty and `why` holds the reason, which ends up in the logged
// exception; on success `why` is left untouched.
std::optional<ToReplay> ReplayToPlay(std::string* why) {
  std::string error;
  const std::optional<engine::Json> history =
      engine::ReadJsonFile(PlayerFiles::PathForCurrentPlayer(PlayerFiles::kBattleHistoryLog), &error);
  // Points into `history`, so that optional has to stay alive for as long as `wanted` is used. It
  // is null when the file could not be read, is not an object or has no such key.
  const engine::Json* wanted =
      history && history->is_object() && history->contains("ToReplay") ? &(*history)["ToReplay"] : nullptr;
  // The null default makes a missing key and a value of the wrong type fail the same is_string
  // test, so the get calls below cannot throw.
  if (!wanted || !wanted->is_object() || !wanted->value("Date", engine::Json()).is_string() ||
      !wanted->value("Type", engine::Json()).is_string()) {
    *why = history ? "the battle history names no replay" : "the battle history cannot be read (" + error + ")";
    return std::nullopt;
  }
  const std::string type = (*wanted)["Type"].get<std::string>();
  const std::optional<engine::DateTime> date = engine::DateTime::Parse((*wanted)["Date"].get<std::string>());
  // Only the two known battle kinds go on to form a file path; a date that does not parse is
  // refused here as well.
  if (!date || (type != battle_history::kAttack && type != battle_history::kDefense)) {
    *why = "the battle history names no replay file";
    return std::nullopt;
  }
  const std::string path = battle_history::ReplayFilePath(type, *date);
  // Left non-const so that the text can be moved into the result instead of copied.
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) {
    *why = "the replay file " + path + " is missing";
    return std::nullopt;
  }
  return ToReplay{std::move(*text), *date};
}

// The idle turret among the building's children (the one with a RandomRotator), or none.
engine::Transform* IdleTurretOf(GameObject* building, float* speed) {
  // Searches depth first and stops at the first hit; the building object itself is not tested.
  // `speed` is written only on a hit, so callers set it to 0 beforehand.
  for (engine::Transform* child : building->transform()->children()) {
    GameObject* go = child->gameObject();
    if (const RandomRotator* rotator = go->GetComponent<RandomRotator>()) {
      *speed = rotator->rotateSpeed;
      return child;
    }
    if (engine::Transform* deeper = IdleTurretOf(go, speed)) return deeper;
  }
  return nullptr;
}

// The live components each building kind loses in a replay (the building component goes too).
const char* const* RemovedComponents(TOWER_TYPES kind) {
  // Each list ends in nullptr, which is what stops the caller's loop. The arrays are static
  // because the returned pointer outlives the call.
  static const char* const weapon[] = {"TowerShooting", nullptr};
  static const char* const howitzer[] = {"Howitzer", nullptr};
  static const char* const thunder[] = {"ThunderShooting", nullptr};
  static const char* const laser[] = {"LaserShooting", nullptr};
  static const char* const teleport[] = {"Teleport", nullptr};
  static const char* const taunt[] = {"TauntScript", nullptr};
  static const char* const mine[] = {"MineScript", nullptr};
  static const char* const gold[] = {"GoldStockScript", nullptr};
  static const char* const titanium[] = {"TitaniumStockScript", nullptr};
  static const char* const titaniumMine[] = {"TitaniumMineScript", "TitaniumMineReplay", nullptr};
  static const char* const shield[] = {"ShieldGenScript", nullptr};
  static const char* const none[] = {nullptr};
  switch (kind) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3: return weapon;
    case TOWER_TYPES::TOWER4: return howitzer;
    case TOWER_TYPES::TOWER5: return thunder;
    case TOWER_TYPES::TOWER6: return laser;
    case TOWER_TYPES::TELEPORT: return teleport;
    case TOWER_TYPES::TOWER7: return taunt;
    case TOWER_TYPES::TOWER8: return mine;
    case TOWER_TYPES::GoldStock: return gold;
    case TOWER_TYPES::TitaniumStock: return titanium;
    case TOWER_TYPES::TitaniumMine: return titaniumMine;
    case TOWER_TYPES::TOWER9: return shield;
    case TOWER_TYPES::TOWER10: return none;
  }
  // Reached when the recorded number matches no enumerator: `kind` is cast from a plain int, so
  // that can happen. Nothing is removed then.
  return none;
}

// A live component goes at the end of the frame; switched off now, it takes no turn before that.
void RemoveNow(engine::Component* component) {
  // Null is accepted so that the result of a component look-up can be passed straight in, whether
  // or not the building has that component.
  if (!component) return;
  component->SetEnabled(false);
  engine::Destroy(component);
}

// Levels outside the table take the nearest end: with three entries, level 5 reads index 2 and
// level -1 reads index 0. An empty table gives 0.
int AtLevel(const std::vector<int>& table, int level) {
  if (table.empty()) return 0;
  return table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

}  // namespace

void ReplayPlay::Start() {
  MusicPlayer::PlayBattleMusic();
  if (gameSpeedPanTit) gameSpeedPanTit->text = LanguageManager::getString("gameSpeedPanTit");
  // Stays hidden until EndOfReplay fills and shows it.
  if (rewardPanel) rewardPanel->SetActive(false);
  std::string why;
  std::optional<ToReplay> wanted = ReplayToPlay(&why);
  // ReadReplay gets the same `why`, so whichever step fails first leaves its own message for the
  // notice's log entry.
  std::optional<ReplayData> data = wanted ? ReplayLog::ReadReplay(wanted->text, &why) : std::nullopt;
  // Scenery scenes sit five places after their territory number in the build list: territory 2
  // needs scene index 7, so at least 8 scenes. Checking before Prepare means no building is made
  // for a replay that cannot be shown.
  if (data && (data->terrain < 0 || data->terrain + 5 >= engine::SceneManager::sceneCountInBuildSettings())) {
    why = "the replay's territory " + std::to_string(data->terrain) + " has no scenery";
    data.reset();
  }
  if (!data) {
    ShowUnreadable(why);
    return;
  }
  Prepare(*data, wanted->date);
  // Additive, because a normal load would replace this scene along with the buildings just made.
  // territoryNum was set by Prepare, so this call has to follow it.
  engine::SceneManager::LoadScene(territoryNum + 5, engine::LoadSceneMode::Additive);
}

void ReplayPlay::ShowUnreadable(const std::string& why) {
  engine::LogException(
      engine::GameError("Vn3qRp8LxT - The replay cannot be played (" + why + "); the player goes home."));
  // With both queues empty, this flag makes Update skip the countdown and the playback clock.
  ended = true;
  countingToStart = false;
  if (countdownText) countdownText->gameObject()->SetActive(false);
  // The usual fade starts when the scenery's grid is found, but no scenery is loaded on this
  // route, so the fade has to be started here for the notice to be seen.
  if (fadeScript) fadeScript->FadeOut();
  // The callbacks hold this handle by value rather than `this`, and test it when they run, so they
  // do not depend on the player component still being there.
  engine::Ref<LoadHomeScene> home = loadHomeScene;
  auto goHome = [home] {
    if (home) home->GoHomeWrapper();
  };
  ModalDialogUI* dialog = modalDialog.get();
  // Without a dialog there is no button to wait for, so the player goes home at once.
  if (!dialog) {
    goHome();
    return;
  }
  // Comes before the texts and listeners are set, so they are applied to a dialog that has already
  // been reset.
  dialog->ResetDialog();
  if (dialog->title) dialog->title->text = LanguageManager::getString("replayMissingTit");
  if (dialog->desc) dialog->desc->text = LanguageManager::getString("replayMissingDesc");
  if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("ok");
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  engine::Ref<ModalDialogUI> self(dialog);
  auto closeAndGo = [self, goHome] {
    if (self) self->CloseDialog(dialog_ids::kNotice);
    goHome();
  };
  if (dialog->btn1) dialog->btn1->onClick.AddListener(closeAndGo);
  // Dismissing the notice leads home just as the button does; otherwise the player could close it
  // and be left in a scene where nothing happens.
  dialog->OnDismiss(closeAndGo);
  dialog->ShowDialog(dialog_ids::kNotice);
}

void ReplayPlay::Prepare(const ReplayData& data, engine::DateTime battleDate) {
  territoryNum = data.terrain;
  coinReward = data.coinReward;
  diamondReward = data.diamondReward;
  partsReward = data.partsReward;
  titaniumReward = data.titaniumReward;
  // Indexing creates an empty list for each kind, so every one of these keys exists before the
  // first unit is sent.
  for (TROOP_TYPES kind : {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4,
                           TROOP_TYPES::DRON, TROOP_TYPES::HERO})
    troopsInPlayToSend[kind];
  if (!towerModelManager)
    if (GameObject* pool = GameObject::Find("TowerModelManager"))
      towerModelManager = pool->GetComponent<TowerModelManager>();
  // A record that cannot be rebuilt is logged and skipped by RebuildTower; the others still
  // appear.
  for (const engine::Json& record : data.towersInfos) RebuildTower(record, battleDate);
  if (energyBoosterScript) {
    // The booster works from this list, so it is filled from scratch once all the buildings exist;
    // doing it inside RebuildTower would miss those that come later in the file.
    energyBoosterScript->helperTowers.clear();
    for (const auto& [name, building] : towersInPlay) energyBoosterScript->helperTowers.push_back(building);
    energyBoosterScript->SetBoosterToTowers();
  }
  // The boosts are set: the buildings' live parts go now.
  for (const auto& [name, building] : towersInPlay)
    if (building) RemoveNow(building->GetComponent<Tower>());
  // Recorded angles for a building that was not rebuilt, or that has no idle turret, are passed
  // over.
  for (const auto& [name, angles] : data.towerNameRotation)
    if (auto turret = towersInPlayRandomRotation.find(name);
        turret != towersInPlayRandomRotation.end() && turret->second)
      turret->second->SetEulerAngles(angles);
  logInfos.assign(data.logInfos.begin(), data.logInfos.end());
  heroInfos.assign(data.heroInfos.begin(), data.heroInfos.end());
  heroStats = data.heroStats;
  // Keyed by the unit's replay name, which is how SendNewTroop finds its type and level. If a name
  // occurs twice, the later entry wins.
  for (const TroopInfo& info : data.troopInfos) troopInfos[info.go] = info;
  // A replay without artillery data leaves the default values in place.
  if (data.artilleryInfo) artilleryInfo = *data.artilleryInfo;
}

void ReplayPlay::RebuildTower(const engine::Json& record, engine::DateTime battleDate) {
  // The type, level and name are read without a fallback, unlike the upgrade fields in
  // ShowUpgrade, so each record has to carry them.
  const auto kind = TOWER_TYPES(record["towerType"].get<int>());
  const int level = record["level"].get<int>();
  GameObject* building =
      towerModelManager ? towerModelManager->InstantiateTowerWithProperModel(kind, level, -1) : nullptr;
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  // Covers a missing pool, a kind the pool could not supply and a model without a Tower component;
  // none of them can be turned into a puppet.
  if (!tower) {
    engine::LogException(engine::GameError("moQDL1RSw0 - This tower is not supported for Replay."));
    return;
  }
  // Has to run before the puppet is filled, since Level() and the table look-ups below read the
  // restored state.
  tower->Deserialize(record);
  auto* puppet = building->AddComponent<ReplayTowerScript>();
  puppet->towerType = kind;
  puppet->level = tower->Level();
  puppet->damage = AtLevel(tower->damageByLevel, tower->Level());
  puppet->maxHealth = AtLevel(tower->healthByLevel, tower->Level());
  // Buildings start the replay at full health; recorded damage events take it down from there.
  puppet->health = float(puppet->maxHealth);
  puppet->healthBar = tower->healthSlider;
  puppet->defenseExplosion = tower->defenseExplosion;
  puppet->defenseExplosionHeight = tower->defenseExplosionHeight;
  puppet->replayPlay = this;
  // For TOWER8 twBase stays unset, so DestroyGO finds no wreck to keep when that building is
  // destroyed.
  if (kind != TOWER_TYPES::TOWER8) puppet->twBase = tower->twBase;
  puppet->shotSpawn = tower->shotSpawn;
  puppet->movingBody = tower->movingBody;
  // The puppet takes what it needs from whichever weapon component the building has. All of this
  // copying must happen before the removal loop further down, after which the sources are gone.
  if (auto* weapon = building->GetComponent<TowerShooting>()) {
    puppet->aimSpeed = weapon->aimSpeed;
    puppet->projectile = weapon->projectile;
  }
  if (auto* howitzer = building->GetComponent<Howitzer>()) {
    puppet->liftSpeed = howitzer->liftSpeed;
    puppet->rotateSpeed = howitzer->rotateSpeed;
    puppet->liftAngle = howitzer->liftAngle;
    puppet->projectile = howitzer->projectile;
  }
  if (auto* thunder = building->GetComponent<ThunderShooting>()) {
    puppet->aimSpeed = thunder->aimSpeed;
    puppet->boltEffect = thunder->boltEffect;
    puppet->chainBoltEffect = thunder->chainBoltEffect;
    puppet->lightningMesh = thunder->lightningMesh;
    puppet->thunderRangeToDealDamage = thunder->thunderRangeToDealDamage;
    puppet->thunderMeshTime = thunder->thunderMeshTime;
  }
  if (auto* laser = building->GetComponent<LaserShooting>()) {
    puppet->aimSpeed = laser->aimSpeed;
    puppet->smallColliderRadius = laser->smallColliderRadius;
    puppet->laserBeam = laser->laserBeam;
  }
  if (auto* mine = building->GetComponent<MineScript>()) {
    mine->StartOfBattle();
    puppet->timeToReveal = mine->timeToReveal;
  }
  // Kept for Prepare, which sets the boosts once the last building is in place.
  if (kind == TOWER_TYPES::TOWER10) energyBoosterScript = building->GetComponent<EnergyBoosterScript>();
  // Tower is deliberately not among the removed components, because the booster step in Prepare
  // still needs it.
  for (const char* const* type = RemovedComponents(kind); *type; ++type)
    RemoveNow(building->GetComponentByTypeName(*type));

  const std::string name = record["name"].get<std::string>();
  towersInPlay[name] = building;
  ShowUpgrade(record, building, battleDate);
  float speed = 0;
  // Only the turret itself is stored; the speed is thrown away here, and TurnTurrets looks it up
  // again when it needs it.
  if (engine::Transform* turret = IdleTurretOf(building, &speed)) towersInPlayRandomRotation[name] = turret;
}

void ReplayPlay::ShowUpgrade(const engine::Json& record, GameObject* building, engine::DateTime battleDate) {
  const engine::Json upgrading = record.value("Upgrading", engine::Json());
  // The flag is accepted both as a JSON boolean and as the text "True"; any other value counts as
  // not upgrading.
  const bool running = upgrading == engine::Json(true) || upgrading == engine::Json("True");
  auto startText = record.find("upgStartTime");
  const std::optional<engine::DateTime> start = startText != record.end() && startText->is_string()
                                                    ? engine::DateTime::Parse(startText->get<std::string>())
                                                    : std::nullopt;
  const double total = engine::JsonToDouble(record.value("UpgTotalTime", engine::Json()), 0);
  BuildingUI* ui = building->GetComponent<BuildingUI>();
  // The test is written as !(total > 0) so that NaN is refused along with zero and negatives,
  // which keeps the division below valid.
  if (!running || !start || !ui || !ui->upgSlider || !(total > 0)) return;
  // Measured at the battle's date, not today's. With a total of 600 s and a start 150 s before the
  // battle, 450 s are left and the bar is filled to 150 / 600 = 0.25.
  const double left = total - (battleDate - *start).TotalSeconds();
  if (!(left > 0)) return;
  ui->upgSlider->SetActive(true);
  if (ui->upgSliderFillImg) ui->upgSliderFillImg->SetFillAmount(float((total - left) / total));
  // Rounded up, so 0.4 s still shows as 1 s, and capped at 2.0e9 because a larger double might not
  // fit into int32_t.
  if (ui->upgSliderTimeLeft)
    ui->upgSliderTimeLeft->text = ConvertSecondsToString::SecToString(int32_t(std::min(std::ceil(left), 2.0e9)));
}

// ---- every frame ----

void ReplayPlay::Update() {
  // Runs every frame because the scenery is loaded separately and its objects may turn up only
  // some frames after Start.
  CleanUpScenery();
  // The end event alone does not stop playback: events still queued behind it are played first,
  // and only then does the clock stand still.
  if (ended && logInfos.empty() && heroInfos.empty()) {
    TurnTurrets();
    return;
  }
  if (countingToStart) {
    CountDown();
  } else {
    // Due events play before the clock moves, so those recorded at 0.1 s or earlier come in the
    // first frame after the countdown.
    PlayDueEvents();
    battleTime += engine::Time::deltaTime();
  }
  TurnTurrets();
}

void ReplayPlay::CleanUpScenery() {
  if (SendWarrObjManager* scenery = SendWarrObjManager::InScene()) {
    if (scenery->deers) scenery->deers->SetActive(false);
    // The flag makes this a one-time step, so the fade is not started again on later frames.
    if (scenery->grid && !fadeStarted) {
      scenery->grid->SetActive(false);
      fadeStarted = true;
      if (fadeScript) fadeScript->FadeOut();
    }
  }
  // Looked up by name each frame until found. Paths are collected from the following frame on, and
  // the search is repeated until it returns at least one.
  if (!inventorHidden) {
    if (GameObject* inventor = GameObject::Find("InventorManager")) {
      inventor->SetActive(false);
      inventorHidden = true;
    }
  } else if (paths.empty()) {
    for (Path* path : GameObject::FindObjectsOfType<Path>()) paths.push_back(path);
  }
}

void ReplayPlay::CountDown() {
  // Floor plus one turns 2.99 into 3 and 0.99 into 1; from 0 down to -0.5 the values just below
  // zero give 0, which is why the count runs on past zero.
  if (countdownText) countdownText->text = std::to_string(int(std::floor(startCountdown)) + 1);
  startCountdown -= engine::Time::deltaTime();
  if (startCountdown < -0.5f) {
    if (countdownText) countdownText->gameObject()->SetActive(false);
    countingToStart = false;
  }
}

void ReplayPlay::PlayDueEvents() {
  // Handlers may not add events, so the fronts stay valid while one plays.
  while (!heroInfos.empty() && heroInfos.front().time - battleTime <= 0.1f) {
    // The event is moved out and removed from the queue before it plays, so the handler works on
    // its own copy and not on an element of the queue.
    const HeroInfo info = std::move(heroInfos.front());
    heroInfos.pop_front();
    PlayHeroEvent(info);
  }
  // Only the front is tested: with the clock at 4.9, an event at 5.0 plays, while one further back
  // waits its turn even if its time is earlier. The loop lets several due events play in one
  // frame.
  while (!logInfos.empty() && logInfos.front().time - battleTime <= 0.1f) {
    const LogInfo info = std::move(logInfos.front());
    logInfos.pop_front();
    PlayEvent(info);
  }
}

void ReplayPlay::TurnTurrets() {
  const float dt = engine::Time::deltaTime();
  for (auto it = towersInPlayToRotate.begin(); it != towersInPlayToRotate.end();) {
    auto turret = towersInPlayRandomRotation.find(it->first);
    // Empty when the building has no turret or has been destroyed; the turn is then dropped, as
    // there is nothing left to move.
    engine::Transform* body = turret != towersInPlayRandomRotation.end() ? turret->second.get() : nullptr;
    float speed = 0;
    // The search starts from the turret's parent because IdleTurretOf looks at children only and
    // would not test the turret itself.
    if (body && body->parent()) IdleTurretOf(body->parent()->gameObject(), &speed);
    if (!body) {
      it = towersInPlayToRotate.erase(it);
      continue;
    }
    // The step is limited by the frame time: at a speed of 90 and a frame of 0.02 s, the angles
    // move by at most 1.8.
    const Vector3 angles = Vector3::MoveTowards(body->eulerAngles(), it->second, speed * dt);
    body->SetEulerAngles(angles);
    // erase returns the next entry, so the iterator is advanced by hand only when the turn goes
    // on.
    if (Vector3::Distance(angles, it->second) <= 0.1f)
      it = towersInPlayToRotate.erase(it);
    else
      ++it;
  }
}

// ---- look-ups ----

GameObject* ReplayPlay::UnitNamed(const std::string& name) const {
  // Uses find rather than indexing, so asking for an unknown name adds no entry to the map.
  auto it = troopsInPlay.find(name);
  return it == troopsInPlay.end() ? nullptr : it->second.get();
}

GameObject* ReplayPlay::BuildingNamed(const std::string& name) const {
  auto it = towersInPlay.find(name);
  return it == towersInPlay.end() ? nullptr : it->second.get();
}

Path* ReplayPlay::PathStartingNear(Vector3 point) const {
  // The first match in collection order wins, even if a later path starts nearer. Handles,
  // waypoint lists and first waypoints may each be empty, so they are checked before the distance.
  for (const engine::Ref<Path>& path : paths)
    if (path && path->WaypointsCount() > 0 && path->Waypoints[0] &&
        Vector3::Distance(path->Waypoints[0]->transform()->position(), point) < 2.0f)
      return path.get();
  return nullptr;
}

void ReplayPlay::RemoveOldestArtilleryMarker() {
  if (artilleryMarkers.empty()) return;
  // The marker may already be gone through its own 10-second timer; its empty handle is still
  // taken off the list, so each call uses up one entry.
  if (artilleryMarkers.front()) engine::Destroy(artilleryMarkers.front().get());
  artilleryMarkers.pop_front();
}

void ReplayPlay::SendSodaCan(GameObject* sodaCan) {
  if (!sodaCan) return;
  // Names run SodaCan0, SodaCan1 and so on, and later events refer to the cans by them. A null can
  // returns earlier and uses up no number, which would shift every later name.
  troopsInPlay["SodaCan" + std::to_string(sodaCanNum)] = sodaCan;
  ++sodaCanNum;
}

void ReplayPlay::Focus(GameObject* target) {
  if (cameraFocused || !target) return;
  // Set even when no camera helper is assigned; only the first unit or marker offered takes the
  // view.
  cameraFocused = true;
  if (cameraFocus) cameraFocus->FocusCameraOnTransform(target);
}

}  // namespace game
