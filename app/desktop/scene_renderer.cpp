/*
 * Turns the scene into one finished frame in the window. Init has to succeed before the first
 * Draw. Draw gathers the scene's items and its sun once, then takes each camera in turn through
 * clearing, building its list of mesh draws, an optional shadow pass, the lit pass and the unlit
 * effects. Later cameras draw over what earlier ones left in the same frame buffer, which target_
 * remembers because the shadow pass binds others. The mesh and terrain caches are tidied at the
 * end of the frame, after the last camera has used them.
 */
#include "app/desktop/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "app/desktop/scene_items.h"
#include "app/desktop/shaders.h"
#include "app/desktop/textures.h"
#include "app/desktop/world_effects.h"
#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain_palette.h"

namespace app::desktop {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The colour a "Skybox" camera clears to: we draw no sky box, only its average blue.
constexpr Color kSky{0.55f, 0.71f, 0.87f, 1};

// Only the sign matters to the caller: it is negative when the matrix mirrors. Scale (-1, 1, 1)
// gives -1, while (-1, -1, 1) gives +1, since two mirrored axes amount to a rotation and keep the
// winding.
float Determinant3x3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// The built-in shapes never change, so they need no check for edits.
bool IsPrimitive(const engine::Mesh* mesh) {
  using engine::PrimitiveType;
  // Filled on the first call and searched by address, so a separate mesh with the same vertices as
  // a cube does not count as a built-in shape.
  static const engine::Mesh* const kPrimitives[] = {
      engine::Mesh::Primitive(PrimitiveType::Cube).get(),     engine::Mesh::Primitive(PrimitiveType::Sphere).get(),
      engine::Mesh::Primitive(PrimitiveType::Cylinder).get(), engine::Mesh::Primitive(PrimitiveType::Capsule).get(),
      engine::Mesh::Primitive(PrimitiveType::Plane).get(),    engine::Mesh::Primitive(PrimitiveType::Quad).get(),
      engine::Mesh::Primitive(PrimitiveType::Cone).get()};
  return std::find(std::begin(kPrimitives), std::end(kPrimitives), mesh) != std::end(kPrimitives);
}

Matrix4x4 Transposed(const Matrix4x4& m) {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.at(r, c) = m.at(c, r);
  return t;
}

}  // namespace

// Stops at the first program that fails and names it in front of the message; the programs after
// it are then not built.
std::optional<std::string> SceneRenderer::Init() {
  if (auto e = lit_.Build(shaders::kLitVertex, shaders::kLitFragment)) return "lit program: " + *e;
  if (auto e = unlit_.Build(shaders::kUnlitVertex, shaders::kUnlitFragment)) return "unlit program: " + *e;
  if (auto e = depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment)) return "depth program: " + *e;
  return std::nullopt;
}

// Without a light, the shadow flag keeps its default of false, so the fallback sun never starts a
// shadow pass.
SceneRenderer::Sun SceneRenderer::SunOf(const SceneItems& items) {
  Sun sun;
  if (const engine::Light* light = items.sun) {
    sun.direction = light->transform()->forward().normalized();
    Color c = light->color * light->intensity;
    sun.color = {c.r, c.g, c.b};
    sun.ambient = {0.36f, 0.38f, 0.42f};
    // Both sides can veto shadows: the light itself and the quality settings.
    sun.shadows = light->shadows != engine::LightShadows::None &&
                  engine::QualitySettings::shadows != engine::ShadowQuality::Disable;
    sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  } else {
    // A scene without a sun still shows its shapes: a soft light from above and in front.
    sun.direction = Vector3(0.3f, -1.0f, 0.45f).normalized();
    sun.color = {0.55f, 0.55f, 0.55f};
    sun.ambient = {0.45f, 0.45f, 0.45f};
  }
  return sun;
}

void SceneRenderer::Draw(int width, int height) {
  textures_.ApplyQuality();
  int drawWidth = width, drawHeight = height;
  ScaledDrawSize(width, height, drawWidth, drawHeight);
  const bool scaled = drawWidth != width || drawHeight != height;
  if (scaled)
    scaled_.Begin(drawWidth, drawHeight);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Kept for DrawCamera, which has to find its way back here after the shadow pass.
  target_ = scaled ? scaled_.framebuffer() : 0;
  glViewport(0, 0, drawWidth, drawHeight);
  // glClear obeys the depth mask, so with depth writes off the clear below would leave last
  // frame's depth in place.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Done before looking for cameras: it gives the black frame when there are none, and a defined
  // background when the first camera clears only depth or nothing.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (!cameras.empty()) {
    SceneItems items = CollectSceneItems();
    Sun sun = SunOf(items);
    for (engine::Camera* camera : cameras) DrawCamera(*camera, items, sun, drawWidth, drawHeight);
  }
  // The stretch waits until the last camera is done, so all of them share the smaller image; it
  // also leaves the window's frame buffer bound.
  if (scaled) scaled_.EndInto(width, height);
  target_ = 0;
  // Runs even when no camera drew, so surfaces of height fields that are gone do not pile up.
  terrains_.Prune();
  meshes_.EndFrame();
}

