/*
 * Walks the active objects once and sorts their components into lists by kind, which the renderer
 * then reads for each camera. The lists hold bare pointers and own nothing, so they must not
 * outlive the objects they point to. Layers play no part in the walk: one set of lists serves
 * cameras with different masks, and CameraSees is asked per camera.
 */
#include "app/desktop/scene_items.h"

#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace app::desktop {

SceneItems CollectSceneItems() {
  SceneItems items;
  for (engine::GameObject* go : engine::GameObject::AllObjects(false)) {
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshFilter* filter = nullptr;
    for (engine::Component* c : go->components()) {
      if (c->isDestroying()) continue;
      // A filter only says which mesh to draw; it has no switch of its own.
      if (auto* f = dynamic_cast<engine::MeshFilter*>(c)) {
        filter = filter ? filter : f;
        continue;
      }
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<engine::MeshRenderer*>(c))
        meshRenderer = meshRenderer ? meshRenderer : r;
      else if (auto* t = dynamic_cast<engine::Terrain*>(c))
        items.terrains.push_back(t);
      else if (auto* l = dynamic_cast<engine::LineRenderer*>(c))
        items.lines.push_back(l);
      else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c))
        items.particles.push_back(p);
      else if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c))
        items.sprites.push_back(s);
      else if (auto* light = dynamic_cast<engine::Light*>(c);
               light && !items.sun && light->type == engine::LightType::Directional)
        items.sun = light;
    }
    // Paired only after the component loop, because the filter and the renderer can come in either
    // order. An object with just one of the two adds no mesh.
    if (meshRenderer && filter) items.meshes.push_back({meshRenderer, filter});
  }
  return items;
}

bool CameraSees(int cullingMask, const engine::GameObject* go) {
  int layer = go->layer();
  // Layers outside 0 to 31 have no bit in the mask and count as seen; the range test also keeps
  // the shift valid. Mask 5 (binary 101) shows layers 0 and 2 but not 1.
  return layer < 0 || layer > 31 || (unsigned(cullingMask) >> unsigned(layer) & 1u) != 0;
}

}  // namespace app::desktop
