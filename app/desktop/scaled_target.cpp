/*
 * Lets the scene be drawn at a reduced size and stretched to the window. ScaledDrawSize works out
 * the size from the game's last resolution request; Begin directs drawing into an offscreen buffer
 * of the size it is given, and EndInto copies the result to the window.
 */
#include "app/desktop/scaled_target.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/render/screen_resolution.h"

namespace app::desktop {

void ScaledDrawSize(int width, int height, int& drawWidth, int& drawHeight) {
  drawWidth = width;
  drawHeight = height;
  const auto request = engine::ScreenResolution::lastRequest();
  const int native = engine::Screen::nativeWidth();
  if (!request || native <= 0 || request->width >= native) return;
  // A request of 960 on a native width of 1920 gives 0.5, so 1280 x 720 is drawn at 640 x 360. A
  // request of 320 would give 0.17 and is raised to 0.25.
  const float share = std::max(0.25f, float(request->width) / float(native));
  drawWidth = std::max(1, int(float(width) * share));
  drawHeight = std::max(1, int(float(height) * share));
}

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void ScaledTarget::Begin(int width, int height) {
  // Storage is rebuilt only when the size changes; otherwise the same buffers serve every frame.
  if (!framebuffer_ || width != width_ || height != height_) {
    Release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
}

void ScaledTarget::EndInto(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied: GL does not allow linear filtering when depth or stencil is included.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Leaves the window bound for reading and drawing, with a full-size viewport, so later drawing
  // is not scaled.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace app::desktop
