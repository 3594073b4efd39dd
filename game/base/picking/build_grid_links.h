#pragma once
// The territory scenery's build grid, which the pick-and-move controller shows while a building is
// picked. The scenery holder (the battle's SendWarrObjManager) implements this; the controller finds
// it in the loaded scenes by type, so this subsystem names no higher one.
namespace engine {
class GameObject;
}

namespace game {

class SceneryBuildGrid {
 public:
  virtual ~SceneryBuildGrid() = default;
  // The grid, whose children are its cells; nullptr when the scenery has none.
  virtual engine::GameObject* BuildGrid() const = 0;
};

}  // namespace game
