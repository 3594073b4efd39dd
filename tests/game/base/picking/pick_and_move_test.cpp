// The pick-and-move controller in the real home scene, driven through the touch camera as a
// finger would: drops on and off the build grid (the plate's colour, the snap-back), a Mine along
// an enemy path, the Teleport's collecting tap, the pub, the edge panning, a save while a building
// is dragged, and a selected building that is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/physics/plane.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_group.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/picking/demo_controller.h"
#include "game/battle/base_attacks.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/wallet/resources_script.h"
#include "tests/game/base/build/build_fixture.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

// Loads a record with three buildings, feeds taps and drags in screen pixels, and checks what
// becomes of the building, the plate's colour, the camera and the saved record. World points are
// turned into screen points through the main camera, and back by a ray onto the ground, so the
// input lands where a finger would. A gesture runs from Tap, which selects, through Hold and Drop
// to TapNothing, which lets go, with frames in between for the controller to react. Tests that
// drag in several rows share one scene and put the building back after each row.
constexpr float kFrame = 1.0f / 60;
const Vector3 kTowerAt{8, 0, -8}, kOtherAt{16, 0, -8}, kTeleportAt{28, 0, 12};

class PickAndMoveTest : public base_build_test::BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    // The order counts: the building at kTowerAt comes first, and RecordedPositionOf(0) reads it
    // back from the saved record.
    engine::Json towers = engine::Json::array({base_build_test::TowerRecord(1, 0, kTowerAt.x, kTowerAt.z),
                                               base_build_test::TowerRecord(1, 0, kOtherAt.x, kOtherAt.z),
                                               base_build_test::TowerRecord(6, 0, kTeleportAt.x, kTeleportAt.z)});
    StartHome(RecordWith(towers, {}));
    Frames(5, kFrame);
    controller = GameObject::FindObjectOfType<game::DemoController>();
    ASSERT_TRUE(controller);
    picking = controller->picking();
    ASSERT_TRUE(picking);
  }

  // Finds a building by where it stands now, so it fails for one that was moved and not put back.
  // Entries of destroyed buildings are skipped.
  GameObject* Building(const Vector3& at) const {
    for (const auto& b : Manager()->helperTowers)
      if (b && Vector3::Distance(b->transform()->position(), at) < 0.01f) return b.get();
    ADD_FAILURE() << "no building at " << at.x << ", " << at.z;
    return nullptr;
  }
  static engine::Camera* Camera() { return engine::Camera::main(); }
  static Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = Camera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Follows the ray from the screen point down to height 0. The point has to look at the ground
  // and not at the sky for the result to lie on it.
  static Vector3 GroundUnder(Vector2 screen) {
    const engine::Ray ray = Camera()->ScreenPointToRay({screen.x, screen.y, 0});
    float enter = 0;
    engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter);
    return ray.origin + ray.direction * enter;
  }
  // Aims 1.8 above the building's base, so that the press meets its body and not the ground at its
  // foot. The 45 frames make 0.75 seconds.
  void Tap(GameObject* b) {
    const Vector2 p = ScreenOf(b->transform()->position() + Vector3{0, 1.8f, 0});
    InputFeed::Tap(p.x, p.y);
    Frames(45, kFrame);  // the camera's flight to it and the selection pop are over
  }
  // Presses on the building and moves the finger until the building's own point is over `target`.
  Vector2 Hold(GameObject* b, Vector3 target, int steps = 8) {
    const Vector2 press = ScreenOf(b->transform()->position() + Vector3{0, 1.8f, 0});
    // The press is above the base, so its ray meets the ground at another spot than the one the
    // building stands on. This is the distance between the two.
    const Vector3 grabOffset = b->transform()->position() - GroundUnder(press);
    // Taking the offset away brings the base to the target, not the finger. With an offset of -1
    // in z and a target at z -4, the finger goes to -3 and the base ends at -4.
    const Vector2 to = ScreenOf(target - Vector3{grabOffset.x, 0, grabOffset.z});
    InputFeed::PointerDown(press.x, press.y);
    Frames(1, kFrame);
    // One frame for each step lets the controller see a drag and not a jump. At the last step t is
    // 1, so the finger ends exactly at the returned point.
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      InputFeed::PointerMove(press.x + (to.x - press.x) * t, press.y + (to.y - press.y) * t);
      Frames(1, kFrame);
    }
    // The finger is still down here. The caller either releases it with Drop or does something in
    // the middle of the drag.
    return to;
  }
  void Drop(Vector2 at) {
    InputFeed::PointerUp(at.x, at.y);
    Frames(2, kFrame);
  }
  engine::Color Plate() const { return controller->desk->color; }
  void TapNothing() {
    InputFeed::Tap(20, 700);  // the sky
    Frames(3, kFrame);
  }
  // A missing coordinate is read as -1, which occurs in none of the expected positions, so it
  // cannot pass for a match.
  Vector3 RecordedPositionOf(int index) {
    const engine::Json record = Record();
    const engine::Json p = record.at("Map").at("territoryInfo").at(0).at("towers").at(size_t(index)).at("position");
    return {p.value("x", -1.0f), p.value("y", -1.0f), p.value("z", -1.0f)};
  }

  game::DemoController* controller = nullptr;
  engine::MobilePickingController* picking = nullptr;
};

