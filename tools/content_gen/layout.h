#pragma once
// The ground plan of one territory, before it becomes scene data: where the castle stands, the
// attack paths, the build-grid cells, the walkable blocks with their help paths and the pub. All
// of it lies on the flat base ground at height 0, in world units.
//
// The plan follows one frame for every territory: the enemy comes from +x, the castle stands at
// the -x end and the base between them; cells sit on multiples of 4, so buildings (kept 3.5 apart
// by the placement rule) fill neighbouring cells. The blocks are strips across the attack
// direction, so that every attack path runs through every block, enters each one once and leaves
// it before the castle, as the heroes' path planning needs.
#include <string>
#include <vector>

#include "tools/content_gen/geometry.h"
#include "tools/content_gen/seeded_random.h"

namespace content {

struct WaypointPlan {
  P2 at;
  double randomRadius = 0;  // > 0: a random waypoint within this radius
};

struct PathPlan {
  std::string name;
  std::vector<WaypointPlan> waypoints;
  bool curved = false;
  std::vector<P2> handles;   // per waypoint, when curved
  std::vector<P2> polyline;  // the shape the troops walk
  bool buttonsVertical = false;
};

struct BlockPlan {
  std::vector<P2> corners;  // counter-clockwise seen from above
  double x0 = 0, x1 = 0;    // the strip's extent along x
};

struct HelpPathPlan {
  int from = 0, to = 0;  // 1-based block numbers
  std::vector<P2> points;
};

struct EventBaseInput {
  std::vector<P2> towerPositions;
  P2 gatheringPoint;
  double gatheringRadius = 0;
};

struct TerritoryLayout {
  // Cell centres run over x = 4 .. cellMaxX and z = cellMinZ .. cellMaxZ, in steps of 4.
  double cellMaxX = 0, cellMinZ = 0, cellMaxZ = 0;
  P2 castle;  // the keep's centre
  P2 gate;    // the castle path's last waypoint, the finish zone's centre
  double finishRadius = 3;
  std::vector<PathPlan> paths;  // the castle path ("MainPath") first
  std::vector<P2> cells;
  std::vector<BlockPlan> blocks;
  std::vector<HelpPathPlan> helpPaths;
  P2 pub;
  P2 inventorStart;
  // The ground kept exactly flat at height 0: everything above stands inside it.
  P2 flatMin, flatMax;
};

// The whole plan from a territory's seed; the event base's fixed positions, when given, stay free
// of paths and on cells. Throws when the plan cannot meet its own rules.
TerritoryLayout PlanTerritory(uint64_t seed, const EventBaseInput* eventBase);

// The parts, in the order PlanTerritory runs them.
void PlanPaths(TerritoryLayout& plan, SeededRandom& rng, const EventBaseInput* eventBase);
void PlanCells(TerritoryLayout& plan, SeededRandom& rng, const EventBaseInput* eventBase);
void PlanBlocks(TerritoryLayout& plan, SeededRandom& rng);

// The x of the strip boundaries of a base whose cells run to cellMaxX, west to east; they fall
// between cell columns, so every cell lies strictly inside one strip.
std::vector<double> StripBounds(double cellMaxX);

// Clearance kept between a cell's centre and the ground a path's troops walk on.
constexpr double kPathClearance = 4.0;
constexpr double kCellStep = 4.0;

}  // namespace content
