// The resource pieces flying to the bar: one manager per scene, a piece ending its counter's wait
// before it arrives and sounding only on arrival, pieces of no known kind warning in place of both,
// and collections in a row each counted up on the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/core/wallet/coin_collect_effect_manager.h"
#include "game/core/wallet/res_3d_particles.h"
#include "game/core/wallet/resources_script.h"
#include "game/core/wallet/ui_particles.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using engine::AudioCall;
using engine::AudioLog;
using engine::Vector3;
using game::CoinCollectEffectManager;
using game::ResourcesScript;

// The bar's counters, the shipped piece templates, the sound player and a wallet showing the coins.
class ResourcePiecesTest : public core_ui_test::CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    Build("MainScene", R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 30, -20], "euler": [45, 0, 0] },
          "components": [ { "type": "Camera" } ] },
        { "template": "core/MusicPlayer" },
        { "name": "Effects", "components": [ { "type": "CoinCollectEffectManager",
            "uiCoinTargetPos": { "ref": "Canvas/Coins" }, "uiTitTargetPos": { "ref": "Canvas/Titanium" },
            "uiPcTargetPos": { "ref": "Canvas/PowerCells" }, "canvas": { "ref": "Canvas" },
            "coin3dParticle": "effects/Coin3dParticle", "tit3dParticle": "effects/Tit3dParticle",
            "uiCoinParticle": "ui/UICoinParticle", "uiTitParticle": "ui/UITitParticle",
            "uiPcParticle": "ui/UIPcParticle" } ] },
        { "name": "Wallet", "components": [ { "type": "ResourcesScript",
            "coinText": { "ref": "Canvas/Coins", "component": "Text" } } ] },
        )" + core_ui_test::CanvasWith(R"(
        { "name": "Coins", "rect": { "anchor": "top-left", "pos": [100, -60] }, "components": [ { "type": "Text" } ] },
        { "name": "Titanium", "rect": { "anchor": "top-left", "pos": [400, -60] } },
        { "name": "PowerCells", "rect": { "anchor": "top-left", "pos": [700, -60] } })") +
                           "] }");
    Frames(1);
    ResourcesScript::ResetForTests();
    AudioLog::Clear();
    engine::LogBook::Clear();
  }

  template <class Piece>
  static std::vector<Piece*> Pieces() {
    return engine::GameObject::FindObjectsOfType<Piece>();
  }
  // The world point a 3D piece flies to for the coin counter.
  Vector3 CoinTargetInWorld() {
    Vector3 screen = Get("Canvas/Coins")->transform()->position();
    screen.z += 5;
    return engine::Camera::main()->ScreenToWorldPoint(screen);
  }
};

TEST_F(ResourcePiecesTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  CoinCollectEffectManager* first = Get<CoinCollectEffectManager>("Effects");
  engine::GameObject* second = engine::SceneLoader::BuildObject(engine::Json::parse(R"({ "name": "Second",
        "components": [ { "type": "CoinCollectEffectManager" } ] })"),
                                                                nullptr, "test");
  Frames(1);
  EXPECT_EQ(CoinCollectEffectManager::instance.get(), first);
  EXPECT_EQ(second->GetComponent<CoinCollectEffectManager>(), nullptr);
  EXPECT_NE(engine::GameObject::Find("Second"), nullptr) << "its object stays";
}

// A coin from the world: the counter's wait ends once the piece is within 5 of its target, while
// the coin sound waits for the arrival within 0.1.
TEST_F(ResourcePiecesTest, AWorldCoinEndsTheWaitBeforeItArrivesAndSoundsOnArrival) {
  ResourcesScript::waitForCoins = true;
  CoinCollectEffectManager::InstantiateCoin3dParticles(1, {5, 0, 5});
  ASSERT_EQ(Pieces<game::Res3dParticles>().size(), 1u);
  game::Res3dParticles* piece = Pieces<game::Res3dParticles>().front();
  EXPECT_EQ(piece->resourceType, 1);

  float distanceWhenCleared = -1;
  ASSERT_GT(FramesUntil(
                [&] {
                  if (!ResourcesScript::waitForCoins && distanceWhenCleared < 0)
                    distanceWhenCleared = Vector3::Distance(piece->transform()->position(), CoinTargetInWorld());
                  return distanceWhenCleared >= 0;
                },
                1.0f / 60),
            0);
  EXPECT_LT(distanceWhenCleared, 5);
  EXPECT_GE(distanceWhenCleared, 0.1f) << "the wait ends before the arrival";
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "coin_reached"), 0);

  ASSERT_GT(FramesUntil([] { return Pieces<game::Res3dParticles>().empty(); }, 1.0f / 60), 0);
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "coin_reached"), 1);
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Warning), 0u);
}

