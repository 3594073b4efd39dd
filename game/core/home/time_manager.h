#pragma once
// The owner of the record's "TimeManager" section: when the game was last saved, and the running
// timers of other parts of the game that must survive a restart. The section holds, in this order:
//
//   "QuitTime"                    local date-time   the moment of the save
//   "LeftTimerOfTerritoryScript"  real, seconds     the territory-loss timer
//   "LeftTimerOfBaseAttacks"      real, seconds     the attack-wave timer
//   "TroopUpgTotalTime"           real, seconds     the running troop upgrade's length
//   "TroopUpgStartTime"           local date-time   and its start
//   "RegularSupplyTime"           local date-time   when the next supply reward is due
//   "EventStageManager"           local date-time   the start of the event base's window
//
// Date-times are the en-US text "12/23/2010 11:55:01 AM". The first five entries are required:
// a record that lacks one, or holds a value of the wrong kind, is logged and that value keeps its
// default. The last two default to the current time.
//
// The timers belong to components of other subsystems. Each is carried here as a CarriedValue
// that the owner's side of SaveLoadManager binds to its component; until an owner exists in the
// game the value read is kept and written back unchanged, so a record loses nothing.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"  // Json
#include "engine/services/date_time.h"
#include "game/core/home/carried_value.h"

namespace game {

class TimeManager : public engine::Component {
 public:
  // The "QuitTime" of the record just loaded; on a first start the moment the home scene was made.
  // The producers and the colonies measure the time spent away from it.
  engine::DateTime quitTime;
  // As loaded, for the attack-wave controller, which takes them over when it starts.
  float leftTimerOfBaseAttacks = 0;
  float leftTimerOfTerritoryScript = 0;

  // The other subsystems' timers, in the section's order. The two controllers' timers are only
  // read here (the controllers take the loaded values over from the fields above); the others are
  // handed back to their owners at every load.
  CarriedValue<float> territoryTimer;
  CarriedValue<float> baseAttacksTimer;
  CarriedValue<float> troopUpgTotalTime;
  CarriedValue<engine::DateTime> troopUpgStartTime;
  CarriedValue<engine::DateTime> regularSupplyTime;
  CarriedValue<engine::DateTime> eventBasePurchaseDate;

  // Unbound date-times start at the moment the scene is made, as the section's defaults do.
  TimeManager();

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);
};

}  // namespace game
