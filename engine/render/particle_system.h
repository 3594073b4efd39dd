#pragma once
// Particle effects (explosions, flashes, ripples) as state: the live particles with position, age,
// size and colour, simulated on game time by a small deterministic model (straight flight under
// optional gravity from a cone or sphere emitter, or off the surfaces of meshes). The desktop game
// draws the particles.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/named_enum.h"
#include "engine/render/surface_points.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Sphere };

constexpr EnumName<ParticleSimulationSpace> kSimulationSpaceNames[] = {{ParticleSimulationSpace::Local, "Local"},
                                                                       {ParticleSimulationSpace::World, "World"}};
constexpr std::span<const EnumName<ParticleSimulationSpace>> EnumNames(ParticleSimulationSpace) {
  return kSimulationSpaceNames;
}
template <>
struct FieldCodec<ParticleSimulationSpace> : NamedEnumCodec<ParticleSimulationSpace> {};

constexpr EnumName<ParticleShapeType> kShapeNames[] = {{ParticleShapeType::Cone, "Cone"},
                                                       {ParticleShapeType::Sphere, "Sphere"}};
constexpr std::span<const EnumName<ParticleShapeType>> EnumNames(ParticleShapeType) { return kShapeNames; }
template <>
struct FieldCodec<ParticleShapeType> : NamedEnumCodec<ParticleShapeType> {};

struct ParticleMain {
  float duration = 5;  // seconds of one emission cycle
  bool loop = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float gravityModifier = 0;  // times 9.81 units/s² downwards
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1;

  static void Fields(FieldList<ParticleMain>& f);
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 30;
  static void Fields(FieldList<ParticleBurst>& f);
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  static void Fields(FieldList<ParticleEmission>& f);
};

struct ParticleShape {
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25;  // degrees off the system's +z, cones
  float radius = 1;
  static void Fields(FieldList<ParticleShape>& f);
};

struct Particle {
  Vector3 position;  // in world space or relative to the system, as main.simulationSpace says
  Vector3 velocity;
  float age = 0, lifetime = 1, size = 1;
  Color color = Color::white();
};

class ParticleSystem : public Component {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  // Starts playing when the object becomes active.
  bool playOnAwake = true;
  uint32_t randomSeed = 1;
  std::shared_ptr<Material> material;  // how the particles look

  // Play, Stop and Clear act on the systems among the object's children too, as effects are
  // often built of several systems.
  void Play(bool withChildren = true);
  // Stops emitting; particles in flight live out their lifetime unless `clear` is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits particles at once, playing or not.
  void Emit(int count);
  // Emits from points of these surfaces, flying off along their normals, instead of from the
  // shape; while they have no surface left nothing is emitted. Null returns to the shape.
  void EmitFromSurfaces(std::shared_ptr<SurfacePoints> surfaces) { surfaces_ = std::move(surfaces); }
  // Advances the effect by `seconds`; the component does this each frame on game time.
  void Simulate(float seconds);

  // Playing until a non-looping cycle has ended and its last particle died, or until Stop.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void Update() override;

  static void Fields(FieldList<ParticleSystem>& f);

 private:
  std::vector<ParticleSystem*> WithChildren(bool withChildren);
  void EmitOne();
  void EmitAt(Vector3 worldPosition, Vector3 worldVelocity);
  void AddParticle(Vector3 position, Vector3 velocity);  // in the simulation space
  float Random01();
  void Advance(float seconds);

  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  float time_ = 0;         // seconds into the current cycle
  float rateCarry_ = 0;    // fraction of a particle owed to the rate
  uint32_t rngState_ = 0;  // 0: not seeded yet
  std::shared_ptr<SurfacePoints> surfaces_;
};

}  // namespace engine
