/*
 * Walks each root canvas's objects depth first and turns their widgets into ImGui draw-list
 * primitives. Paint first sets the list, the scale and, for a world-space canvas, the camera; the
 * other methods read these members, so they work only within a Paint call. PaintObject projects an
 * object's rect to four corners once, and its images and texts are drawn from that quad. Pictures
 * follow a turned or projected quad, while text stays upright inside its bounding box.
 */
#include "app/desktop/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/desktop/fonts.h"
#include "app/desktop/image_fill.h"
#include "app/desktop/placeholder_color.h"
#include "app/desktop/text_layout.h"
#include "app/desktop/textures.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/exact_component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app::desktop {

using engine::Vector2;
using engine::Vector3;

namespace {

ImU32 ToImColor(engine::Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// The GL texture name itself serves as the ImTextureID, widened to pointer size before the cast.
ImTextureID AsImTexture(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)); }

// Active, enabled canvases with no canvas above them, in scene order.
void FindRootCanvases(engine::GameObject* go, std::vector<engine::Canvas*>& out) {
  if (!go->activeInHierarchy()) return;
  if (engine::Canvas* c = engine::ExactComponent<engine::Canvas>(go)) {
    if (c->enabled()) out.push_back(c);
    // The search stops at a canvas even when it is disabled, so nothing below a disabled one is
    // drawn. Canvases nested in an enabled one are reached by PaintObject as ordinary children.
    return;
  }
  for (engine::Transform* child : go->transform()->children()) FindRootCanvases(child->gameObject(), out);
}

std::vector<engine::Canvas*> CanvasesInDrawingOrder() {
  std::vector<engine::Canvas*> canvases;
  std::vector<engine::Scene*> scenes = engine::World::loadedScenes();
  // Added last, so on equal sorting orders these canvases are drawn over those of the loaded
  // scenes.
  scenes.push_back(engine::World::keptAcrossLoads());
  for (engine::Scene* s : scenes)
    if (s)
      for (engine::Transform* root : s->rootTransforms()) FindRootCanvases(root->gameObject(), canvases);
  // World-space canvases belong to the scene behind the overlay; the rest by sorting order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    // World-space ones sort first whatever their sortingOrder; ties keep scene order because the
    // sort is stable.
    if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

}  // namespace

void UiPainter::Paint(ImDrawList* list, float pointsPerPixel) {
  list_ = list;
  pointsPerPixel_ = pointsPerPixel;
  for (engine::Canvas* canvas : CanvasesInDrawingOrder()) {
    // Cleared for each canvas: a null camera makes Project take world coordinates as screen
    // pixels.
    worldCamera_ = nullptr;
    if (!canvas->isScreenSpace()) {
      worldCamera_ = engine::Camera::main();
      if (!worldCamera_) continue;
    }
    PaintObject(canvas->gameObject());
  }
  worldCamera_ = nullptr;
}

bool UiPainter::Project(Vector3 world, float& x, float& y) const {
  Vector3 screen = world;
  if (worldCamera_) {
    screen = worldCamera_->WorldToScreenPoint(world);
    // A point at or before the near plane has no usable position on the screen; projecting it
    // anyway could mirror or stretch the quad.
    if (screen.z <= worldCamera_->nearClipPlane) return false;
  }
  x = screen.x * pointsPerPixel_;
  // Flips y from up to down: on a screen 1080 high, y = 1000 becomes 80 pixels from the top before
  // scaling.
  y = (float(engine::Screen::height()) - screen.y) * pointsPerPixel_;
  return std::isfinite(x) && std::isfinite(y);
}

// One failing corner rejects the whole rect and leaves `q` partly written, so `q` counts only when
// this returns true.
bool UiPainter::ProjectCorners(const Vector3 corners[4], Quad& q) const {
  for (int i = 0; i < 4; ++i)
    if (!Project(corners[i], q.x[i], q.y[i])) return false;
  return true;
}

