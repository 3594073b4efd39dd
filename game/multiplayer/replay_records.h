#pragma once
// The records of one battle recording, as the recorder collects them and the replay file holds them.
#include <string>
#include <variant>

#include "engine/math/vector.h"

namespace game {

// The text form of event times and amounts: the float's general form, at most seven significant
// digits, "." as separator, the exponent form below 0.0001 (0, 0.016, 12.34568, 1E-05).
std::string ReplayNumberText(float value);

// One battle event. Action codes: 0 troop sent, 1 heads for an attack point, 2 shot, 3 target
// chosen, 4 destroyed, 5 end of the battle, 6 healed, 7 artillery bomb launched, 8 building back to
// its idle pose, 9 building starts aiming, 10 troop returns to its path, 11 damage taken, 12 troops
// synchronised, 13 idle turret turn, 14 artillery target marked, 15 stop-troops switched, 16 flare
// switched. Codes 0, 1, 7, 10, 13 and 14 carry a vector, every other one a text.
struct LogInfo {
  float time = 0;
  int action = 0;
  std::string go;  // the actor's replay name, "" when the event has none
  std::variant<std::string, engine::Vector3> stuffOfInterest;

  static bool CarriesVector(int action) {
    return action == 0 || action == 1 || action == 7 || action == 10 || action == 13 || action == 14;
  }
};

// One hero event. Actions: 0 sent (vector), 1 new state, 2 ability 1 at a building (name), 3 ability
// 2 at a point (vector), 4 new building target (name or "null"), 5 building marked (name), 6 ground
// tap (vector), 7 shot, 8 reload, 9 turn target (vector), 10 walk target (vector), 11 next waypoint
// (index), 12 waypoint to reach (index). Actions 1, 7 and 8 carry no payload.
struct HeroInfo {
  static constexpr int kNoState = 9;  // STATES.NONE, the state of every event but action 1
  float time = 0;
  int action = 0;
  int state = kNoState;
  std::variant<std::monostate, engine::Vector3, std::string, int> stuffOfInterest1;

  static bool CarriesVector(int action) {
    return action == 0 || action == 3 || action == 6 || action == 9 || action == 10;
  }
  static bool CarriesName(int action) { return action == 2 || action == 4 || action == 5; }
  static bool CarriesIndex(int action) { return action == 11 || action == 12; }
};

// The hero line-up of a recording: no hero (-1 and levels 0) until one is sent.
struct HeroStats {
  int selectedInd = -1;
  int level = 0;
  int ab1Level = 0, ab2Level = 0, ab3Level = 0;
};

// One registered unit: a TROOP_TYPES value (7 for the hero and soda cans), its level, its name.
struct TroopInfo {
  int troopType = 0;
  int level = 0;
  std::string go;
};

// The artillery of a battle: where its bombs appear and the damage of one bomb.
struct ArtilleryInfo {
  engine::Vector3 instPosition;
  int damage = 0;
};

}  // namespace game
