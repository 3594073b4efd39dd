#pragma once
// The home scene's leaderboard: the own-stats button of the bar and the panel it opens, as UI
// templates. The game fills the rows and the two numbers; the templates only lay them out.
#include "tools/content_gen/builder.h"

namespace content {

// The rows of each list; the rows are kRowStep apart and the list's view is kViewHeight high, so
// that the game's scroll offsets bring the own row into view.
inline constexpr int kLeaderboardRows = 15;

// "LeaderboardPanel" (inactive): a backdrop and a "Dialog" with a title, a close button, the two
// list buttons "CurrentBtn" and "TopBtn", and the lists "Current" and "Top" (inactive), each a
// vertical scroll view whose "Viewport/Content" holds "Row0".."Row14". A row is an image with
// "PositionText", "InGameName", "ExpText", "NumOfPoints" and "NumOfColonies".
Json LeaderboardPanelTemplate();
// "LeaderboardStatsBtn" (inactive until the server has sent the own stats): a button with the
// captions and the labels "Points/Value" and "Position/Value".
Json LeaderboardStatsTemplate();

}  // namespace content
