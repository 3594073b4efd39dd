// The tower pool: reuse across territory changes without new objects, parking at height -50, the
// build limit, the upgrading filter, models by level thresholds, fresh objects outside the home
// scene, requests outside the tables, and entries whose object other code destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/battle/base_attacks.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::LogBook;
using game::Tower;
using game::TOWER_TYPES;
using game::TowerModelManager;
using Refusal = game::TowerModelManager::Refusal;

constexpr TOWER_TYPES kSniper = TOWER_TYPES::TOWER1;
constexpr TOWER_TYPES kCannon = TOWER_TYPES::TOWER2;

class TowerPoolTest : public testing_support::EngineTest {
 protected:
  // The home scene on the home territory 0, with the shipped manager, whose limits are raised so
  // that only the tests about limits meet them.
  void BuildHome(const std::string& scene = "MainScene") {
    game::PlayerData::SetInt("homeTerr", 0);
    game::PlayerData::SetInt("TerritoryNum", 0);
    Build(scene, R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "template": "balance/TowerModelManager" },
      { "name": "BaseAttacksManager", "components": [ { "type": "BaseAttacks" } ] } ] })");
    pool = TowerModelManager::i.get();
    ASSERT_NE(pool, nullptr);
    pool->allowedNumberOfTowers.assign(14, 10);
  }
  // The home scene's controller, switched off so that its life cycle stays out of these tests.
  game::SaveLoadManager* IdentityTakenOver() {
    GameObject* go = GameObject::Create("SaveLoadManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<game::SaveLoadManager>();
    manager->initializedUserID = true;
    pool->saveLoadManager = manager;
    return manager;
  }
  GameObject* Take(TOWER_TYPES kind, int level, int upgrading = -1) {
    return pool->InstantiateTowerWithProperModel(kind, level, upgrading);
  }
  size_t Buildings() const { return GameObject::FindObjectsOfType<Tower>(true).size(); }

  TowerModelManager* pool = nullptr;
};

// Home territory: three new objects. Another territory after the identity was taken over: the
// load takes a free one again, finds none for a level no object has, and the rest is parked,
// switched on at height -50 with x and z kept. Home again: the parked one is taken back; only a
// level nobody has makes a new object.
TEST_F(TowerPoolTest, ObjectsAreReusedAcrossTerritoryChangesAndTheRestIsParked) {
  BuildHome();
  GameObject* first = Take(kSniper, 0);
  GameObject* second = Take(kSniper, 0);
  GameObject* cannon = Take(kCannon, 0);
  ASSERT_TRUE(first && second && cannon);
  EXPECT_NE(first, second);
  second->transform()->SetPosition({12, 0, -7});
  EXPECT_EQ(Buildings(), 3u);

  pool->UnSetAllTowers();
  game::PlayerData::SetInt("TerritoryNum", 4);
  IdentityTakenOver();
  EXPECT_EQ(Take(kSniper, 0), first);
  EXPECT_EQ(Take(kSniper, 1), nullptr);
  EXPECT_EQ(pool->lastRefusal, Refusal::NoFreeObject);
  pool->DeactivateAllUnSetTowers();
  for (GameObject* parked : {second, cannon}) {
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_EQ(parked->transform()->position().y, -50);
    EXPECT_TRUE(pool->EntryOf(parked)->Activated);
    EXPECT_FALSE(pool->EntryOf(parked)->isSet);
  }
  EXPECT_EQ(second->transform()->position().x, 12);
  EXPECT_EQ(second->transform()->position().z, -7);
  EXPECT_EQ(first->transform()->position().y, 0) << "in use: left as it is";

  pool->UnSetAllTowers();
  game::PlayerData::SetInt("TerritoryNum", 0);
  EXPECT_EQ(Take(kSniper, 0), first);
  EXPECT_EQ(Take(kSniper, 0), second);
  EXPECT_EQ(Buildings(), 3u) << "no new objects";
  GameObject* levelOne = Take(kSniper, 1);
  EXPECT_NE(levelOne, nullptr) << "the home territory makes what the pool lacks";
  EXPECT_EQ(Buildings(), 4u);

  // Leaving the home scene switches everything off; the in-use marks stay, and switched off an
  // entry is free again.
  pool->DeactivateAllTowers();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(pool->EntryOf(first)->isSet);
  EXPECT_EQ(Take(kSniper, 0), first);
  EXPECT_TRUE(first->activeSelf());
}

