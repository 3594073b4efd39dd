#pragma once
// The walkable areas of a base, as its scenery lays them out: the blocks (block number b, counted
// from 1, is polygonBlocks[b - 1]; its outline is the first Polygon in the block object's
// hierarchy) and the help paths that join them (helpPaths[i] names the HelpPath on
// helpPathsObj[i]). A help path's name is the number of the block it starts in followed directly by
// the number of the block it ends in, in decimal: "12" leads from block 1 to block 2. Beyond nine
// blocks two pairs can share a name ("112"); the first path of that name is the one used.
//
// The look-ups here serve the Inventor's walk between blocks and the heroes' movement on a base:
// the points of the help path between two blocks in either direction, and the route of help paths
// between two blocks that are not joined directly. They read the scene data each time; the block
// geometry that is built once is WalkingAreas.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class HelpPath;
class Polygon;

class PolygonBlock : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> polygonBlocks;
  std::vector<std::string> helpPaths;
  std::vector<engine::Ref<engine::GameObject>> helpPathsObj;

  static void Fields(engine::FieldList<PolygonBlock>& f);

  // The name of the help path from block p to block q.
  static std::string PairName(int p, int q);
  // The outline of block number `block`; nullptr when the block or its outline is missing.
  Polygon* BlockOutline(int block) const;
  // The HelpPath of the first entry of helpPaths equal to `name`; nullptr when there is none or
  // its object (or the object's HelpPath) is missing.
  HelpPath* HelpPathNamed(const std::string& name) const;

  // The points to walk from block `from` to block `to` along one help path: those of the path
  // named from-to in their order, else those of the path named to-from from its last point back
  // to its first; nothing when neither name exists.
  std::optional<std::vector<engine::Vector3>> HelpPathPoints(int from, int to) const;

  // The route of help paths from block `from` to block `to`, as block numbers read in pairs in
  // walking order; each pair names a help path, walked forwards when its first number is the block
  // the walk is in and backwards when it is its second. The search is breadth first: a first level
  // of single paths (for each block j ascending, from-j before j-from) and at most 15 more, each
  // route extended by a block it has not visited; the first route found wins, so the fewest paths
  // win and the order above decides among them. Without a route within 16 paths (always so from a
  // block to itself) it logs "TjBCFJreNq - Error when finding help path for Inventor." and gives
  // nothing.
  std::optional<std::vector<int>> FindHelpPath(int from, int to) const;
};

}  // namespace game
