/*
 * Loads PNG files into OpenGL textures on first request and answers later requests from maps keyed
 * by name, failures included, so a missing file is looked for once. The Texture values handed out
 * are plain copies of an id and a size; the Textures object keeps the GL textures and deletes them
 * in its destructor, which needs the GL context still current. ApplyQuality moves the first drawn
 * mip level of what is already loaded, and Load gives later textures the same limit.
 */
#include "app/desktop/textures.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/quality_settings.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace app::desktop {
namespace {

// The first mip level drawn: `limit` levels down, but never past the last level (1 x 1).
int BaseLevel(const Texture& t, int limit) {
  // Counts the halvings down to 1: a 256 x 64 picture has 8, so a limit of 4 stays 4, while a 4 x
  // 4 picture has 2 and stops there.
  int levels = 0;
  for (int size = std::max(t.width, t.height); size > 1; size /= 2) ++levels;
  return std::min(limit, levels);
}

}  // namespace

Textures::~Textures() {
  auto free = [](Texture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
  };
  for (auto& [name, t] : sprites_) free(t);
  for (auto& [name, t] : materialTextures_) free(t);
  free(white_);
  free(spot_);
}

bool Textures::IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

Texture Textures::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Texture t;
  if (IsSafeName(name)) t = Load(assetsDir_ + "/sprites/" + name + ".png", false);
  if (!t) engine::LogWarning("JjtVTyOdGi - The sprite \"" + name + "\" has no picture; it is drawn as a flat colour.");
  // An empty result is stored too, which is what keeps the warning from repeating each frame.
  return sprites_[name] = t;
}

SpriteBorder Textures::Border(const std::string& spriteName) {
  if (!bordersLoaded_) LoadBorders();
  auto it = borders_.find(spriteName);
  return it == borders_.end() ? SpriteBorder{} : it->second;
}

void Textures::LoadBorders() {
  // Set before reading, so a missing or broken file is not tried again on each call.
  bordersLoaded_ = true;
  const std::string path = assetsDir_ + "/sprites/SpriteBorders.json";
  if (!std::filesystem::is_regular_file(path)) return;
  std::string error;
  auto table = engine::ReadJsonFile(path, &error);
  if (!table || !table->is_object()) {
    engine::LogWarning("lfapbpvJJc - Cannot read the sprite borders " + path + ": " + error);
    return;
  }
  for (const auto& [name, value] : table->items()) {
    if (!value.is_array() || value.size() != 4) continue;
    SpriteBorder b;
    // The file lists the sides as left, bottom, right, top. A side that is not a number stays 0,
    // and a negative one becomes 0.
    float* sides[4] = {&b.left, &b.bottom, &b.right, &b.top};
    for (size_t i = 0; i < 4; ++i)
      if (value[i].is_number()) *sides[i] = std::max(0.0f, value[i].get<float>());
    borders_[name] = b;
  }
}

Texture Textures::MaterialTexture(const std::string& name) {
  auto it = materialTextures_.find(name);
  if (it != materialTextures_.end()) return it->second;
  Texture t;
  if (IsSafeName(name)) {
    // Unlike Sprite, a name with no file in either folder is remembered without a warning.
    t = Load(assetsDir_ + "/textures/" + name + ".png", true);
    if (!t) t = Load(assetsDir_ + "/sprites/" + name + ".png", true);
  }
  return materialTextures_[name] = t;
}

Texture Textures::Load(const std::string& path, bool repeat) {
  if (!std::filesystem::is_regular_file(path)) return {};
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, which the GL_RGBA upload below relies on.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    engine::LogWarning("Cannot read the image " + path + ": " + stbi_failure_reason());
    return {};
  }
  Texture t{0, w, h};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  stbi_image_free(pixels);
  // Mip levels are built downwards from the base level, so this runs while that is still 0, before
  // BaseLevel's result is set.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, BaseLevel(t, textureLimit_));
  return t;
}

Texture Textures::Made(int size, const unsigned char* rgba) {
  Texture t{0, size, size};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // These textures have no mip levels; GL's default minifying filter expects them and would leave
  // the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

Texture Textures::White() {
  if (!white_) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = Made(1, pixel);
  }
  return white_;
}

Texture Textures::ParticleSpot() {
  if (!spot_) {
    // White, with alpha falling smoothly from the centre to the rim.
    const int n = 64;
    std::vector<unsigned char> rgba(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives about -0.98 and x = 63 about 0.98.
        float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float t = std::fmax(0.0f, 1.0f - r);
        // Smoothstep of the distance from the rim: halfway out t is 0.5, which gives 0.5 and an
        // alpha of 128. Beyond the rim t is held at 0, so the corners are clear.
        rgba[(size_t(y) * n + x) * 4 + 3] = (unsigned char)(std::lround(t * t * (3 - 2 * t) * 255));
      }
    spot_ = Made(n, rgba.data());
  }
  return spot_;
}

void Textures::ApplyQuality() {
  int limit = std::max(0, std::min(engine::QualitySettings::masterTextureLimit, 4));
  if (limit == textureLimit_) return;
  textureLimit_ = limit;
  // The white pixel and the spot are left out because they have a single level.
  for (auto* map : {&sprites_, &materialTextures_})
    for (auto& [name, t] : *map)
      if (t) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, BaseLevel(t, limit));
      }
}

}  // namespace app::desktop
