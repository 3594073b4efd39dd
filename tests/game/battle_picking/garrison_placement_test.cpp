// The multiplayer twin: attack-phase rules of its own, then garrison placement after a won attack,
// driven through the touch camera: drops that stand or go back, a Mine that is not snapped, and
// the edge panning while a building is dragged.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/pickable_on_enemy_territory.h"
#include "game/battle/pickable_on_multi_enemy_territory.h"
#include "game/combat/towers/tower.h"
#include "tests/game/battle_picking/picking_fixture.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;
using game::TOWER_TYPES;
using picking_test::kFrame;

class GarrisonPlacementTest : public picking_test::PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    BuildPickingScene("PickableOnMultiEnemyTerritory");
    twin = dynamic_cast<game::PickableOnMultiEnemyTerritory*>(picking);
    ASSERT_TRUE(twin);
    ASSERT_TRUE(twin->arrows && twin->desk) << "taken from the tower pool";
    // The build grid: a plate tagged "Grid" over x -24..0, z -8..8, its top just above the ground.
    engine::SceneLoader::BuildObject(engine::Json::parse(R"({ "name": "GridPlate", "tag": "Grid",
        "transform": { "position": [-12, -0.03, 0] },
        "components": [ { "type": "BoxCollider", "size": [24, 0.1, 16] } ] })"),
                                     nullptr, "garrison test");
  }
  static Vector3 GroundUnder(Vector2 screen) {
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0});
    const float enter = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * enter;
  }
  // Presses on the building, moves the finger until the building's own point is over `target`,
  // and lets go there.
  void DragTo(GameObject* b, Vector3 target) {
    const Vector2 press = ScreenOf(b->transform()->position() + Vector3{0, 1.5f, 0});
    const Vector3 grab = b->transform()->position() - GroundUnder(press);
    const Vector2 to = ScreenOf(target - Vector3{grab.x, 0, grab.z});
    InputFeed::PointerDown(press.x, press.y);
    Frames(1, kFrame);
    for (int i = 1; i <= 8; ++i) {
      const float t = float(i) / 8;
      InputFeed::PointerMove(press.x + (to.x - press.x) * t, press.y + (to.y - press.y) * t);
      Frames(1, kFrame);
    }
    InputFeed::PointerUp(to.x, to.y);
    Frames(2, kFrame);
  }

  game::PickableOnMultiEnemyTerritory* twin = nullptr;
};