void SceneRenderer::DrawCamera(const engine::Camera& camera, const SceneItems& items, const Sun& sun, int width,
                               int height) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case engine::CameraClearFlags::Skybox:
      glClearColor(kSky.r, kSky.g, kSky.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of the cameras before it but forgets their depth, so this camera's objects
    // appear on top of theirs however far away they are. With Nothing, the old depth still hides
    // objects behind it.
    case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case engine::CameraClearFlags::Nothing: break;
  }

  std::vector<MeshDraw> draws = MeshDraws(camera, items);
  // The map is fitted to one camera's view, so it is drawn again for each camera.
  if (sun.shadows) {
    ShadowPass(camera, draws, sun);
    // ShadowMap::End leaves frame buffer 0 bound and the viewport at the map's size. Without these
    // two lines a scaled frame would go straight to the window, at the wrong size.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width, height);
  }
  LitPass(camera, draws, sun);
  EffectsPass(camera, items);
}

std::vector<SceneRenderer::MeshDraw> SceneRenderer::MeshDraws(const engine::Camera& camera, const SceneItems& items) {
  std::vector<MeshDraw> draws;
  const Vector3 eye = camera.transform()->position(), forward = camera.transform()->forward();
  for (const SceneItems::MeshPart& part : items.meshes) {
    // This list also feeds the shadow pass, so an object on a layer the camera does not see casts
    // no shadow in its picture either.
    if (!CameraSees(camera.cullingMask, part.renderer->gameObject())) continue;
    std::shared_ptr<const engine::Mesh> mesh = part.filter->sharedMesh();
    if (!mesh) continue;
    const GpuMesh* gpu = meshes_.Get(*mesh, nullptr, IsPrimitive(mesh.get()));
    if (!gpu) continue;
    const engine::Transform* t = part.renderer->transform();
    // The distance is measured along the view direction, not in a straight line: from an eye at
    // the origin looking along +z, an object at (3, 0, 4) is 4 away, not 5. It is taken from the
    // object's position, not from its nearest vertex.
    draws.push_back({gpu, t->localToWorldMatrix(), LookOf(part.renderer->sharedMaterial().get()),
                     part.renderer->castShadows, part.renderer->receiveShadows,
                     Vector3::Dot(t->position() - eye, forward)});
  }
  for (engine::Terrain* terrain : items.terrains) {
    if (!CameraSees(camera.cullingMask, terrain->gameObject())) continue;
    std::shared_ptr<const engine::HeightField> field = terrain->heightField();
    TerrainColors colors;
    if (const auto* palette = terrain->gameObject()->GetComponent<engine::TerrainPalette>())
      colors = {palette->low, palette->high, palette->steep};
    const GpuMesh* gpu =
        field ? terrains_.For(field, colors, TerrainSampleStep(terrain->heightmapPixelError)) : nullptr;
    if (!gpu) continue;
    // Only the position is used: a terrain's rotation and scale do not change how it is drawn.
    Matrix4x4 model = Matrix4x4::TRS(terrain->GetPosition(), engine::Quaternion::identity(), Vector3::one());
    draws.push_back({gpu, model, MaterialLook{}, true, true, 0});
  }
  return draws;
}

