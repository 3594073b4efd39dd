#pragma once
// Images as OpenGL textures: sprites by asset name (assets/sprites/<name>.png), material textures
// (assets/textures/<name>.png, else the sprite of that name), and two made here: plain white and
// a soft round spot for particles. Names are checked so that no name reaches outside the folders.
// A sprite with no picture file is warned about once, by name. The sprites' nine-slice borders
// come from assets/sprites/SpriteBorders.json.
#include <string>
#include <unordered_map>

namespace app::desktop {

// A sprite's nine-slice border in pixels of its picture; all zero for a sprite drawn whole.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Texture {
  unsigned id = 0;  // 0: no image
  int width = 0, height = 0;
  explicit operator bool() const { return id != 0; }
};

class Textures {
 public:
  explicit Textures(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Empty for a name with no readable file (looked up and warned about once).
  Texture Sprite(const std::string& name);
  SpriteBorder Border(const std::string& spriteName);
  Texture MaterialTexture(const std::string& name);
  Texture White();
  Texture ParticleSpot();
  // Applies QualitySettings::masterTextureLimit (skipped mip levels) when it changed.
  void ApplyQuality();

  // True for a name that stays inside its folder: no "..", no absolute path, no backslash.
  static bool IsSafeName(const std::string& name);

 private:
  Texture Load(const std::string& path, bool repeat);
  Texture Made(int size, const unsigned char* rgba);
  void LoadBorders();

  std::string assetsDir_;
  std::unordered_map<std::string, Texture> sprites_, materialTextures_;
  std::unordered_map<std::string, SpriteBorder> borders_;
  bool bordersLoaded_ = false;
  Texture white_, spot_;
  int textureLimit_ = 0;
};

}  // namespace app::desktop
