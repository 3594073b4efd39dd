/*
 * Scatters a territory's scenery by rejection: random points are drawn over the terrain and kept
 * only if they pass the ground, slope and spacing tests. Ground answers whether a point is free
 * land, and is built once per call from the layout and relief. The region's props are placed
 * first, because the deer and the bird box are then spaced against them. The draws come from one
 * generator in sequence, so adding or reordering a draw shifts the placements after it.
 */
#include "tools/content_gen/props.h"

#include <algorithm>

namespace content {
namespace {

// Keeps references to the plan and the relief, so both must outlive it.
class Ground {
 public:
  Ground(const TerritoryLayout& plan, const ReliefPlan& relief, const EventBaseInput* eventBase)
      : plan_(plan), relief_(relief), heights_(relief.terrain), eventBase_(eventBase) {
    for (const PathPlan& path : plan.paths) {
      // The box starts inside out, so the first point of the path sets both corners.
      P2 lo{1e300, 1e300}, hi{-1e300, -1e300};
      for (P2 q : path.polyline)
        lo = {std::min(lo.x, q.x), std::min(lo.z, q.z)}, hi = {std::max(hi.x, q.x), std::max(hi.z, q.z)};
      pathBoxes_.push_back({lo, hi});
    }
  }

  double Height(P2 p) const { return heights_.At(p); }
  double Slope(P2 p) const { return heights_.Slope(p); }

  // Open land: not the base, the castle, a path, the pub, the event's gathering ground or water.
  bool Open(P2 p) const {
    if (!relief_.terrain.Contains(p, 3)) return false;
    // The base's rectangle is widened by 4 to the east, 8 to the south and 10 to the north before
    // the distance test.
    if (DistanceToRect(p, {0, plan_.cellMinZ - 8}, {plan_.cellMaxX + 4, plan_.cellMaxZ + 10}) < 1) return false;
    if (DistanceToRect(p, {-13, plan_.castle.z - 6}, {-1, plan_.castle.z + 6}) < 1) return false;
    if (Distance(p, plan_.pub) < 6) return false;
    // pathBoxes_ runs parallel to plan_.paths. A path lies inside its box, so a point 5 or more
    // from the box is at least that far from the path, and skipping the costlier polyline test
    // loses nothing.
    for (size_t i = 0; i < plan_.paths.size(); ++i)
      if (DistanceToRect(p, pathBoxes_[i].first, pathBoxes_[i].second) < 5 &&
          DistanceToPolyline(p, plan_.paths[i].polyline) < 5)
        return false;
    if (eventBase_ && Distance(p, eventBase_->gatheringPoint) < eventBase_->gatheringRadius + 2) return false;
    return Height(p) > relief_.liquid.level + 0.35;
  }

 private:
  const TerritoryLayout& plan_;
  const ReliefPlan& relief_;
  GroundHeights heights_;
  const EventBaseInput* eventBase_;
  std::vector<std::pair<P2, P2>> pathBoxes_;  // each path's extent, to skip far paths quickly
};

// An empty list passes, so the first prop is limited by the ground tests alone.
bool Spaced(const std::vector<PropPlacement>& taken, P2 p, double gap) {
  return std::none_of(taken.begin(), taken.end(), [&](const PropPlacement& q) { return Distance(q.at, p) < gap; });
}

// Rounded before it is tested, so the point that passes the checks is exactly the one stored.
P2 RandomPoint(const TerrainPlan& t, SeededRandom& rng) {
  return Round2(P2{rng.Range(t.originX, t.originX + t.sizeX), rng.Range(t.originZ, t.originZ + t.sizeZ)});
}

}  // namespace

PropsPlan PlaceProps(const TerritoryLayout& plan, const ReliefPlan& relief, const RegionLook& region,
                     const EventBaseInput* eventBase, SeededRandom& rng) {
  Ground ground(plan, relief, eventBase);
  PropsPlan out;
  for (const PropKind& kind : region.props) {
    int want = rng.Int(kind.minCount, kind.maxCount);
    // The cap ends the search on crowded land: with want = 50 it stops after 1500 tries and
    // settles for the props placed so far.
    for (int attempt = 0, placed = 0; attempt < want * 30 && placed < want; ++attempt) {
      P2 p = RandomPoint(relief.terrain, rng);
      // out.props holds the kinds placed earlier too, so the 2.5 gap applies between different
      // kinds as well.
      if (!ground.Open(p) || ground.Slope(p) > kind.maxSlope || !Spaced(out.props, p, 2.5)) continue;
      // Braced values are evaluated left to right, so the yaw is drawn before the scale.
      out.props.push_back({kind.templateName, kind.group, p, Round2(ground.Height(p)), Round2(rng.Range(0, 360)),
                           Round2(rng.Range(kind.minScale, kind.maxScale))});
      ++placed;
    }
  }
  // The deer graze together on level open ground (no deer live among the lava); the bird box
  // stands alone.
  for (int attempt = 0; attempt < 400 && out.deer.empty() && !region.lava; ++attempt) {
    P2 c = RandomPoint(relief.terrain, rng);
    // The slope limit is checked at the herd's centre only; each deer is then tested for open
    // ground and spacing.
    if (!ground.Open(c) || ground.Slope(c) > 0.25) continue;
    std::vector<PropPlacement> herd;
    for (P2 offset : {P2{0, 0}, P2{2.6, 1.2}, P2{-1.4, 2.4}}) {
      P2 p = Round2(c + offset);
      if (ground.Open(p) && Spaced(out.props, p, 1.5))
        herd.push_back({"scenery/Deer", "Deers", p, Round2(ground.Height(p)), Round2(rng.Range(0, 360)), 1});
    }
    // One of the three spots may fail. With fewer than two deer the herd is dropped and another
    // centre is tried; after 400 tries the list stays empty.
    if (herd.size() >= 2) out.deer = herd;
  }
  // Set before the search, so the plan has a named entry at the default point even if no try
  // succeeds.
  out.birdBox = {"scenery/BirdBox", "BirdBox", {}, 0, 0, 1};
  for (int attempt = 0; attempt < 400; ++attempt) {
    P2 p = RandomPoint(relief.terrain, rng);
    if (!ground.Open(p) || ground.Slope(p) > 0.3 || !Spaced(out.props, p, 2)) continue;
    out.birdBox = {"scenery/BirdBox", "BirdBox", p, Round2(ground.Height(p)), Round2(rng.Range(0, 360)), 1};
    break;
  }
  return out;
}

}  // namespace content
