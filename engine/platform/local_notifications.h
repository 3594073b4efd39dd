#pragma once
// Stands in for the phone's local notifications. What the game schedules is kept in the file
// "notifications.json" of the data folder (absent when nothing is scheduled), a list in the order
// scheduled, so a player or a test can see it; nothing pops up. Each entry has "title", "text" and
// "delaySeconds" (seconds from now), the small icon ("smallIcon": "Message" or "Clock", and
// "smallIconColor" [r, g, b, a]), "silent" and "appIconAsLarge"; a custom one (made with an id
// from NewId) adds "id", "sound", "vibration" (milliseconds, off and on in turn), "ticker",
// "light" (with "lightColor", "lightOnMs", "lightOffMs"), "repeatSeconds" (0: once),
// "inexact" and "largeIcon" (a named icon resource).
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class NotificationIcon { Message, Clock };

struct ScheduledNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;
  NotificationIcon smallIcon = NotificationIcon::Message;
  Color smallIconColor = Color::white();
  bool silent = false;
  bool appIconAsLarge = false;

  // The custom form.
  int id = 0;  // 0: not a custom one
  bool sound = false;
  std::vector<int> vibration{};
  std::string ticker{};
  bool light = false;
  Color lightColor = Color::white();
  int lightOnMs = 0, lightOffMs = 0;
  double repeatSeconds = 0;
  bool inexact = false;
  std::string largeIcon{};
};

class LocalNotifications {
 public:
  static void Schedule(const ScheduledNotification& notification);
  // A fresh id for a custom notification; ids start at 1.
  static int NewId();
  static void CancelAll();
  static const std::vector<ScheduledNotification>& Scheduled();
  static void ResetForTests();
};

}  // namespace engine
