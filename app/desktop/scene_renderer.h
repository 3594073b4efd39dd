#pragma once
// Draws the scene from its cameras, in depth order: meshes and terrains lit by one directional
// light (with its shadow map when the quality settings and the light ask for shadows), then
// lines, particles and sprites unlit and blended.
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/gl_program.h"
#include "app/desktop/material_look.h"
#include "app/desktop/mesh_cache.h"
#include "app/desktop/scaled_target.h"
#include "app/desktop/shadow_map.h"
#include "app/desktop/terrain_mesh.h"
#include "app/desktop/unlit_batch.h"

namespace engine {
class Camera;
}

namespace app::desktop {

class Textures;
struct SceneItems;

class SceneRenderer {
 public:
  explicit SceneRenderer(Textures& textures) : textures_(textures) {}
  // Builds the programs; returns the compiler's message on failure.
  std::optional<std::string> Init();
  // Draws every camera into the window's frame buffer, `width` x `height` pixels (at the asked
  // screen resolution, scaled_target.h). With no camera the frame is black, as a player would see
  // it.
  void Draw(int width, int height);

 private:
  struct Sun {
    engine::Vector3 direction;  // the way the light travels
    engine::Vector3 color, ambient;
    bool shadows = false;
    float shadowStrength = 1;
  };
  struct MeshDraw {
    const GpuMesh* mesh;
    engine::Matrix4x4 model;
    MaterialLook look;
    bool castShadows, receiveShadows;
    float distance;  // along the camera's view, for blending far to near
  };

  void DrawCamera(const engine::Camera& camera, const SceneItems& items, const Sun& sun, int width, int height);
  std::vector<MeshDraw> MeshDraws(const engine::Camera& camera, const SceneItems& items);
  void ShadowPass(const engine::Camera& camera, const std::vector<MeshDraw>& draws, const Sun& sun);
  void LitPass(const engine::Camera& camera, std::vector<MeshDraw>& draws, const Sun& sun);
  void EffectsPass(const engine::Camera& camera, const SceneItems& items);
  void DrawMesh(const MeshDraw& draw, const Sun& sun);
  static Sun SunOf(const SceneItems& items);

  Textures& textures_;
  MeshCache meshes_;
  TerrainSurfaces terrains_{meshes_};
  ShadowMap shadowMap_;
  ScaledTarget scaled_;  // the world at the asked resolution (scaled_target.h)
  unsigned target_ = 0;  // the frame buffer the cameras draw into this frame
  GlProgram lit_, unlit_, depth_;
  UnlitBatch batch_;
};

}  // namespace app::desktop
