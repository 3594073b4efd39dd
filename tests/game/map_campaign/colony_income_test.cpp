// Colony income: the curve and the groups in 32-bit reals, the list rows, and collecting the
// colony storage into the wallet in the real home scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/clock.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/wallet/resources_script.h"
#include "game/core/wallet/ui_particles.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/colony_panel_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::colony_income::FullIncome;
using game::colony_income::Groups;
using game::colony_income::IncomeOf;
using game::colony_income::RowIncome;

Groups FirstGroupOfFive() {
  Groups g;
  g.num[0] = 5;
  g.per[0] = 0.5f;
  g.num[1] = 5;
  g.per[1] = 0.5f;
  return g;
}

TEST(ColonyIncomeTest, GroupsShareTheirPartOfTheFullIncomeEqually) {
  const Groups g = FirstGroupOfFive();
  EXPECT_EQ(IncomeOf(0, 1000, g), 0);
  EXPECT_EQ(IncomeOf(3, 1000, g), 300);  // round(0.5 x 1000 x 3 / 5)
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(RowIncome(r, 1000, g), 100) << r;
  EXPECT_EQ(IncomeOf(7, 1000, g), 700);    // group 1 whole, 2 of group 2
  EXPECT_EQ(IncomeOf(10, 1000, g), 1000);  // past the last group: the full income
  EXPECT_EQ(IncomeOf(40, 1000, g), 1000);
  EXPECT_EQ(RowIncome(11, 1000, g), 0);  // rows past the groups yield nothing
}

TEST(ColonyIncomeTest, AGroupOfNoColoniesAddsNothingAndNeverDivides) {
  Groups empty;
  EXPECT_EQ(IncomeOf(0, 1000, empty), 0);
  EXPECT_EQ(RowIncome(1, 1000, empty), 0);
  Groups gap = FirstGroupOfFive();
  gap.num[1] = 0;  // the second group is empty: the third and fourth follow the first
  gap.num[2] = 5;
  gap.per[2] = 0.5f;
  EXPECT_EQ(IncomeOf(6, 1000, gap), 500 + 500 + 100);
  EXPECT_EQ(RowIncome(6, 1000, gap), 100);
}

TEST(ColonyIncomeTest, TheCurveIsClampedToItsRangeAndRoundsHalvesToEven) {
  // Linear blend only (shape 0): 0 -> 100, MaxExp 1000 -> 200.
  EXPECT_EQ(FullIncome(100, 200, 0, 1000, 500), 150);
  EXPECT_EQ(FullIncome(100, 200, 0, 1000, -50), 100);   // below 0: as at 0
  EXPECT_EQ(FullIncome(100, 200, 0, 1000, 1e9f), 200);  // past MaxExp: as at MaxExp, no root of a negative
  EXPECT_EQ(FullIncome(100, 200, 1, 1000, 1000), 200);  // the quarter circle ends at 1
  EXPECT_EQ(FullIncome(100, 101, 0, 1000, 500), 100);   // 100.5 goes to the even 100
  EXPECT_EQ(FullIncome(100, 103, 0, 1000, 500), 102);   // 101.5 goes to the even 102
  EXPECT_EQ(FullIncome(100, 200, 0.5f, 0, 500), 100);   // no curve without a MaxExp
  // Shape 1 at a quarter: s = sqrt(1 - 0.75^2), in 32-bit reals.
  const float s = std::sqrt(1.0f - 0.75f * 0.75f);
  EXPECT_EQ(FullIncome(0, 1000, 1, 1000, 250), int(std::nearbyint(1000.0f * s)));
}

class ColonyCollectTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    WriteRecord(core_home_test::FullRecord());  // a first start would stop game time
    MakeHome();
    Frames(1);
    colonies = engine::GameObject::FindObjectOfType<game::ColonyCoinsManager>(true);
    ASSERT_TRUE(colonies);
    wallet = Wallet();
    wallet->goldStocksCapacity = [](int) { return 5000; };
    capacity = wallet->ReturnCoinsCapacity(0, 0);
    ASSERT_GE(capacity, 1000);
  }
  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }

  game::ColonyCoinsManager* colonies = nullptr;
  game::ResourcesScript* wallet = nullptr;
  int capacity = 0;
};

TEST_F(ColonyCollectTest, WhatDoesNotFitStaysInTheColonyStorageWithItsFraction) {
  wallet->coins = capacity - 1000;
  colonies->storedCoinsFloat = 1234.7f;
  colonies->storedCoinsInt = 1234;
  colonies->CollectStoredCoins();
  EXPECT_EQ(wallet->coins, capacity);
  EXPECT_EQ(colonies->storedCoinsInt, 234);
  EXPECT_NEAR(colonies->storedCoinsFloat, 234.7f, 1e-3f);
  EXPECT_EQ(Warning(), game::LanguageManager::getString("coinStorageFull"));

  // A full wallet takes nothing.
  colonies->CollectStoredCoins();
  EXPECT_EQ(colonies->storedCoinsInt, 234);
}

TEST_F(ColonyCollectTest, AllThatFitsMovesAndTheFractionStays) {
  wallet->coins = 0;
  colonies->storedCoinsFloat = 25.5f;
  colonies->storedCoinsInt = 25;
  colonies->CollectStoredCoins();
  EXPECT_EQ(wallet->coins, 25);
  EXPECT_EQ(colonies->storedCoinsInt, 0);
  EXPECT_FLOAT_EQ(colonies->storedCoinsFloat, 0.5f);
}

