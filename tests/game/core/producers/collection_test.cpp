// Collecting the producers' output into the wallet: the whole part up to the capacity, the
// partial collection that leaves the rest and the collect icon, the full wallet's notice, the
// particle counts by pile steps; and the Mine's collect icon at 1 % of its limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "game/base/jobs/building_ui.h"
#include "game/combat/special/teleport.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "tests/game/core/producers/producers_fixture.h"

namespace {

using core_producers_test::kNow;
using game::LanguageManager;
using game::PlayerData;
using game::TOWER_TYPES;

class CollectionTest : public core_producers_test::ProducersTest {
 protected:
  void SetUp() override {
    ProducersTest::SetUp();
    Territories({3});
    teleport = Place(TOWER_TYPES::TELEPORT, "Teleport")->GetComponent<game::Teleport>();
    teleportManager->coinParticles = [this](engine::GameObject* from, int count) {
      EXPECT_EQ(from, teleport->gameObject());
      particles.push_back(count);
    };
    Frames(1);
    ASSERT_FALSE(LanguageManager::getString("coinStorageFull").empty());
  }
  void Collect(int walletCoins, float stored) {
    wallet->coins = walletCoins;
    teleportManager->currentCoins = stored;
    particles.clear();
    Warning().clear();
    teleportManager->CollectCoins();
  }

  game::Teleport* teleport = nullptr;
  std::vector<int> particles;
};

TEST_F(CollectionTest, CollectingBooksTheWholePartAndDropsTheFraction) {
  Collect(0, 220.7f);
  EXPECT_EQ(wallet->coins, 220);
  EXPECT_EQ(teleportManager->currentCoins, 0);
  EXPECT_TRUE(game::ResourcesScript::waitForCoins);
  EXPECT_EQ(Warning(), "") << "no notice when everything fits";
}

// Wallet 950 of 1,000 and 120 stored: 50 are booked with the notice, 70 stay, and the icon with them.
TEST_F(CollectionTest, WhatDoesNotFitStaysInTheTeleportWithItsIcon) {
  game::BuildingUI* icon = teleport->GetComponent<game::BuildingUI>();
  icon->ShowCollectImg();
  Frames(120);
  Collect(950, 120);
  EXPECT_EQ(wallet->coins, 1000);
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 70);
  EXPECT_EQ(Warning(), LanguageManager::getString("coinStorageFull"));
  EXPECT_EQ(particles, std::vector<int>{20});
  Frames(120);
  EXPECT_FLOAT_EQ(icon->cg->alpha, 1) << "a partial collection leaves the icon";

  Collect(1000, 70);
  EXPECT_EQ(wallet->coins, 1000);
  EXPECT_FLOAT_EQ(teleportManager->currentCoins, 70) << "a full wallet only shows the notice";
  EXPECT_EQ(Warning(), LanguageManager::getString("coinStorageFull"));
  EXPECT_TRUE(particles.empty());

  Collect(0, 70);
  Frames(120);
  EXPECT_FLOAT_EQ(icon->cg->alpha, 0) << "a full collection hides it";
}

// The amount itself up to 9 particles, then 10, 20 or 30 by the second and third pile steps.
TEST_F(CollectionTest, ParticleCountFollowsThePileSteps) {
  teleport->pileThreshold = {50, 100, 200};
  struct Case {
    float stored;
    int particles;
  };
  for (const Case& c : {Case{7, 7}, Case{9.9f, 9}, Case{10, 10}, Case{99, 10}, Case{150, 20}, Case{200, 30}}) {
    SCOPED_TRACE(c.stored);
    Collect(0, c.stored);
    EXPECT_EQ(particles, std::vector<int>{c.particles});
  }
}

