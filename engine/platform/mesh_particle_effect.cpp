/*
 * Makes the particle systems on and below this object emit from another object's meshes. Apply
 * gathers the target's mesh filters into a new SurfacePoints, gives it to each system, and
 * restarts them only if there is a surface to emit from. The other methods look the systems up
 * afresh on each call and keep no list.
 */
#include "engine/platform/mesh_particle_effect.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/services/log.h"

namespace engine {

REDOUBT_COMPONENT(MeshParticleEffect)

void MeshParticleEffect::Apply(GameObject* target) {
  target_ = target;
  std::vector<MeshFilter*> meshes;
  // The IsChildOf test matters when the effect hangs below its target: its own meshes would
  // otherwise be emitted from as well.
  if (target)
    for (MeshFilter* filter : target->GetComponentsInChildren<MeshFilter>())
      if (!filter->transform()->IsChildOf(transform())) meshes.push_back(filter);
  surfaces_ = std::make_shared<SurfacePoints>();
  surfaces_->SetMeshes(meshes);
  const std::vector<ParticleSystem*> systems = GetComponentsInChildren<ParticleSystem>();
  for (ParticleSystem* system : systems) {
    system->EmitFromSurfaces(surfaces_);
    // Stopped before the surface check, so applying the effect to a target without meshes also
    // ends the emission begun for the previous one.
    system->Stop(false);
  }
  if (!surfaces_->HasSurface()) {
    LogWarning("Mp4sXe7QkT - Mesh particle effect \"" + name() +
               "\": " + (target ? "\"" + target->name() + "\" has no mesh" : std::string("no target")) +
               "; nothing is emitted.");
    return;
  }
  for (ParticleSystem* system : systems) system->Play(false);
}

void MeshParticleEffect::Stop() {
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->Stop(false);
}

bool MeshParticleEffect::isEmitting() const {
  for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
    if (system->isEmitting()) return true;
  return false;
}

// Can stay above 0 after Stop, while isEmitting is already false, until the particles in flight
// have died.
int MeshParticleEffect::particleCount() const {
  int count = 0;
  for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) count += system->particleCount();
  return count;
}

}  // namespace engine
