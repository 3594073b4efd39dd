#pragma once
// The geometry the Inventor derives once from a base's blocks (PolygonBlock) when it starts, and
// the tests it makes with it. Corner positions are read at that moment; later moves of the corner
// objects are not seen.
//
// Per block (index = block number - 1):
// - planes: one edge per pair of consecutive corners and the closing edge from the last corner back
//   to the first, whatever the outline's isClosed says. An edge is the plane through its two
//   corners and the world point (0, 1, 0) (for corners and points at height 0 the same as a
//   vertical wall through the edge) and its two ends.
// - Block_edgePoints: four corners, [0] the smallest x, [1] the largest x, [2] the largest z,
//   [3] the smallest z; on ties the earliest corner in outline order stays. They bound the block's
//   axis-aligned box.
// A block without an outline or corners gets no edges and a box at the origin of no size, so
// nothing lies inside it.
//
// The heroes build the same edges with vertical planes (EdgePlanes::Vertical: the wall through the
// edge's start whose normal is the cross product of (start - end) and up): at height 0 both kinds
// meet the ground in the edge's line, but only the vertical one gives nearest points at the edge's
// own height for points off the ground, which the hero's routes measure.
#include <array>
#include <functional>
#include <vector>

#include "engine/math/vector.h"

namespace game {

class PolygonBlock;

enum class EdgePlanes { ThroughApex, Vertical };

class WalkingAreas {
 public:
  struct Edge {
    engine::Vector3 normal;
    float distance = 0;  // the plane holds the points p with normal . p + distance = 0
    std::array<engine::Vector3, 2> ends;
  };

  std::vector<std::vector<Edge>> planes;
  std::vector<std::array<engine::Vector3, 4>> Block_edgePoints;

  // Builds both lists anew from the blocks in their order.
  void MakeColliders(const PolygonBlock& blocks, EdgePlanes kind = EdgePlanes::ThroughApex);
  // The same from the corner positions of each block.
  void MakeColliders(const std::vector<std::vector<engine::Vector3>>& corners,
                     EdgePlanes kind = EdgePlanes::ThroughApex);
  // The point of the edge's plane nearest to the point.
  static engine::Vector3 ClosestPointOnPlane(const Edge& edge, engine::Vector3 point);
  // Widens the four extreme corners by one corner (strict comparisons).
  static void CheckIfEdge(engine::Vector3 corner, std::array<engine::Vector3, 4>& extremes);

  // Whether the point lies inside the block of that index: a ray from it along +x crosses an odd
  // number of the block's edges. False for an index without a block.
  bool CheckInside(engine::Vector3 point, int blockIndex) const;
  // Whether a hit on an edge's plane lies within the edge: nearer to each end than the ends are to
  // each other (strictly, in three dimensions), so a hit exactly at a corner counts for neither
  // edge that meets there.
  static bool ValidIntersection(const std::array<engine::Vector3, 2>& ends, engine::Vector3 hit);

  // The number (from 1) of the first block whose box holds the position strictly inside on x and
  // z, as the Inventor finds a building's block; 0 when none does.
  int BlockOfBuilding(engine::Vector3 position) const;

  // A random point at height 0 of the block of that index: x and z drawn from the block's box
  // (ends included, by engine::Random) until the point lies inside the block and `isFree` accepts
  // it (the Inventor's test that it stands clear of every building), at most 51 draws; the last
  // draw is given back whether it passed or not. The origin for an index without a block.
  engine::Vector3 FindRandomPoint(int blockIndex, const std::function<bool(engine::Vector3)>& isFree) const;
};

}  // namespace game