void UiPainter::PaintObject(engine::GameObject* go) {
  if (!go->activeInHierarchy()) return;
  engine::RectTransform* rt = engine::RectTransform::Of(go);
  Quad q{};
  // Stays false for an object with no RectTransform or one that cannot be projected. Its own
  // widgets are then skipped, but its children are still visited, as they may be placed.
  bool placed = false;
  if (rt) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    placed = ProjectCorners(corners, q);
  }

  // The clip goes on before the object's own widgets and comes off after its children, so it
  // covers the whole subtree. The break below keeps it to one push for the one pop.
  bool clipped = false;
  for (engine::Component* c : go->components())
    if (engine::IsExactly<engine::RectMask2D>(c) && c->enabled()) {
      // Nothing of a mask off the screen (or behind the camera) shows.
      ImVec2 lo(0, 0), hi(0, 0);
      if (placed) {
        // Clip rectangles are axis-aligned, so a turned mask clips to its bounding box.
        lo = ImVec2(*std::min_element(q.x, q.x + 4), *std::min_element(q.y, q.y + 4));
        hi = ImVec2(*std::max_element(q.x, q.x + 4), *std::max_element(q.y, q.y + 4));
      }
      // `true` intersects with the clip already in force, so a nested mask can only narrow the
      // visible area.
      list_->PushClipRect(lo, hi, true);
      clipped = true;
      break;
    }

  if (placed)
    for (engine::Component* c : go->components()) {
      // Widgets on one object are drawn in component order, later ones on top.
      if (c->isDestroying() || !c->enabled()) continue;
      if (auto* image = dynamic_cast<engine::Image*>(c)) {
        engine::Rect r = rt->rect();
        // The quad gives the drawn shape, while width and height are the rect's own units, needed
        // for borders and font size.
        PaintImage(*image, q, r.width, r.height);
      } else if (auto* text = dynamic_cast<engine::Text*>(c)) {
        engine::Rect r = rt->rect();
        PaintText(*text, q, r.width, r.height);
      }
    }

  for (engine::Transform* child : go->transform()->children()) PaintObject(child->gameObject());
  if (clipped) list_->PopClipRect();
}

void UiPainter::Fan(const Quad& q, const std::vector<Vector2>& points, unsigned texture, unsigned color,
                    const float uvRegion[4]) {
  const int n = int(points.size());
  if (n < 3) return;
  list_->PushTextureID(AsImTexture(texture));
  // The counts must match what is written below: a square has 4 points, giving 4 vertices and 2
  // triangles of 3 indices.
  list_->PrimReserve((n - 2) * 3, n);
  // Read after PrimReserve, which may restart the vertex numbering, and before PrimWriteVtx, which
  // advances it.
  const auto base = ImDrawIdx(list_->_VtxCurrentIdx);
  for (const Vector2& p : points) {
    // Bilinear over the quad, so a turned or projected rect still fills its corners.
    float bottomX = q.x[0] + (q.x[3] - q.x[0]) * p.x, bottomY = q.y[0] + (q.y[3] - q.y[0]) * p.x;
    float topX = q.x[1] + (q.x[2] - q.x[1]) * p.x, topY = q.y[1] + (q.y[2] - q.y[1]) * p.x;
    ImVec2 pos(bottomX + (topX - bottomX) * p.y, bottomY + (topY - bottomY) * p.y);
    // Image rows run top down: v = 0 is the top of the picture.
    float u = (p.x - uvRegion[0]) / (uvRegion[2] - uvRegion[0]);
    // Each axis is measured within the region first: with x from 0.25 to 0.75, a point at 0.25
    // gets u = 0 and one at 0.75 gets u = 1.
    float v = 1 - (p.y - uvRegion[1]) / (uvRegion[3] - uvRegion[1]);
    list_->PrimWriteVtx(pos, ImVec2(u, v), color);
  }
  // Triangles (0, 1, 2), (0, 2, 3) and so on; they cover the polygon without overlap only if it is
  // convex.
  for (int i = 1; i + 1 < n; ++i) {
    list_->PrimWriteIdx(base);
    list_->PrimWriteIdx(ImDrawIdx(base + i));
    list_->PrimWriteIdx(ImDrawIdx(base + i + 1));
  }
  list_->PopTextureID();
}

