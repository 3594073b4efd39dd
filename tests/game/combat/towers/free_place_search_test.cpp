// The free-place search: the clearance rule, the free cell nearest the ground point in the middle
// of the camera's view, and a Mine's nearest free path point.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/towers/free_place_search.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;
using game::free_place_search::Places;
using game::free_place_search::StandingBuilding;
namespace search = game::free_place_search;

TEST(FreePlaceClearance, OnlyBuildingsCloserThan3Point5OnBothAxesBlockAndMinesNever) {
  struct Row {
    Vector3 building;
    bool isMine;
    bool free;
  };
  const Row rows[] = {
      {{3.4f, 0, 10}, false, true},                                  // close in x only
      {{3.4f, 0, 3.4f}, false, false}, {{3.5f, 0, 0}, false, true},  // exactly 3.5 does not block
      {{0, 9, 0}, false, false},                                     // height plays no part
      {{0, 0, 0}, true, true},                                       // a Mine on the cell
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.building.x) + "," + std::to_string(row.building.z));
    EXPECT_EQ(search::DistanceFromDefIsOK({StandingBuilding{row.building, row.isMine}}, {0, 0, 0}), row.free);
  }
}

class FreePlaceSearchTest : public testing_support::EngineTest {
 protected:
  // A camera looking straight down at (20, 0, 0) over a flat box of ground, and places at the
  // given positions, in this order.
  void SetUp() override {
    EngineTest::SetUp();
    Build("Search", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [20, 30, 0], "euler": [90, 0, 0]},
       "components": [{"type": "Camera"}]},
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]}]})");
  }
  Places PlacesAt(const std::vector<Vector3>& positions) {
    Places places;
    for (Vector3 p : positions) {
      engine::GameObject* go = engine::GameObject::Create("Place");
      go->transform()->SetPosition(p);
      places.emplace_back(go);
    }
    return places;
  }
  static const engine::Collider* Ground() {
    return engine::GameObject::Find("Ground")->GetComponent<engine::Collider>();
  }
};

TEST_F(FreePlaceSearchTest, TakesTheFreeCellNearestTheViewCentreAndKeepsTheSortedOrder) {
  Places cells = PlacesAt({{0, 0, 0}, {28, 0, 0}, {12, 0, 0}, {24, 2, 0}});  // 28 and 12 tie at 8
  // A building on the nearest cell (24) blocks it.
  std::optional<Vector3> cell = search::NearestFreeCell(cells, {{{24, 0, 1}, false}}, Ground(), {});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->x, 28);  // earlier in the list than 12 at the same distance
  EXPECT_EQ(cells[0]->transform()->position().x, 24);
  EXPECT_EQ(cells[3]->transform()->position().x, 0);
}

TEST_F(FreePlaceSearchTest, SkipsCellsThatFailTheGroundCheckAndFindsNothingPastTheGround) {
  Places cells = PlacesAt({{20, 0, 0}, {30, 1, 0}});
  auto notAt20 = [](Vector3 p) { return p.x != 20; };
  std::optional<Vector3> cell = search::NearestFreeCell(cells, {}, Ground(), notAt20);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->x, 30);
  EXPECT_EQ(cell->y, 1);  // the cell's own height

  engine::GameObject::Find("Main Camera")->transform()->SetPosition({500, 30, 0});
  EXPECT_FALSE(search::NearestFreeCell(cells, {}, Ground(), {}));
}

TEST_F(FreePlaceSearchTest, MineTakesTheNearestFreePathPointAtHeight0Point01) {
  Places points = PlacesAt({{40, 3, 0}, {21, 2, 0}, {26, 5, 0}});
  std::optional<Vector3> point = search::NearestFreePathPoint(points, {{{20, 0, 0}, false}}, Ground());
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x, 26);
  EXPECT_FLOAT_EQ(point->y, 0.01f);
  EXPECT_FALSE(
      search::NearestFreePathPoint(points, {{{26, 0, 0}, false}, {{21, 0, 0}, false}, {{40, 0, 0}, false}}, Ground()));
}

}  // namespace
