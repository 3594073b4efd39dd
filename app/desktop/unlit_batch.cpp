/*
 * Gathers coloured, textured quads as triangles in memory and draws each run that shares a texture
 * and blend mode with one call. Begin sets up the shader and GL state and must come before the
 * first Quad; SetState draws the pending run when either changes, and End draws the last one.
 * Quads appear in the order they were added, which matters for blending because depth writes are
 * off.
 */
#include "app/desktop/unlit_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "app/desktop/gl_program.h"
#include "app/desktop/shaders.h"

namespace app::desktop {

UnlitBatch::~UnlitBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void UnlitBatch::Begin(GlProgram& program, const engine::Matrix4x4& viewProjection) {
  // Created on the first Begin, so the object can be constructed before a GL context exists.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto attribute = [](GLuint slot, GLint count, size_t offset) {
      glEnableVertexAttribArray(slot);
      glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(offset));
    };
    // The vertex array remembers the buffer bound at this moment, so both must be bound before the
    // attributes are described.
    attribute(shaders::kPosition, 3, offsetof(UnlitVertex, position));
    attribute(shaders::kColor, 4, offsetof(UnlitVertex, color));
    attribute(shaders::kUv, 2, offsetof(UnlitVertex, uv));
    glBindVertexArray(0);
  }
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // Quads are hidden by nearer solid surfaces but never hide one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  texture_ = 0;
  blend_ = BlendMode::Alpha;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UnlitBatch::SetState(unsigned texture, BlendMode blend) {
  if (texture == texture_ && blend == blend_) return;
  // Must run before the members change, since the waiting vertices belong to the old texture and
  // blend mode.
  Flush();
  texture_ = texture;
  blend_ = blend;
}

void UnlitBatch::Quad(const engine::Vector3 corners[4], engine::Color color, unsigned texture, BlendMode blend,
                      bool flipU, bool flipV) {
  SetState(texture, blend);
  // A flip swaps the two ends of an axis: flipU makes u0 = 1 and u1 = 0.
  const float u0 = flipU ? 1.0f : 0.0f, u1 = 1 - u0, v0 = flipV ? 1.0f : 0.0f, v1 = 1 - v0;
  const float uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  // Two triangles sharing the diagonal 0-2. There is no index buffer, so corners 0 and 2 are
  // stored twice.
  for (int k : {0, 1, 2, 0, 2, 3}) {
    const engine::Vector3& p = corners[k];
    vertices_.push_back({{p.x, p.y, p.z}, {color.r, color.g, color.b, color.a}, {uv[k][0], uv[k][1]}});
  }
}

void UnlitBatch::Quad(const engine::Vector3 corners[4], const engine::Color colors[4], unsigned texture,
                      BlendMode blend) {
  SetState(texture, blend);
  const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    const engine::Vector3& p = corners[k];
    // Each corner brings its own colour, and GL blends between them across the triangles.
    const engine::Color& c = colors[k];
    vertices_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {uv[k][0], uv[k][1]}});
  }
}

void UnlitBatch::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (blend_ == BlendMode::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Replaces the buffer's whole contents each time, so a flush does not depend on the size of the
  // previous one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UnlitVertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

void UnlitBatch::End() {
  Flush();
  // Depth writes must come back on, or later solid drawing and depth clears would leave the depth
  // buffer unchanged. Depth testing stays on and culling stays off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace app::desktop