// A UI piece whose kind is 0 or unknown warns within 5 and again on arrival, never touches a wait
// flag or plays a sound, and is still removed.
TEST_F(ResourcePiecesTest, AUiPieceOfNoKnownKindWarnsAndIsStillRemoved) {
  struct Case {
    int kind;
    const char* warning;
  } cases[] = {{0, "Resources type has not been set in the inspector!"}, {7, "No such resources type exists."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::LogBook::Clear();
    AudioLog::Clear();
    ResourcesScript::waitForCoins = ResourcesScript::waitForTit = ResourcesScript::waitForPC = true;
    CoinCollectEffectManager::InstantiateUICoinParticles(1, {900, 500, 0});
    ASSERT_EQ(Pieces<game::UIParticles>().size(), 1u);
    Pieces<game::UIParticles>().front()->resourceType = c.kind;

    ASSERT_GT(FramesUntil([] { return Pieces<game::UIParticles>().empty(); }, 1.0f / 60), 0);
    EXPECT_GE(core_ui_test::CoreUiTest::LogCount(c.warning), 2u) << "within 5 and within 0.1";
    EXPECT_TRUE(ResourcesScript::waitForCoins && ResourcesScript::waitForTit && ResourcesScript::waitForPC);
    EXPECT_TRUE(AudioLog::entries().empty());
  }
}

TEST_F(ResourcePiecesTest, UiPiecesEndTheirOwnCounterWaitAndSoundTheirKind) {
  struct Case {
    void (*make)(int, Vector3);
    bool* flag;
    const char* sound;
  } cases[] = {{CoinCollectEffectManager::InstantiateUICoinParticles, &ResourcesScript::waitForCoins, "coin_reached"},
               {CoinCollectEffectManager::InstantiateUITitParticles, &ResourcesScript::waitForTit, "titanium_reached"},
               {CoinCollectEffectManager::InstantiateUIPcParticles, &ResourcesScript::waitForPC, "power_cell_reached"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    AudioLog::Clear();
    *c.flag = true;
    c.make(3, {900, 500, 0});
    ASSERT_EQ(Pieces<game::UIParticles>().size(), 3u);
    ASSERT_GT(FramesUntil([] { return Pieces<game::UIParticles>().empty(); }, 1.0f / 60), 0);
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(AudioLog::Count(AudioCall::Play, c.sound), 3);
  }
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Warning), 0u);
}

// Two collections in a row, as the producers make them: the flag, the booking, the pieces. The
// bar counts up to the whole amount once both bursts are in.
TEST_F(ResourcePiecesTest, TwoCollectsInARowBothCountUpToTheStoredAmount) {
  ResourcesScript* wallet = Get<ResourcesScript>("Wallet");
  for (int amount : {120, 45}) {
    ResourcesScript::waitForCoins = true;
    wallet->Add(amount, 0, 0, 0, true);
    CoinCollectEffectManager::InstantiateCoin3dParticles(5, {5, 0, 5});
  }
  ASSERT_GT(FramesUntil([] { return Pieces<game::Res3dParticles>().empty(); }, 1.0f / 60), 0);
  EXPECT_FALSE(ResourcesScript::waitForCoins) << "the pieces, not the fallback, ended the wait";
  ASSERT_GT(FramesUntil([&] { return !wallet->coinAnimRunning && Get<engine::Text>("Canvas/Coins")->text == "165"; },
                        1.0f / 60),
            0);
}

}  // namespace
