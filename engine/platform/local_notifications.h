#pragma once
// Stands in for the phone's local notifications. What the game schedules is kept in the file
// "notifications.json" of the data folder (absent when nothing is scheduled), so a player or a
// test can see it; nothing pops up.
#include <string>
#include <vector>

namespace engine {

struct ScheduledNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;
};

class LocalNotifications {
 public:
  static void Schedule(const ScheduledNotification& notification);
  static void CancelAll();
  static const std::vector<ScheduledNotification>& Scheduled();
  static void ResetForTests();
};

}  // namespace engine
