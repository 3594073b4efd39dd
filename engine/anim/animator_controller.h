#pragma once
// An animator's state machine as data: states with lengths, parameters, and transitions between
// states on conditions. The JSON form, given on the Animator's "controller" field:
//
//   { "default": "Idle",                                  // else the first state
//     "states": [ "Idle",                                 // a name alone: length 1 s, not looping
//                 { "name": "Walk", "length": 1.2, "loop": true },
//                 { "name": "Attack", "length": 0.8, "next": "Idle" } ],   // one-shot, then Idle
//     "parameters": { "Speed": 0.0, "Level": 1, "Moving": false, "Walk": "trigger" },
//     "transitions": [
//       { "from": "Any", "to": "Walk", "trigger": "Walk" },
//       { "from": "Walk", "to": "Idle", "bool": "Moving", "value": false },
//       { "from": "Idle", "to": "Run", "float": "Speed", "greater": 0.5 },
//       { "from": "Any", "to": "Death", "int": "Health", "less": 1 },
//       { "from": "Idle", "to": "Wave", "conditions": [ { "trigger": "Hello" }, { "bool": "Moving", "value": false } ]
//       }, { "from": "Walk", "to": "Idle" } ] }              // no condition: when Walk's length has run out
//
// Parameters may be declared with a default value or just a type ("float", "int", "bool",
// "trigger"); any parameter a condition names is declared by that use. An int condition takes
// "equals", "notEqual", "greater" or "less"; a float one "greater" or "less"; a bool one "value"
// (default true).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/fields_fwd.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum class Test { IsSet, IsNotSet, Greater, Less, Equals, NotEqual };
  int parameter = 0;  // index into the parameters
  Test test = Test::IsSet;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  // All must hold; none means "when the state's length has run out".
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateData {
  std::string name;
  float length = 1;  // seconds of one play-through at speed 1
  bool loop = false;
};

struct AnimatorController {
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;  // in the order they are tried
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  // Builds a controller from its JSON form. Nothing (with the reasons in `error`) when the form is
  // unusable: no states, or a state, parameter or transition that cannot be made sense of.
  static std::optional<AnimatorController> Parse(const Json& j, std::string* error);
};

}  // namespace engine
