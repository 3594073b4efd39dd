/*
 * Keeps achievement reports in a JSON file that is read afresh for every query and rewritten whole
 * for every accepted report, so no copy of them lives in memory. A report passes the sign-in
 * check, then the list is read, changed and written back. The achievements screen is separate: a
 * flag and a request counter in one process-wide record, which the test reset clears without
 * touching the file.
 */
#include "engine/platform/achievements_service.h"

#include <nlohmann/json.hpp>

#include "engine/platform/game_services_sign_in.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct Screen {
  bool shown = false;
  int requests = 0;
};
Screen& TheScreen() {
  static Screen screen;
  return screen;
}

std::string FilePath() { return Application::persistentDataPath() + "/achievements.json"; }

}  // namespace

std::vector<ReportedAchievement> AchievementsService::Reported() {
  std::vector<ReportedAchievement> list;
  if (!Files::Exists(FilePath())) return list;
  std::optional<Json> file = ReadJsonFile(FilePath(), nullptr);
  const Json* entries = file && file->contains("achievements") ? &(*file)["achievements"] : nullptr;
  if (!entries || !entries->is_array()) {
    // Content that parses but lacks the array lands here too. ReportProgress then starts from this
    // empty list, so the next accepted report replaces the whole file.
    LogWarning("Ac7rTq2mVb - The achievements file is unreadable; it counts as no reports.");
    return list;
  }
  // Entries without a text id are skipped; an entry with no progress reads as 0.
  for (const Json& entry : *entries)
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
      list.push_back({entry["id"].get<std::string>(), entry.value("progress", 0.0)});
  return list;
}

bool AchievementsService::ReportProgress(const std::string& id, double progress) {
  if (id.empty() || !GameServicesSignIn::IsAuthenticated()) return false;
  std::vector<ReportedAchievement> list = Reported();
  bool known = false;
  for (ReportedAchievement& entry : list)
    if (entry.id == id) {
      // The newer value wins even when it is lower: 100 followed by 40 leaves 40, and the entry
      // keeps its place in the list.
      entry.progress = progress;
      known = true;
    }
  if (!known) list.push_back({id, progress});
  Json all = Json::array();
  for (const ReportedAchievement& entry : list) all.push_back(Json{{"id", entry.id}, {"progress", entry.progress}});
  return Files::WriteText(FilePath(), DumpJson(Json{{"achievements", all}}));
}

void AchievementsService::ShowAchievementsUI() {
  TheScreen().shown = true;
  // Counts a request even while the screen is already open; CloseScreen leaves the count alone.
  ++TheScreen().requests;
}
bool AchievementsService::screenShown() { return TheScreen().shown; }
void AchievementsService::CloseScreen() { TheScreen().shown = false; }
int AchievementsService::screenRequests() { return TheScreen().requests; }

void AchievementsService::ResetForTests() { TheScreen() = Screen{}; }
REDOUBT_REGISTER_TEST_RESET(AchievementsService::ResetForTests);

}  // namespace engine
