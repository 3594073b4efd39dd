/*
 * Turns a terrain's compact description into a height field and tracks which terrain is active.
 * The setters only store values and drop the cached field; heightField() builds a new one when
 * next asked, and SampleHeight and the collider both read through it. Build repairs or ignores bad
 * values with a warning, so setters accept them unchecked. Enabling and disabling maintain a
 * shared list, searched from its newest end.
 */
#include "engine/physics/terrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"

namespace engine {
namespace {

constexpr int kMaxResolution = 1025;

std::vector<Ref<Terrain>>& EnabledOrder() {
  static auto* order = new std::vector<Ref<Terrain>>();
  return *order;
}

void Forget(Terrain* t) {
  auto& order = EnabledOrder();
  // Also clears out references whose terrain has been destroyed.
  order.erase(std::remove_if(order.begin(), order.end(), [t](const Ref<Terrain>& r) { return !r || r.get() == t; }),
              order.end());
}

}  // namespace

REDOUBT_COMPONENT(Terrain)

void TerrainBump::Fields(FieldList<TerrainBump>& f) {
  REDOUBT_FIELD(f, x);
  REDOUBT_FIELD(f, z);
  REDOUBT_FIELD(f, radius);
  REDOUBT_FIELD(f, flatRadius);
  REDOUBT_FIELD(f, height);
}

void Terrain::Fields(FieldList<Terrain>& f) {
  f("size", &Terrain::size_);
  f("resolution", &Terrain::resolution_);
  f("flatHeight", &Terrain::flatHeight_);
  f("heights", &Terrain::heights_);
  f("bumps", &Terrain::bumps_);
  REDOUBT_FIELD(f, heightmapPixelError);
  REDOUBT_FIELD(f, basemapDistance);
  REDOUBT_FIELD(f, detailObjectDistance);
  REDOUBT_FIELD(f, treeDistance);
}

Terrain* Terrain::activeTerrain() {
  auto& order = EnabledOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Terrain* t = it->get(); t && t->isActiveAndEnabled() && !t->isDestroying()) return t;
  return nullptr;
}

void Terrain::OnEnable() {
  // Removing first avoids a duplicate and moves a terrain that is enabled again to the newest
  // place.
  Forget(this);
  EnabledOrder().push_back(this);
}

void Terrain::OnDisable() { Forget(this); }

Vector3 Terrain::GetPosition() const { return transform()->position(); }

float Terrain::SampleHeight(Vector3 worldPosition) const {
  Vector3 local = worldPosition - GetPosition();
  return heightField()->HeightAt(local.x, local.z);
}

std::shared_ptr<const HeightField> Terrain::heightField() const {
  if (!field_) field_ = Build();
  return field_;
}

void Terrain::SetSize(Vector3 size) {
  size_ = size;
  // Anyone still holding the old field keeps it intact, since it is shared and constant.
  field_.reset();
}

void Terrain::SetFlatHeight(float share) {
  flatHeight_ = share;
  // Stored samples would otherwise override the new flat height in Build.
  heights_.clear();
  field_.reset();
}

void Terrain::SetHeights(int resolution, std::vector<float> shares) {
  resolution_ = resolution;
  heights_ = std::move(shares);
  field_.reset();
}

void Terrain::SetBumps(std::vector<TerrainBump> bumps) {
  bumps_ = std::move(bumps);
  field_.reset();
}

std::shared_ptr<const HeightField> Terrain::Build() const {
  const std::string who = "Terrain \"" + name() + "\": ";
  Vector3 size = size_;
  const Vector3 fallback(100, 30, 100);
  // The negated comparison also catches NaN, which a plain test for zero or less would let
  // through.
  for (int k = 0; k < 3; ++k)
    if (!(size[k] > 0.0f) || !std::isfinite(size[k])) {
      LogWarning(who + "size needs three positive values; using the default on that axis");
      size[k] = fallback[k];
    }
  int n = resolution_;
  if (n < 2 || n > kMaxResolution) {
    LogWarning(who + "resolution " + std::to_string(n) + " is outside 2.." + std::to_string(kMaxResolution));
    // The clamped count applies to this build only; resolution_ keeps its value. Samples listed
    // for the original resolution then no longer match and flatHeight is used.
    n = std::clamp(n, 2, kMaxResolution);
  }
  const size_t count = size_t(n) * size_t(n);
  std::vector<float> shares(count, flatHeight_);
  if (!heights_.empty()) {
    if (heights_.size() == count)
      shares = heights_;
    else
      LogWarning(who + "heights holds " + std::to_string(heights_.size()) + " values, resolution " + std::to_string(n) +
                 " needs " + std::to_string(count) + "; using flatHeight");
  }
  // n samples have n - 1 gaps: 65 samples over 200 units lie 3.125 apart.
  const float stepX = size.x / float(n - 1), stepZ = size.z / float(n - 1);
  for (const TerrainBump& bump : bumps_) {
    float flat = std::max(0.0f, bump.flatRadius);
    if (!(bump.radius > 0.0f)) {
      LogWarning(who + "a bump without a positive radius is skipped");
      continue;
    }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        float dx = float(i) * stepX - bump.x, dz = float(j) * stepZ - bump.z;
        float d = std::sqrt(dx * dx + dz * dz);
        // When flatRadius reaches or passes radius, every sample beyond the plateau is skipped
        // here, so the division below always has a positive divisor.
        if (d >= bump.radius && d > flat) continue;
        float weight = 1.0f;
        if (d > flat) {
          float t = (d - flat) / (bump.radius - flat);
          // With radius 30 and flatRadius 10, a sample at distance 15 has t = 0.25 and weight
          // 0.84375.
          weight = 1.0f - t * t * (3.0f - 2.0f * t);
        }
        shares[size_t(j) * size_t(n) + size_t(i)] += bump.height * weight;
      }
  }
  std::vector<float> heights(count);
  // Clamping waits until all bumps are added, so a digging bump can offset one that rose above 1.
  // Share 0.55 of height 40 becomes 22.
  for (size_t k = 0; k < count; ++k) heights[k] = Mathf::Clamp01(shares[k]) * size.y;
  return std::make_shared<const HeightField>(n, size, std::move(heights));
}

}  // namespace engine
