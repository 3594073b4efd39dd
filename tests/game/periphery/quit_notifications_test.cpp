// The notifications scheduled when the game quits on the phone: the reminder first, then the
// long jobs above their limits, then the store that fills first; a store that does not stand or
// does not produce takes no part; on another platform nothing is scheduled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/platform/local_notifications.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "game/core/home/quit_notifications.h"
#include "game/map/colony_coins_manager.h"
#include "tests/game/periphery/periphery_fixture.h"

namespace {

// The part of a scheduled notification these tests compare. The defaulted equality lets whole
// vectors be compared, so a missing, extra or misplaced entry fails as well as a wrong field.
struct Seen {
  std::string title;
  double delay;
  bool appIcon;
  bool operator==(const Seen&) const = default;
};

// Keeps the order of the list, because the order in which notifications are scheduled is part of
// what the cases check.
std::vector<Seen> Titles(const std::vector<engine::ScheduledNotification>& list) {
  std::vector<Seen> out;
  for (const auto& n : list) out.push_back({n.title, n.delaySeconds, n.appIconAsLarge});
  return out;
}

class QuitNotificationsTest : public periphery_test::PeripheryTest {};

TEST_F(QuitNotificationsTest, JobsAboveTheirLimitsAndTheStoreThatFillsFirst) {
  StartCampaign();  // the language table
  struct Case {
    const char* name;
    game::QuitFacts facts;
    std::vector<Seen> expected;
  };
  // The first three arguments are seconds left, with 0 for no job. The last three are seconds
  // until a store is full, where an empty optional means the store takes no part. That differs
  // from 0, which means full already.
  auto facts = [](double job, double troops, double training, std::optional<double> tel, std::optional<double> mine,
                  std::optional<double> col) {
    game::QuitFacts f;
    f.buildingJobLeft = job;
    f.buildingName = "Sniper";
    f.troopUpgradeLeft = troops;
    f.trainingLeft = training;
    f.teleportFull = tel;
    f.mineFull = mine;
    f.coloniesFull = col;
    return f;
  };
  // The limits are exclusive: a building job or troop upgrade needs more than 600 s and training
  // more than 900 s, so 600 and 900 give nothing while 601 and 901 do. Of the stores only the
  // soonest is announced: 300 against 200 gives the Mine at 200. A store at 0 turns the message
  // into the forgotten coins one after 5 s, even with the Mine at 50, and a negative time counts
  // as no store.
  const Case cases[] = {
      {"a building job of 601 s", facts(601, 0, 0, {}, {}, {}), {{"Construction finished", 601, true}}},
      {"a building job of 600 s", facts(600, 0, 0, {}, {}, {}), {}},
      {"a troop upgrade of 601 s and 600 s of training",
       facts(0, 601, 600, {}, {}, {}),
       {{"Troop upgrade finished", 601, true}}},
      {"training of 900 s", facts(0, 0, 900, {}, {}, {}), {}},
      {"training of 901 s", facts(0, 0, 901, {}, {}, {}), {{"Troops ready", 901, false}}},
      {"the Teleport 300 s and the Mine 200 s from full",
       facts(0, 0, 0, 300, 200, {}),
       {{"Titanium Mine is full", 200, false}}},
      {"a tie goes to the first store", facts(0, 0, 0, 120, 120, 120), {{"Teleport is full", 120, false}}},
      {"the Teleport full already", facts(0, 0, 0, 0, 50, {}), {{"Did you forget your coins?", 5, false}}},
      {"the colonies fill first", facts(0, 0, 0, 900, {}, 30), {{"Colony storage is full", 30, false}}},
      {"no store takes part", facts(0, 0, 0, {}, {}, {}), {}},
      {"a store past its capacity only", facts(0, 0, 0, -40, {}, {}), {}},
      {"everything",
       facts(700, 800, 1000, 10, {}, {}),
       {{"Construction finished", 700, true},
        {"Troop upgrade finished", 800, true},
        {"Troops ready", 1000, false},
        {"Teleport is full", 10, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<engine::ScheduledNotification> list = game::QuitNotifications(c.facts);
    EXPECT_EQ(Titles(list), c.expected);
    for (const auto& n : list) {
      EXPECT_EQ(n.smallIconColor, engine::Color(0, 0.6f, 1, 1));
      EXPECT_FALSE(n.silent);
    }
  }
  // The first case of the table expects exactly one entry for these facts, which the index relies
  // on.
  EXPECT_EQ(game::QuitNotifications(facts(601, 0, 0, {}, {}, {}))[0].text, "Sniper is ready. Come and see your base!");
  EXPECT_FALSE(game::SecondsUntilFull(500, 100, 0)) << "no rate, no part";
  // 400 coins are missing at 40 an hour, which is 10 hours or 36000 s.
  EXPECT_EQ(game::SecondsUntilFull(500, 100, 40), 36000);
}

TEST_F(QuitNotificationsTest, QuittingOnThePhoneWritesTheReminderFirstAndOnlyThere) {
  for (engine::RuntimePlatform platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
    SCOPED_TRACE(int(platform));
    Restart();
    // Set before the campaign starts, so the home scene runs on the platform under test from its
    // first frame.
    engine::Application::SetPlatform(platform);
    StartCampaign();
    auto* colonies = engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true);
    ASSERT_TRUE(colonies);
    // The expected list holds just one entry beside the reminder, so these three values alone
    // decide the second notification.
    colonies->coinsPerHour = 100;
    colonies->coinMaxCapacity = 1000;
    colonies->storedCoinsInt = 500;
    // No frame runs after this call, so both the save and the notification file have to be
    // finished when it returns.
    engine::World::SendApplicationQuit();

    // The save is expected on both platforms; only the file depends on the phone.
    EXPECT_TRUE(Manager()->sceneIsSaved);
    const std::optional<std::string> file = engine::Files::ReadText(PathOf("notifications.json"));
    if (platform != engine::RuntimePlatform::Android) {
      EXPECT_FALSE(file);
      continue;
    }
    ASSERT_TRUE(file);
    // Unreadable text becomes a null value of size 0, so the size check below reports it along
    // with the file's content.
    const engine::Json list = engine::ParseJson(*file).value_or(engine::Json());
    ASSERT_EQ(list.size(), 2u) << *file;
    EXPECT_EQ(list[0]["title"], "We are bored...");
    EXPECT_EQ(list[0]["text"], "It's been a while since the last time we received an order!");
    // The first reminder comes after 47 hours (169200 s) and then repeats every 48 hours (172800
    // s).
    EXPECT_EQ(list[0]["delaySeconds"], 169200);
    EXPECT_EQ(list[0]["repeatSeconds"], 172800);
    EXPECT_EQ(list[0]["inexact"], true);
    EXPECT_EQ(list[0]["vibration"], engine::Json::array({500, 500, 500, 500, 500, 500}));
    EXPECT_EQ(list[0]["smallIcon"], "Clock");
    EXPECT_EQ(list[0]["largeIcon"], "app_icon");
    EXPECT_EQ(list[1]["title"], "Colony storage is full");
    EXPECT_EQ(list[1]["delaySeconds"], 18000);  // 500 coins to go at 100 an hour
  }
}

}  // namespace
