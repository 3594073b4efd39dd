/*
 * Turns every change of a unit's health into its visible and recorded consequences. Damage, Heal
 * and SetLevel all end in SetHealth, which stores the value, runs the destruction the first time
 * it reaches zero or less, then redraws the bar and prods the tutorial. Destruction goes from
 * effects to bookkeeping to removal, and the active scene together with the object's tag decides
 * who is told of the loss. Loading a record goes the same way, since its level is applied through
 * SetLevel and so refills health.
 */
#include "game/combat/units/base_of_unit.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/destroyed_building_links.h"
#include "game/combat/units/tutorial_links.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/json_extension.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"
#include "game/core/wallet/coin_collect_effect_manager.h"

namespace game {

// The wreck container, the found controllers, the destroyed flag and shotIntervalFactor are not
// listed here; they are state of the running fight.
void BaseOfUnit::Fields(engine::FieldList<BaseOfUnit>& f) {
  REDOUBT_FIELD(f, defenseExplosion);
  REDOUBT_FIELD(f, warriorExplosion);
  REDOUBT_FIELD(f, twBase);
  REDOUBT_FIELD(f, defenseExplosionHeight);
  REDOUBT_FIELD(f, warriorExplosionHeight);
  REDOUBT_FIELD(f, healthSlider);
  REDOUBT_FIELD(f, healthSliderFillImg);
  REDOUBT_FIELD(f, healthColorFull);
  REDOUBT_FIELD(f, healthColorMid);
  REDOUBT_FIELD(f, healthColorLow);
  REDOUBT_FIELD(f, healthByLevel);
  REDOUBT_FIELD(f, damageByLevel);
  REDOUBT_FIELD(f, shotInterval);
  REDOUBT_FIELD(f, health);
  REDOUBT_FIELD(f, level);
  REDOUBT_FIELD(f, MaxHealth);
}

namespace {

bool InBattleScene(const std::string& scene) {
  return scene == scene_names::kEnemy || scene == scene_names::kMultiplayerEnemy;
}

// A key that was never stored reads 0, so the tutorial counts as running until the value is
// exactly 1.
bool FirstAttackTutorialRuns() { return PlayerData::GetInt(player_data_keys::kTutorial2Done, 0) != 1; }

}  // namespace

void BaseOfUnit::SetLevel(int value) {
  // The override may replace the argument, so the range check below works on the level actually
  // taken.
  level = LevelToTake(value);
  if (healthByLevel.empty()) {
    engine::LogException(
        engine::GameError("0nlusheNRh - " + transform()->path() + " has no health table; its health stays as it is."));
    return;
  }
  const int last = int(healthByLevel.size()) - 1;
  // With five entries last is 4: level 7 becomes 4 and level -2 becomes 0. The raw value is logged
  // before it is replaced.
  if (level < 0 || level > last) {
    const int kept = level < 0 ? 0 : last;
    engine::LogException(engine::GameError(
        "RznsKTT09r - Level " + std::to_string(level) + " of " + transform()->path() + " is outside its table of " +
        std::to_string(last + 1) + " levels; it takes level " + std::to_string(kept) + "."));
    level = kept;
  }
  // The maximum has to be set before the health, because SetHealth compares the two to hide the
  // bar and to work out the fill. The other order would draw the new health against the old
  // maximum.
  MaxHealth = healthByLevel[size_t(level)];
  SetHealth(MaxHealth);
}

// SetLevel fits the level to the health table only, and not at all when that table is empty, so
// the index is limited again here. With damages 10, 20, 30, level 5 gives 30 and level -1 gives
// 10.
int BaseOfUnit::DamageAtLevel() const {
  if (damageByLevel.empty()) return 0;
  const int index = level < 0 ? 0 : (level >= int(damageByLevel.size()) ? int(damageByLevel.size()) - 1 : level);
  return damageByLevel[size_t(index)];
}

void BaseOfUnit::SetHealth(int value) {
  health = value;
  // The flag lets later hits on a unit waiting for removal change its health without a second
  // explosion or reward. In the first fatal hit, 30 health less 50 passes -20: RunDestruction
  // resets health to 0, while ShowHealth still receives -20.
  if (value <= 0 && !destroyed) RunDestruction();
  ShowHealth(value);
  TutorialHookOnHealth();
}

void BaseOfUnit::Damage(int amount) {
  SetHealth(health - amount);
  // The recorder gets the full amount, even where it exceeds the health that was left. The object
  // can still be named here after a fatal hit, because its removal waits for the end of the frame.
  if (BattleRecording* recorder = Recorder()) recorder->newDamage(gameObject(), float(amount));
}

void BaseOfUnit::Heal(int amount) { SetHealth(health + amount); }

void BaseOfUnit::RunDestruction() {
  // Set before anything else, so that a health change made during the steps below cannot start the
  // destruction again.
  destroyed = true;
  health = 0;
  engine::GameObject* go = gameObject();
  if (go->CompareTag(unit_tags::kDefense) || go->CompareTag(unit_tags::kTeleport)) {
    LeaveWreckAndExplosion(defenseExplosion, defenseExplosionHeight);
    MusicPlayer::PlayDefenseExplosionSound();
  } else if (go->CompareTag(unit_tags::kWarrior)) {
    LeaveWreckAndExplosion(warriorExplosion, warriorExplosionHeight);
    MusicPlayer::PlayTroopExplosionSound();
  }
  BookDestruction();
  // Removed at the end of the frame. Marked only now, since the engine's look-ups skip what is
  // marked and the bookkeeping above still asks the unit for its components.
  if (!go->CompareTag(unit_tags::kHero)) engine::Destroy(go);
}

void BaseOfUnit::LeaveWreckAndExplosion(const engine::TemplateRef& explosion, float height) {
  // Looked up once and then kept. Without a container the base is not moved, and the explosion is
  // still made, but without a parent.
  if (!container) container = engine::GameObject::FindWithTag("Container");
  engine::Transform* parent = container ? container->transform() : nullptr;
  // Only a building has a base to leave; a troop's twBase is never set.
  if (twBase && parent) twBase->transform()->SetParent(parent, true);
  // The explosion takes the unit's x and z but the given height as its y, so a unit at (4, 7, 9)
  // with height 2 gets it at (4, 2, 9).
  const engine::Vector3 at = transform()->position();
  if (explosion)
    engine::SceneLoader::Instantiate(explosion.name, {at.x, height, at.z}, engine::Quaternion::identity(), parent);
}

void BaseOfUnit::BookDestruction() {
  engine::GameObject* go = gameObject();
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  // The home base's controller holds the attack waves' attackers too; there a lost one only
  // leaves its list (the controller counts no losses there).
  const bool battle = InBattleScene(scene);
  // Attackers are booked with the attack controller and defence buildings further down. The hero
  // counts only in the two battle scenes, a troop also on the home base; a unit with another tag,
  // or a building outside a battle, is not booked.
  if ((battle && (go->CompareTag(unit_tags::kWarrior) || go->CompareTag(unit_tags::kHero))) ||
      (scene == scene_names::kMain && go->CompareTag(unit_tags::kWarrior))) {
    AttackTroops* controller = AttackTroops::InScene();
    if (!controller) return;
    controller->WarriorDestroyed(go);
    // The hero leaves the controller's list too, but has no on-field troop count to lower.
    if (battle && go->CompareTag(unit_tags::kWarrior)) controller->CheckTroops(go);
    return;
  }
  if (!go->CompareTag(unit_tags::kDefense) || !InBattleScene(scene)) return;
  if (scene == scene_names::kEnemy) {
    // The reports interface is not itself a component, so the reference holds the component side
    // and is cast back to the interface when the reward is booked.
    if (!setUpEnemyScene) setUpEnemyScene = dynamic_cast<engine::Component*>(DestroyedBuildingReports::InScene());
    if (FirstAttackTutorialRuns())
      battle_reports::ContinueTutorial(
          tutorialController, &TutorialLessons::ContinueAfterDefenseDestroyed,
          "3rkkASiqxj - Component of type TutorialController has not been found, Tutorial will not work properly!");
  }
  CoinCollectEffectManager::InstantiateCoin3dParticles(10, go->transform()->position());
  CoinCollectEffectManager::InstantiateTit3dParticles(10, go->transform()->position());
  MusicPlayer::PlayCoinCollectSound();
  MusicPlayer::PlayTitCollectSound();
  if (scene == scene_names::kEnemy) {
    if (auto* setUp = dynamic_cast<DestroyedBuildingReports*>(setUpEnemyScene.get())) {
      setUp->CountDestroyedStageTower();
      // An index of -1 means the building has no share in the reward; it still counts as a
      // destroyed stage building.
      if (RewardIndex() >= 0) setUp->AddDestroyedTowerShare(RewardIndex());
    }
  } else if (auto* opponent = DestroyedBuildingReports::OnObjectNamed("FindMultiplayerEnemyManager")) {
    if (RewardIndex() >= 0) opponent->AddDestroyedTowerShare(RewardIndex());
  }
}

void BaseOfUnit::ShowHealth(int value) {
  if (healthSlider) {
    engine::GameObject* bar = healthSlider->gameObject();
    // The bar follows the stored health, the fill the value passed in. Health above MaxHealth
    // meets neither condition, so the bar then stays as it was.
    if (health < MaxHealth && !bar->activeSelf())
      bar->SetActive(true);
    else if (health == MaxHealth)
      bar->SetActive(false);
  }
  // A maximum of 0, as before any level was set, gives a share of 0 and the low colour instead of
  // a division by zero. With 75 of 150 the share is 0.5, or 50 percent, which takes the middle
  // colour.
  const float share = MaxHealth != 0 ? float(value) / float(MaxHealth) : 0.0f;
  const float percent = share * 100;
  const std::string& text = percent > 70 ? healthColorFull : (percent > 40 ? healthColorMid : healthColorLow);
  engine::Color parsed;
  // A colour text that cannot be parsed leaves the fill's last colour; the slider moves all the
  // same.
  if (engine::TryParseHtmlString(text, parsed)) {
    newColor = parsed;
    if (healthSliderFillImg) healthSliderFillImg->color = parsed;
  }
  if (healthSlider) healthSlider->SetValue(share);
}

// Runs on every health set of a troop in the single-player battle, a level change included, until
// the tutorial is marked done.
void BaseOfUnit::TutorialHookOnHealth() {
  if (!CompareTag(unit_tags::kWarrior) || engine::SceneManager::GetActiveSceneName() != scene_names::kEnemy ||
      !FirstAttackTutorialRuns())
    return;
  battle_reports::ContinueTutorial(
      tutorialController, &TutorialLessons::ContinueAfterTroopInjury,
      "uzUQSBApwx - Component of type TutorialController has not been found, Tutorial will not work properly!");
}

// ---- records ----

bool BaseOfUnit::ReadPosition(const engine::Json& record) {
  auto it = record.find("position");
  std::optional<engine::Vector3> p;
  if (it != record.end()) p = JSONExtension::DictionaryToVector3(*it);
  // One infinite or NaN coordinate discards the whole position, since it would otherwise spread
  // into everything computed from the transform.
  if (p && !(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z))) p.reset();
  if (!p) {
    engine::LogException(engine::GameError("AlnlW4GJ3Z - The record of " + gameObject()->name() +
                                           " has no usable \"position\"; it stays where it is."));
    return false;
  }
  transform()->SetPosition(*p);
  return true;
}

