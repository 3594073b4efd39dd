/*
 * Turns a snapshot of remaining times into a list of notifications, leaving the scheduling to the
 * caller. The jobs are each tested against a minimum, while the three stores compete for a single
 * place at the end of the list. Both kinds go through Notice, which gives them their shared look;
 * the repeating reminder is filled in separately.
 */
#include "game/core/home/quit_notifications.h"

#include <array>

#include "game/core/language/language_manager.h"

namespace game {

namespace {

constexpr double kJobMinSeconds = 600;
constexpr double kTrainingMinSeconds = 900;
constexpr double kForgetDelaySeconds = 5;
constexpr engine::Color kIconColor{0, 0.6f, 1, 1};

engine::ScheduledNotification Notice(const std::string& titleKey, std::string text, double delay, bool appIcon) {
  engine::ScheduledNotification n;
  n.title = LanguageManager::getString(titleKey);
  n.text = std::move(text);
  n.delaySeconds = delay;
  n.smallIcon = engine::NotificationIcon::Message;
  n.smallIconColor = kIconColor;
  n.silent = false;
  n.appIconAsLarge = appIcon;
  return n;
}

struct Store {
  const char* fullTitle;
  const char* forgetTitle;
  const char* text;
};
// Indexed with the same number as untilFull in QuitNotifications, so a store's row and its time
// must stay at the same position in both arrays.
constexpr std::array<Store, 3> kStores = {Store{"notifTelFullTit", "notifTelForget", "notifCoinFullDesc"},
                                          Store{"notifTitFullTit", "notifTitForget", "notifTitFullDesc"},
                                          Store{"notifColFullTit", "notifColForget", "notifResFullDesc"}};

}  // namespace

std::optional<double> SecondsUntilFull(double capacity, double stored, double perHour) {
  // Written as a negated comparison so that a NaN rate is turned away too. A capacity of 1000 with
  // 400 stored at 300 per hour gives 600 / 300 * 3600 = 7200 s; more stored than the capacity
  // gives a negative result.
  if (!(perHour > 0)) return std::nullopt;
  return (capacity - stored) / perHour * 3600;
}

std::vector<engine::ScheduledNotification> QuitNotifications(const QuitFacts& facts) {
  std::vector<engine::ScheduledNotification> out;
  if (facts.buildingJobLeft > kJobMinSeconds)
    out.push_back(Notice("notifTwUpgTit", facts.buildingName + LanguageManager::getString("notifTwUpgDesc"),
                         facts.buildingJobLeft, true));
  if (facts.troopUpgradeLeft > kJobMinSeconds)
    out.push_back(Notice("notifTrUpgTit", LanguageManager::getString("notifTrUpgDesc"), facts.troopUpgradeLeft, true));
  if (facts.trainingLeft > kTrainingMinSeconds)
    out.push_back(Notice("notifTrTrainTit", LanguageManager::getString("notifTrTrainDesc"), facts.trainingLeft, false));

  const std::array<std::optional<double>, 3> untilFull = {facts.teleportFull, facts.mineFull, facts.coloniesFull};
  int first = -1;
  // Negative times are passed over, and the strict comparison keeps the earlier store on a tie.
  // With 7200, none and 3600 the pick is index 2. What is picked is 0 or more, so the else branch
  // further down is reached at exactly 0.
  for (int i = 0; i < 3; ++i)
    if (untilFull[size_t(i)] && *untilFull[size_t(i)] >= 0 &&
        (first < 0 || *untilFull[size_t(i)] < *untilFull[size_t(first)]))
      first = i;
  if (first < 0) return out;
  const Store& store = kStores[size_t(first)];
  const double seconds = *untilFull[size_t(first)];
  if (seconds > 0)
    out.push_back(Notice(store.fullTitle, LanguageManager::getString(store.text), seconds, false));
  else
    out.push_back(Notice(store.forgetTitle, LanguageManager::getString(store.text), kForgetDelaySeconds, false));
  return out;
}

engine::ScheduledNotification RepeatedReminder() {
  engine::ScheduledNotification n;
  n.id = engine::LocalNotifications::NewId();
  n.delaySeconds = 169200;
  n.repeatSeconds = 172800;
  n.inexact = true;
  // The reminder's texts are the game's own English, not from the language table.
  n.title = "We are bored...";
  n.text = "It's been a while since the last time we received an order!";
  n.ticker = "This is repeated message ticker!";
  n.sound = true;
  n.vibration = {500, 500, 500, 500, 500, 500};
  n.light = true;
  n.lightColor = engine::Color(1, 0, 1, 1);
  n.lightOnMs = 1000;
  n.lightOffMs = 1000;
  n.smallIcon = engine::NotificationIcon::Clock;
  n.smallIconColor = engine::Color(0, 0.5f, 0, 1);
  n.largeIcon = "app_icon";
  return n;
}

}  // namespace game
