// The Teleport's coin production: its rate by owned territories and interest, the credit for the
// time away (at the scene's start and on focus regain), no production while upgrading or at a
// level without a capacity, and the "TeleportManager" section.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "game/combat/special/teleport.h"
#include "game/core/producers/producer_clock.h"
#include "game/core/stores/player_data.h"
#include "tests/game/core/producers/producers_fixture.h"

namespace {

using core_producers_test::kNow;
using engine::LogBook;
using game::PlayerData;
using game::TOWER_TYPES;

// Log entries whose message carries the identifier.
size_t CountOf(const std::string& id) {
  size_t n = 0;
  for (const engine::LogEntry& e : LogBook::Entries()) n += e.message.find(id) != std::string::npos;
  return n;
}

class TeleportProductionTest : public core_producers_test::ProducersTest {
 protected:
  // A Teleport at `level` that holds at most `limit` coins there, on a home base alone.
  game::Tower* Teleport(int level = 0, float limit = 300) {
    Territories({3});
    game::Tower* tower = Place(TOWER_TYPES::TELEPORT, "Teleport", level);
    auto& capacity = tower->GetComponent<game::Teleport>()->teleportMaxCapacityByLvl;
    if (size_t(level) < capacity.size()) capacity[size_t(level)] = limit;
    return tower;
  }
};

// 120.7 coins kept at the quit, 2 hours away at 50 coins per hour below a limit of 300.
TEST_F(TeleportProductionTest, StartCreditsTheHoursAwayOnTopOfTheKeptCoins) {
  Teleport();
  PlayerData::SetFloat("TeleportHoldCoins", 120.7f);
  timeManager->quitTime = kNow.AddHours(-2);
  Frames(1);
  EXPECT_FLOAT_EQ(teleportManager->coinsPerHour, 50);
  EXPECT_NEAR(teleportManager->currentCoins, 220.7f, 0.01f);
}

TEST_F(TeleportProductionTest, StartCreditIsCutAtTheLimit) {
  Teleport();
  PlayerData::SetFloat("TeleportHoldCoins", 120.7f);
  timeManager->quitTime = kNow.AddHours(-10);
  Frames(1);
  EXPECT_NEAR(teleportManager->currentCoins, 300, 0.01f);
  Frames(60);
  EXPECT_LE(teleportManager->currentCoins, 300.01f) << "a frame's production past the limit is cut back";
}

// A clock set back between the quit and the start, or stored amounts below zero, never take
// coins away.
TEST_F(TeleportProductionTest, AClockSetBackOrANegativeAmountCreditsNothingAndTakesNothing) {
  struct Case {
    const char* what;
    double hoursAway;
    float kept;
    float expected;
  };
  for (const Case& c : {Case{"quit in the future", -5, 40, 40}, Case{"negative kept coins", 2, -30, 100}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    Teleport();
    PlayerData::SetFloat("TeleportHoldCoins", c.kept);
    timeManager->quitTime = kNow.AddHours(-c.hoursAway);
    Frames(1);
    EXPECT_NEAR(teleportManager->currentCoins, c.expected, 0.01f);
    TearDown();
  }
}

TEST_F(TeleportProductionTest, NoProductionNorStartCreditWhileTheTeleportIsBeingUpgraded) {
  game::Tower* tower = Teleport();
  tower->upgrading = true;
  PlayerData::SetFloat("TeleportHoldCoins", 10);
  timeManager->quitTime = kNow.AddHours(-2);
  Frames(1);
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 10);
  Frames(360, 0.25f);  // a minute and a half
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 10);
  tower->upgrading = false;
  Frames(360, 0.25f);
  EXPECT_NEAR(teleportManager->currentCoins, 10 + 50 * 90 / 3600.0f, 0.001f);
}

