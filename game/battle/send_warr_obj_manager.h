#pragma once
// The holder of a territory's scenery, on its object "SendWarrObjManager": the build grid, the
// attack paths and the scenery objects that the settings switch. Its presence among the loaded
// scenes tells the home scene that the scenery has arrived. What stands so far are its fields, as
// the sceneries set them; the send widgets it puts at the paths' starts come with the battles.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Path;

class SendWarrObjManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> grid;       // its children are the build grid's cells
  std::vector<engine::Ref<Path>> paths;       // the attack paths
  std::vector<int> buttonsVerticallyForPath;  // 1: the path's send buttons stand in a column
  engine::TemplateRef sendWarrObjTemplate;
  // Scenery objects; any of them may be missing.
  engine::Ref<engine::GameObject> waterTopNormal, vegetationLow, vegetationHigh, pubLantern, birdBox, deers,
      fishRiverMan;
  std::vector<engine::Ref<engine::GameObject>> fish;

  static void Fields(engine::FieldList<SendWarrObjManager>& f);
};

}  // namespace game