void UiPainter::PaintSliced(const Quad& q, const Texture& texture, const SpriteBorder& border, float rectWidth,
                            float rectHeight, unsigned color) {
  // The cuts across the rect (x right, y up, 0..1) and across the picture (u right, v down).
  float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
  // Borders of 30 and 30 in a rect 40 wide are scaled by 2/3 to 20 each, leaving a middle of zero
  // width instead of crossing.
  if (left + right > rectWidth && left + right > 0) {
    const float k = rectWidth / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > rectHeight && bottom + top > 0) {
    const float k = rectHeight / (bottom + top);
    bottom *= k, top *= k;
  }
  // Divides by the rect's size, so callers pass only positive sizes, as PaintImage checks.
  const float xs[4] = {0, left / rectWidth, 1 - right / rectWidth, 1};
  const float ys[4] = {0, bottom / rectHeight, 1 - top / rectHeight, 1};
  const float w = float(texture.width), h = float(texture.height);
  // Uses the borders before shrinking: a squeezed corner still shows its whole piece of the
  // picture.
  const float us[4] = {0, border.left / w, 1 - border.right / w, 1};
  // Runs from 1 to 0 because ys goes up while v goes down. A picture 100 high with bottom 20 and
  // top 10 gives 1, 0.8, 0.1, 0.
  const float vs[4] = {1, 1 - border.bottom / h, border.top / h, 0};
  auto at = [&](float x, float y) {
    float bottomX = q.x[0] + (q.x[3] - q.x[0]) * x, bottomY = q.y[0] + (q.y[3] - q.y[0]) * x;
    float topX = q.x[1] + (q.x[2] - q.x[1]) * x, topY = q.y[1] + (q.y[2] - q.y[1]) * x;
    return ImVec2(bottomX + (topX - bottomX) * y, bottomY + (topY - bottomY) * y);
  };
  list_->PushTextureID(AsImTexture(texture.id));
  // Nine quads of two triangles each; the loops below must write exactly this many.
  list_->PrimReserve(9 * 6, 9 * 4);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      list_->PrimQuadUV(at(xs[i], ys[j]), at(xs[i], ys[j + 1]), at(xs[i + 1], ys[j + 1]), at(xs[i + 1], ys[j]),
                        ImVec2(us[i], vs[j]), ImVec2(us[i], vs[j + 1]), ImVec2(us[i + 1], vs[j + 1]),
                        ImVec2(us[i + 1], vs[j]), color);
  list_->PopTextureID();
}

