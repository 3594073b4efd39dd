#pragma once
// Plays an object's animation states as a state machine (see animator_controller.h for the data).
// Headless this is state only: which state is current and how far into it; the desktop game poses
// models from the same state. The machine advances once per frame on game time, after LateUpdate,
// so a trigger set during a frame's updates changes the state by the end of that frame. An
// Animator without a usable controller accepts every call and does nothing.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/object/component.h"
#include "engine/services/json_box.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;  // empty without a controller
  float length = 0;
  // Play-throughs so far: 0.5 halfway through the first, 2 after two loops.
  float normalizedTime = 0;
  bool loop = false;
  // Also accepts the layer's prefix: "Base Layer.Walk".
  bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
 public:
  // The state machine's data, read when the object wakes; change it later with SetController.
  JsonBox controller;  // kept as raw JSON
  float speed = 1;     // 0 holds the pose; states' lengths are divided by it

  // Replaces the state machine and starts it over in its default state.
  void SetController(Json data);
  bool hasController() const { return machine_.has_value(); }

  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Jumps to a state at once, at a fraction of its length; an unknown name is reported and ignored.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  // There is one layer; the index is accepted for the callers' sake.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // Advances by `seconds` of game time (times `speed`) and takes at most one transition.
  void Step(float seconds);
  // Steps every active animator; the runtime calls this once per frame.
  static void StepAll(float seconds);

  Animator();
  ~Animator() override;
  void Awake() override;
  // Like a model shown again, the machine restarts in its default state with default values.
  void OnEnable() override;

  static void Fields(FieldList<Animator>& f);

 private:
  void Compile();
  void Restart();
  // The parameter's index when it exists with this type; otherwise -1, reported once per name.
  int Parameter(const std::string& name, AnimatorParameterType type) const;
  bool Holds(const AnimatorCondition& c) const;
  bool TryTransition();

  std::optional<AnimatorController> machine_;
  std::vector<float> values_;  // per parameter; bools and triggers are 0 or 1
  int state_ = 0;
  float stateTime_ = 0;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