// With a limit of 2 and two snipers in use, a third is refused, also while a free one exists.
TEST_F(TowerPoolTest, BuildLimitRefusesAndSaysSo) {
  BuildHome();
  for (int n = 0; n < 3; ++n) ASSERT_NE(Take(kSniper, 0), nullptr);
  pool->UnSetAllTowers();
  pool->allowedNumberOfTowers[size_t(kSniper)] = 2;
  EXPECT_TRUE(pool->IsAllowedToBeBuild(kSniper));
  ASSERT_NE(Take(kSniper, 0), nullptr);
  ASSERT_NE(Take(kSniper, 0), nullptr);
  EXPECT_FALSE(pool->IsAllowedToBeBuild(kSniper));
  EXPECT_EQ(Take(kSniper, 0), nullptr);
  EXPECT_EQ(pool->lastRefusal, Refusal::LimitReached);
  EXPECT_EQ(Buildings(), 3u);
  EXPECT_TRUE(pool->IsAllowedToBeBuild(kCannon)) << "each kind has its own limit";
}

TEST_F(TowerPoolTest, UpgradingFilterChoosesWhichFreeObjectIsReused) {
  BuildHome();
  GameObject* upgrading = Take(kSniper, 0);
  GameObject* idle = Take(kSniper, 0);
  upgrading->GetComponent<Tower>()->upgrading = true;
  struct Case {
    int filter;
    GameObject* expected;  // nullptr: none is reused, so the home territory makes a new one
  };
  const Case cases[] = {{1, upgrading}, {0, idle}, {-1, upgrading}, {2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    pool->UnSetAllTowers();
    GameObject* given = Take(kSniper, 0, c.filter);
    if (c.expected) {
      EXPECT_EQ(given, c.expected);
    } else {
      EXPECT_NE(given, upgrading);
      EXPECT_NE(given, idle);
    }
  }
}

TEST_F(TowerPoolTest, ModelsFollowTheLevelThresholds) {
  BuildHome();
  pool->sniperSwitchModelValues = {3, 6, 9};
  const int models[] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int level = 0; level < 9; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(pool->TowerModelToShow(kSniper, level), models[level]);
    EXPECT_EQ(pool->WillChangeModelIfUpg(kSniper, level), level == 2 || level == 5 || level == 8);
  }
  EXPECT_EQ(pool->TowerModelToShow(TOWER_TYPES::GoldStock, 20), 0) << "one model";
  EXPECT_FALSE(pool->WillChangeModelIfUpg(TOWER_TYPES::GoldStock, 20));
  LogBook::Clear();
  EXPECT_EQ(pool->TowerModelToShow(TOWER_TYPES(14), 0), -1);
  EXPECT_TRUE(LogBook::HasId("4Noyy0k03Q"));
  EXPECT_FALSE(pool->WillChangeModelIfUpg(TOWER_TYPES(-1), 0));
  EXPECT_TRUE(LogBook::HasId("eFLpPDgVrD"));

  // A new sniper at level 4 shows model 1, with its turning part and muzzle bound; asking for the
  // model it shows leaves the child as it is; another model replaces it.
  GameObject* sniper = Take(kSniper, 4);
  Tower* tower = sniper->GetComponent<Tower>();
  const engine::Ref<GameObject> model = pool->EntryOf(sniper)->Model;
  ASSERT_TRUE(model);
  EXPECT_EQ(pool->EntryOf(sniper)->ActiveModel, 1);
  EXPECT_EQ(model->name(), "SniperModel1(Clone)");
  EXPECT_EQ(tower->movingBody->gameObject()->name(), "Top");
  EXPECT_EQ(tower->shotSpawn->parent(), tower->movingBody.get());
  pool->ActivateProperModel(sniper, 1);
  EXPECT_TRUE(pool->EntryOf(sniper)->Model == model.get());
  pool->ActivateProperModel(sniper, 2);
  Frames(1, kFrame);
  EXPECT_FALSE(model) << "the old model child is gone";
  EXPECT_EQ(pool->EntryOf(sniper)->ActiveModel, 2);
  EXPECT_EQ(tower->movingBody->parent()->gameObject(), pool->EntryOf(sniper)->Model.get());
}