void SceneRenderer::ShadowPass(const engine::Camera& camera, const std::vector<MeshDraw>& draws, const Sun& sun) {
  // Must come before the loop: it computes the light's matrix for this camera, then binds and
  // clears the map. The clear relies on depth writes being on, which DrawCamera has seen to.
  shadowMap_.Begin(camera, sun.direction, engine::QualitySettings::shadowDistance);
  depth_.Use();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces cast, so open shapes (planes, quads) still throw a shadow.
  glDisable(GL_CULL_FACE);
  for (const MeshDraw& d : draws) {
    // The map stores only depth and cannot hold partial cover, so a blended mesh would throw a
    // shadow as dark as a solid one.
    if (!d.castShadows || d.look.transparent) continue;
    depth_.Set("uLightMvp", shadowMap_.lightViewProjection() * d.model);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  shadowMap_.End();
}

void SceneRenderer::LitPass(const engine::Camera& camera, std::vector<MeshDraw>& draws, const Sun& sun) {
  lit_.Use();
  lit_.Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
  lit_.Set("uLightViewProjection", shadowMap_.lightViewProjection());
  lit_.Set("uMainTexture", 0);
  lit_.Set("uShadowMap", 1);
  lit_.Set("uShadowStrength", sun.shadowStrength);
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 holds the shadow map. Unit 0 is made active again right after, because DrawMesh binds
  // its texture to whichever unit is active.
  glBindTexture(GL_TEXTURE_2D, sun.shadows ? shadowMap_.depthTexture() : 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshDraw& d : draws)
    if (!d.look.transparent) DrawMesh(d, sun);

  // Blended meshes after the solid ones, far to near, without writing depth.
  std::vector<const MeshDraw*> blended;
  // The pointers refer to elements of draws, which must not grow or be reordered until the blended
  // loop is over.
  for (const MeshDraw& d : draws)
    if (d.look.transparent) blended.push_back(&d);
  // Stable, so meshes at equal distance keep their list order instead of depending on how the sort
  // happens to run.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const MeshDraw* a, const MeshDraw* b) { return a->distance > b->distance; });
  glEnable(GL_BLEND);
  // The depth test stays on, so solid meshes still hide blended ones behind them, while blended
  // ones do not cut each other out.
  glDepthMask(GL_FALSE);
  for (const MeshDraw* d : blended) {
    // Additive blending only brightens: the colour times its alpha is added and the background is
    // kept whole. The other mode first dims the background by one minus alpha.
    if (d->look.blend == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMesh(*d, sun);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SceneRenderer::DrawMesh(const MeshDraw& d, const Sun& sun) {
  // Unlit materials take the same program with the sun off and full ambient light.
  lit_.Set("uLightDirection", sun.direction);
  // With no sun colour and an ambient of 1, the shader's sum comes down to the base colour plus
  // emission.
  lit_.Set("uLightColor", d.look.lit ? sun.color : Vector3());
  lit_.Set("uAmbient", d.look.lit ? sun.ambient : Vector3(1, 1, 1));
  lit_.Set("uModel", d.model);
  // The inverse transpose keeps normals at right angles to the surface under uneven scale. With
  // scale (2, 1, 1) positions stretch by 2 in x while normals shrink to 0.5 in x; the shader
  // restores their length.
  lit_.Set3x3("uNormalMatrix", Transposed(d.model.inverse()));
  lit_.Set("uColor", d.look.color);
  lit_.Set("uEmission", d.look.emission);
  lit_.Set("uReceiveShadows", sun.shadows && d.receiveShadows && d.look.lit ? 1 : 0);
  // An empty name skips the lookup. When there is no texture, the white one is bound below so that
  // the sampler does not keep the previous mesh's image.
  Texture texture = d.look.texture.empty() ? Texture{} : textures_.MaterialTexture(d.look.texture);
  lit_.Set("uUseTexture", texture ? 1 : 0);
  lit_.Set("uTextureOffset", d.look.textureOffset);
  glBindTexture(GL_TEXTURE_2D, texture ? texture.id : textures_.White().id);
  // A mirroring scale turns the winding over; the front must stay the front.
  glFrontFace(Determinant3x3(d.model) < 0 ? GL_CCW : GL_CW);
  glBindVertexArray(d.mesh->vao);
  glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::EffectsPass(const engine::Camera& camera, const SceneItems& items) {
  ViewBasis view = ViewBasis::Of(camera);
  // Renderers with a higher sorting order draw later; within one order, far before near.
  struct Effect {
    int order;
    float distance;
    const engine::LineRenderer* line = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    const engine::SpriteRenderer* sprite = nullptr;
  };
  // Lines, particles and sprites go into one list, because sorting each kind alone could not put a
  // sprite between two lines. Each entry has one of its three pointers set.
  std::vector<Effect> effects;
  auto depthOf = [&](const engine::Component* c) {
    return Vector3::Dot(c->transform()->position() - view.position, view.forward);
  };
  for (const engine::LineRenderer* l : items.lines)
    if (CameraSees(camera.cullingMask, l->gameObject())) effects.push_back({l->sortingOrder, depthOf(l), l});
  // Particle systems take order 0 here, so a line or sprite with order -1 draws before them and
  // one with order 1 after. Systems with no live particles are left out.
  for (const engine::ParticleSystem* p : items.particles)
    if (CameraSees(camera.cullingMask, p->gameObject()) && p->particleCount() > 0)
      effects.push_back({0, depthOf(p), nullptr, p});
  for (const engine::SpriteRenderer* s : items.sprites)
    if (CameraSees(camera.cullingMask, s->gameObject()))
      effects.push_back({s->sortingOrder, depthOf(s), nullptr, nullptr, s});
  if (effects.empty()) return;
  // Order counts before distance: entries of order 0 at distances 3 and 9 and one of order 1 at 20
  // draw as 9, 3, 20, so the farthest one ends up on top.
  std::stable_sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) {
    return a.order != b.order ? a.order < b.order : a.distance > b.distance;
  });

  batch_.Begin(unlit_, camera.projectionMatrix() * camera.worldToCameraMatrix());
  for (const Effect& e : effects) {
    if (e.line) AddLine(batch_, *e.line, view, textures_);
    if (e.particles) AddParticles(batch_, *e.particles, view, textures_);
    if (e.sprite) AddSprite(batch_, *e.sprite, textures_);
  }
  batch_.End();
}

}  // namespace app::desktop
