#pragma once
// The holder of a territory's scenery, on its object "SendWarrObjManager": the build grid, the
// attack paths and the scenery objects that the settings switch. Its presence among the loaded
// scenes tells the home scene that the scenery has arrived.
//
// Every frame until it has found the scene's attack controller (InitSendWarrObjs): one send
// widget from sendWarrObjTemplate per path, at the path's first waypoint, without rotation, as a
// child of this object; the i-th grid layout among its children gets a fixed row count when
// buttonsVerticallyForPath[i] is set; each widget gets its path, spawn point and the controller,
// and its buttons are bound; the list goes to the controller. A path without a first waypoint
// gets no widget (logged).
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/base/picking/build_grid_links.h"

namespace engine {
class GameObject;
}

namespace game {

class InstantiateWarrior;
class Path;
class SendWarrObj;

class SendWarrObjManager : public engine::Component, public SceneryBuildGrid {
 public:
  engine::Ref<engine::GameObject> grid;       // its children are the build grid's cells
  std::vector<engine::Ref<Path>> paths;       // the attack paths
  std::vector<int> buttonsVerticallyForPath;  // 1: the path's send buttons stand in a column
  engine::TemplateRef sendWarrObjTemplate;
  // Scenery objects; any of them may be missing.
  engine::Ref<engine::GameObject> waterTopNormal, vegetationLow, vegetationHigh, pubLantern, birdBox, deers,
      fishRiverMan;
  std::vector<engine::Ref<engine::GameObject>> fish;
  std::vector<engine::Ref<SendWarrObj>> sendWarrObj;   // the widgets made, in path order
  engine::Ref<InstantiateWarrior> instantiateWarrior;  // found at run time

  static void Fields(engine::FieldList<SendWarrObjManager>& f);
  // The scenery's manager, on the object named "SendWarrObjManager"; searched again only after the
  // scene changed.
  static SendWarrObjManager* InScene();

  void Update() override;
  void InitSendWarrObjs();

  // SceneryBuildGrid
  engine::GameObject* BuildGrid() const override { return grid.get(); }
};

}  // namespace game