// Anywhere but the home scene, and there while an attack wave runs, every request is a fresh
// object at height 0 that the pool does not keep.
TEST_F(TowerPoolTest, OutsideThePoolEveryRequestIsAFreshObject) {
  for (const bool wave : {false, true}) {
    SCOPED_TRACE(wave ? "attack wave on the home base" : "battle scene");
    BuildHome(wave ? "MainScene" : "EnemyScene");
    Get<game::BaseAttacks>("BaseAttacksManager")->underAttack = wave;
    GameObject* a = Take(kCannon, 3);
    GameObject* b = Take(kCannon, 3);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->position().y, 0);
    EXPECT_TRUE(pool->PlayersTowerDic.empty());
    EXPECT_TRUE(a->GetComponent<Tower>()->movingBody) << "with its model";
    TearDown();
    SetUp();
  }
}

// Requests outside the kinds, levels, models or tables are logged with their ids and hand out
// nothing.
TEST_F(TowerPoolTest, RequestsOutsideTheTablesAreLoggedAndGetNothing) {
  BuildHome();
  GameObject* sniper = Take(kSniper, 0);
  GameObject* stock = Take(TOWER_TYPES::GoldStock, 0);
  GameObject* teleport = Take(TOWER_TYPES::TELEPORT, 0);
  ASSERT_TRUE(sniper && stock && teleport);
  struct Case {
    const char* id;
    std::function<bool()> request;  // true when nothing was handed out or changed
  };
  const Case cases[] = {
      {"aCV1CQKrTZ", [&] { return !Take(TOWER_TYPES(14), 0); }},
      {"Tq4hVm6JcB", [&] { return !Take(kSniper, -1); }},
      {"CXKhehAk4R",
       [&] {
         pool->ActivateProperModel(sniper, 4);
         return pool->EntryOf(sniper)->ActiveModel == 0;
       }},
      {"PliQRrnW57",
       [&] {
         pool->ActivateProperModel(stock, 1);
         return pool->EntryOf(stock)->ActiveModel == 0;
       }},
      {"BQxgYfDoB4",
       [&] {
         pool->ActivateProperModel(teleport, -1);
         return pool->EntryOf(teleport)->ActiveModel == 0;
       }},
      {"Vc7pXs3GhN",
       [&] {
         pool->allowedNumberOfTowers.resize(5);
         return !Take(TOWER_TYPES::TOWER10, 0);
       }},
      {"Mw5cTz8QaL",
       [&] {
         pool->towerTemplates.resize(3);
         return !Take(TOWER_TYPES::TOWER3, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    LogBook::Clear();
    const size_t before = Buildings();
    EXPECT_TRUE(c.request());
    EXPECT_TRUE(LogBook::HasId(c.id));
    EXPECT_EQ(Buildings(), before);
  }
  BuildHome("EnemyScene");
  LogBook::Clear();
  EXPECT_FALSE(Take(TOWER_TYPES(-3), 0));
  EXPECT_TRUE(LogBook::HasId("dL6Gz0fjjk")) << "outside the pool, its own id";
}

// A pooled building destroyed by other code drops out at the next walk, which still treats the
// rest; a second manager destroys its own object.
TEST_F(TowerPoolTest, GoneObjectsLeaveThePoolAndThereIsOneManager) {
  BuildHome();
  GameObject* gone = Take(kSniper, 0);
  GameObject* kept = Take(kCannon, 0);
  engine::Destroy(gone);
  Frames(1, kFrame);
  pool->DeactivateAllTowers();
  ASSERT_EQ(pool->PlayersTowerDic.size(), 1u);
  EXPECT_FALSE(kept->activeSelf());

  GameObject* copy = engine::SceneLoader::Instantiate("balance/TowerModelManager");
  const engine::Ref<GameObject> second = copy;
  Frames(1, kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(TowerModelManager::i.get(), pool);
}

// A finished upgrade raises the entry's level and ends the building's job; the next load finds
// it by its new level.
TEST_F(TowerPoolTest, FinishedUpgradeRaisesTheEntrysLevel) {
  BuildHome();
  GameObject* sniper = Take(kSniper, 2);
  Tower* tower = sniper->GetComponent<Tower>();
  tower->upgrading = true;
  tower->upgTotalTime = 600;
  pool->TowerUpgraded(kSniper, 2);
  EXPECT_EQ(pool->EntryOf(sniper)->Level, 3);
  EXPECT_FALSE(tower->upgrading);
  EXPECT_EQ(tower->upgTotalTime, 0);
  pool->UnSetAllTowers();
  EXPECT_EQ(Take(kSniper, 3), sniper);
}

}  // namespace
