#include "app/desktop/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace app::desktop {

std::optional<std::string> WriteScreenshot(const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0) return "nothing to capture";
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return "cannot read the frame's pixels";
  // The picture is opaque whatever alpha the drawing left behind.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // OpenGL's rows run bottom up, a PNG's top down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) return "cannot write " + file;
  return std::nullopt;
}

}  // namespace app::desktop