TEST_F(GarrisonPlacementTest, ADropWhereTheBuildingMayNotStandReturnsItToWhereItWasPickedUp) {
  const Vector3 home{-16, 0, 0};
  GameObject* tower = Building(TOWER_TYPES::TOWER1, 0, home, "Tower 1");
  Building(TOWER_TYPES::TOWER2, 0, {-4, 0, 0}, "Tower 2");
  EXPECT_TRUE(twin->attacking);
  twin->EndOfAttack();
  struct Row {
    const char* name;
    Vector3 target;
    bool stays;
  };
  const Row rows[] = {{"a free grid cell", {-12, 0, 4}, true},
                      {"ground without grid", {12, 0, 0}, false},
                      {"on another building", {-4, 0, 0}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tap(tower);
    ASSERT_TRUE(twin->isSelected);
    EXPECT_EQ(twin->arrows->transform()->parent(), tower->transform());
    DragTo(tower, row.target);
    EXPECT_EQ(tower->transform()->position(), row.target) << "snapped under the finger";
    EXPECT_EQ(twin->desk->color, row.stays ? twin->deskValidColor : twin->deskInvalidColor);
    Tap(tower);  // tapping the building in hand again keeps where it was picked up
    TapGround({-20, 0, -20});
    EXPECT_FALSE(twin->isSelected);
    EXPECT_FALSE(twin->selectedPickableTransform);
    EXPECT_FALSE(twin->arrows->activeSelf());
    EXPECT_EQ(twin->arrows->transform()->parent(), nullptr);
    EXPECT_EQ(tower->transform()->localScale(), Vector3::one());
    EXPECT_EQ(tower->transform()->position(), row.stays ? row.target : home);
    tower->transform()->SetPosition(home);
  }
}

TEST_F(GarrisonPlacementTest, AMineIsPlacedFreelyOtherBuildingsSnap) {
  GameObject* mine = Building(TOWER_TYPES::TOWER8, 0, {-16, 0, 0}, "Tower 8");
  GameObject* sniper = Building(TOWER_TYPES::TOWER1, 0, {-8, 0, 4}, "Tower 1");
  twin->EndOfAttack();
  engine::MobilePickingController* picker = twin->pickingController.get();
  Tap(mine);
  ASSERT_EQ(twin->selectedPickableTransform.get(), mine);
  EXPECT_FALSE(picker->snapToGrid);
  Tap(sniper);
  ASSERT_EQ(twin->selectedPickableTransform.get(), sniper);
  EXPECT_TRUE(picker->snapToGrid);
}

// While a building is dragged, a pointer within 60 px of an edge moves the camera toward that
// side's boundary corner, at most 0.5 per frame on each axis and never past the corner.
TEST_F(GarrisonPlacementTest, EdgePanningMovesTheCameraTowardTheBoundary) {
  engine::MobileTouchCamera* camera = twin->touchCamera.get();
  const Vector3 start{0, 30, -25};
  struct Row {
    const char* name;
    Vector2 pointer;
    Vector3 cameraAt;
    Vector3 expected;
  };
  const Row rows[] = {{"left", {10, 360}, start, start + Vector3{-0.5f, 0, 0}},
                      {"right", {1275, 360}, start, start + Vector3{0.5f, 0, 0}},
                      {"bottom", {640, 30}, start, start + Vector3{0, 0, -0.5f}},
                      {"top", {640, 700}, start, start + Vector3{0, 0, 0.5f}},
                      {"corner", {20, 20}, start, start + Vector3{-0.5f, 0, -0.5f}},
                      {"middle", {640, 360}, start, start},
                      {"next to the lower x corner", {10, 360}, {-39.8f, 30, -25}, {-40, 30, -25}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    camera->transform()->SetPosition(row.cameraAt);
    InputFeed::PointerMove(row.pointer.x, row.pointer.y);
    twin->dragStart = true;
    Frames(1, kFrame);
    const Vector3 at = camera->transform()->position();
    EXPECT_NEAR(at.x, row.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, row.expected.y, 1e-4f);
    EXPECT_NEAR(at.z, row.expected.z, 1e-4f);
  }
  twin->dragStart = false;
  camera->transform()->SetPosition(start);
  InputFeed::PointerMove(10, 360);
  Frames(1, kFrame);
  EXPECT_EQ(camera->transform()->position(), start) << "no panning without a drag";
}

// A ground tap sends a selected hero in the multiplayer scene in any mode; in the single-player
// scene only while the flare and the artillery are off. (Tested through the rule each twin
// applies, the hero's order itself belonging to the attack control.)
TEST_F(GarrisonPlacementTest, GroundTapsMaySendTheHeroPerScene) {
  struct Probe : game::PickableOnEnemyTerritory {
    using PickableOnEnemyTerritory::HeroMayWalk;
  };
  struct TwinProbe : game::PickableOnMultiEnemyTerritory {
    using PickableOnMultiEnemyTerritory::HeroMayWalk;
  };
  struct Row {
    const char* name;
    bool flare, artilleryOn;
    bool single, multi;
  };
  const Row rows[] = {{"both off", false, false, true, true},
                      {"flare on", true, false, false, true},
                      {"artillery on", false, true, false, true}};
  Probe single;
  TwinProbe multi;
  single.artillery = multi.artillery = artillery;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    single.flareActive = multi.flareActive = row.flare;
    artillery->artilleryOn = row.artilleryOn;
    EXPECT_EQ(single.HeroMayWalk(), row.single);
    EXPECT_EQ(multi.HeroMayWalk(), row.multi);
  }
}

}  // namespace
