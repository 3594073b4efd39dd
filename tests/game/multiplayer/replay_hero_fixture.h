#pragma once
// "ReplayScene" as the replayed hero sees it: an effects container, a path W0 (0, 0, 0) ->
// W1 (10, 0, 0) -> W2 (10, 0, 10) -> W3 (20, 0, 10), a rebuilt building at (10, 0, -8) (tagged
// "Defense", a box, a tower puppet stand-in without a Tower), and a replay player stand-in. SendHero
// does what the player does at the hero's sending: the replay hero template at the point, the two
// puppets linked and set up, the live components removed. Frames are 1/8 s.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/hero_attack.h"
#include "game/multiplayer/replay_hero_attack.h"
#include "game/multiplayer/replay_hero_movement.h"
#include "game/multiplayer/replay_hero_player.h"
#include "tests/support/engine_fixture.h"

namespace replay_hero_test {

constexpr float kFrame = 0.125f;

class PlayerStandIn : public engine::Component, public game::ReplayHeroPlayer {
 public:
  std::vector<engine::GameObject*> buildings;
  game::TroopsInPlay troops;
  std::vector<engine::Ref<engine::GameObject>> cans;

  std::vector<engine::GameObject*> BuildingsInPlay() const override { return buildings; }
  const game::TroopsInPlay& TroopsInPlayToSend() const override { return troops; }
  void SendSodaCan(engine::GameObject* can) override { cans.push_back(can); }
};

class BuildingStandIn : public engine::Component, public game::ReplayedBuilding {
 public:
  bool frozen = false;
  void SetTowerFreezed(bool value) override { frozen = value; }
};

inline constexpr const char* kReplayScene = R"({"objects": [
  { "name": "Container", "tag": "Container" },
  { "name": "Path", "components": [ { "type": "Path", "Waypoints": [ { "ref": "Path/W0" }, { "ref": "Path/W1" },
                                                                    { "ref": "Path/W2" }, { "ref": "Path/W3" } ] } ],
    "children": [ { "name": "W0", "transform": { "position": [0, 0, 0] } },
                  { "name": "W1", "transform": { "position": [10, 0, 0] } },
                  { "name": "W2", "transform": { "position": [10, 0, 10] } },
                  { "name": "W3", "transform": { "position": [20, 0, 10] } } ] },
  { "name": "Building", "tag": "Defense", "transform": { "position": [10, 0, -8] },
    "components": [ { "type": "BoxCollider", "size": [2, 4, 2] } ] },
  { "name": "ReplayManager" } ]})";

class ReplayHeroTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("ReplayScene", kReplayScene);
    player = Get("ReplayManager")->AddComponent<PlayerStandIn>();
    building = Get("Building")->AddComponent<BuildingStandIn>();
    player->buildings = {Get("Building")};
  }

  // The player's handling of hero action 0.
  void SendHero(game::HeroStats stats, engine::Vector3 at) {
    hero = engine::SceneLoader::Instantiate("heroes/ReplayHero", at, engine::Quaternion::identity());
    ASSERT_TRUE(hero);
    auto* liveAttack = hero->GetComponent<game::HeroAttack>();
    auto* liveMovement = hero->GetComponent<game::HeroMovement>();
    ASSERT_TRUE(liveAttack && liveMovement);
    liveAttack->selectedHero = stats.selectedInd;
    attack = hero->AddComponent<game::ReplayHeroAttack>();
    movement = hero->AddComponent<game::ReplayHeroMovement>();
    attack->replayHeroMovement = movement;
    attack->replayPlay = player;
    movement->replayHeroAttack = attack;
    attack->SetVariables(*liveAttack, stats);
    if (auto* mover = hero->GetComponent<game::WaypointsMover>()) {
      mover->Path = Get<game::Path>("Path");
      liveMovement->waypointMover = mover;
    }
    movement->SetVariables(*liveMovement);
    engine::Destroy(liveAttack);
    engine::Destroy(liveMovement);
  }
  void Seconds(float s) {
    for (int i = 0; i < int(s / kFrame + 0.5f); ++i) Frames(1, kFrame);
  }
  engine::Vector3 HeroAt() const { return hero->transform()->position(); }
  // Runs frames until an ability class raises the movement puppet's ability time (ATTACKING counts
  // it down otherwise) and gives the new value; -1 when that does not happen within `limit` frames.
  float RunUntilAbilityTimeIsSet(int limit = 40) {
    for (int i = 0; i < limit; ++i) {
      const float before = movement->actAbillTimeInt;
      Frames(1, kFrame);
      if (movement->actAbillTimeInt > before) return movement->actAbillTimeInt;
    }
    return -1;
  }

  PlayerStandIn* player = nullptr;
  BuildingStandIn* building = nullptr;
  engine::GameObject* hero = nullptr;
  game::ReplayHeroAttack* attack = nullptr;
  game::ReplayHeroMovement* movement = nullptr;
};

}  // namespace replay_hero_test
