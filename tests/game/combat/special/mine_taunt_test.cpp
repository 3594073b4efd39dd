// The Mine and the Taunt Tower on a virtual clock: their damage by distance in single precision,
// the Mine's countdown with its fade-in and its explosion, drones over a mine, who the Taunt
// Tower's explosion hurts, and a mine whose reveal time would be divided by.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/special/taunt_script.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_data.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::Vector3;
using game::BaseOfUnit;
using game::MineScript;
using game::TauntScript;
using game::Tower;
using game::TOWER_TYPES;

TEST(MineTauntDamage, FallsWithTheCubeOfTheDistanceInSinglePrecision) {
  struct Case {
    float distance;
    int mine, taunt;  // -1: not asked of that building
  };
  // 4.99 + 0.01 rounds to exactly 5 in single precision, still inside the mine's reach.
  for (const Case& k : {Case{0, 100, 100}, Case{1, 99, -1}, Case{2, 96, -1}, Case{4.99f, 50, -1}, Case{4.995f, 0, -1},
                        Case{5, -1, 87}, Case{8.6f, -1, 36}, Case{8.7f, -1, 0}}) {
    SCOPED_TRACE(k.distance);
    if (k.mine >= 0) {
      EXPECT_EQ(MineScript::MineDamage(100, k.distance), k.mine);
    }
    if (k.taunt >= 0) {
      EXPECT_EQ(TauntScript::TauntDamage(100, k.distance), k.taunt);
    }
  }
}

class MineTauntTest : public combat_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    game::PlayerData::intList["Tutorial2Done"] = 1;
    BuildWeaponsScene();
  }
  void Seconds(float s) { Frames(int(s / kFrame + 0.5f), kFrame); }
  // A troop of that kind that stays where the test puts it (no mover).
  BaseOfUnit* Troop(const std::string& name, Vector3 at, game::TROOP_TYPES kind = game::TROOP_TYPES::TROOP1) {
    engine::Json unit = combat_test::DummyUnit(name);
    unit["components"][0] = {{"type", "Warrior"}, {"troopType", int(kind)}, {"healthByLevel", {1000}}};
    GameObject* go = engine::SceneLoader::BuildObject(unit, nullptr, "mine test");
    go->transform()->SetPosition(at);
    auto* troop = go->GetComponent<BaseOfUnit>();
    troop->SetLevel(0);
    return troop;
  }
  static float Alpha(const MineScript* mine) { return mine->material->material()->color().a; }
  static int Lost(const BaseOfUnit* unit) { return 1000 - unit->Health(); }
};

// Hidden for the battle, set off by the first troop, fading in over timeToReveal and blowing up
// after timeToExplode (the shipped 0.5 s and 1.2 s), also while frozen. Who is inside takes the
// damage for its distance; a troop that left before takes nothing.
TEST_F(MineTauntTest, MineCountsDownFadesInAndHurtsWhoIsInsideByDistance) {
  Tower* tower = Place(TOWER_TYPES::TOWER8, {0, 0, 0});
  auto* mine = tower->GetComponent<MineScript>();
  Frames(1, kFrame);
  ASSERT_TRUE(mine->material);
  EXPECT_EQ(mine->material->gameObject()->name().find("Lightning"), std::string::npos);
  EXPECT_FLOAT_EQ(Alpha(mine), 1) << "shown outside a battle";
  mine->StartOfBattle();
  EXPECT_FLOAT_EQ(Alpha(mine), 0);
  Seconds(2);
  EXPECT_FALSE(mine->detonationCountDownStart) << "nobody came";

  BaseOfUnit* passer = Troop("Passer", {2, 0, 0});
  BaseOfUnit* stayer = Troop("Stayer", {0, 0, 1});
  Frames(1, kFrame);
  EXPECT_TRUE(mine->detonationCountDownStart);
  EXPECT_EQ(mine->RingsOf(stayer->gameObject()), 1);
  tower->isTowerFreezed = true;  // a revealed mine counts down all the same
  passer->transform()->SetPosition({20, 0, 0});
  Frames(2, kFrame);
  EXPECT_GT(Alpha(mine), 0);
  EXPECT_LT(Alpha(mine), 1) << "still fading in";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Alpha(mine), 1);
  const engine::Ref<GameObject> standing = tower->gameObject();
  const int a = tower->ShotDamage();
  Seconds(1);
  EXPECT_FALSE(standing) << "blown up";
  EXPECT_EQ(Lost(stayer), MineScript::MineDamage(a, 1)) << a;
  EXPECT_EQ(Lost(passer), 0) << "left before the explosion";
}