// The rate: territories of status 2 or 3 × 50 × (1 + interest / 100), by the shipped interest
// table (2.5 % a level).
TEST_F(TeleportProductionTest, RateCountsOwnedTerritoriesAndTheInterestOfTheLevel) {
  struct Case {
    std::initializer_list<int> statuses;
    int level;
    float rate, current, future;
  };
  const Case cases[] = {
      {{3}, 0, 50, 0, 2.5f},
      {{3, 2, 2, 1, 0, 4}, 8, 180, 20, 2.5f},
      {{3, 2}, 19, 147.5f, 47.5f, 0},
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Territories(c.statuses);
    teleportManager->teleportLvl = c.level;
    teleportManager->SetTeleport();
    EXPECT_FLOAT_EQ(teleportManager->coinsPerHour, c.rate);
    EXPECT_FLOAT_EQ(teleportManager->currentInterest, c.current);
    EXPECT_FLOAT_EQ(teleportManager->futureInterest, c.future);
  }
  teleportManager->teleportLvl = 20;
  teleportManager->SetTeleport();
  EXPECT_TRUE(LogBook::HasId("GyrcM72HLI"));
  EXPECT_FLOAT_EQ(teleportManager->coinsPerHour, 147.5f) << "the rate before stays";
}

TEST_F(TeleportProductionTest, ALevelWithoutACapacityIsLoggedOnceAndProducesNothing) {
  game::Tower* tower = Teleport(0);
  tower->GetComponent<game::Teleport>()->teleportMaxCapacityByLvl.clear();
  PlayerData::SetFloat("TeleportHoldCoins", 5);
  timeManager->quitTime = kNow.AddHours(-2);
  Frames(120);
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 5);
  EXPECT_EQ(CountOf("Tm7QhK2pWd"), 1);
}

// On the phone, regaining focus credits the time since the last focus change; a clock set back
// meanwhile credits nothing.
TEST_F(TeleportProductionTest, FocusRegainCreditsTheTimeSinceTheLastFocusChange) {
  Teleport();
  Frames(1);
  ASSERT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
  const float before = teleportManager->currentCoins;
  teleportManager->OnApplicationFocus(false);
  engine::Clock::Advance(3600);
  teleportManager->OnApplicationFocus(true);
  EXPECT_NEAR(teleportManager->currentCoins, before + 50, 0.01f);

  teleportManager->OnApplicationFocus(false);
  engine::Clock::Advance(-3 * 3600);
  teleportManager->OnApplicationFocus(true);
  EXPECT_NEAR(teleportManager->currentCoins, before + 50, 0.01f);
}

// The section holds the stored coins, read back as a whole number (halves to even); the amount
// also travels in the key-value store when the manager is destroyed.
TEST_F(TeleportProductionTest, SectionAndKeyValueStoreCarryTheStoredCoins) {
  struct Case {
    double stored;
    float read;
  };
  Frames(1);  // the scene has started: the key-value amount was taken at the start
  for (const Case& c : {Case{220.5, 220}, Case{221.5, 222}, Case{-4, 0}}) {
    SCOPED_TRACE(c.stored);
    teleportManager->Deserialize({{"TeleportHoldCoins", c.stored}});
    EXPECT_FLOAT_EQ(teleportManager->currentCoins, c.read);
  }
  teleportManager->Deserialize({{"TeleportHoldCoins", "many"}});
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 0) << "a non-number leaves the amount";
  teleportManager->currentCoins = 12.25f;
  EXPECT_EQ(teleportManager->Serialize(), engine::Json({{"TeleportHoldCoins", 12.25}}));
  engine::Destroy(teleportManager->gameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(PlayerData::GetFloat("TeleportHoldCoins", 0), 12.25f);
}

// A daylight-saving change between the two times credits real time only: 01:30 before the spring
// change to 04:30 after it is two hours, not three.
TEST(ProducerClock, TimeAwayIsMeasuredThroughUtcAcrossADaylightSavingChange) {
  const char* oldZone = std::getenv("TZ");
  const std::optional<std::string> saved = oldZone ? std::optional<std::string>(oldZone) : std::nullopt;
  setenv("TZ", "Europe/Prague", 1);
  tzset();
  engine::Clock::UseSystem();
  // Now: 2027-03-28 02:30 UTC, 04:30 in Prague after the change at 01:00 UTC.
  const engine::DateTime target(2027, 3, 28, 2, 30, 0, 0, engine::DateTimeKind::Utc);
  engine::Clock::Advance((target - engine::Clock::UtcNow()).TotalSeconds());
  const engine::DateTime before(2027, 3, 28, 1, 30, 0, 0, engine::DateTimeKind::Unspecified);
  EXPECT_EQ(engine::Clock::Now().Hour(), 4);
  EXPECT_NEAR(game::SecondsAwaySince(before), 7200, 2);
  EXPECT_EQ(game::SecondsAwaySince(before.AddHours(5)), 0) << "a time after now is no time away";
  engine::Clock::UseSystem();
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