class MineTest : public core_producers_test::ProducersTest {
 protected:
  // A Mine at level 0 holding at most 1,000, making one unit of titanium a frame.
  game::Tower* Mine() {
    game::Tower* tower = Place(TOWER_TYPES::TitaniumMine, "Titanium Mine");
    mine->titaniumMineMaxCapacityByLvl[0] = 1000;
    mine->numberOfTitaniumPerHour[0] = 3600 * 60;
    return tower;
  }
  float IconAlpha(game::Tower* tower) { return tower->GetComponent<game::BuildingUI>()->cg->alpha; }
};

// The marker shows at 10 of 1,000; a partial collection keeps it, a full one hides and re-arms it.
TEST_F(MineTest, CollectIconAtOnePercentOfTheLimitUntilAFullCollection) {
  game::Tower* tower = Mine();
  mine->Deserialize({{"TitaniumHoldCoins", 0}});
  Frames(1);  // the scene starts: nothing kept, nothing away
  EXPECT_NEAR(mine->currentMineProgress, 1, 0.01f);
  Frames(7);
  EXPECT_TRUE(mine->readyToShowCollectImg) << mine->currentMineProgress;
  Frames(2);
  EXPECT_FALSE(mine->readyToShowCollectImg) << mine->currentMineProgress;
  Frames(60);
  EXPECT_FLOAT_EQ(IconAlpha(tower), 1);

  wallet->titanium = 990;
  mine->CollectTitanium();
  EXPECT_EQ(wallet->titanium, 1000);
  EXPECT_EQ(Warning(), LanguageManager::getString("titStorageFull"));
  EXPECT_FALSE(mine->readyToShowCollectImg) << "a partial collection keeps the icon";

  wallet->titanium = 0;
  mine->CollectTitanium();
  EXPECT_EQ(mine->currentMineProgress, 0);
  EXPECT_TRUE(mine->readyToShowCollectImg);
  Frames(1);
  mine->numberOfTitaniumPerHour[0] = 0;
  Frames(60);
  EXPECT_FLOAT_EQ(IconAlpha(tower), 0);
}

// Without the section the Mine is only found in the tower pool on the first frame, so the time
// away is not credited at that load; the kept amount comes from the key-value store.
TEST_F(MineTest, WithoutItsSectionTheMineIsFoundInThePoolAndGetsNoStartCredit) {
  game::Tower* tower = Mine();
  tower->gameObject()->SetName("Mine in the pool");  // not found by name
  game::ValueOfTower entry;
  entry.TowerType = TOWER_TYPES::TitaniumMine;
  pool->PlayersTowerDic.push_back({tower->gameObject(), entry});
  mine->numberOfTitaniumPerHour[0] = 60;
  PlayerData::SetFloat("CurrentMineProgress", 30);
  timeManager->quitTime = kNow.AddHours(-2);
  Frames(1);
  ASSERT_TRUE(mine->titaniumMine);
  EXPECT_NEAR(mine->currentMineProgress, 30, 0.01f);
}

TEST_F(MineTest, StartCreditAndUpgradeStopAndALevelOutsideTheTables) {
  game::Tower* tower = Mine();
  mine->numberOfTitaniumPerHour[0] = 60;
  mine->Deserialize({{"TitaniumHoldCoins", 4}});
  PlayerData::SetFloat("CurrentMineProgress", 30);
  timeManager->quitTime = kNow.AddHours(-2);
  Frames(1);
  EXPECT_NEAR(mine->currentMineProgress, 150, 0.01f) << "the key-value amount replaces the record's";

  tower->upgrading = true;
  Frames(360, 0.25f);
  EXPECT_NEAR(mine->currentMineProgress, 150, 0.01f);
  tower->upgrading = false;
  tower->level = 40;  // past every table
  Frames(60);
  EXPECT_NEAR(mine->currentMineProgress, 150, 0.01f);
  EXPECT_TRUE(engine::LogBook::HasId("Tn4RxW8cLm"));
  mine->currentMineProgress = 150.5f;
  EXPECT_EQ(mine->Serialize(), engine::Json({{"TitaniumHoldCoins", 150.5f}}));
}

}  // namespace
