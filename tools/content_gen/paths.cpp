// The attack paths: lanes from the spawn field east of the base, through every block strip, to the
// castle gate. The lane nearest the castle is the castle path "MainPath"; all lanes end inside the
// finish zone around the gate.
#include <algorithm>
#include <cmath>

#include "tools/content_gen/layout.h"

namespace content {
namespace {

std::vector<double> LaneEntries(const TerritoryLayout& plan, SeededRandom& rng, int lanes) {
  double lo = plan.cellMinZ + 2, hi = plan.cellMaxZ - 2;
  std::vector<double> z;
  for (int i = 0; i < lanes; ++i) {
    double share = lanes == 1 ? 0.5 : (0.5 + i) / lanes;
    z.push_back(lanes == 1 ? plan.castle.z + rng.Range(-4, 4) : lo + (hi - lo) * share + rng.Range(-2, 2));
  }
  return z;
}

void SetHandles(PathPlan& path) {
  const auto& w = path.waypoints;
  size_t n = w.size();
  path.handles.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    P2 prev = w[i > 0 ? i - 1 : i].at, next = w[i + 1 < n ? i + 1 : i].at;
    double span = (i > 0 && i + 1 < n) ? 0.5 : 1.0;
    path.handles[i] = Round2((next - prev) * (span / 3.0));
  }
}

}  // namespace

void PlanPaths(TerritoryLayout& plan, SeededRandom& rng, const EventBaseInput* eventBase) {
  const std::vector<double> strips = StripBounds(plan.cellMaxX);
  int lanes = eventBase ? 2 : int(rng.Weighted({0.1, 0.4, 0.5})) + 1;
  // The event base's buildings hold the middle of its base, so its two lanes go round them.
  std::vector<double> entries = eventBase ? std::vector<double>{-12, 16} : LaneEntries(plan, rng, lanes);
  std::sort(entries.begin(), entries.end());

  size_t mainLane = 0;
  for (size_t i = 1; i < entries.size(); ++i)
    if (std::abs(entries[i] - plan.castle.z) < std::abs(entries[mainLane] - plan.castle.z)) mainLane = i;

  const double spawnX = plan.cellMaxX + 26, fieldX = plan.cellMaxX + 14;
  std::vector<PathPlan> built;
  for (size_t lane = 0; lane < entries.size(); ++lane) {
    PathPlan path;
    double entry = entries[lane];
    // Lanes are named south to north; the castle path takes "MainPath" instead of its own name.
    static const std::vector<std::string> kNames[] = {
        {"MainPath"}, {"SouthPath", "NorthPath"}, {"SouthPath", "MiddlePath", "NorthPath"}};
    path.name = lane == mainLane ? "MainPath" : kNames[entries.size() - 1][lane];
    path.waypoints.push_back({Round2(P2{spawnX, entry + rng.Range(-3, 3)})});
    path.waypoints.push_back({Round2(P2{fieldX, entry}), 1.5});
    // One waypoint inside every strip, east to west; the lanes hold their line through the base
    // and turn towards the gate in the strip next to the castle.
    for (size_t m = strips.size() - 1; m > 0; --m) {
      double x0 = strips[m - 1], x1 = strips[m];
      if (m == 1) {
        double pull = eventBase ? 0.0 : rng.Range(0.3, 0.7);
        path.waypoints.push_back({Round2(P2{x0 + 4, entry + (plan.castle.z - entry) * pull})});
      } else {
        double meander = eventBase ? 0.0 : rng.Range(-1.5, 1.5);
        path.waypoints.push_back({Round2(P2{(x0 + x1) / 2, entry + meander})});
      }
    }
    double side = lane == mainLane ? 0.0 : (lane < mainLane ? -1.0 : 1.0);
    path.waypoints.push_back({Round2(plan.gate + P2{0, side})});
    path.curved = !eventBase && rng.Chance(0.5);
    if (path.curved) SetHandles(path);
    std::vector<P2> points;
    for (const auto& w : path.waypoints) points.push_back(w.at);
    path.polyline = PathPolyline(points, path.handles, path.curved);
    path.buttonsVertical = rng.Chance(0.3);
    built.push_back(std::move(path));
  }
  // The castle path first, the others south to north.
  plan.paths.push_back(built[mainLane]);
  for (size_t i = 0; i < built.size(); ++i)
    if (i != mainLane) plan.paths.push_back(built[i]);
}

}  // namespace content
