#pragma once
// A flat image in the world (the placement plate under a building), tinted by `color`.
#include <string>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;  // the image's asset name
  Color color = Color::white();
  bool flipX = false, flipY = false;

  static void Fields(FieldList<SpriteRenderer>& f);
};

}  // namespace engine
