// Each hero fighting in the shipped "EnemyScene" on territory 3's scenery: the record brings the
// hero at level 1 with two TROOP1 and a TROOP2; a Sniper at (31, 0, 2) and a Cannon at (34, 0, -8)
// stand near the block the hero walks in to. The hero is sent, walks in, takes the nearer tower as
// its target by itself and shoots it in magazines with reloads between; then both ability buttons
// are pressed where they are drawn and their targets tapped at their screen points. The energy
// label follows each cost, each cooldown runs, and each ability shows its effect: Vodo Zod's
// precise shot hurts the tower and his can (thrown first, while the hero stands the towers' fire)
// draws it: a tower aims at the can and wears it down; Zad Ara's drone freezes the
// tower and her napalm burns; Zuzo Dadiva's ram hurts the tower and her quick sand lies.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/attack_script.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/frosty_napalm.h"
#include "game/combat/units/hero_abilities/quick_sand.h"
#include "game/combat/units/hero_abilities/soda_can.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/weapons/tower_shooting.h"
#include "tests/game/battle_setup/set_up_fixture.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;
using engine::Vector3;
using STATES = game::HeroMovement::STATES;

constexpr float kFrame = 0.02f;
const std::string kHud = "Canvas/BattleHud/";
const std::string kPanel = kHud + "HeroPanels/HeroDeselectPanel/";

class HeroCombatBattle : public battle_setup_test::SetUpTest {
 protected:
  void SetUp() override {
    SetUpTest::SetUp();
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
  }
  // The record brings `hero` at level 1; the base holds the Sniper and the Cannon.
  void Start(int hero) {
    WriteTerritory(1, "Karvos");
    WriteBase("Karvos", Json::array({battle_setup_test::Layout(0, 0, 31, 2), battle_setup_test::Layout(1, 0, 34, -8)}));
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("EnemyScene"), nullptr).value_or(Json::object());
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
    engine::LogBook::Clear();
    Build("EnemyScene", engine::DumpJson(Json{{"objects", objects}}));
    iw = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    iw->selectedHero = hero;
    iw->heroLevel = 1;
    Frames(5, kFrame);
    Get<game::AttackScript>("AttackManager")->Attack();
    Frames(2, kFrame);
    ASSERT_FALSE(iw->sendWarrObj.empty());
    testing_support::PressOnScreen(iw->sendWarrObj.front()->sendHero);
    Frames(2, kFrame);
    ASSERT_TRUE(iw->heroAttack);
    attack = iw->heroAttack.get();
    movement = iw->heroMovement.get();
    for (int i = 0; i < 1500 && !movement->firstPointReached; ++i) Frames(1, kFrame);
    ASSERT_TRUE(movement->firstPointReached);
    testing_support::PressOnScreen(Get<engine::Button>(kHud + "HeroPanels/HeroSelectPanel/SelectButton"));
    Frames(2, kFrame);
    ASSERT_TRUE(movement->selected);
  }
  void Seconds(float s) { Frames(int(s / kFrame + 0.5f), kFrame); }
  // Taps the ground where the world point is seen.
  void TapAt(Vector3 world) {
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::InputFeed::Tap(screen.x, screen.y);
    Frames(2, kFrame);
  }
  game::Tower* TowerAt(float x) {
    for (const auto& tower : iw->towersInScene)
      if (tower && std::abs(tower->transform()->position().x - x) < 0.5f) return tower.get();
    return nullptr;
  }
  std::string Label(const std::string& path) { return Get<engine::Text>(path)->text; }

  // Shoots in magazines: at least a full one, then a reload, then shots again.
  void ExpectShotsWithReloads() {
    game::Tower* target = nullptr;
    for (int i = 0; i < 500 && !(target = attack->TowerToAttack()); ++i) Frames(1, kFrame);
    ASSERT_NE(target, nullptr) << "the hero takes a target by itself";
    const int health = target->Health();
    bool reloaded = false;
    for (int i = 0; i < 60 * 50 && !(reloaded && target->Health() < health); ++i) {
      Frames(1, kFrame);
      if (attack->reloading) reloaded = true;
      if (!attack->TowerToAttack()) break;
    }
    EXPECT_TRUE(reloaded) << "a magazine emptied";
    EXPECT_LT(target->Health(), health) << "its shots hit";
  }
  // Arms an ability by its button and taps its target; the cost leaves the energy label.
  void UseAbility(int ability, Vector3 target) {
    const int energy = attack->manaPoints;
    const int cost = *attack->NextCost(ability);
    EXPECT_EQ(Label(kPanel + "Ability" + std::to_string(ability) + "/Cost"), std::to_string(cost));
    testing_support::PressOnScreen(Get<engine::Button>(kPanel + "Ability" + std::to_string(ability)));
    Frames(1, kFrame);
    ASSERT_EQ(attack->activeAb, ability);
    TapAt(target);
    EXPECT_EQ(attack->manaPoints, energy - cost) << "ability " << ability;
    EXPECT_EQ(attack->activeAb, -1);
    Frames(1, kFrame);
    EXPECT_EQ(Label(kPanel + "ManaPoints"), std::to_string(energy - cost));
    EXPECT_GT(ability == 1 ? attack->abill1CooldownTimer : attack->abill2CooldownTimer, 0);
  }

  game::InstantiateWarrior* iw = nullptr;
  game::HeroAttack* attack = nullptr;
  game::HeroMovement* movement = nullptr;
};

