#pragma once
// A battle scene for the hero's ability classes: "EnemyScene" with the tower pool and dummy units
// of the weapon tests, and a hero object carrying the three ability classes with the shipped
// scene data of heroes/Hero (its "NapalmSpawnPoint" and its canvas with the countdown label), a
// steering stand-in whose state the test sets, and the units in play the test lists. Frames are
// 1/8 s, so game time stays exact in binary.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/time/time.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/language/language_manager.h"
#include "tests/game/combat/weapons/weapons_fixture.h"
#include "tests/support/test_paths.h"

namespace hero_abilities_test {

using combat_test::kFrame;

// The hero's movement as far as the abilities ask of it: a state the test sets, the ATTACKING holds
// asked for, and the hold's seconds.
class SteeringStandIn : public engine::Component, public game::HeroSteering {
 public:
  game::hero::STATES state = game::hero::STATES::SLEEPING;
  float hold = 0;
  std::vector<float> holdsAsked;
  int actAbill = -1;

  game::hero::STATES State() const override { return state; }
  int ActAbill() const override { return actAbill; }
  void SetActAbill(int ability) override { actAbill = ability; }
  float ActAbillTimeInt() const override { return hold; }
  void SetActAbillTimeInt(float seconds) override { hold = seconds; }
  float RotateAttackSpeed() const override { return 240; }
  bool LookPosition(engine::Vector3, float) override { return true; }
  void ClearNextStates() override {}
  void InsertNextState(int, game::hero::PlannedStep step) override {
    if (step.kind == game::hero::STATES::ATTACKING) {
      state = game::hero::STATES::ATTACKING;
      holdsAsked.push_back(hold);
    }
  }
  void NextState() override {}
  void FarTowerAttack(game::Tower*) override {}
  void FarAttack1(game::Tower*) override {}
  void FarAttack2(engine::Vector3) override {}
};

class AbilityTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    BuildWeaponsScene();
    // The boost labels' texts as the player reads them in English.
    game::LanguageManager::Table english;
    const auto file = engine::ReadJsonFile(testing_support::AssetsDir() / "streaming" / "LanguageEnglish.dat", nullptr);
    if (file)
      for (const auto& [key, text] : file->items())
        if (text.is_string()) english[key] = text.get<std::string>();
    game::LanguageManager::Strings = english;
    engine::Json hero = *engine::SceneLoader::Template("heroes/Hero");
    engine::Json kept = engine::Json::array();
    for (const engine::Json& c : hero["components"])
      if (c["type"] == "MissHitAttacks" || c["type"] == "IceAceAttacks" || c["type"] == "SandCastleAttacks")
        kept.push_back(c);
    hero["components"] = kept;
    heroObject = engine::SceneLoader::BuildObject(hero, nullptr, "ability test");
    steering = heroObject->AddComponent<SteeringStandIn>();
    for (game::HeroAbilities* abilities : heroObject->GetComponents<game::HeroAbilities>()) {
      abilities->heroMovement = steering;
      abilities->troopsInPlay = [this]() -> const game::TroopsInPlay& { return troops; };
      abilities->shotSpawn = heroObject->transform();
    }
  }

  template <class T>
  T* Abilities() {
    return heroObject->GetComponent<T>();
  }
  void Seconds(float s) { Frames(int(std::lround(s / kFrame)), kFrame); }
  // A troop standing at `at`, listed as a unit in play of that kind, with a boost label.
  game::Warrior* Troop(const std::string& name, engine::Vector3 at,
                       game::TROOP_TYPES kind = game::TROOP_TYPES::TROOP1) {
    using engine::Json;
    const Json troop = {
        {"name", name},
        {"tag", "Warrior"},
        {"components", Json::array({{{"type", "Warrior"},
                                     {"healthByLevel", {1000}},
                                     {"attackRange", 5},
                                     {"warriorAttackViewRange", 8},
                                     {"attackInterval", 2},
                                     {"waypointMover", {{"ref", "."}, {"component", "WaypointsMover"}}},
                                     {"warrBoostAnim", {{"ref", "Label"}, {"component", "WarrBoostAnim"}}}},
                                    {{"type", "WaypointsMover"}, {"_speed", 2}}})},
        {"children",
         Json::array(
             {{{"name", "Label"},
               {"components", Json::array({{{"type", "Text"}}, {{"type", "WarrBoostAnim"}, {"hideText", true}}})}}})}};
    engine::GameObject* go = engine::SceneLoader::BuildObject(troop, nullptr, "ability test");
    go->transform()->SetPosition(at);
    auto* warrior = go->GetComponent<game::Warrior>();
    warrior->health = warrior->MaxHealth = 1000;
    troops[kind].push_back(warrior);
    return warrior;
  }
  // The shots made so far with that damage.
  static int ShotsWithDamage(int damage) {
    int n = 0;
    for (game::ShotScript* shot : engine::GameObject::FindObjectsOfType<game::ShotScript>())
      if (shot->damage == damage) ++n;
    return n;
  }

  engine::GameObject* heroObject = nullptr;
  SteeringStandIn* steering = nullptr;
  game::TroopsInPlay troops;
};

}  // namespace hero_abilities_test
