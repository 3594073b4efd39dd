/*
 * Sends an effect forward from the hero along the ground, dropping craters on its way, or plays a
 * set of animators in place. PrepeareAttack chooses between the two: it either starts MeshEffect,
 * or detaches the object, aims it and starts StartMove. That coroutine shares randomTimer,
 * startSpeed and stepPosition with it, so they must be reset before each run, and it puts the
 * object back on its pivot at the end.
 */
#include "game/combat/units/hero_abilities/front_attack.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/random.h"
#include "engine/time/time.h"

namespace game {

REDOUBT_COMPONENT(FrontAttack)

namespace {
constexpr float kCraterLifeWithoutParticles = 3;  // seconds; a crater without a particle system
}

void FrontAttack::Fields(engine::FieldList<FrontAttack>& f) {
  REDOUBT_FIELD(f, pivot);
  REDOUBT_FIELD(f, startRotation);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, drug);
  REDOUBT_FIELD(f, craterTemplate);
  REDOUBT_FIELD(f, ps);
  REDOUBT_FIELD(f, playPS);
  REDOUBT_FIELD(f, spawnRate);
  REDOUBT_FIELD(f, spawnDuration);
  REDOUBT_FIELD(f, positionOffset);
  REDOUBT_FIELD(f, changeScale);
  REDOUBT_FIELD(f, randomTimer);
  REDOUBT_FIELD(f, attackingTimer);
  REDOUBT_FIELD(f, startSpeed);
  REDOUBT_FIELD(f, stepPosition);
  REDOUBT_FIELD(f, effectWithAnimation);
  REDOUBT_FIELD(f, anim);
  REDOUBT_FIELD(f, delay);
  REDOUBT_FIELD(f, playMeshEffect);
}

// The hero's spawn point replaces the pivot from the scene data; when the hero or the point is
// missing, that pivot stays.
void FrontAttack::Awake() {
  if (engine::GameObject* hero = engine::GameObject::FindWithTag("Hero"))
    if (engine::Transform* spawn = hero->transform()->Find("NapalmSpawnPoint")) pivot = spawn;
}

void FrontAttack::PrepeareAttack(engine::Vector3 target) {
  if (effectWithAnimation) {
    StartCoroutine(MeshEffect());
    return;
  }
  if (playPS && ps) ps->Play();
  startSpeed = speed;
  const engine::Vector3 from = pivot ? pivot->position() : transform()->position();
  // Detached so that the hero's own movement does not drag the effect along while it travels.
  transform()->SetParent(nullptr);
  transform()->SetPosition(from);
  engine::Vector3 level = target - from;
  // Only the horizontal direction counts, so a higher or lower target does not tilt the path. A
  // target straight above or below leaves no direction, and the present rotation is used.
  level.y = 0;
  engine::Quaternion look = level.magnitude() > 0 ? engine::Quaternion::LookRotation(level) : transform()->rotation();
  if (playPS) look = look * engine::Quaternion::Euler(startRotation);
  transform()->SetRotation(look);
  stepPosition = from;
  randomTimer = 0;
  StartCoroutine(StartMove());
}

engine::Routine FrontAttack::StartMove() {
  attackingTimer += engine::Time::deltaTime();
  for (;;) {
    const float dt = engine::Time::deltaTime();
    randomTimer += dt;
    // The factor compounds on each pass: a speed of 10 with drug 0.9 moves at 9 in the first pass
    // and 8.1 in the second.
    startSpeed *= drug;
    transform()->SetPosition(transform()->position() + transform()->forward() * (startSpeed * dt));
    // Here spawnRate is a distance, not a time: a new crater needs more than that much travel
    // since the last one.
    if (craterTemplate && engine::Vector3::Distance(transform()->position(), stepPosition) > spawnRate) {
      LeaveCrater();
      stepPosition = transform()->position();
    }
    // The travel ends by time, in seconds. Without a pivot the object stays detached where it
    // stopped.
    if (randomTimer > spawnDuration) {
      if (pivot) {
        transform()->SetParent(pivot.get());
        transform()->SetPosition(pivot->position());
      }
      transform()->SetRotation(engine::Quaternion::Euler(startRotation));
      co_return;
    }
    co_await engine::WaitForNextFrame();
  }
}

void FrontAttack::LeaveCrater() {
  // The scatter widens as the effect travels: after 1.5 seconds it is 3, so a positionOffset of
  // 0.5 shifts a crater by up to 1.5 along x and z.
  const float scatter = randomTimer * 2;
  const engine::Vector3 at =
      transform()->position() + engine::Vector3{engine::Random::Range(-positionOffset, positionOffset) * scatter, 0,
                                                engine::Random::Range(-positionOffset, positionOffset) * scatter};
  engine::GameObject* crater =
      engine::SceneLoader::Instantiate(craterTemplate.name, at, engine::Quaternion::identity());
  if (!crater) return;
  // Later craters are larger: half a second in, each axis of the scale grows by 1.
  if (changeScale)
    crater->transform()->SetLocalScale(crater->transform()->localScale() + engine::Vector3::one() * (2 * randomTimer));
  engine::ParticleSystem* particles = crater->GetComponent<engine::ParticleSystem>();
  // The particle system may sit on the crater's first child instead of its root; its duration then
  // sets how long the crater lasts.
  if (!particles && crater->transform()->childCount() > 0)
    particles = crater->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
  engine::Destroy(crater, particles ? particles->main.duration : kCraterLifeWithoutParticles);
}

engine::Routine FrontAttack::MeshEffect() {
  if (playPS && ps) ps->Play();
  co_await engine::WaitForSeconds(delay);
  for (const engine::Ref<engine::Animator>& animator : anim)
    if (animator) animator->SetTrigger("Attack");
}

void FrontAttack::Update() {
  if (!playMeshEffect) return;
  // Cleared first, so setting the flag once starts the effect once and not again every frame.
  playMeshEffect = false;
  StartCoroutine(MeshEffect());
}

}  // namespace game