void UiPainter::PaintImage(const engine::Image& image, const Quad& q, float rectWidth, float rectHeight) {
  engine::Color color = image.drawColor();
  if (color.a <= 0.002f) return;
  // An image that names no sprite skips the lookup and its warning, and ends up with the white
  // texture.
  Texture texture = image.sprite.empty() ? Texture{} : textures_.Sprite(image.sprite);

  // The full rect, in the corner order of Quad.
  std::vector<Vector2> shape{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if (image.type == engine::ImageType::Filled)
    shape = FilledPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
  // A filled shape with fewer than three points has no area to draw.
  if (shape.size() < 3) return;

  // A named sprite without its picture: a rounded panel in a colour made from the name, tinted
  // by the image's colour, with a lighter rim so panels on panels stay apart.
  ImU32 col = ToImColor(color);
  if (!image.sprite.empty() && !texture) {
    engine::Color stand = PlaceholderColor(image.sprite) * color;
    col = ToImColor(stand);
    bool axisAligned = std::fabs(q.x[0] - q.x[1]) < 0.5f && std::fabs(q.y[1] - q.y[2]) < 0.5f;
    if (image.type != engine::ImageType::Filled && axisAligned) {
      ImVec2 lo(std::min(q.x[0], q.x[2]), std::min(q.y[0], q.y[2]));
      ImVec2 hi(std::max(q.x[0], q.x[2]), std::max(q.y[0], q.y[2]));
      // A fifth of the shorter side, at most 12: a 100 x 40 panel gets 8, a 200 x 100 one gets 12.
      float rounding = std::min(12.0f, 0.2f * std::min(hi.x - lo.x, hi.y - lo.y));
      list_->AddRectFilled(lo, hi, col, rounding);
      engine::Color rim = engine::Color::Lerp(stand, engine::Color::white(), 0.25f);
      rim.a = stand.a * 0.8f;
      list_->AddRect(lo, hi, ToImColor(rim), rounding, 0, 1.0f);
      return;
    }
  }

  if (texture && image.type == engine::ImageType::Sliced && rectWidth > 0 && rectHeight > 0) {
    const SpriteBorder border = textures_.Border(image.sprite);
    // A sliced image without a border goes on to be stretched whole.
    if (border.any()) {
      PaintSliced(q, texture, border, rectWidth, rectHeight, col);
      return;
    }
  }

  // The part of the rect the whole picture covers: all of it, or centred at its own aspect ratio.
  float region[4] = {0, 0, 1, 1};
  if (texture && image.preserveAspect && texture.width > 0 && texture.height > 0) {
    // Measured along the drawn edges, so the ratio holds for what appears on the screen.
    float w = std::hypot(q.x[3] - q.x[0], q.y[3] - q.y[0]), h = std::hypot(q.x[1] - q.x[0], q.y[1] - q.y[0]);
    float picture = float(texture.width) / float(texture.height);
    if (w > 0 && h > 0) {
      if (w / h > picture) {
        // A square picture in a 200 x 100 quad takes a share of 0.5, so it covers x from 0.25 to
        // 0.75. The other branch does the same for y when the quad is too tall. The shape is then
        // squeezed into this region, and Fan undoes the squeeze for the uv, so a partly filled
        // picture is cut, not shrunk.
        float share = picture * h / w;
        region[0] = (1 - share) / 2;
        region[2] = region[0] + share;
      } else {
        float share = w / (picture * h);
        region[1] = (1 - share) / 2;
        region[3] = region[1] + share;
      }
      for (Vector2& p : shape)
        p = {region[0] + p.x * (region[2] - region[0]), region[1] + p.y * (region[3] - region[1])};
    }
  }
  // The white texture leaves the vertex colour as it is, so untextured shapes take the same path.
  Fan(q, shape, texture ? texture.id : textures_.White().id, col, region);
}

void UiPainter::PaintText(const engine::Text& text, const Quad& q, float rectWidth, float rectHeight) {
  if (text.text.empty()) return;
  engine::Color color = text.drawColor();
  if (color.a <= 0.002f) return;

  // ImGui points per canvas unit, from the rect's drawn size.
  float across = std::hypot(q.x[3] - q.x[0], q.y[3] - q.y[0]), up = std::hypot(q.x[1] - q.x[0], q.y[1] - q.y[0]);
  // A rect 200 units wide drawn 100 points wide gives 0.5, so a font size of 24 becomes 12. With
  // no width the height decides, and with neither the plain screen scale does.
  float scale = rectWidth > 1e-4f ? across / rectWidth : rectHeight > 1e-4f ? up / rectHeight : pointsPerPixel_;
  float size = float(text.fontSize) * scale;
  // Written as a negation so that a NaN size is refused too.
  if (!(size >= 1.0f) || size > 1000) return;
  ImFont* font = fonts_.Nearest(size);

  ImVec2 lo(*std::min_element(q.x, q.x + 4), *std::min_element(q.y, q.y + 4));
  ImVec2 hi(*std::max_element(q.x, q.x + 4), *std::max_element(q.y, q.y + 4));
  float width = hi.x - lo.x, height = hi.y - lo.y;
  // Laid out with the same font and size as AddText below, so the measured widths match the drawn
  // ones. The lines point into `text.text`, which lives through this call.
  std::vector<TextLine> lines = LayOutText(font, size, text.text, width);
  float lineHeight = size;
  // Two lines of 20 in a box 100 high leave 60, so a fraction of 0.5 starts them 30 down. When the
  // lines are taller than the box the remainder is negative, and they spill out above and below by
  // the same fraction.
  float top = lo.y + (height - lineHeight * float(lines.size())) * engine::FractionFromTop(text.alignment);
  const ImU32 col = ToImColor(color);
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    // An empty line draws nothing but keeps its index, so the lines after it stay one row lower.
    if (line.text.empty()) continue;
    float x = lo.x + (width - line.width) * engine::HorizontalFraction(text.alignment);
    float y = top + lineHeight * float(i);
    // Whole pixels keep the glyphs sharp.
    list_->AddText(font, size, ImVec2(std::round(x), std::round(y)), col, line.text.data(),
                   line.text.data() + line.text.size());
  }
}

}  // namespace app::desktop