TEST_F(PickAndMoveTest, DropsOnAFreeCellStayOthersGoBackWhenLetGo) {
  struct Row {
    const char* name;
    Vector3 target;
    bool green;
  };
  const Row rows[] = {{"a free grid cell", {12, 0, -4}, true},
                      {"ground without grid", {20, 0, 0}, false},
                      {"the cell of another building", kOtherAt, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* tower = Building(kTowerAt);
    Tap(tower);
    ASSERT_TRUE(controller->isSelected);
    EXPECT_TRUE(controller->arrows->activeSelf());
    EXPECT_EQ(controller->arrows->transform()->parent(), tower->transform());
    EXPECT_EQ(tower->transform()->localScale(), Vector3::one()) << "the pop ends at scale 1";
    EXPECT_EQ(Plate(), controller->deskValidColor) << "its own cell suits";
    Drop(Hold(tower, row.target));
    // The building follows the finger onto unsuitable ground too. Suitability decides the colour,
    // and later what happens on letting go.
    EXPECT_EQ(tower->transform()->position(), row.target) << "snapped under the finger";
    EXPECT_EQ(Plate(), row.green ? controller->deskValidColor : controller->deskInvalidColor);
    EXPECT_TRUE(controller->isSelected) << "a drop keeps the selection";
    EXPECT_FALSE(controller->dragStart);
    TapNothing();
    EXPECT_FALSE(controller->isSelected);
    EXPECT_FALSE(controller->arrows->activeSelf());
    EXPECT_EQ(controller->arrows->transform()->parent(), nullptr);
    // The place is settled on letting go and not on the drop: until then even a building on a bad
    // spot stays where it was dropped.
    EXPECT_EQ(tower->transform()->position(), row.green ? row.target : kTowerAt);
    // Puts the building back, so that the next row finds it by its position again.
    tower->transform()->SetPosition(kTowerAt);
  }
}

TEST_F(PickAndMoveTest, TappingTheSelectedBuildingAgainKeepsWhereItGoesBack) {
  GameObject* tower = Building(kTowerAt);
  Tap(tower);
  Drop(Hold(tower, {20, 0, 0}));
  // If this tap took the present spot as the place to return to, the building would stay on ground
  // without grid at {20, 0, 0}.
  Tap(tower);  // on its unsuitable spot
  TapNothing();
  EXPECT_EQ(tower->transform()->position(), kTowerAt);
}

TEST_F(PickAndMoveTest, NothingIsSelectedDuringAnAttackWave) {
  GameObject::FindObjectOfType<game::BaseAttacks>()->underAttack = true;
  Tap(Building(kTowerAt));
  EXPECT_FALSE(controller->isSelected);
  // The picking side must refuse as well, or a drag could still move a building that the
  // controller does not count as selected.
  EXPECT_FALSE(picking->selectionMovable());
}

TEST_F(PickAndMoveTest, AMineIsGreenWithinOneOfAPathAndTakesItsHeightWhenDropped) {
  GameObject* mine = Building(kTowerAt);  // any building turned Mine, with one straight path
  mine->GetComponent<game::Tower>()->towerType = game::TOWER_TYPES::TOWER8;
  auto* ray = mine->GetComponent<game::RayToGround>();
  ray->pathPoints = {{{0, 0, -20}, {10, 0, -20}, {20, 0, -20}}};
  mine->transform()->SetPosition({15, 0, -20});
  // Selected by a direct call, since the mine was set down by hand. The selection is also what
  // turns the grid snap off for this kind.
  picking->SelectPickableTransform(mine);
  EXPECT_FALSE(picking->snapToGrid) << "a Mine moves freely";
  struct Row {
    float offset;
    bool green;
  };
  // The limit lies between 0.9 and 1.1 from the path. The row with 0.5 comes last so that the mine
  // is left on a suitable spot; from 1.1 letting go would send it back.
  for (const Row& row : {Row{0.9f, true}, Row{1.1f, false}, Row{0.5f, true}}) {
    SCOPED_TRACE(row.offset);
    mine->transform()->SetPosition({15, 0, -20 + row.offset});
    // Writing the position raises no event of the picking, so the controller is told of the move
    // by hand.
    controller->OnPickableTransformMoved(mine);
    EXPECT_EQ(Plate(), row.green ? controller->deskValidColor : controller->deskInvalidColor);
  }
  // Dropped 0.5 beside the middle of a gently rising segment: the height between its ends by
  // distance, (5.025 x 0.4 + 5.041 x 0) / (5.041 + 5.025), plus 0.01.
  ray->pathPoints = {{{0, 0, -20}, {10, 0, -20}, {20, 0.4f, -20}}};
  TapNothing();
  const Vector3 p = mine->transform()->position();
  // Letting go changes the height only. The mine keeps its 0.5 beside the path and is not pulled
  // onto the line.
  EXPECT_FLOAT_EQ(p.z, -19.5f);
  // Each end's height is weighted by the distance to the other end, so the nearer end counts for
  // more. 2.010 / 10.066 is 0.1997, and with the 0.01 added the mine stands at 0.2097.
  EXPECT_NEAR(p.y, 0.2097f, 0.001f);
}

TEST_F(PickAndMoveTest, ATeleportTapCollectsWhenThereIsRoomAndTheIconShowsElseSelects) {
  GameObject* teleport = Building(kTeleportAt);
  game::ResourcesScript* wallet = Wallet();
  const int capacity = wallet->ReturnCoinsCapacity(0, 0);
  // With a capacity of 0 the first row would set the coins to -1 and could not stand for a storage
  // with room.
  ASSERT_GT(capacity, 0);
  struct Row {
    const char* name;
    int coins;
    float iconAlpha;
    bool collects;
  };
  // The collecting row has to come first: once a row has selected the Teleport, the camera already
  // looks at it, and the check that it did not fly there would mean nothing. In the last row the
  // storage is empty, so only the half-faded icon can prevent the collecting.
  const Row rows[] = {{"room and the icon shown", capacity - 1, 1, true},
                      {"full storage", capacity, 1, false},
                      {"the icon still fading in", 0, 0.5f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wallet->coins = row.coins;
    teleport->GetComponent<game::BuildingUI>()->cg->alpha = row.iconAlpha;
    Tap(teleport);
    EXPECT_EQ(controller->isSelected, !row.collects);
    EXPECT_EQ(picking->selectionMovable(), !row.collects);
    EXPECT_EQ(controller->arrows->activeSelf(), !row.collects);
    // The ground under this screen point serves as the place the camera looks at. Heights are left
    // out of the comparison.
    const Vector3 looked = GroundUnder({640, 360});
    EXPECT_EQ(Vector3::Distance({looked.x, 0, looked.z}, kTeleportAt) < 0.1f, !row.collects)
        << "the camera flies to a selected Teleport, not to a collecting tap";
    TapNothing();
  }
}

TEST_F(PickAndMoveTest, ThePubIsSelectedNotMovableAndLettingItGoChangesNothing) {
  GameObject* pub = GameObject::FindWithTag(game::unit_tags::kPub);
  ASSERT_TRUE(pub);
  Tap(pub);
  EXPECT_TRUE(controller->isSelected);
  EXPECT_FALSE(picking->selectionMovable());
  EXPECT_FALSE(controller->arrows->activeSelf());
  TapNothing();
  EXPECT_TRUE(controller->isSelected) << "kept: others read it";
  GameObject* tower = Building(kTowerAt);
  Tap(tower);
  // The selection kept from the pub must not stand in the way: the next tap replaces it and makes
  // the selection movable again.
  EXPECT_EQ(controller->go.get(), tower);
  EXPECT_TRUE(picking->selectionMovable());
}

TEST_F(PickAndMoveTest, DraggingAtTheLeftEdgePansHalfAUnitPerFrameUpToTheBound) {
  GameObject* tower = Building(kTowerAt);
  Tap(tower);
  // Nothing is released here, because the panning needs a drag that is still going on.
  Hold(tower, kTowerAt + Vector3{4, 0, 0});
  ASSERT_TRUE(controller->dragStart);
  engine::GameObject* camera = Camera()->gameObject();
  const float bound = controller->touchCamera()->boundaryMin.x;
  // From 1.2 beside the bound there is room for two full steps of 0.5. The third has only 0.2 left
  // and must be cut short to end on the bound.
  camera->transform()->SetPosition({bound + 1.2f, 30, -22});
  InputFeed::PointerMove(30, 360);
  Frames(1, kFrame);
  const float x0 = camera->transform()->position().x;
  // The finger rests during this frame, so the camera moves because of where the finger is and not
  // because it moved.
  Frames(1, kFrame);
  EXPECT_NEAR(camera->transform()->position().x, x0 - 0.5f, 1e-4f);
  Frames(5, kFrame);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, bound) << "stops at the bound";
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -22) << "30 px from the left only";
  Drop({30, 360});
  const float stopped = camera->transform()->position().x;
  Frames(3, kFrame);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, stopped);
}

