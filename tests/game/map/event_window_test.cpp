// The event base's window on the map of the real home scene, on a fixed clock: Territory4 held by
// the enemy is locked or open by the time since its window date, an old date moves on a day at a
// time and empties the stored event base, and the map start ends a flagged event-base attack.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/map/event_stage_manager.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::EventStageManager;

const engine::DateTime kNow(2026, 3, 10, 15, 0, 0);

class EventWindowTest : public core_home_test::HomeTest {
 protected:
  void TearDown() override {
    engine::Clock::UseSystem();
    HomeTest::TearDown();
  }
  // The home scene with Territory4 held by the enemy and the window date `windowDate`; the map is
  // open and every territory within reach.
  game::TerritoryScript* MakeMap(const engine::DateTime& windowDate) {
    engine::Clock::SetFixed(kNow);
    engine::Json record = core_home_test::FullRecord();
    for (int n = 1; n <= 4; ++n)
      record["Map"]["territoryInfo"].push_back(core_home_test::TerritoryRecord(n, 1, "Velmara", false));
    record["TimeManager"]["EventStageManager"] = windowDate.ToString();
    WriteRecord(record);
    MakeHome();
    Frames(1);
    auto* map = engine::GameObject::FindObjectOfType<game::TerritoryScript>(true);
    engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = 100000000;
    map->CheckMapStatus();
    map->mapHolderPanel->SetActive(true);
    return map;
  }
  static engine::DateTime WindowDate() {
    return engine::GameObject::FindObjectOfType<game::TimeManager>(true)->eventBasePurchaseDate.Value();
  }
  static std::string Countdown(const char* key, int seconds) {
    return game::LanguageManager::getString(key) + "\n" + game::ConvertSecondsToString::SecToString(seconds);
  }
  static void ExpectDrawn(const game::TerritoryScript& map, bool open, const std::string& text) {
    EXPECT_EQ(map.territoryButton[4]->interactable, open);
    engine::Color colour;
    ASSERT_TRUE(engine::TryParseHtmlString(open ? map.eventActiveColor : map.eventLockedColor, colour));
    EXPECT_EQ(map.territoryImage[4]->color, colour);
    EXPECT_TRUE(map.territoryBtnPriceText[4]->gameObject()->activeSelf());
    EXPECT_EQ(map.territoryBtnPriceText[4]->text, text);
    EXPECT_FALSE(map.territoryBtnCastleImage[4]->gameObject()->activeSelf());
  }
};

TEST_F(EventWindowTest, TheWindowIsLockedOrOpenAndAnOldDateMovesOnADayAtATime) {
  struct Row {
    double hoursAgo;
    int daysMoved;
    bool open;
    int secondsLeft;
  };
  const Row rows[] = {
      {31, 1, false, 11 * 3600},               // 31 h ago: moved to 7 h ago, 11 h to the opening
      {20, 0, true, 10 * 3600},                // open since 2 h, 10 h left
      {1, 0, false, 17 * 3600},                // locked, 17 h to go
      {100 * 24 + 31, 101, false, 11 * 3600},  // a long absence moves it in one go
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hoursAgo);
    const engine::DateTime date = kNow.AddSeconds(-row.hoursAgo * 3600);
    EventStageManager::sceneTowersDic = {{0, {0, 20, 0, 4, 3}}};
    game::TerritoryScript* map = MakeMap(date);
    ASSERT_TRUE(map->runEventStageMapTimer);
    Frames(1);
    EXPECT_EQ(WindowDate(), date.AddSeconds(row.daysMoved * 86400.0));
    EXPECT_EQ(EventStageManager::sceneTowersDic.empty(), row.daysMoved > 0) << "a passed window takes its base along";
    ExpectDrawn(*map, row.open, Countdown(row.open ? "stEventTimeLeft" : "stEventNextIn", row.secondsLeft));
    // The countdown runs while the map is open.
    engine::Clock::Advance(60);
    Frames(1);
    EXPECT_EQ(map->territoryBtnPriceText[4]->text,
              Countdown(row.open ? "stEventTimeLeft" : "stEventNextIn", row.secondsLeft - 60));
    Restart();
  }
}

TEST_F(EventWindowTest, TheMapStartEndsAFlaggedEventAttack) {
  EventStageManager::eventAttackEnd = true;
  EventStageManager::sceneTowersDic = {{0, {0, 20, 0, 4, 3}}};
  game::TerritoryScript* map = MakeMap(kNow.AddSeconds(-20 * 3600.0));
  EXPECT_FALSE(EventStageManager::eventAttackEnd);
  EXPECT_TRUE(EventStageManager::sceneTowersDic.empty());
  EXPECT_EQ(WindowDate(), kNow);
  Frames(1);
  ExpectDrawn(*map, false, Countdown("stEventNextIn", 64800));
  // The caption beside the button speaks the player's language.
  EXPECT_EQ(Get<engine::Text>("Canvas/MapHolder/MapPanel/Picture/Territory4/EventLabel")->text,
            game::LanguageManager::getString("mapEventText"));
}

}  // namespace
