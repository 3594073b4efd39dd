#pragma once
// A part of a building, built in a higher subsystem, that holds the battle recorder for the
// building (the Titanium Mine's TitaniumMineReplay); the building's damage reports go to it.
namespace game {

class BattleRecording;

class RecorderHolder {
 public:
  virtual ~RecorderHolder() = default;
  virtual BattleRecording* HeldRecorder() const = 0;
};

}  // namespace game
