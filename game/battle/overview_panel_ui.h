#pragma once
// The labels of the home scene's overview panel, which OverviewManager fills: the chance that a
// conquered territory is taken back at the next loss check and the time until it, the chance of
// an attack wave on the home base and the time until its check, and the group that would attack:
// the number and level of each of its five kinds (TROOP1 to TROOP4, DRON) and its strategy.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Text;
}

namespace game {

class OverviewPanelUI : public engine::Component {
 public:
  engine::Ref<engine::Text> terrInvPercText, terrInvTimeText, baseInvPercText, baseInvTimeText;
  engine::Ref<engine::Text> warr1CountText, warr2CountText, warr3CountText, warr4CountText, dronCountText;
  engine::Ref<engine::Text> warr1LvlText, warr2LvlText, warr3LvlText, warr4LvlText, dronLvlText;
  engine::Ref<engine::Text> strategy;

  static void Fields(engine::FieldList<OverviewPanelUI>& f);
};

}  // namespace game