TEST_F(HeroCombatBattle, VodoZodThrowsACanShootsAndAimsAPreciseShot) {
  ASSERT_NO_FATAL_FAILURE(Start(0));
  // The can first, while the hero still stands the towers' fire: it lands among their rings, a
  // tower turns its aim onto it and its shots wear it down.
  UseAbility(2, {30, 0, 0});
  bool aimedAt = false, hurt = false;
  for (int i = 0; i < 400 && !(aimedAt && hurt); ++i) {
    Frames(1, kFrame);
    engine::GameObject* can = engine::GameObject::FindWithTag("SodaCan");
    if (!can) continue;
    for (const game::TowerShooting* weapon : engine::GameObject::FindObjectsOfType<game::TowerShooting>())
      if (weapon->warrior.get() == can) aimedAt = true;
    const auto* unit = can->GetComponent<game::SodaCan>();
    if (unit && unit->Health() < unit->MaxHealth) hurt = true;
  }
  EXPECT_TRUE(aimedAt) << "a tower takes the can as its target";
  EXPECT_TRUE(hurt) << "the can loses health";
  ExpectShotsWithReloads();
  game::Tower* sniper = TowerAt(31);
  ASSERT_NE(sniper, nullptr);
  const int health = sniper->Health();
  UseAbility(1, sniper->transform()->position());
  Seconds(4);
  EXPECT_LT(sniper->Health(), health) << "the precise shot";
}

TEST_F(HeroCombatBattle, ZadAraShootsFreezesATowerAndBurnsWithHerNapalm) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  ExpectShotsWithReloads();
  game::Tower* sniper = TowerAt(31);
  ASSERT_NE(sniper, nullptr);
  UseAbility(1, sniper->transform()->position());
  bool frozen = false;
  for (int i = 0; i < 200 && !frozen; ++i) {
    Frames(1, kFrame);
    frozen = sniper->isTowerFreezed;
  }
  EXPECT_TRUE(frozen) << "the drone froze the tower";
  Seconds(1);
  UseAbility(2, {29.5f, 0, 0});  // within her napalm's reach of 6
  Seconds(2);
  EXPECT_NE(engine::GameObject::FindObjectOfType<game::FrostyNapalm>(), nullptr) << "the napalm burns";
}

TEST_F(HeroCombatBattle, ZuzoDadivaShootsRamsATowerAndLaysQuickSand) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  ExpectShotsWithReloads();
  game::Tower* sniper = TowerAt(31);
  ASSERT_NE(sniper, nullptr);
  const Vector3 at = movement->transform()->position();
  if (Vector3::Distance(at, sniper->transform()->position()) > attack->abill1Radius) {
    TapAt(sniper->transform()->position() + (at - sniper->transform()->position()).normalized() * 2.5f);
    for (int i = 0; i < 500 && movement->State() != STATES::SLEEPING && movement->State() != STATES::SHOT_READY; ++i)
      Frames(1, kFrame);
  }
  const int health = sniper->Health();
  UseAbility(1, sniper->transform()->position());
  Seconds(3);
  EXPECT_LT(sniper->Health(), health) << "the ram";
  UseAbility(2, sniper->transform()->position());
  Seconds(1);
  EXPECT_NE(engine::GameObject::FindObjectOfType<game::QuickSand>(), nullptr) << "the quick sand lies";
}

}  // namespace