TEST_F(PickAndMoveTest, ASaveWhileABuildingIsDraggedWritesItWhereItMayStand) {
  struct Row {
    const char* name;
    Vector3 target, recorded;
  };
  const Row rows[] = {{"off the grid: where it stood at selection", {20, 0, 0}, kTowerAt},
                      {"on a free cell: there", {12, 0, -4}, {12, 0, -4}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* tower = Building(kTowerAt);
    Tap(tower);
    const Vector2 finger = Hold(tower, row.target);
    // Makes sure the building really is away from its place when the save happens. Otherwise a
    // recorded kTowerAt could come from a drag that never began.
    ASSERT_EQ(tower->transform()->position(), row.target);
    engine::Runtime::SetFocus(false);  // saves
    // The record and the scene differ at this moment in the first row: the building hangs over bad
    // ground, but a loaded game has to find it on a place where it may stand.
    EXPECT_EQ(RecordedPositionOf(0), row.recorded);
    engine::Runtime::SetFocus(true);
    Drop(finger);
    TapNothing();
    tower->transform()->SetPosition(kTowerAt);
  }
}

TEST_F(PickAndMoveTest, ADestroyedSelectionIsLetGoAndKeepsTheArrowMarker) {
  GameObject* tower = Building(kTowerAt);
  Tap(tower);
  // The marker is a child of the selected building at this point, so it would be destroyed
  // together with it unless it is detached in time.
  engine::Ref<GameObject> arrows = controller->arrows;
  // Taken out of the pool before it is destroyed, so that the pool keeps no entry for a building
  // that is gone.
  game::TowerModelManager::i->RemoveFromPool(tower);
  engine::Destroy(tower);
  Frames(2, kFrame);
  EXPECT_FALSE(controller->isSelected);
  ASSERT_TRUE(arrows) << "the marker outlives the building";
  EXPECT_FALSE(arrows->activeSelf());
  TapNothing();  // nothing to let go: no crash, no event for the gone building
  // The marker must still be of use after the loss: the next selection takes it over as its own
  // child.
  Tap(Building(kOtherAt));
  EXPECT_EQ(controller->arrows->transform()->parent(), Building(kOtherAt)->transform());
}

TEST_F(PickAndMoveTest, TheSelectionIsLoggedWithItsLongTapFlag) {
  // The feed's tap is a short one, so the flag in the message reads False. The name is that of the
  // tapped object.
  Tap(Building(kOtherAt));
  EXPECT_TRUE(engine::LogBook::Contains(
      "OnPickableTransformSelectedExtended() - SelectedTransform: Tower 2, IsLongTap: False"));
}

}  // namespace
