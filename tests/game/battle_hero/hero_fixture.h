#pragma once
// A battle scene for the hero's movement: the hero (combat and movement, speed 5, turns of 360
// degrees per second, reach 10) at the start of a path W0 (0, 0, 0) -> W1 (0, 0, 10) ->
// W2 (10, 0, 10) -> W3 (60, 0, 10), one block x 5..45, z -10..30 holding W2, a Sniper inside the
// block at (40, 0, 10), and the joystick pad (radius 100, centred on the 1280 x 720 screen) in a
// holder that starts hidden, as in the battle HUD. Frames are 1/50 s: the hero walks 0.1 a frame.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/joystick.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "tests/support/engine_fixture.h"

namespace battle_hero_test {

constexpr float kFrame = 0.02f;

inline constexpr const char* kHeroScene = R"({"objects": [
  { "name": "Path", "components": [ { "type": "Path", "Waypoints": [ { "ref": "Path/W0" }, { "ref": "Path/W1" },
                                                                    { "ref": "Path/W2" }, { "ref": "Path/W3" } ] } ],
    "children": [ { "name": "W0", "transform": { "position": [0, 0, 0] } },
                  { "name": "W1", "transform": { "position": [0, 0, 10] } },
                  { "name": "W2", "transform": { "position": [10, 0, 10] } },
                  { "name": "W3", "transform": { "position": [60, 0, 10] } } ] },
  { "name": "PolygonBlock", "components": [ { "type": "PolygonBlock", "polygonBlocks": [ { "ref": "PolygonBlock/Block1" } ] } ],
    "children": [ { "name": "Block1", "children": [ { "name": "Outline",
      "components": [ { "type": "Polygon", "polygonPoints": [ { "ref": "PolygonBlock/Block1/Outline/C1" },
        { "ref": "PolygonBlock/Block1/Outline/C2" }, { "ref": "PolygonBlock/Block1/Outline/C3" },
        { "ref": "PolygonBlock/Block1/Outline/C4" } ] } ],
      "children": [ { "name": "C1", "transform": { "position": [5, 0, -10] } },
                    { "name": "C2", "transform": { "position": [45, 0, -10] } },
                    { "name": "C3", "transform": { "position": [45, 0, 30] } },
                    { "name": "C4", "transform": { "position": [5, 0, 30] } } ] } ] } ] },
  { "name": "Sniper", "transform": { "position": [40, 0, 10] }, "components": [ { "type": "Tower", "towerType": 0 } ] },
  { "name": "Hero", "tag": "Hero", "components": [
      { "type": "HeroAttack", "heroAttackRange": [10, 10, 10], "hero1AbillRadiuses": [10, 8] },
      { "type": "HeroMovement", "heroSpeed": [5, 5, 5], "rotateSpeed": 360, "rotateAttackSpeed": 240,
        "useJoystick": true, "BuildCorr": 1.2, "waypointMover": { "ref": "Hero", "component": "WaypointsMover" } },
      { "type": "WaypointsMover", "Path": { "ref": "Path", "component": "Path" } } ] },
  { "name": "SelectButton", "active": false },
  { "name": "Canvas", "components": [ { "type": "Canvas", "scaleMode": "ConstantPixelSize" } ],
    "children": [ { "name": "JoystickHolder", "active": false, "rect": { "size": [200, 200] }, "children": [
      { "name": "Joystick", "rect": { "anchor": "stretch" },
        "components": [ { "type": "Image" }, { "type": "Joystick" } ] } ] } ] } ]})";

class HeroTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("EnemyScene", kHeroScene);
    movement = Get<game::HeroMovement>("Hero");
    attack = Get<game::HeroAttack>("Hero");
    attack->selectedHero = 0;
    attack->SetVariables();
    movement->selectHeroButton = Get("SelectButton");
    movement->joystickObj = Get("Canvas/JoystickHolder");
    movement->joystick = Get<engine::Joystick>("Canvas/JoystickHolder/Joystick");
    movement->SetJoystick();
  }

  engine::Vector3 HeroAt() const { return movement->transform()->position(); }
  // Runs frames until the hero reaches the state (at most `limit` frames); whether it did.
  bool RunUntil(game::HeroMovement::STATES state, int limit = 1000) {
    for (int i = 0; i < limit && movement->State() != state; ++i) Frames(1, kFrame);
    return movement->State() == state;
  }
  // The entry walk: along the path to W2, where the hero ends SLEEPING facing +x.
  void WalkIn() {
    Frames(1, kFrame);
    ASSERT_TRUE(RunUntil(game::HeroMovement::STATES::SLEEPING));
  }

  game::HeroMovement* movement = nullptr;
  game::HeroAttack* attack = nullptr;
};

}  // namespace battle_hero_test
