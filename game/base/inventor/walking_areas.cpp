/*
 * Turns block outlines into edge planes and extreme corners, then answers position questions from
 * them. MakeColliders has to run first, since the queries find no block while both lists are
 * empty. The extremes serve as a plain box, used alone by BlockOfBuilding and as the drawing range
 * in FindRandomPoint, while CheckInside tests the outline itself by counting ray crossings.
 */
#include "game/base/inventor/walking_areas.h"

#include "engine/object/game_object.h"
#include "engine/services/random.h"
#include "game/base/inventor/outline_points.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"

namespace game {

using engine::Vector3;

namespace {

// The fixed point every edge's plane passes through besides the edge's two corners.
constexpr Vector3 kPlaneApex{0, 1, 0};
constexpr int kRandomPointDraws = 51;

WalkingAreas::Edge MakeEdge(Vector3 a, Vector3 b, EdgePlanes kind) {
  const Vector3 normal = kind == EdgePlanes::Vertical ? Vector3::Cross(a - b, Vector3::up()).normalized()
                                                      : Vector3::Cross(b - a, kPlaneApex - a).normalized();
  // The distance is chosen so that corner a satisfies the plane equation. A vertical edge from (4,
  // 0, 0) to (4, 0, 2) gets normal (1, 0, 0) and distance -4, and the corner gives 4 - 4 = 0.
  return {normal, -Vector3::Dot(normal, a), {a, b}};
}

}  // namespace

void WalkingAreas::MakeColliders(const PolygonBlock& blocks, EdgePlanes kind) {
  std::vector<std::vector<Vector3>> corners;
  for (int block = 1; block <= int(blocks.polygonBlocks.size()); ++block) {
    const Polygon* outline = blocks.BlockOutline(block);
    // A block without an outline still adds an empty entry; skipping it would shift the numbers of
    // all later blocks.
    corners.push_back(outline ? OutlinePoints(outline->polygonPoints, false) : std::vector<Vector3>());
  }
  MakeColliders(corners, kind);
}

void WalkingAreas::MakeColliders(const std::vector<std::vector<Vector3>>& corners, EdgePlanes kind) {
  planes.clear();
  Block_edgePoints.clear();
  for (const std::vector<Vector3>& c : corners) {
    std::vector<Edge> edges;
    std::array<Vector3, 4> extremes{};
    if (!c.empty()) {
      // Starting from a real corner keeps the origin out of the box: with x running from 5 to 9, a
      // start at zero would leave the smallest x at 0.
      extremes = {c[0], c[0], c[0], c[0]};
      for (size_t k = 0; k + 1 < c.size(); ++k) {
        edges.push_back(MakeEdge(c[k], c[k + 1], kind));
        CheckIfEdge(c[k], extremes);
      }
      edges.push_back(MakeEdge(c.back(), c.front(), kind));
      CheckIfEdge(c.back(), extremes);
    }
    Block_edgePoints.push_back(extremes);
    planes.push_back(std::move(edges));
  }
}

Vector3 WalkingAreas::ClosestPointOnPlane(const Edge& edge, Vector3 point) {
  // Works because the normal has unit length. With normal (1, 0, 0) and distance -4, the point (7,
  // 0, 1) is 3 away and lands on (4, 0, 1). The result may lie beyond the edge's ends.
  return point - edge.normal * (Vector3::Dot(edge.normal, point) + edge.distance);
}

void WalkingAreas::CheckIfEdge(Vector3 corner, std::array<Vector3, 4>& extremes) {
  if (corner.x < extremes[0].x) extremes[0] = corner;
  if (corner.x > extremes[1].x) extremes[1] = corner;
  if (corner.z > extremes[2].z) extremes[2] = corner;
  if (corner.z < extremes[3].z) extremes[3] = corner;
}

bool WalkingAreas::CheckInside(Vector3 point, int blockIndex) const {
  if (blockIndex < 0 || size_t(blockIndex) >= planes.size()) return false;
  const Vector3 direction{1, 0, 0};
  int crossings = 0;
  for (const Edge& edge : planes[size_t(blockIndex)]) {
    const float towards = Vector3::Dot(direction, edge.normal);
    // A ray parallel to the plane has no single hit, and the division below would be by zero.
    if (towards == 0) continue;
    // Solves the plane equation for the step along the ray. From (1, 0, 1) to the plane x = 4 it
    // gives t = 3; a negative t means the edge lies behind the point.
    const float t = (-Vector3::Dot(point, edge.normal) - edge.distance) / towards;
    if (t > 0 && ValidIntersection(edge.ends, point + direction * t)) ++crossings;
  }
  return crossings % 2 == 1;
}

bool WalkingAreas::ValidIntersection(const std::array<Vector3, 2>& ends, Vector3 hit) {
  const float length = Vector3::Distance(ends[0], ends[1]);
  return length > Vector3::Distance(hit, ends[0]) && Vector3::Distance(hit, ends[1]) < length;
}

int WalkingAreas::BlockOfBuilding(Vector3 position) const {
  for (size_t i = 0; i < Block_edgePoints.size(); ++i) {
    const std::array<Vector3, 4>& box = Block_edgePoints[i];
    // The box decides, not the outline, so a position in the notch of an L-shaped block still
    // counts as in that block.
    if (position.x > box[0].x && position.x < box[1].x && position.z > box[3].z && position.z < box[2].z)
      return int(i) + 1;
  }
  return 0;
}

Vector3 WalkingAreas::FindRandomPoint(int blockIndex, const std::function<bool(Vector3)>& isFree) const {
  if (blockIndex < 0 || size_t(blockIndex) >= Block_edgePoints.size()) return Vector3::zero();
  const std::array<Vector3, 4>& box = Block_edgePoints[size_t(blockIndex)];
  Vector3 point;
  for (int draw = 0; draw < kRandomPointDraws; ++draw) {
    point = {engine::Random::Range(box[0].x, box[1].x), 0, engine::Random::Range(box[3].z, box[2].z)};
    // Without an isFree function the first draw inside the outline is taken.
    if (CheckInside(point, blockIndex) && (!isFree || isFree(point))) break;
  }
  return point;
}

}  // namespace game
