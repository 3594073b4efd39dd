#pragma once
// A battle scene for the hero's combat: flat ground at height 0 (a terrain from -100 to 100) with a
// dip 0.2 deep around (-8, 0, 1) and a shallow one 0.08 deep around (20, 0, 1); the attack
// controller; the towers A (0, 0, 6), B (0, 0, -6), C (6, 0, 1) and the Mine (2, 0, 2), listed in
// this order; the hero at (0, 0, 0) walking in to (0, 0, 1), where it stands SLEEPING facing +z;
// the HUD's two ability buttons with their cost labels, the energy label and the warning line.
//
// The hero is Vodo Zod (or Zad Ara with its model): reach 10, a shot every 0.5 s, magazines of 3,
// reloads of 1 s, cooldowns of 4 s and 6 s, energy 10 (level 1) or 12, damage 7 or 9, costs
// (2, 3, 4) and (5), ability reaches 12 and 8. The ability class is replaced by recorders of its
// calls, each ability holding the hero ATTACKING for 0.1 s as the real ones do. Frames are 1/50 s.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/core/ui/warning_text.h"
#include "tests/support/engine_fixture.h"

namespace hero_combat_test {

constexpr float kFrame = 0.02f;

inline constexpr const char* kCombatScene = R"({"objects": [
  { "name": "Terrain", "transform": { "position": [-100, -5, -100] },
    "components": [ { "type": "Terrain", "size": [200, 10, 200], "resolution": 201, "flatHeight": 0.5,
      "bumps": [ { "x": 92, "z": 101, "radius": 3, "flatRadius": 2, "height": -0.02 },
                 { "x": 120, "z": 101, "radius": 3, "flatRadius": 2, "height": -0.008 } ] } ] },
  { "name": "Path", "components": [ { "type": "Path", "Waypoints": [ { "ref": "Path/W0" }, { "ref": "Path/W1" } ] } ],
    "children": [ { "name": "W0", "transform": { "position": [0, 0, 0] } },
                  { "name": "W1", "transform": { "position": [0, 0, 1] } } ] },
  { "name": "A", "transform": { "position": [0, 0, 6] }, "components": [ { "type": "Tower", "towerType": 0 } ] },
  { "name": "B", "transform": { "position": [0, 0, -6] }, "components": [ { "type": "Tower", "towerType": 1 } ] },
  { "name": "C", "transform": { "position": [6, 0, 1] }, "components": [ { "type": "Tower", "towerType": 2 } ] },
  { "name": "Mine", "transform": { "position": [2, 0, 2] }, "components": [ { "type": "Tower", "towerType": 8 } ] },
  { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior",
      "heroAttackAb1": { "ref": "Canvas/Ability1" }, "heroAttackAb2": { "ref": "Canvas/Ability2" } } ] },
  { "name": "Hero", "tag": "Hero", "components": [
      { "type": "HeroAttack",
        "heroModels": [ { "template": "heroes/models/VodoZod" }, { "template": "heroes/models/ZadAra" },
                        { "template": "heroes/models/ZuzoDadiva" } ],
        "heroAttackRange": [10, 10, 10], "heroAttackInterval": [0.5, 0.5, 0.5], "heroReloadTime": [1, 1, 1],
        "heroShotsBefReload": [3, 3, 3], "heroAbill1Cooldown": [4, 4, 4], "heroAbill2Cooldown": [6, 6, 6],
        "hero1HealthByLvl": [100, 150], "hero1DamageByLvl": [7, 9], "hero1EnergyByLvl": [10, 12],
        "hero1Abill1PropValue": [50, 60], "hero1Abill2PropValue": [400, 500], "hero1Abill3PropValue": [20, 30],
        "hero1Abill1ManaCost": [2, 3, 4], "hero1Abill2ManaCost": [5], "hero1AbillRadiuses": [12, 8],
        "hero1AbImg": ["shot_img", "can_img", "eye_img"],
        "hero2HealthByLvl": [100], "hero2DamageByLvl": [7], "hero2EnergyByLvl": [10],
        "hero2Abill1PropValue": [3], "hero2Abill2PropValue": [40], "hero2Abill3PropValue": [20],
        "hero2Abill1ManaCost": [2], "hero2Abill2ManaCost": [5], "hero2AbillRadiuses": [12, 8] },
      { "type": "HeroMovement", "heroSpeed": [5, 5, 5], "rotateSpeed": 360, "rotateAttackSpeed": 240,
        "waypointMover": { "ref": "Hero", "component": "WaypointsMover" } },
      { "type": "WaypointsMover", "Path": { "ref": "Path", "component": "Path" } } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "scaleMode": "ConstantPixelSize" } ],
    "children": [
      { "name": "Ability1", "rect": { "anchor": "bottom-right", "size": [100, 100], "pos": [-240, 20] },
        "components": [ { "type": "Image" }, { "type": "Button", "onClick": [ { "ref": "InstantiateWarriorManager",
          "component": "InstantiateWarrior", "method": "HeroAbButtonPushed", "arg": 1 } ] } ],
        "children": [ { "name": "Cost", "components": [ { "type": "Text" } ] } ] },
      { "name": "Ability2", "rect": { "anchor": "bottom-right", "size": [100, 100], "pos": [-120, 20] },
        "components": [ { "type": "Image" }, { "type": "Button", "onClick": [ { "ref": "InstantiateWarriorManager",
          "component": "InstantiateWarrior", "method": "HeroAbButtonPushed", "arg": 2 } ] } ],
        "children": [ { "name": "Cost", "components": [ { "type": "Text" } ] } ] },
      { "name": "ManaPoints", "components": [ { "type": "Text" } ] },
      { "name": "Warning", "components": [ { "type": "Text" }, { "type": "CanvasGroup" },
        { "type": "WarningText", "textComponent": { "ref": "Canvas/Warning", "component": "Text" },
          "canvasGroup": { "ref": "Canvas/Warning", "component": "CanvasGroup" } } ] } ] } ]})";

class HeroCombatTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("EnemyScene", kCombatScene);
    control = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    movement = Get<game::HeroMovement>("Hero");
    attack = Get<game::HeroAttack>("Hero");
    control->heroMovement = movement;
    control->heroAttack = attack;
    control->heroInst = attack->gameObject();
    movement->selected = true;
  }

  // What attack control hands the hero when it sends it, then the set-up; the ability class's
  // slots become recorders.
  void SetUpHero(int hero, int level = 1) {
    attack->warningText = Get<game::WarningText>("Canvas/Warning");
    attack->selectedHero = hero;
    attack->attackAb1But = Get("Canvas/Ability1");
    attack->attackAb2But = Get("Canvas/Ability2");
    attack->heroLevel = level;
    attack->instantiateWarrior = control;
    attack->manaPointsText = Get<engine::Text>("Canvas/ManaPoints");
    attack->manaCost1Text = Get<engine::Text>("Canvas/Ability1/Cost");
    attack->manaCost2Text = Get<engine::Text>("Canvas/Ability2/Cost");
    attack->SetVariables();
    attack->Attack1 = [this](game::Tower* t) {
      ability1At.push_back(t);
      movement->EnterAttacking(0.1f);
    };
    attack->Attack2 = [this](engine::Vector3 p) {
      ability2At.push_back(p);
      movement->EnterAttacking(0.1f);
    };
    attack->heroUpdate = [this] { ++updates; };
    attack->classicShot = [this](game::Tower* t, int damage) { shots.push_back({t, damage}); };
  }
  // The entry walk to (0, 0, 1), where the hero ends SLEEPING facing +z; then the towers are
  // listed, so that no target is chosen on the way.
  void WalkIn() {
    for (int i = 0; i < 200 && !(movement->firstPointReached && movement->State() == game::hero::STATES::SLEEPING); ++i)
      Frames(1, kFrame);
    ASSERT_TRUE(movement->firstPointReached);
    movement->transform()->SetPosition({0, 0, 1});  // the walk stops within 0.05 of its end
    for (const char* name : {"A", "B", "C", "Mine"}) control->towersInScene.push_back(Get<game::Tower>(name));
  }
  // Only the towers named stay in the battle's list (the others are moved far away).
  void KeepOnly(std::vector<std::string> names) {
    for (const char* name : {"A", "B", "C", "Mine"})
      if (std::find(names.begin(), names.end(), name) == names.end())
        Get(name)->transform()->SetPosition({500, 0, 500});
  }
  std::string Warning() { return Get<engine::Text>("Canvas/Warning")->text; }
  void Seconds(float s) { Frames(int(s / kFrame + 0.5f), kFrame); }

  struct Shot {
    game::Tower* tower;
    int damage;
  };
  game::InstantiateWarrior* control = nullptr;
  game::HeroMovement* movement = nullptr;
  game::HeroAttack* attack = nullptr;
  std::vector<game::Tower*> ability1At;
  std::vector<engine::Vector3> ability2At;
  std::vector<Shot> shots;
  int updates = 0;
};

}  // namespace hero_combat_test
