#pragma once
// Where a territory's props stand: trees, bushes and rocks of its region on the land around the
// base, a herd of deer and a bird box, all clear of the base, the paths, the castle and the water.
#include <string>
#include <vector>

#include "tools/content_gen/layout.h"
#include "tools/content_gen/regions.h"
#include "tools/content_gen/relief.h"

namespace content {

struct PropPlacement {
  std::string templateName;
  std::string group;
  P2 at;
  double y = 0, yaw = 0, scale = 1;
};

struct PropsPlan {
  std::vector<PropPlacement> props;
  std::vector<PropPlacement> deer;
  PropPlacement birdBox;
};

PropsPlan PlaceProps(const TerritoryLayout& plan, const ReliefPlan& relief, const RegionLook& region,
                     const EventBaseInput* eventBase, SeededRandom& rng);

}  // namespace content