// What moves flies to the bar from the panel's button, 10 pieces at most, and the counters wait for
// the pieces, which end the wait as they come near.
TEST_F(ColonyCollectTest, ACollectionSendsPiecesThatTheCountersWaitFor) {
  wallet->coins = 0;
  wallet->titanium = 0;
  colonies->storedCoinsFloat = colonies->storedCoinsInt = 25;
  colonies->storedTitFloat = colonies->storedTitInt = 3;
  game::ResourcesScript::ResetForTests();
  colonies->CollectStoredCoins();
  EXPECT_TRUE(game::ResourcesScript::waitForCoins);
  EXPECT_TRUE(game::ResourcesScript::waitForTit);
  const auto pieces = engine::GameObject::FindObjectsOfType<game::UIParticles>();
  EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](auto* p) { return p->resourceType == 1; }), 10);
  EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](auto* p) { return p->resourceType == 2; }), 3);
  // Well inside the counters' own 3 s limit on the wait.
  for (int frame = 0; frame < 150 && !engine::GameObject::FindObjectsOfType<game::UIParticles>().empty(); ++frame)
    Frames(1);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<game::UIParticles>().empty());
  EXPECT_FALSE(game::ResourcesScript::waitForCoins);
  EXPECT_FALSE(game::ResourcesScript::waitForTit);
}

TEST_F(ColonyCollectTest, TheStorageIsCarriedInTheWalletsSection) {
  colonies->storedCoinsFloat = 12.25f;
  colonies->storedTitFloat = 3.5f;
  colonies->lastExpPoints = 900;
  const engine::Json section = wallet->Serialize();
  EXPECT_EQ(section["ColonyCoins"], engine::JsonFloat(12.25f));
  EXPECT_EQ(section["ColonyTit"], engine::JsonFloat(3.5f));
  EXPECT_EQ(section["ColonyExpPoints"], engine::JsonFloat(900));
  engine::Json back = section;
  back["ColonyCoins"] = 40.6;  // read back as a whole number
  wallet->Deserialize(back);
  EXPECT_EQ(colonies->storedCoinsFloat, 41);
}

TEST_F(ColonyCollectTest, TheListShowsAtMostOneColonyPerRowObjectByLeaderboardPosition) {
  game::TerritoryScript* map = engine::GameObject::FindObjectOfType<game::TerritoryScript>(true);
  ASSERT_EQ(map->colonyItems.size(), 20u);
  map->colonyInfo.clear();
  for (int i = 0; i < 25; ++i) map->colonyInfo.push_back({"P" + std::to_string(i), "Velmara", 30 - i});
  map->colonyInfo.push_back({"Tie", "Kalvoren", 6});  // equal positions keep their server order
  map->AssignColonyPanel();
  auto label = [&](int row, const char* name) {
    return map->colonyItems[size_t(row)]->transform()->Find(name)->gameObject()->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(label(0, "SerialNumberText"), "1.");
  EXPECT_EQ(label(0, "EnemyNameText"), "P24");
  EXPECT_EQ(label(0, "PositionText"), "6");
  EXPECT_EQ(label(1, "EnemyNameText"), "Tie");
  for (const auto& row : map->colonyItems) EXPECT_TRUE(row->activeSelf());
  EXPECT_EQ(colonies->colonyPanelManager->colonyItemPanCount, 20);

  map->colonyInfo.resize(2);
  map->AssignColonyPanel();
  EXPECT_TRUE(map->colonyItems[1]->activeSelf());
  EXPECT_FALSE(map->colonyItems[2]->activeSelf());
  EXPECT_EQ(colonies->colonyPanelManager->colonyItemPanCount, 2);

  // Fewer row objects than colonies: one row each, no more.
  map->colonyInfo.resize(8);
  map->colonyItems.resize(5);
  map->AssignColonyPanel();
  EXPECT_EQ(colonies->colonyPanelManager->colonyItemPanCount, 5);
}

TEST_F(ColonyCollectTest, StorageAccruesEveryFrameIsCutToItsLimitAndCreditsTheTimeAwayNeverNegative) {
  colonies->coinMaxCapacity = 100;
  colonies->titMaxCapacity = 100;
  colonies->coinsPerHour = 3600;  // one a second
  colonies->titPerHour = 1800;
  colonies->storedCoinsFloat = 0;
  colonies->storedTitFloat = 0;
  Frames(60);
  EXPECT_NEAR(colonies->storedCoinsFloat, 1.0f, 0.05f);
  EXPECT_NEAR(colonies->storedTitFloat, 0.5f, 0.05f);

  colonies->storedCoinsFloat = 150;  // past the limit: cut on the next frame
  Frames(1);
  EXPECT_EQ(colonies->storedCoinsFloat, 100);
  EXPECT_EQ(colonies->storedCoinsInt, 100);

  colonies->coinMaxCapacity = 1e6f;
  colonies->storedCoinsFloat = 0;
  colonies->coinsPerHour = 60;
  engine::Clock::SetFixed(engine::DateTime::Parse("6/1/2024 12:00:00 PM").value());
  colonies->OnApplicationFocus(false);
  engine::Clock::Advance(3600);
  colonies->OnApplicationFocus(true);
  EXPECT_NEAR(colonies->storedCoinsFloat, 60.0f, 1e-3f);

  colonies->OnApplicationFocus(false);
  engine::Clock::Advance(-7200);  // the clock set back
  colonies->OnApplicationFocus(true);
  EXPECT_NEAR(colonies->storedCoinsFloat, 60.0f, 1e-3f);
}

}  // namespace
