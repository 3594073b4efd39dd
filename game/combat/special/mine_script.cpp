/*
 * Carries a mine from the first unit in its trigger to its blast. OnTriggerEnter lists the unit
 * and sets the countdown flag; Update then fades the mine in, runs the time down and kills the
 * tower through its own Damage. The blast itself waits for OnDestroy, which reads the same table,
 * so a tower destroyed by other means while defending explodes as well.
 */
#include "game/combat/special/mine_script.h"

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::GameObject;

void MineScript::Fields(engine::FieldList<MineScript>& f) {
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, timeToExplode);
  REDOUBT_FIELD(f, timeToReveal);
  REDOUBT_FIELD(f, detonationCountDownStart);
  REDOUBT_FIELD(f, timeToRevealUpWard);
  REDOUBT_FIELD(f, battling);
}

void MineScript::Methods(engine::MethodList<MineScript>& m) { REDOUBT_METHOD(m, StartOfBattle); }

namespace {}  // namespace

// For a = 100 and x = 1.99, d is 2 and its cube 8, so 100 − 0.4 × 8 = 96.8 gives 96. The limit is
// tested on d, so damage ends at an x of about 4.99.
int MineScript::MineDamage(int a, float x) {
  const float d = x + 0.01f;
  if (d > 5) return 0;
  const float cube = float(std::pow(double(d), 3.0));
  const float fa = float(a);
  return int(fa - (fa / 250.0f) * cube);
}

// ---- visibility ----

void MineScript::FindMaterial() {
  const GameObject* root = tower ? tower->gameObject() : gameObject();
  // Stays null when no renderer qualifies, and SetAlpha then does nothing.
  material = nullptr;
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
    if (r->gameObject()->name().find("Lightning") == std::string::npos) material = r;
}

void MineScript::SetAlpha(float alpha) {
  if (!material) return;
  engine::Material* m = material->material();
  // The whole colour is read and written back so that only its alpha changes.
  engine::Color c = m->color();
  c.a = alpha;
  m->SetColor(c);
}

void MineScript::StartOfBattle() {
  // This can run before Start, so it looks for the renderer itself; the battling flag then keeps
  // Start from showing the mine again.
  if (!material) FindMaterial();
  battling = true;
  SetAlpha(0);
}

// ---- life cycle ----

void MineScript::Awake() {
  // A NaN fails the first test and an infinity the second, so both are refused along with 0 and
  // negative values.
  if (timeToReveal > 0 && std::isfinite(timeToReveal)) return;
  engine::LogException(engine::GameError("Rv6MnT2qXe - " + gameObject()->name() +
                                         " has no time to reveal itself; it shows fully when set off."));
  timeToReveal = 0;
}

void MineScript::Start() {
  if (!material) FindMaterial();
  if (!battling) SetAlpha(1);
  // Comes after the battling test, so an upgrading mine is shown even when a battle has hidden it.
  // With isDefense off, both trigger handlers return at once and no countdown can start from them.
  if (StopsDefendingWhileUpgrading(tower.get())) {
    isDefense = false;
    SetAlpha(1);
  }
}

void MineScript::Update() {
  if (!detonationCountDownStart || !tower || tower->destroyed) return;
  const float dt = engine::Time::deltaTime();
  // The alpha is set before this frame's time is added: with timeToReveal 2 and 0.5 s gathered so
  // far it is 0.25.
  SetAlpha(timeToReveal > 0 ? timeToRevealUpWard / timeToReveal : 1.0f);
  timeToRevealUpWard = std::min(timeToRevealUpWard + dt, timeToReveal);
  timeToExplode -= dt;
  if (timeToExplode <= 0) tower->Damage(tower->Health());
}

// ---- the range table ----

int MineScript::RingsOf(const GameObject* unit) const { return warriors.RingsOf(unit); }

void MineScript::OnTriggerEnter(engine::Collider& other) {
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  const bool hero = unit->CompareTag(unit_tags::kHero);
  if (!hero && !unit->CompareTag(unit_tags::kWarrior)) return;
  // Units turned away here or on the next line never reach the countdown flag, so they can't set
  // the mine off.
  if (hero && engine::SceneManager::GetActiveSceneName() == scene_names::kMain) return;
  if (const Warrior* troop = unit->GetComponent<Warrior>(); troop && troop->troopType == TROOP_TYPES::DRON) return;
  detonationCountDownStart = true;
  warriors.Enter(unit, triggerCount);
}

void MineScript::OnTriggerExit(engine::Collider& other) {
  if (!isDefense) return;
  int rings = 0;
  // When Exit returns false, triggerCount keeps its former value.
  if (warriors.Exit(other.gameObject(), rings)) triggerCount = rings;
}

// ---- the explosion ----

void MineScript::OnDestroy() {
  if (!tower || !tower->destroyed) return;  // only a mine that went off, not one unloaded with its scene
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (isDefense) Explode();
}

void MineScript::Explode() {
  // Needs a tower, which OnDestroy has checked before calling. The damage is read once, so each
  // listed unit is reckoned from the same base.
  const int a = tower->ShotDamage();
  const engine::Vector3 at = transform()->position();
  ExplodeOnListed(warriors, at, [a](float d) { return MineDamage(a, d); });
}

REDOUBT_COMPONENT(MineScript)

}  // namespace game
