/*
 * Moves and emits the particles of an effect in steps of game time. Update hands the scaled frame
 * time to Simulate, which first ages and moves the live particles through Advance, then walks the
 * emission cycle and turns rate and bursts into calls of Emit. New particles start on a mesh
 * surface or in the cone or sphere, and AddParticle stores them in the simulation space, so
 * readers need WorldPosition to place them.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"
#include "engine/time/time.h"

namespace engine {

template struct NamedEnumCodec<ParticleSimulationSpace>;
template struct NamedEnumCodec<ParticleShapeType>;

void ParticleMain::Fields(FieldList<ParticleMain>& f) {
  REDOUBT_FIELD(f, duration);
  REDOUBT_FIELD(f, loop);
  REDOUBT_FIELD(f, startLifetime);
  REDOUBT_FIELD(f, startSpeed);
  REDOUBT_FIELD(f, startSize);
  REDOUBT_FIELD(f, startColor);
  REDOUBT_FIELD(f, gravityModifier);
  REDOUBT_FIELD(f, maxParticles);
  REDOUBT_FIELD(f, simulationSpace);
  REDOUBT_FIELD(f, simulationSpeed);
}

void ParticleBurst::Fields(FieldList<ParticleBurst>& f) {
  REDOUBT_FIELD(f, time);
  REDOUBT_FIELD(f, count);
}

void ParticleEmission::Fields(FieldList<ParticleEmission>& f) {
  REDOUBT_FIELD(f, enabled);
  REDOUBT_FIELD(f, rateOverTime);
  REDOUBT_FIELD(f, bursts);
}

void ParticleShape::Fields(FieldList<ParticleShape>& f) {
  REDOUBT_FIELD(f, shapeType);
  REDOUBT_FIELD(f, angle);
  REDOUBT_FIELD(f, radius);
}

void ParticleSystem::Fields(FieldList<ParticleSystem>& f) {
  REDOUBT_FIELD(f, main);
  REDOUBT_FIELD(f, emission);
  REDOUBT_FIELD(f, shape);
  REDOUBT_FIELD(f, playOnAwake);
  REDOUBT_FIELD(f, randomSeed);
  REDOUBT_FIELD(f, material);
}

REDOUBT_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;
// Cycles shorter than this would make one long step loop for ever.
constexpr float kShortestCycle = 0.01f;

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
  if (!withChildren) return {this};
  return GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    // A system still emitting keeps its cycle; one that only has particles in flight starts again
    // and keeps those particles.
    if (ps->isEmitting()) continue;
    ps->playing_ = ps->emitting_ = true;
    ps->time_ = 0;
    ps->rateCarry_ = 0;
    ps->rngState_ = 0;  // each play repeats the same effect
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    ps->playing_ = ps->emitting_ = false;
    if (clear) ps->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : WithChildren(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) EmitOne();
}

float ParticleSystem::Random01() {
  // Zero is the one state xorshift cannot leave, so a seed of 0 becomes 1; a nonzero state never
  // turns into 0.
  if (rngState_ == 0) rngState_ = randomSeed != 0 ? randomSeed : 1;
  // xorshift32: small, fast and the same on every machine.
  rngState_ ^= rngState_ << 13;
  rngState_ ^= rngState_ >> 17;
  rngState_ ^= rngState_ << 5;
  // The upper 24 bits fit a float exactly, so the result stays in [0, 1) and never rounds up to 1.
  return float(rngState_ >> 8) / float(1u << 24);
}

void ParticleSystem::EmitOne() {
  if (surfaces_) {
    // Drawn into named values first, because call arguments have no fixed order of evaluation and
    // the effect has to repeat.
    const float r1 = Random01(), r2 = Random01(), r3 = Random01();
    const std::optional<SurfacePoint> at = surfaces_->Pick(r1, r2, r3);
    if (at) EmitAt(at->position, at->normal * main.startSpeed);
    return;
  }
  Vector3 position, direction;
  float around = 2 * Mathf::PI * Random01();
  if (shape.shapeType == ParticleShapeType::Sphere) {
    float z = 2 * Random01() - 1, ring = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = {ring * std::cos(around), ring * std::sin(around), z};
    position = direction * (shape.radius * Random01());
  } else {
    // An even draw of the cosine spreads directions evenly over the cone's cap. An angle of 60
    // gives cosines between 0.5 and 1; an angle of 0 sends every particle along +z.
    float cosTilt = 1 - Random01() * (1 - std::cos(Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad));
    float sinTilt = std::sqrt(std::max(0.0f, 1 - cosTilt * cosTilt));
    direction = {sinTilt * std::cos(around), sinTilt * std::sin(around), cosTilt};
    // The root spreads start points evenly over the disc: a quarter of them fall within half the
    // radius.
    float r = shape.radius * std::sqrt(Random01()), at = 2 * Mathf::PI * Random01();
    position = {r * std::cos(at), r * std::sin(at), 0};
  }
  Vector3 velocity = direction * main.startSpeed;
  // The shape is laid out relative to the system, so world simulation converts here; EmitAt
  // converts the other way.
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    position = transform()->TransformPoint(position);
    velocity = transform()->TransformDirection(velocity);
  }
  AddParticle(position, velocity);
}

void ParticleSystem::EmitAt(Vector3 worldPosition, Vector3 worldVelocity) {
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform()) {
    worldPosition = transform()->InverseTransformPoint(worldPosition);
    worldVelocity = transform()->InverseTransformDirection(worldVelocity);
  }
  AddParticle(worldPosition, worldVelocity);
}

void ParticleSystem::AddParticle(Vector3 position, Vector3 velocity) {
  Particle p;
  p.position = position;
  p.velocity = velocity;
  p.lifetime = main.startLifetime;
  p.size = main.startSize;
  p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Advance(float seconds) {
  Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
  // Gravity points down in the world, so a rotated local system needs it turned into its own axes.
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
    gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Particles in flight move first; the ones emitted during this step start fresh at the emitter.
  Advance(seconds);
  float duration = std::max(main.duration, kShortestCycle);
  float left = seconds;
  while (left > 0 && isEmitting()) {
    // A pass stops at the end of the cycle or of the time left. With a duration of 5, time_ at 4.5
    // and 1 second left, a looping system makes two passes of 0.5, the second in a new cycle.
    float step = std::clamp(duration - time_, 0.0f, left);
    if (emission.enabled) {
      // The fraction is kept so that slow rates add up: at 10 per second, steps of 0.016 add 0.16
      // each, and the seventh reaches 1.12, giving one particle and carrying 0.12.
      rateCarry_ += std::max(0.0f, emission.rateOverTime) * step;
      int due = int(rateCarry_);
      rateCarry_ -= float(due);
      // The window includes its start and excludes its end, so a burst where two steps meet fires
      // once, and one at 0 fires as a cycle begins.
      for (const ParticleBurst& b : emission.bursts)
        if (b.time >= time_ && b.time < time_ + step) due += std::max(0, b.count);
      Emit(due);
    }
    time_ += step;
    left -= step;
    if (time_ >= duration - 1e-6f) {
      if (main.loop) {
        time_ = 0;
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == ParticleSimulationSpace::World || !transform()) return p.position;
  return transform()->TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  if (IsAlive()) Simulate(Time::deltaTime() * main.simulationSpeed);
}

}  // namespace engine
