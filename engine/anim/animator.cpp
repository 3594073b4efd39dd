/*
 * Runs a state machine described by JSON: the controller is parsed into machine_, and the current
 * state, the time spent in it and one float per parameter are kept beside it. Setters only write
 * parameter values; nothing moves until StepAll reaches an active Animator, whose Step adds time
 * and then takes at most one transition. Compile has to run before Restart, which sizes the values
 * to the parsed parameters. Without a machine the methods do nothing or return defaults.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"

namespace engine {

void Animator::Fields(FieldList<Animator>& f) {
  REDOUBT_FIELD(f, controller);
  REDOUBT_FIELD(f, speed);
}

REDOUBT_COMPONENT(Animator)

namespace {

using Type = AnimatorParameterType;
using Test = AnimatorCondition::Test;

// The vector is never deleted, so an Animator destroyed while the program exits can still remove
// itself from it.
std::vector<Animator*>& Live() {
  static std::vector<Animator*>* live = new std::vector<Animator*>();
  return *live;
}

}  // namespace

// Accepts "Base Layer.Run" as well as "Run". An info without a name, as returned when there is no
// machine, matches nothing, not even an empty string.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  constexpr std::string_view layer = "Base Layer.";
  if (name.empty()) return false;
  if (stateName.starts_with(layer)) stateName.remove_prefix(layer.size());
  return stateName == name;
}

Animator::Animator() { Live().push_back(this); }
Animator::~Animator() { std::erase(Live(), this); }

void Animator::StepAll(float seconds) {
  // Walks a copy, so an Animator constructed meanwhile doesn't disturb the loop and gets its first
  // step in the next call.
  std::vector<Animator*> live = Live();
  for (Animator* a : live)
    if (a->isActiveAndEnabled()) a->Step(seconds);
}

void Animator::Awake() { Compile(); }
void Animator::OnEnable() { Restart(); }

// Restart must follow Compile here: until then values_ still fits the old controller, and the new
// machine's parameter indices could lie outside it.
void Animator::SetController(Json data) {
  controller = std::move(data);
  Compile();
  Restart();
}

void Animator::Compile() {
  // Dropped first, so a null or rejected controller leaves no machine instead of the previous one.
  machine_.reset();
  if (controller->is_null()) return;
  std::string error;
  machine_ = AnimatorController::Parse(*controller, &error);
  if (!machine_) LogWarning("Animator on \"" + name() + "\": controller ignored, " + error);
}

void Animator::Restart() {
  if (!machine_) return;
  state_ = machine_->defaultState;
  stateTime_ = 0;
  values_.clear();
  // Same order as machine_->parameters, so one index serves both lists.
  for (const AnimatorParameter& p : machine_->parameters) values_.push_back(p.defaultValue);
}

// Returns the index into values_, or -1 when the name is missing or belongs to another type, so
// SetBool on a float parameter changes nothing. Each name is warned about once, even if it is
// later asked for with a different type.
int Animator::Parameter(const std::string& paramName, Type type) const {
  if (!machine_) return -1;
  int i = machine_->FindParameter(paramName);
  if (i >= 0 && machine_->parameters[size_t(i)].type == type) return i;
  if (warned_.insert(paramName).second)
    LogWarning("Animator on \"" + name() + "\" has no " +
               (type == Type::Trigger ? "trigger"
                : type == Type::Bool  ? "bool"
                : type == Type::Int   ? "int"
                                      : "float") +
               " parameter \"" + paramName + "\"");
  return -1;
}

void Animator::SetTrigger(const std::string& n) {
  // Stays set until a transition that tests it is taken, or until ResetTrigger or Restart.
  if (int i = Parameter(n, Type::Trigger); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = Parameter(n, Type::Trigger); i >= 0) values_[size_t(i)] = 0;
}
bool Animator::IsTriggerSet(const std::string& n) const {
  int i = Parameter(n, Type::Trigger);
  return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::SetBool(const std::string& n, bool value) {
  if (int i = Parameter(n, Type::Bool); i >= 0) values_[size_t(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
  int i = Parameter(n, Type::Bool);
  return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::SetFloat(const std::string& n, float value) {
  if (int i = Parameter(n, Type::Float); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(const std::string& n) const {
  int i = Parameter(n, Type::Float);
  return i >= 0 ? values_[size_t(i)] : 0.0f;
}
void Animator::SetInteger(const std::string& n, int value) {
  // Stored as a float, which is exact up to 16,777,216; 16,777,217 reads back as one less.
  if (int i = Parameter(n, Type::Int); i >= 0) values_[size_t(i)] = float(value);
}
int Animator::GetInteger(const std::string& n) const {
  int i = Parameter(n, Type::Int);
  return i >= 0 ? int(values_[size_t(i)]) : 0;
}

// Jumps without testing conditions and leaves parameters and set triggers as they are. The time is
// a fraction of the state's length: 0.25 of a 2 s state starts at 0.5 s. Negative values start at
// 0.
void Animator::Play(const std::string& stateName, int /*layer*/, float normalizedTime) {
  if (!machine_) return;
  std::string_view wanted = stateName;
  if (wanted.starts_with("Base Layer.")) wanted.remove_prefix(11);
  int i = machine_->FindState(wanted);
  if (i < 0) {
    LogWarning("Animator on \"" + name() + "\" has no state \"" + stateName + "\"");
    return;
  }
  state_ = i;
  stateTime_ = std::max(0.0f, normalizedTime) * machine_->states[size_t(i)].length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  if (!machine_) return {};
  const AnimatorStateData& s = machine_->states[size_t(state_)];
  // The time is not wrapped, so 3 s in a 2 s state reports 1.5, looping or not. A state of no
  // length reports 1, as finished.
  return {s.name, s.length, s.length > 0 ? stateTime_ / s.length : 1.0f, s.loop};
}