// A drone neither sets a mine off nor is hurt by it; the troop that comes next does both.
TEST_F(MineTauntTest, DroneOverAMineIsIgnored) {
  Tower* tower = Place(TOWER_TYPES::TOWER8, {0, 0, 0});
  auto* mine = tower->GetComponent<MineScript>();
  mine->StartOfBattle();
  BaseOfUnit* drone = Troop("Drone", {0.5f, 0, 0}, game::TROOP_TYPES::DRON);
  Seconds(3);
  EXPECT_FALSE(mine->detonationCountDownStart);
  EXPECT_EQ(mine->RingsOf(drone->gameObject()), -1);
  const engine::Ref<GameObject> standing = tower->gameObject();
  BaseOfUnit* troop = Troop("Troop", {1, 0, 0});
  Seconds(2);
  EXPECT_FALSE(standing) << "set off by the troop";
  EXPECT_GT(Lost(troop), 0);
  EXPECT_EQ(Lost(drone), 0);
}

// Brought down, the Taunt Tower hurts the troops in its range by distance, drones included,
// heroes never.
TEST_F(MineTauntTest, TauntTowerExplodesOnTroopsInRange) {
  Tower* tower = Place(TOWER_TYPES::TOWER7, {0, 0, 0});
  BaseOfUnit* troop = Troop("Troop", {5, 0, 0});
  BaseOfUnit* drone = Troop("Drone", {0, 0, 3}, game::TROOP_TYPES::DRON);
  BaseOfUnit* hero = Unit("Hero", {-2, 0, 0}, "Hero");
  BaseOfUnit* far = Troop("Far", {30, 0, 0});
  Frames(1, kFrame);
  const int a = tower->ShotDamage();
  tower->Damage(tower->Health());
  Frames(1, kFrame);
  EXPECT_EQ(Lost(troop), TauntScript::TauntDamage(a, 5));
  EXPECT_EQ(Lost(drone), TauntScript::TauntDamage(a, 3));
  EXPECT_EQ(Lost(hero), 0);
  EXPECT_EQ(Lost(far), 0);
}

// In a multiplayer attack an upgrading Mine or Taunt Tower does not defend: the mine shows fully
// although the battle hid it and ignores the troop on it; the Taunt Tower goes down quietly.
TEST_F(MineTauntTest, UpgradingMineAndTauntTowerDoNotDefendInAMultiplayerAttack) {
  TearDown();
  WeaponsTest::SetUp();
  game::PlayerData::intList["Tutorial2Done"] = 1;
  BuildWeaponsScene("MultiplayerEnemyScene");
  Tower* mineTower = Place(TOWER_TYPES::TOWER8, {0, 0, 0});
  Tower* tauntTower = Place(TOWER_TYPES::TOWER7, {30, 0, 0});
  ASSERT_TRUE(mineTower && tauntTower);
  mineTower->upgrading = tauntTower->upgrading = true;
  auto* mine = mineTower->GetComponent<MineScript>();
  mine->StartOfBattle();
  BaseOfUnit* onMine = Troop("OnMine", {1, 0, 0});
  BaseOfUnit* nearTaunt = Troop("NearTaunt", {33, 0, 0});
  Seconds(2);
  EXPECT_FALSE(mine->isDefense);
  EXPECT_FLOAT_EQ(Alpha(mine), 1);
  EXPECT_FALSE(mine->detonationCountDownStart);
  tauntTower->Damage(tauntTower->Health());
  Frames(1, kFrame);
  EXPECT_EQ(Lost(nearTaunt), 0);
  EXPECT_EQ(Lost(onMine), 0);
}

// timeToReveal divides the fade-in: a mine without one is logged when it wakes, is fully seen as
// soon as it is set off and still goes off on time; with a = 100 a unit 1 away loses 99.
TEST_F(MineTauntTest, MineWithoutRevealTimeIsRefusedAtLoad) {
  const engine::Json mineObject = {
      {"name", "Bare Mine"},
      {"tag", "Defense"},
      {"components",
       {{{"type", "Tower"}, {"towerType", 8}, {"healthByLevel", {100}}, {"damageByLevel", {100}}},
        {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
        {{"type", "MineScript"},
         {"tower", {{"ref", "."}, {"component", "Tower"}}},
         {"isDefense", true},
         {"timeToExplode", 1},
         {"timeToReveal", 0}}}},
      {"children",
       {{{"name", "Ring"}, {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 2.5}}}}},
        {{"name", "Body"},
         {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}, {{"type", "MeshRenderer"}}}}}}}};
  GameObject* go = engine::SceneLoader::BuildObject(mineObject, nullptr, "mine test");
  go->GetComponent<Tower>()->SetLevel(0);
  auto* mine = go->GetComponent<MineScript>();
  EXPECT_TRUE(engine::LogBook::HasId("Rv6MnT2qXe"));
  mine->StartOfBattle();
  BaseOfUnit* troop = Troop("Troop", {1, 0, 0});
  Frames(2, kFrame);
  ASSERT_TRUE(mine->detonationCountDownStart);
  EXPECT_FLOAT_EQ(Alpha(mine), 1);
  Seconds(1);
  EXPECT_EQ(Lost(troop), 99);
}

}  // namespace
