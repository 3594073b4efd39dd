#pragma once
// Stands in for the phone's game-services achievements. A report is accepted only while the player
// is signed in to the game services (GameServicesSignIn::IsAuthenticated) and names an id; what was
// accepted is kept in the file "achievements.json" of the data folder ({"achievements": [{"id":
// ..., "progress": 100}, ...]}, oldest first, one entry per id), so a player or a test can see it.
// A report that cannot be written is not accepted.
//
// ShowAchievementsUI asks for the achievements screen; the desktop game draws it (the accepted
// ids) until the player closes it. Headless, the request is only recorded.
#include <string>
#include <vector>

namespace engine {

struct ReportedAchievement {
  std::string id;
  double progress = 0;
};

class AchievementsService {
 public:
  // True when the report was accepted and kept; a later report of the same id replaces its progress.
  static bool ReportProgress(const std::string& id, double progress);
  // The accepted reports, as the file holds them; none when it is missing or unreadable.
  static std::vector<ReportedAchievement> Reported();

  static void ShowAchievementsUI();
  static bool screenShown();
  static void CloseScreen();
  static int screenRequests();

  static void ResetForTests();
};

}  // namespace engine