// The Id is the object's instance id in this run; Deserialize does not read it back.
engine::Json BaseOfUnit::Serialize() {
  engine::Json record = engine::Json::object();
  record["position"] = JSONExtension::Vector3ToDictioanry(transform()->position());
  record["Id"] = gameObject()->GetInstanceID();
  record["level"] = level;
  record["name"] = gameObject()->name();
  return record;
}

// Leaves out the Id, so the record holds nothing tied to this run's objects.
engine::Json BaseOfUnit::SerializeForTowerWriter() {
  engine::Json record = engine::Json::object();
  record["position"] = JSONExtension::Vector3ToDictioanry(transform()->position());
  record["level"] = level;
  record["name"] = gameObject()->name();
  return record;
}

// Each entry is read by itself: a bad position or name is logged and the others are still applied.
// The name comes before the level, so messages about the level already carry the new name.
void BaseOfUnit::Deserialize(const engine::Json& record) {
  if (!record.is_object()) {
    engine::LogException(
        engine::GameError("o1YxUCxtc8 - A record of " + gameObject()->name() + " is not a map; nothing is read."));
    return;
  }
  ReadPosition(record);
  auto name = record.find("name");
  if (name != record.end() && name->is_string())
    gameObject()->SetName(name->get<std::string>());
  else
    engine::LogException(engine::GameError("A740WJaH0A - The record of " + gameObject()->name() +
                                           " has no text under \"name\"; the name stays."));
  auto levelValue = record.find("level");
  constexpr int64_t kNone = INT64_MIN;
  // The smallest 64-bit value serves as the mark for a missing or unreadable level; it lies far
  // outside the range of levels accepted below.
  const int64_t whole = levelValue != record.end() ? engine::JsonToInt64(*levelValue, kNone) : kNone;
  // The range is checked before the cast, because 4294967297 would otherwise shrink to level 1
  // without a message.
  if (whole == kNone || whole < INT32_MIN || whole > INT32_MAX)
    engine::LogException(engine::GameError("SQxziYc8QP - The record of " + gameObject()->name() +
                                           " has no whole number under \"level\"; the level stays."));
  else
    SetLevel(int(whole));
}

// Moves the unit and touches nothing else. A record that is not a map is passed over without a log
// entry, unlike in Deserialize.
void BaseOfUnit::SetPos(const engine::Json& record) {
  if (record.is_object()) ReadPosition(record);
}

REDOUBT_COMPONENT(BaseOfUnit)

}  // namespace game
