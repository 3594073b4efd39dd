#include "engine/platform/local_notifications.h"

#include <nlohmann/json.hpp>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

std::vector<ScheduledNotification>& List() {
  static std::vector<ScheduledNotification> list;
  return list;
}

std::string FilePath() { return Application::persistentDataPath() + "/notifications.json"; }

// Nothing scheduled: no file.
void WriteFile() {
  if (List().empty()) {
    if (Files::Exists(FilePath())) Files::Delete(FilePath());
    return;
  }
  Json all = Json::array();
  for (const auto& n : List())
    all.push_back(Json{{"title", n.title}, {"text", n.text}, {"delaySeconds", n.delaySeconds}});
  Files::WriteText(FilePath(), DumpJson(all));
}

}  // namespace

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
  List().push_back(notification);
  WriteFile();
}

void LocalNotifications::CancelAll() {
  List().clear();
  WriteFile();
}

const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() { return List(); }
void LocalNotifications::ResetForTests() { List().clear(); }
REDOUBT_REGISTER_TEST_RESET(LocalNotifications::ResetForTests);

}  // namespace engine