bool Animator::Holds(const AnimatorCondition& c) const {
  float v = values_[size_t(c.parameter)];
  switch (c.test) {
    case Test::IsSet: return v != 0;
    case Test::IsNotSet: return v == 0;
    case Test::Greater: return v > c.threshold;
    case Test::Less: return v < c.threshold;
    // Both sides are cut to whole numbers, so 2.9 equals a threshold of 2.
    case Test::Equals: return int(v) == int(c.threshold);
    case Test::NotEqual: return int(v) != int(c.threshold);
  }
  return false;
}

bool Animator::TryTransition() {
  const AnimatorStateData& current = machine_->states[size_t(state_)];
  // Transitions from any state are tried first, then the current state's, each in listed order.
  for (bool fromAny : {true, false}) {
    for (const AnimatorTransition& t : machine_->transitions) {
      // The first pass keeps only transitions from any state, the second only those leaving the
      // current one.
      if (fromAny != (t.from == AnimatorTransition::kAnyState) || (!fromAny && t.from != state_)) continue;
      float carry = 0;
      if (t.conditions.empty()) {
        // An end-of-state transition: the time past the end carries into the next state.
        if (stateTime_ < current.length) continue;
        // Leaving a 2 s state at 2.3 s starts the next at 0.3 s. Transitions with conditions don't
        // wait for the end and start at 0.
        carry = stateTime_ - current.length;
      } else {
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
        // From any state into the current one only a trigger restarts it; a lasting condition
        // (a bool that stays true) would restart it every frame.
        bool triggered = std::any_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
          return machine_->parameters[size_t(c.parameter)].type == Type::Trigger;
        });
        if (fromAny && t.to == state_ && !triggered) continue;
      }
      // Only the taken transition uses up its triggers; one rejected for another unmet condition
      // leaves them set for a later step.
      for (const AnimatorCondition& c : t.conditions)
        if (machine_->parameters[size_t(c.parameter)].type == Type::Trigger) values_[size_t(c.parameter)] = 0;
      state_ = t.to;
      stateTime_ = carry;
      return true;
    }
  }
  return false;
}

void Animator::Step(float seconds) {
  if (!machine_) return;
  // A negative speed holds the time still instead of running it back. Transitions are tried even
  // when no time is added, so a trigger works at speed 0.
  stateTime_ += std::max(0.0f, seconds * speed);
  TryTransition();
}

}  // namespace engine
