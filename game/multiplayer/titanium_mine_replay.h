#pragma once
// On the Titanium Mine in battle scenes: holds the recorder so that the mine's damage is recorded
// (Tower asks it through RecorderHolder), and records the mine's destruction while it holds one.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/combat/towers/recorder_holder.h"

namespace engine {
template <class T>
class FieldList;
}

namespace game {

class TitaniumMineReplay : public engine::Component, public RecorderHolder {
 public:
  engine::Ref<BattleRecording> replayLog;

  static void Fields(engine::FieldList<TitaniumMineReplay>& f);
  BattleRecording* HeldRecorder() const override { return replayLog.get(); }
  void OnDestroy() override;
};

}  // namespace game
