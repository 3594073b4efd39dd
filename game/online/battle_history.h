#pragma once
// The player's battle history ("<nickname>BattleHistoryLog.dat" in the persistent data folder) and
// the replay files it names. One place for the insertion rule, used by the relayed defences of the
// progress reply and by the battle recorder.
//
// The file is one JSON object: "Attack" and "Defense" (lists of lines, newest first) and
// "ToReplay". A line is {"Date", "Win", "Enemy", "TypeOfFight", "ReplayPossibility"}; its date (the
// en-US general text) and its list name name its replay file: the list name, "_", the date
// formatted "yyyy-MM-dd-hh-mm-ss-tt" and ".dat", in the persistent data folder.
//
// Adding a line puts it at the front of its list. A list of 9 lines or more keeps its first 15;
// every kept line from the 9th on whose replay is still possible loses its replay file and is
// marked impossible. The other list is left alone. A missing file is created as
// {list: [line], other list: [], "ToReplay": {}}; a file that cannot be read is set aside (logged
// "GQDMMCQ2Ae") and created the same way. Only "Attack" and "Defense" name a list.
#include <string>
#include <string_view>

#include "engine/services/date_time.h"

namespace game::battle_history {

inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kDefense = "Defense";

// The replay file of a battle of the list that started at `start`.
std::string ReplayFilePath(std::string_view listName, engine::DateTime start);

// Adds one line; false (logged "qIX1a0Je5g" for a list name that is neither list) when nothing
// was written.
bool BattleHistoryActualization(std::string_view listName, bool win, std::string_view typeOfFigth,
                                engine::DateTime date, std::string_view enemyName);

// True when the list already holds a line with this date and this "Enemy".
bool HasLine(std::string_view listName, engine::DateTime date, std::string_view enemyName);

}  // namespace game::battle_history
