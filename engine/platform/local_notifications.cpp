/*
 * Holds the scheduled notifications in memory and mirrors them to a JSON file. Schedule and
 * CancelAll change the list and then have WriteFile rebuild the whole file from it. Nothing here
 * reads the file back, so the list starts empty in each run and the first Schedule replaces what
 * an earlier run left.
 */
#include "engine/platform/local_notifications.h"

#include <nlohmann/json.hpp>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct State {
  std::vector<ScheduledNotification> list;
  int lastId = 0;
};

State& S() {
  static State state;
  return state;
}

std::string FilePath() { return Application::persistentDataPath() + "/notifications.json"; }

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json EntryJson(const ScheduledNotification& n) {
  Json entry{{"title", n.title},
             {"text", n.text},
             {"delaySeconds", n.delaySeconds},
             {"smallIcon", n.smallIcon == NotificationIcon::Clock ? "Clock" : "Message"},
             {"smallIconColor", ColorJson(n.smallIconColor)},
             {"silent", n.silent},
             {"appIconAsLarge", n.appIconAsLarge}};
  // Id 0 marks the plain form, whose entry ends here; the keys below appear only for custom
  // notifications.
  if (n.id == 0) return entry;
  entry["id"] = n.id;
  entry["sound"] = n.sound;
  entry["vibration"] = n.vibration;
  entry["ticker"] = n.ticker;
  entry["light"] = n.light;
  entry["lightColor"] = ColorJson(n.lightColor);
  entry["lightOnMs"] = n.lightOnMs;
  entry["lightOffMs"] = n.lightOffMs;
  entry["repeatSeconds"] = n.repeatSeconds;
  entry["inexact"] = n.inexact;
  entry["largeIcon"] = n.largeIcon;
  return entry;
}

// Nothing scheduled: no file.
void WriteFile() {
  if (S().list.empty()) {
    // Removes what an earlier write left behind, so an empty list and an absent file go together
    // after CancelAll.
    if (Files::Exists(FilePath())) Files::Delete(FilePath());
    return;
  }
  Json all = Json::array();
  for (const auto& n : S().list) all.push_back(EntryJson(n));
  Files::WriteText(FilePath(), DumpJson(all));
}

}  // namespace

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
  // Appended without comparing ids, so scheduling the same id twice keeps both entries.
  S().list.push_back(notification);
  WriteFile();
}

// Counting up before returning makes the first id 1 and leaves 0 free as the mark of the plain
// form. CancelAll does not rewind the counter, so ids are not handed out again.
int LocalNotifications::NewId() { return ++S().lastId; }

void LocalNotifications::CancelAll() {
  S().list.clear();
  WriteFile();
}

// This is the live list, not a copy: a later Schedule or CancelAll changes it and can invalidate
// iterators into it.
const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() { return S().list; }
void LocalNotifications::ResetForTests() { S() = State(); }
REDOUBT_REGISTER_TEST_RESET(LocalNotifications::ResetForTests);

}  // namespace engine
