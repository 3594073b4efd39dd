/*
 * Turns the JSON form of a state machine into tables linked by index. Parse runs the passes in a
 * fixed order, states, parameters, transitions and then "next", because each later pass looks up
 * names in the tables filled before it. The parser writes straight into the controller it was
 * given, and the first pass that fails ends the chain. Parse then drops the half-filled controller
 * and hands out the parser's message instead.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/services/json.h"

namespace engine {
namespace {

using Type = AnimatorParameterType;
using Test = AnimatorCondition::Test;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "float";
    case Type::Int: return "int";
    case Type::Bool: return "bool";
    case Type::Trigger: return "trigger";
  }
  return "?";
}

class Parser {
 public:
  explicit Parser(AnimatorController& c) : c_(c) {}

  // Returns false so a caller can write "return Fail(...)"; the helpers that return an index call
  // it and then return -1. A later call replaces the earlier message.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  const std::string& error() const { return error_; }

  bool States(const Json& list) {
    if (!list.is_array() || list.empty()) return Fail("\"states\" must be a non-empty list");
    for (const Json& s : list) {
      AnimatorStateData state;
      if (s.is_string()) {
        state.name = s.get<std::string>();
      } else if (s.is_object() && s.contains("name") && s["name"].is_string()) {
        state.name = s["name"].get<std::string>();
        // A missing "length" keeps the struct's default of 1 second. Zero is accepted, a negative
        // length is not.
        if (!Number(s, "length", state.length)) return false;
        if (state.length < 0) return Fail("state \"" + state.name + "\" has a negative length");
        // The type is checked first because value() throws when the key holds another type.
        if (s.contains("loop") && !s["loop"].is_boolean()) return Fail("\"loop\" of \"" + state.name + "\" is no bool");
        state.loop = s.value("loop", false);
      } else {
        return Fail("a state is neither a name nor an object with a name: " + s.dump());
      }
      // FindState sees only the states read so far, so the second use of a name is the one that
      // fails. Unique names let a name stand for exactly one index.
      if (state.name.empty() || c_.FindState(state.name) >= 0)
        return Fail("state name \"" + state.name + "\" is empty or used twice");
      c_.states.push_back(state);
    }
    return true;
  }

  // Each state's "next" becomes a condition-less transition, tried after the listed ones.
  bool NextStates(const Json& list) {
    // The position in the list is also the state's index, since States adds exactly one state per
    // element. With Idle, Walk and Attack listed, Attack's "next": "Idle" becomes the transition
    // from 2 to 0.
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& s = list[i];
      if (!s.is_object() || !s.contains("next")) continue;
      int to = StateIndex(s["next"]);
      if (to < 0) return false;
      c_.transitions.push_back({int(i), to, {}});
    }
    return true;
  }

  bool Parameters(const Json& map) {
    if (!map.is_object()) return Fail("\"parameters\" must be an object");
    for (auto it = map.begin(); it != map.end(); ++it) {
      const Json& v = it.value();
      AnimatorParameter p{it.key()};
      // A text is read as a type, not as a default, so such a parameter starts from 0.
      if (v.is_string()) {
        std::string t = v.get<std::string>();
        if (t == "float")
          p.type = Type::Float;
        else if (t == "int")
          p.type = Type::Int;
        else if (t == "bool")
          p.type = Type::Bool;
        else if (t == "trigger")
          p.type = Type::Trigger;
        else
          return Fail("parameter \"" + p.name + "\" has the unknown type \"" + t + "\"");
      } else if (v.is_boolean()) {
        p.type = Type::Bool;
        p.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
      } else if (v.is_number_integer()) {
        // Integers must be tested before is_number(), which is true for them too. So 1 declares an
        // int and 1.0 a float.
        p.type = Type::Int;
        // Values are kept as floats, so whole numbers beyond 16777216 may be rounded.
        p.defaultValue = float(v.get<int64_t>());
      } else if (v.is_number()) {
        p.type = Type::Float;
        p.defaultValue = v.get<float>();
      } else {
        return Fail("parameter \"" + p.name + "\" is neither a type nor a value");
      }
      if (c_.FindParameter(p.name) >= 0) return Fail("parameter \"" + p.name + "\" is declared twice");
      c_.parameters.push_back(p);
    }
    return true;
  }

  bool Transitions(const Json& list) {
    if (!list.is_array()) return Fail("\"transitions\" must be a list");
    for (const Json& t : list) {
      if (!t.is_object()) return Fail("a transition is not an object: " + t.dump());
      AnimatorTransition tr;
      // A missing "from" means the same as "Any". A state that is itself named "Any" therefore
      // cannot be picked as a source here.
      if (t.contains("from") && t["from"] != "Any") {
        tr.from = StateIndex(t["from"]);
        if (tr.from < 0) return false;
      }
      if (!t.contains("to")) return Fail("a transition has no \"to\": " + t.dump());
      tr.to = StateIndex(t["to"]);
      if (tr.to < 0) return false;
      // A "conditions" list takes precedence: a condition key written beside it is not read. An
      // empty list counts as no condition.
      if (t.contains("conditions")) {
        if (!t["conditions"].is_array()) return Fail("\"conditions\" must be a list");
        for (const Json& c : t["conditions"])
          if (!Condition(c, tr)) return false;
      } else if (HasConditionKey(t) && !Condition(t, tr)) {
        return false;
      }
      // No conditions means "at the end of the length", which from any state would match the end
      // of whichever state is current.
      if (tr.from == AnimatorTransition::kAnyState && tr.conditions.empty())
        return Fail("a transition from any state needs a condition");
      c_.transitions.push_back(std::move(tr));
    }
    return true;
  }

 private:
  // These must be the keys Condition understands. A kind added there but not here would, in the
  // short form, be taken for a transition without a condition.
  static bool HasConditionKey(const Json& j) {
    return j.contains("trigger") || j.contains("bool") || j.contains("float") || j.contains("int");
  }

  // A missing key is a success and leaves `out` alone, so the caller's initial value serves as the
  // default.
  bool Number(const Json& j, const char* key, float& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number in " + j.dump());
    out = j[key].get<float>();
    return true;
  }

  // On -1 the error is already set, so callers just return false.
  int StateIndex(const Json& name) {
    int i = name.is_string() ? c_.FindState(name.get<std::string>()) : -1;
    if (i < 0) Fail("no state named " + name.dump());
    return i;
  }

  // The parameter a condition names, declared here when it is new.
  int Parameter(const Json& name, Type type) {
    if (!name.is_string() || name.get<std::string>().empty()) {
      Fail("a condition's parameter name is not a text: " + name.dump());
      return -1;
    }
    int i = c_.FindParameter(name.get<std::string>());
    // The new parameter takes the type of the condition that names it and the default 0. Later
    // conditions must then use it with that type.
    if (i < 0) {
      c_.parameters.push_back({name.get<std::string>(), type, 0});
      return int(c_.parameters.size()) - 1;
    }
    // Types are not converted: "Speed": 1 declares an int, so a "float" condition on Speed fails
    // until the default is written as 1.0.
    if (c_.parameters[size_t(i)].type != type) {
      Fail("parameter \"" + c_.parameters[size_t(i)].name + "\" is a " + TypeName(c_.parameters[size_t(i)].type) +
           ", used as a " + TypeName(type));
      return -1;
    }
    return i;
  }

  bool Condition(const Json& j, AnimatorTransition& tr) {
    if (!j.is_object()) return Fail("a condition is not an object: " + j.dump());
    AnimatorCondition c;
    // The first kind found wins, in the order trigger, bool, number. A trigger keeps the default
    // test, IsSet.
    if (j.contains("trigger")) {
      c.parameter = Parameter(j["trigger"], Type::Trigger);
    } else if (j.contains("bool")) {
      c.parameter = Parameter(j["bool"], Type::Bool);
      if (j.contains("value") && !j["value"].is_boolean()) return Fail("\"value\" must be a bool in " + j.dump());
      c.test = j.value("value", true) ? Test::IsSet : Test::IsNotSet;
    } else if (j.contains("float") || j.contains("int")) {
      bool isInt = j.contains("int");
      c.parameter = Parameter(isInt ? j["int"] : j["float"], isInt ? Type::Int : Type::Float);
      // The first key present, in this order, is the only one used. "greater": 0.5 with "less": 2
      // keeps just the lower bound; a range needs two entries in "conditions".
      const std::pair<const char*, Test> tests[] = {
          {"greater", Test::Greater}, {"less", Test::Less}, {"equals", Test::Equals}, {"notEqual", Test::NotEqual}};
      bool found = false;
      for (auto [key, test] : tests) {
        if (!j.contains(key)) continue;
        if (!isInt && (test == Test::Equals || test == Test::NotEqual))
          return Fail("a float condition takes \"greater\" or \"less\": " + j.dump());
        if (!j[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number in " + j.dump());
        c.test = test;
        c.threshold = j[key].get<float>();
        found = true;
        break;
      }
      if (!found) return Fail("a number condition has no comparison: " + j.dump());
    } else {
      return Fail("a condition names no parameter: " + j.dump());
    }
    // Tested after the comparison is read, so if both the parameter and the comparison are bad,
    // the message about the comparison is the one kept.
    if (c.parameter < 0) return false;
    tr.conditions.push_back(c);
    return true;
  }

  // The caller's controller, filled in place; it must outlive the parser.
  AnimatorController& c_;
  std::string error_;
};

}  // namespace

// An exact, case-sensitive search from the front; -1 when nothing matches.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

std::optional<AnimatorController> AnimatorController::Parse(const Json& j, std::string* error) {
  AnimatorController c;
  Parser p(c);
  bool ok = j.is_object() || p.Fail("the controller is not an object");
  // A missing "states" is passed on as null, so States reports it like any other value that is not
  // a list.
  ok = ok && p.States(j.contains("states") ? j["states"] : Json());
  ok = ok && (!j.contains("parameters") || p.Parameters(j["parameters"]));
  ok = ok && (!j.contains("transitions") || p.Transitions(j["transitions"]));
  // Indexing a const object by a missing key is undefined in this JSON library. It is allowed here
  // because `ok` can only still be true if States accepted the key's value.
  ok = ok && p.NextStates(j["states"]);
  // Without "default" the index stays 0, which exists because States refuses an empty list.
  if (ok && j.contains("default")) {
    c.defaultState = j["default"].is_string() ? c.FindState(j["default"].get<std::string>()) : -1;
    if (c.defaultState < 0) ok = p.Fail("no state named " + j["default"].dump() + " for \"default\"");
  }
  if (!ok) {
    if (error) *error = p.error();
    return std::nullopt;
  }
  return c;
}

}  // namespace engine
