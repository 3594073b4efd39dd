#pragma once
// What the game server has gathered for one player since his last upload, and the parts of its
// replies built from it: the loss log (territories taken by other players, colonies lost), the
// defence replays relayed from the attacks on him, the colonies he holds, his current opponent and
// the start of his protection (his last loss to another player).
//
// A loss stays in the log and a replay stays relayed until the player has been told of it and then
// asks the server to forget it ("/clearColoniesLog", "/removeFile"); what arrives in between is kept
// for the next reply.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/date_time.h"

namespace game_server {

struct Loss {
  bool colonies = false;  // "LostColonies"; otherwise a territory taken
  int territory = 0;
  std::string holder;     // who took the territory
  bool reported = false;  // sent in a reply since it was queued
};

struct RelayedReplay {
  std::string replay;      // the whole replay file's text
  std::string battleType;  // the attacker's battle type code ("BA" for a take-back)
  std::string start;       // the battle's start on the server clock, "yyyy-MM-dd-HH-mm-ss"
  std::string attacker;
  std::string result;  // "True" when the attacker won, "False" when he lost
  bool relayed = false;

  // The record's five fields contain no separator of the replies and have their forms.
  bool IsSendable() const;
};

struct Colony {
  std::string enemy;  // the player it was taken from
  int territory = 0;
};

struct Opponent {
  std::string userID;
  std::string searchedTime;  // en-US date text
};

struct PlayerNews {
  std::vector<Loss> losses;
  std::vector<RelayedReplay> replays;
  std::vector<Colony> colonies;
  std::optional<Opponent> opponent;
  std::optional<engine::DateTime> protectionStart;

  // The loss log's items ("LostTerritory", index, holder; "LostColonies"), each marked reported.
  std::vector<std::string> TakeLossLog();
  // The defence-replay part ("Replay" followed by its record, joined by "|"), each marked relayed.
  std::string TakeReplayPart();
  void ClearReportedLosses();
  void RemoveRelayedReplays();
};

}  // namespace game_server
