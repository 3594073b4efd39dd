#pragma once
// The attack waves' state on the home base that lower subsystems read: whether a wave runs (the
// tower pool keeps its models out of the pool then; a building job stops its count), and the report
// of a wave's attacker removed. The battles' BaseAttacks, on the object "BaseAttacksManager",
// derives from this, so those readers name no higher subsystem.
#include "engine/object/component.h"

namespace game {

class HomeWave : public engine::Component {
 public:
  bool underAttack = false;  // a wave runs on the home base

  // An attacker of the running wave was removed from the home base; the waves that count their
  // attackers (unless the finish zone has been won) override it. Nothing by default.
  virtual void AttackerRemoved() {}

  // The wave component of "BaseAttacksManager"; nullptr when none.
  static HomeWave* OnHomeBase();
};

}  // namespace game
