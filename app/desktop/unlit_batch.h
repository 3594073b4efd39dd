#pragma once
// Collects unlit, blended triangles (lines, particles, sprites) and draws them in as few calls
// as their textures and blend modes allow, in the order they were added.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

namespace app::desktop {

class GlProgram;

enum class BlendMode { Alpha, Additive };

struct UnlitVertex {
  float position[3];
  float color[4];
  float uv[2];
};

class UnlitBatch {
 public:
  UnlitBatch() = default;
  ~UnlitBatch();
  UnlitBatch(const UnlitBatch&) = delete;
  UnlitBatch& operator=(const UnlitBatch&) = delete;

  // Starts a run of drawing with the unlit program: depth tested, not written, no face culling.
  void Begin(GlProgram& program, const engine::Matrix4x4& viewProjection);
  // A quad from corners in order around it; uv (0,0) at the first corner, (1,1) at the third.
  void Quad(const engine::Vector3 corners[4], engine::Color color, unsigned texture, BlendMode blend,
            bool flipU = false, bool flipV = false);
  // A quad with a colour per corner (line segments fade from start to end).
  void Quad(const engine::Vector3 corners[4], const engine::Color colors[4], unsigned texture, BlendMode blend);
  // Draws what is pending and restores the usual depth and blend state.
  void End();

 private:
  void SetState(unsigned texture, BlendMode blend);
  void Flush();

  std::vector<UnlitVertex> vertices_;
  unsigned texture_ = 0;
  BlendMode blend_ = BlendMode::Alpha;
  unsigned vao_ = 0, buffer_ = 0;
};

}  // namespace app::desktop
