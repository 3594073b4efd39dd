// The resource pieces of the battle scenes: a defence destroyed in the shipped "EnemyScene" sends 10
// coin and 10 titanium pieces to the scene's reward counters, and they arrive; the multiplayer
// attack scene has its own piece maker aimed at its own counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_manager.h"
#include "game/combat/towers/tower.h"
#include "game/core/wallet/coin_collect_effect_manager.h"
#include "game/core/wallet/res_3d_particles.h"
#include "game/core/wallet/resources_script.h"
#include "tests/game/battle_setup/set_up_fixture.h"

namespace {

using game::CoinCollectEffectManager;
using game::ResourcesScript;

// Looks up the icon inside one counter of the battle's reward panel: "Coins" gives
// Canvas/BattleHud/RewardPanel/Coins/Icon. A missing icon gives null instead of a crash, so
// callers have to check the result before they compare with it.
engine::Transform* Counter(const char* resource) {
  engine::GameObject* icon =
      engine::GameObject::Find(std::string("Canvas/BattleHud/RewardPanel/") + resource + "/Icon");
  return icon ? icon->transform() : nullptr;
}

// The scene's piece maker, with its five templates and the reward panel's three counters.
void ExpectPieceMakerOnTheRewardPanel() {
  CoinCollectEffectManager* maker = CoinCollectEffectManager::instance.get();
  ASSERT_TRUE(maker);
  EXPECT_TRUE(maker->coin3dParticle && maker->tit3dParticle && maker->uiCoinParticle && maker->uiTitParticle &&
              maker->uiPcParticle);
  // Must come before the comparisons below: an unset target and a missing icon are both null and
  // would compare equal.
  ASSERT_TRUE(Counter("Coins") && Counter("Titanium") && Counter("PowerCells"));
  EXPECT_EQ(maker->uiCoinTargetPos.get(), Counter("Coins"));
  EXPECT_EQ(maker->uiTitTargetPos.get(), Counter("Titanium"));
  EXPECT_EQ(maker->uiPcTargetPos.get(), Counter("PowerCells"));
  EXPECT_TRUE(maker->canvas);
}

class BattlePiecesTest : public battle_setup_test::SetUpTest {};

TEST_F(BattlePiecesTest, ADestroyedDefenceSendsItsPiecesToTheBattlesRewardCounters) {
  WriteTerritory(1, "Dedirirov");
  WriteBase("Dedirirov",
            engine::Json::array({battle_setup_test::Layout(0, 0, 10, 10), battle_setup_test::Layout(0, 0, -10, 10)}));
  // The record and the base file are written first because the base is built during the load; the
  // towers are counted below without a frame in between.
  ASSERT_TRUE(LoadShippedScene());
  ExpectPieceMakerOnTheRewardPanel();
  ASSERT_EQ(setUp->towersInScene.size(), 2u);
  auto* tower = setUp->towersInScene[0]->GetComponent<game::Tower>();
  ASSERT_TRUE(tower);

  // Raised by hand, so that finding both lowered at the end shows that the arriving pieces cleared
  // them.
  ResourcesScript::waitForCoins = ResourcesScript::waitForTit = true;
  tower->SetHealth(0);
  // No frame has run since the health fell to 0, so the pieces are made within SetHealth itself:
  // 10 + 10 = 20 for this one tower.
  const auto pieces = engine::GameObject::FindObjectsOfType<game::Res3dParticles>();
  ASSERT_EQ(pieces.size(), 20u);
  int coins = 0, titanium = 0;
  for (game::Res3dParticles* piece : pieces) {
    if (piece->resourceType == 1) {
      ++coins;
      EXPECT_EQ(piece->uiTargetPos.get(), Counter("Coins"));
    } else {
      ++titanium;
      EXPECT_EQ(piece->resourceType, 2);
      EXPECT_EQ(piece->uiTargetPos.get(), Counter("Titanium"));
    }
  }
  EXPECT_EQ(coins, 10);
  EXPECT_EQ(titanium, 10);

  // The limit turns a piece that never arrives into a failure instead of an endless loop; stopping
  // at 600 fails the check below.
  int frames = 0;
  while (!engine::GameObject::FindObjectsOfType<game::Res3dParticles>().empty() && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 600) << "every piece reaches its counter";
  EXPECT_FALSE(ResourcesScript::waitForCoins);
  EXPECT_FALSE(ResourcesScript::waitForTit);
}

TEST_F(BattlePiecesTest, TheMultiplayerAttackSceneAimsItsPiecesAtItsOwnCounters) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MultiplayerEnemyScene"));
  // The same checks apply, since this scene's panel uses the same object paths.
  ExpectPieceMakerOnTheRewardPanel();
}

}  // namespace
