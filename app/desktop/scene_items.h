#pragma once
// What the scene holds to draw this frame, gathered in one walk over the active objects.
#include <vector>

namespace engine {
class GameObject;
class Light;
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Terrain;
}  // namespace engine

namespace app::desktop {

struct SceneItems {
  struct MeshPart {
    engine::MeshRenderer* renderer;
    engine::MeshFilter* filter;
  };
  std::vector<MeshPart> meshes;
  std::vector<engine::Terrain*> terrains;
  std::vector<engine::LineRenderer*> lines;
  std::vector<engine::ParticleSystem*> particles;
  std::vector<engine::SpriteRenderer*> sprites;
  // The first enabled directional light, or nullptr.
  engine::Light* sun = nullptr;
};

SceneItems CollectSceneItems();

// Whether a camera with this culling mask draws objects of the object's layer.
bool CameraSees(int cullingMask, const engine::GameObject* go);

}  // namespace app::desktop
