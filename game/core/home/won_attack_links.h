#pragma once
// What the rating prompt asks of the campaign map, which is built in a higher subsystem: whether
// this load of the home scene follows a won attack, and to clear that report once read. The map
// implements it beside its other bases; the prompt finds it by type (FindObjectOfType).

namespace game {

class WonAttackReport {
 public:
  virtual ~WonAttackReport() = default;
  virtual bool AfterAttackSuccess() const = 0;
  virtual void ClearAfterAttackSuccess() = 0;
};

}  // namespace game
