/*
 * Draws a randomly jagged line between two points and redraws it at intervals until its time runs
 * out. Trigger stores the ends, restarts the clock and draws at once; Update ages the bolt and
 * either ends it or calls Draw, which passes a new path from JaggedPath to the LineRenderer. The
 * generator state carries on from one bolt to the next.
 */
#include "engine/platform/lightning_bolt.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace engine {

void LightningBolt::Fields(FieldList<LightningBolt>& f) {
  REDOUBT_FIELD(f, segments);
  REDOUBT_FIELD(f, jitter);
  REDOUBT_FIELD(f, flickerInterval);
  REDOUBT_FIELD(f, lifetime);
  REDOUBT_FIELD(f, destroyOnEnd);
  REDOUBT_FIELD(f, randomSeed);
}

REDOUBT_COMPONENT(LightningBolt)

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float LightningBolt::Next01(uint32_t& rng) {
  // The xorshift steps below map 0 to 0, so a zero state would yield nothing but zeros.
  if (rng == 0) rng = 0x9E3779B9u;
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
  // rounds up to 1.
  return float(rng >> 8) / float(1u << 24);
}

std::vector<Vector3> LightningBolt::JaggedPath(Vector3 from, Vector3 to, int segments, float jitter, uint32_t& rng) {
  const int legs = std::max(1, segments);
  const Vector3 along = to - from;
  const float length = along.magnitude();
  // Two directions across the line: any vector not along it, made square to it.
  Vector3 side = Vector3::Cross(along, std::fabs(along.y) < 0.9f * length ? Vector3::up() : Vector3::right());
  // Coinciding ends give a zero cross product; side and lift then stay zero and every point falls
  // on the same spot.
  side = side.sqrMagnitude() > 0 ? side.normalized() : Vector3::zero();
  const Vector3 lift = length > 0 ? Vector3::Cross(side, along / length) : Vector3::zero();
  std::vector<Vector3> points;
  points.reserve(size_t(legs) + 1);
  points.push_back(from);
  for (int i = 1; i < legs; ++i) {
    // With jitter 0.08 and a length of 10, a point strays up to 0.8 along side and, independently,
    // up to 0.8 along lift.
    const float a = (Next01(rng) * 2 - 1) * jitter * length, b = (Next01(rng) * 2 - 1) * jitter * length;
    points.push_back(from + along * (float(i) / float(legs)) + side * a + lift * b);
  }
  points.push_back(to);
  return points;
}

void LightningBolt::Trigger(Vector3 from, Vector3 to) {
  if (!Finite(from) || !Finite(to)) {
    LogError("LightningBolt on \"" + name() + "\": a bolt between points that are not finite is not shown");
    return;
  }
  // Seeds only while the state is still 0, so later bolts continue the sequence; a randomSeed of 0
  // counts as 1.
  if (rng_ == 0) rng_ = randomSeed ? randomSeed : 1;
  from_ = from;
  to_ = to;
  showing_ = true;
  age_ = 0;
  Draw();
}

void LightningBolt::Draw() {
  sinceDrawn_ = 0;
  LineRenderer* line = GetComponent<LineRenderer>();
  if (!line) return;
  line->useWorldSpace = true;
  // An earlier bolt may have hidden the line when it ended.
  line->SetEnabled(true);
  line->SetPositions(JaggedPath(from_, to_, segments, jitter, rng_));
}

void LightningBolt::Update() {
  if (!showing_) return;
  const float dt = Time::deltaTime();
  age_ += dt;
  sinceDrawn_ += dt;
  // Tested before the flicker, because Draw would enable the line of an expired bolt again.
  if (age_ >= lifetime) {
    showing_ = false;
    if (destroyOnEnd) {
      Destroy(gameObject());
    } else if (LineRenderer* line = GetComponent<LineRenderer>()) {
      line->SetEnabled(false);
    }
    return;
  }
  if (sinceDrawn_ >= flickerInterval) Draw();
}

}  // namespace engine
