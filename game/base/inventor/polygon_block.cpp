/*
 * Finds the way between blocks by looking up help paths by name. FindHelpPath searches outward
 * level by level over the names alone and returns a flat list of block pairs, and HelpPathPoints
 * can turn such a pair into positions, reversing them when only the opposite name is there.
 * Nothing is cached, so a change to the scene lists counts from the next call.
 */
#include "game/base/inventor/polygon_block.h"

#include <algorithm>
#include <unordered_set>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/base/inventor/help_path.h"
#include "game/base/inventor/outline_points.h"
#include "game/base/inventor/polygon.h"

namespace game {

REDOUBT_COMPONENT(PolygonBlock)

namespace {

constexpr int kFurtherLevels = 15;

// A route still being extended: the pairs walked so far and the block it has reached.
struct PartialRoute {
  int head;
  std::vector<int> pairs;
};

}  // namespace

void PolygonBlock::Fields(engine::FieldList<PolygonBlock>& f) {
  REDOUBT_FIELD(f, polygonBlocks);
  REDOUBT_FIELD(f, helpPaths);
  REDOUBT_FIELD(f, helpPathsObj);
}

std::string PolygonBlock::PairName(int p, int q) { return std::to_string(p) + std::to_string(q); }

Polygon* PolygonBlock::BlockOutline(int block) const {
  // Numbers start at 1, so the 0 and -1 that stand for "no block" elsewhere end here before they
  // can become an index.
  if (block < 1 || size_t(block) > polygonBlocks.size()) return nullptr;
  const engine::GameObject* object = polygonBlocks[size_t(block) - 1].get();
  return object ? object->GetComponentInChildren<Polygon>(true) : nullptr;
}

HelpPath* PolygonBlock::HelpPathNamed(const std::string& name) const {
  auto it = std::find(helpPaths.begin(), helpPaths.end(), name);
  if (it == helpPaths.end()) return nullptr;
  const size_t i = size_t(it - helpPaths.begin());
  // The two lists are matched by index only; a name with no object at its place counts as missing.
  const engine::GameObject* object = i < helpPathsObj.size() ? helpPathsObj[i].get() : nullptr;
  return object ? object->GetComponent<HelpPath>() : nullptr;
}

std::optional<std::vector<engine::Vector3>> PolygonBlock::HelpPathPoints(int from, int to) const {
  if (const HelpPath* forwards = HelpPathNamed(PairName(from, to))) return OutlinePoints(forwards->helpPoints, false);
  if (const HelpPath* backwards = HelpPathNamed(PairName(to, from))) {
    std::vector<engine::Vector3> points = OutlinePoints(backwards->helpPoints, false);
    std::reverse(points.begin(), points.end());
    return points;
  }
  return std::nullopt;
}

std::optional<std::vector<int>> PolygonBlock::FindHelpPath(int from, int to) const {
  // Only names are consulted in this search; whether a named object exists shows when its points
  // are asked for.
  const std::unordered_set<std::string> names(helpPaths.begin(), helpPaths.end());
  const int blocks = int(polygonBlocks.size());
  std::vector<PartialRoute> level;
  // Extends `route` by the help path p-q towards block `next`: the whole route when `next` is the
  // target, otherwise a partial route of the next level.
  std::optional<std::vector<int>> found;
  auto extend = [&](const std::vector<int>& route, int p, int q, int next, std::vector<PartialRoute>& into) {
    // Once a route is found every later call returns here, which keeps the first one.
    if (found || !names.contains(PairName(p, q))) return;
    std::vector<int> longer = route;
    // The pair is stored as the name spells it, not in walking order: from 1 to 3 over "12" and
    // "32" the route is 1, 2, 3, 2.
    longer.push_back(p);
    longer.push_back(q);
    if (next == to)
      found = std::move(longer);
    else
      into.push_back({next, std::move(longer)});
  };

  for (int j = 1; j <= blocks && !found; ++j) {
    extend({}, from, j, j, level);
    extend({}, j, from, j, level);
  }
  for (int round = 0; round < kFurtherLevels && !found; ++round) {
    std::vector<PartialRoute> next;
    for (const PartialRoute& partial : level) {
      for (int i = 1; i <= blocks && !found; ++i) {
        // The pairs hold both ends of every path walked, the start included, so this test keeps a
        // route from going in circles.
        const bool visited =
            i == partial.head || std::find(partial.pairs.begin(), partial.pairs.end(), i) != partial.pairs.end();
        if (visited) continue;
        extend(partial.pairs, partial.head, i, i, next);
        extend(partial.pairs, i, partial.head, i, next);
      }
      if (found) break;
    }
    // If no route could be extended, the level is empty and the remaining rounds pass without
    // work.
    level = std::move(next);
  }
  if (!found) engine::LogException(engine::GameError("TjBCFJreNq - Error when finding help path for Inventor."));
  return found;
}

}  // namespace game
