#pragma once
// A bolt of lightning from one point to another, drawn by the LineRenderer on the same object.
//
// Trigger(from, to) shows a jagged strip of `segments` legs from `from` to `to` (world points):
// the inner points stray at random, up to jitter × the bolt's length, across the straight line;
// the ends stay put. The strip is drawn afresh every flickerInterval seconds of game time, and
// after `lifetime` seconds the bolt ends: its object is destroyed when destroyOnEnd is set, else
// the line is hidden (a later Trigger shows it again). A point that is not finite is refused
// (logged; nothing is shown). The bolt draws on its own random numbers, so showing one never
// changes the game's shared sequence.
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class LineRenderer;

class LightningBolt : public Component {
 public:
  int segments = 8;
  float jitter = 0.08f;           // share of the bolt's length the inner points may stray
  float flickerInterval = 0.05f;  // seconds between two drawings of the strip
  float lifetime = 0.3f;          // seconds
  bool destroyOnEnd = true;
  uint32_t randomSeed = 1;

  static void Fields(FieldList<LightningBolt>& f);

  void Trigger(Vector3 from, Vector3 to);
  bool isShowing() const { return showing_; }
  Vector3 from() const { return from_; }
  Vector3 to() const { return to_; }

  // `segments` legs from `from` to `to`, the inner points strayed across the line by up to
  // jitter × its length; the ends are `from` and `to` themselves. `rng` is advanced.
  static std::vector<Vector3> JaggedPath(Vector3 from, Vector3 to, int segments, float jitter, uint32_t& rng);
  // A number in [0, 1) from the generator state (never left at 0).
  static float Next01(uint32_t& rng);

  void Update() override;

 private:
  void Draw();

  Vector3 from_, to_;
  bool showing_ = false;
  float age_ = 0, sinceDrawn_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace engine
