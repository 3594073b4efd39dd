#pragma once
// Draws the UI widget tree into a Dear ImGui draw list: every active canvas, world-space ones first
// (projected through the main camera, so labels float over units), then the screen-space ones by
// sorting order. Within a canvas parents draw before children and earlier siblings before later
// ones. Images show their sprite (assets/sprites/<name>.png), a plain rectangle when they name no
// sprite, or a rounded rectangle in their colour when the sprite has no file yet; filled images
// show their filled part; labels use DejaVu Sans at their size and alignment, wrapped to their
// width. A sliced image whose sprite has a nine-slice border keeps its corners at the border's
// size (one picture pixel per canvas unit, shrunk when the rect is too small for them), stretches
// its edges along and its middle both ways. Colours carry the canvas groups' alpha; RectMask2D
// clips its subtree.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

struct ImDrawList;
struct ImVec2;

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace app::desktop {

class Textures;
struct Texture;
struct SpriteBorder;
class UiFonts;

class UiPainter {
 public:
  UiPainter(Textures& textures, const UiFonts& fonts) : textures_(textures), fonts_(fonts) {}
  // Screen pixels (origin bottom-left) become ImGui coordinates through `pointsPerPixel`.
  void Paint(ImDrawList* list, float pointsPerPixel);

 private:
  // Screen-space corners of a rect: bottom-left, top-left, top-right, bottom-right.
  struct Quad {
    float x[4], y[4];
  };
  bool Project(engine::Vector3 world, float& x, float& y) const;
  bool ProjectCorners(const engine::Vector3 corners[4], Quad& q) const;
  void PaintObject(engine::GameObject* go);
  void PaintImage(const engine::Image& image, const Quad& q, float rectWidth, float rectHeight);
  // The nine parts of a sliced sprite over the quad, `border` in canvas units of the rect.
  void PaintSliced(const Quad& q, const Texture& texture, const SpriteBorder& border, float rectWidth, float rectHeight,
                   unsigned color);
  void PaintText(const engine::Text& text, const Quad& q, float rectWidth, float rectHeight);
  // A convex polygon in the quad's unit square (y up), drawn as a fan from its first point;
  // the texture's uv follows the points through `uvRegion` (the part of the square the whole
  // image covers, for a kept aspect ratio).
  void Fan(const Quad& q, const std::vector<engine::Vector2>& points, unsigned texture, unsigned color,
           const float uvRegion[4]);

  Textures& textures_;
  const UiFonts& fonts_;
  ImDrawList* list_ = nullptr;
  float pointsPerPixel_ = 1;
  const engine::Camera* worldCamera_ = nullptr;  // set while painting a world-space canvas
};

}  // namespace app::desktop
