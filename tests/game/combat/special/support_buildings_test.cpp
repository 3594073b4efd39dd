// The support buildings on the shipped templates: the Energy Booster's boost by distance (the
// last booster called wins, destroyed towers dropped from its list), a Shield Generator's bad
// radius, and the Teleport's coin piles
// by the stored coins, with the collect icon, a level outside its table and a scene without coin
// production.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "game/base/jobs/building_ui.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/special/teleport.h"
#include "game/core/producers/teleport_manager.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using game::EnergyBoosterScript;
using game::Teleport;
using game::Tower;
using game::TOWER_TYPES;

class SupportBuildingsTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    BuildWeaponsScene();
  }
  EnergyBoosterScript* Booster(engine::Vector3 at, const std::vector<Tower*>& listed) {
    auto* booster = Place(TOWER_TYPES::TOWER10, at)->GetComponent<EnergyBoosterScript>();
    for (Tower* t : listed) booster->helperTowers.push_back(t->gameObject());
    booster->helperTowers.push_back(booster->gameObject());
    return booster;
  }
};

// The shipped booster reaches 9 and adds 20 %: a Sniper exactly 9 away is boosted (60 → 72), one a
// little farther is reset to 0.
TEST_F(SupportBuildingsTest, BoostReachesExactlyTheRadius) {
  Tower* atRadius = Place(TOWER_TYPES::TOWER1, {9, 0, 0});
  Tower* beyond = Place(TOWER_TYPES::TOWER1, {0, 0, 9.01f});
  beyond->SetEnergyBoost(0.5f);
  EnergyBoosterScript* booster = Booster({0, 0, 0}, {atRadius, beyond});
  ASSERT_EQ(booster->boostAreaRadius, 9);
  booster->SetBoosterToTowers();
  EXPECT_FLOAT_EQ(atRadius->EnergyBoost(), 0.2f);
  EXPECT_EQ(atRadius->ShotDamage(), 72);
  EXPECT_EQ(beyond->EnergyBoost(), 0);
  EXPECT_EQ(beyond->ShotDamage(), 60);
}

// With two boosters only the one called last boosts: towers near the other get 0. A destroyed
// tower is skipped and leaves the list.
TEST_F(SupportBuildingsTest, OnlyTheLastBoosterCalledBoostsAndDestroyedTowersLeaveItsList) {
  Tower* nearFirst = Place(TOWER_TYPES::TOWER2, {4, 0, 0});
  Tower* nearSecond = Place(TOWER_TYPES::TOWER2, {34, 0, 0});
  Tower* doomed = Place(TOWER_TYPES::TOWER3, {30, 0, 4});
  EnergyBoosterScript* first = Booster({0, 0, 0}, {nearFirst, nearSecond, doomed});
  EnergyBoosterScript* second = Booster({30, 0, 0}, {nearFirst, nearSecond, doomed});
  first->helperTowers.push_back(second->gameObject());
  second->helperTowers.push_back(first->gameObject());
  first->SetBoosterToTowers();
  EXPECT_FLOAT_EQ(nearFirst->EnergyBoost(), 0.2f);
  second->SetBoosterToTowers();
  EXPECT_EQ(nearFirst->EnergyBoost(), 0) << "reset by the later call";
  EXPECT_FLOAT_EQ(nearSecond->EnergyBoost(), 0.2f);

  doomed->Damage(doomed->Health());
  Frames(1, kFrame);
  const size_t listed = second->helperTowers.size();
  second->SetBoosterToTowers();
  EXPECT_EQ(second->helperTowers.size(), listed - 1);
  EXPECT_FLOAT_EQ(nearSecond->EnergyBoost(), 0.2f);
}

// A dome of negative radius would push every troop's reach inward: refused when the generator
// wakes, logged, and counted as no dome.
TEST_F(SupportBuildingsTest, ShieldWithANegativeRadiusIsRefusedAtLoad) {
  GameObject* go = engine::SceneLoader::BuildObject({{"name", "Bad Shield"},
                                                     {"components",
                                                      {{{"type", "Tower"}, {"towerType", 12}, {"healthByLevel", {100}}},
                                                       {{"type", "ShieldGenScript"}, {"shieldRadius", -3}}}}},
                                                    nullptr, "shield test");
  EXPECT_TRUE(engine::LogBook::HasId("Sd4QwY7nLc"));
  EXPECT_EQ(game::ShieldGenScript::RadiusOf(*go->GetComponent<Tower>()), 0);
}

class TeleportPilesTest : public SupportBuildingsTest {
 protected:
  // A Teleport of capacity 1,000 at its level with steps at 30, 60 and 90 %, and the coin
  // production's manager when `withManager`.
  void Make(bool withManager) {
    if (withManager)
      manager =
          engine::SceneLoader::BuildObject(
              {{"name", "TeleportManager"}, {"components", {{{"type", "TeleportManager"}}}}}, nullptr, "teleport test")
              ->GetComponent<game::TeleportManager>();
    building = Place(TOWER_TYPES::TELEPORT, {0, 0, 0});
    teleport = building->GetComponent<Teleport>();
    teleport->teleportMaxCapacityByLvl[0] = 1000;
    teleport->percentageToSwitchPiles = {30, 60, 90};
    Frames(1, kFrame);
    teleport->CalculatePercentage();
  }
  void Coins(float coins) {
    manager->Deserialize({{"TeleportHoldCoins", coins}});
    Frames(1, kFrame);
  }
  // "-" for no pile, else the shown piles' numbers.
  std::string Shown() const {
    std::string shown;
    for (size_t i = 0; i < teleport->pileModels.size(); ++i)
      if (teleport->pileModels[i]->activeSelf()) shown += std::to_string(i + 1);
    return shown.empty() ? "-" : shown;
  }
  float IconAlpha() { return building->GetComponent<game::BuildingUI>()->cg->alpha; }

  game::TeleportManager* manager = nullptr;
  Tower* building = nullptr;
  Teleport* teleport = nullptr;
};

TEST_F(TeleportPilesTest, OnePileForEachStepOfTheStoredCoins) {
  Make(true);
  EXPECT_FLOAT_EQ(teleport->pileThreshold[0], 300);
  EXPECT_FLOAT_EQ(teleport->pileThreshold[2], 900);
  struct Case {
    float coins;
    const char* shown;
  };
  // 950 → 450: a partial collection shows the small pile alone.
  for (const Case& k :
       {Case{299, "-"}, Case{300, "1"}, Case{600, "2"}, Case{900, "3"}, Case{950, "3"}, Case{450, "1"}}) {
    SCOPED_TRACE(k.coins);
    Coins(k.coins);
    EXPECT_EQ(Shown(), k.shown);
  }
  Frames(8, kFrame);
  EXPECT_GT(IconAlpha(), 0) << "the collect icon fades in";
}

TEST_F(TeleportPilesTest, NoPileWithoutCoinProductionOrForALevelOutsideTheTable) {
  Make(false);
  Frames(8, kFrame);
  EXPECT_FALSE(teleport->teleportManager);
  EXPECT_EQ(Shown(), "-");
  EXPECT_EQ(IconAlpha(), 0);

  TearDown();
  SetUp();
  Make(true);
  building->level = 25;  // the capacity table has 20 levels
  teleport->CalculatePercentage();
  EXPECT_TRUE(engine::LogBook::HasId("Tp3LvQx8Km"));
  EXPECT_FALSE(teleport->HasPileSteps());
  Coins(900);
  EXPECT_EQ(Shown(), "-");
  Frames(8, kFrame);
  EXPECT_EQ(IconAlpha(), 0);
}

}  // namespace
