#pragma once
// The local notifications the home scene schedules when the game quits on the phone, from what it
// knows then of the running jobs and the stores. In this order:
//   1. the repeating reminder (SaveLoadManager::ScheduleRepeatedNotification), always;
//   2. the building job, when more than 600 s are left: after that time, title "notifTwUpgTit",
//      text the building's display name followed by "notifTwUpgDesc", the application icon;
//   3. the troop upgrade, above 600 s: "notifTrUpgTit", "notifTrUpgDesc", the application icon;
//   4. the troop training, above 900 s: "notifTrTrainTit", "notifTrTrainDesc";
//   5. the store that fills first, of the Teleport (0), the Titanium Mine (1) and the colonies
//      (2): the smallest seconds-until-full that is 0 or more, the first store on a tie; after
//      that time with its "full" title, or after 5 s with its "forget" title when it is full
//      already (0 or less). A store takes part only while it stands and produces (a rate above
//      0), so a player without any store gets none, and a rate of 0 never makes an endless delay.
// All but the reminder have the message icon in the colour (0, 0.6, 1) and are not silent; their
// texts come from the language table.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"

namespace game {

struct QuitFacts {
  double buildingJobLeft = 0;  // seconds
  std::string buildingName;    // the display name of the building under work
  double troopUpgradeLeft = 0;
  double trainingLeft = 0;
  // Seconds until each store is full; none when it takes no part.
  std::optional<double> teleportFull, mineFull, coloniesFull;
};

// The seconds until a store of that capacity holding `stored` is full at `perHour`; none when the
// rate is 0 or less.
std::optional<double> SecondsUntilFull(double capacity, double stored, double perHour);

// Notifications 2 to 5 above, in their order.
std::vector<engine::ScheduledNotification> QuitNotifications(const QuitFacts& facts);

// The repeating reminder: first after 169,200 s, then every 172,800 s.
engine::ScheduledNotification RepeatedReminder();

}  // namespace game
