// The building overlay's collect icon: invisible at the start, one-second fades in and out, and
// both fades at once.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/base/jobs/building_ui.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds one building whose Collect child is written into the scene inactive and at alpha 1, so a
// test can tell whether the overlay itself switched the icon on and made it transparent. Frames of
// 0.25 s then step the fades, four to a full fade.
class BuildingOverlayTest : public testing_support::EngineTest {
 protected:
  void MakeBuilding(bool collectIcon) {
    Build("MainScene", R"({"objects": [
      {"name": "Teleport", "components": [
        {"type": "BuildingUI", "isUsingCollectImg": )" +
                           std::string(collectIcon ? "true" : "false") +
                           R"(, "collectImage": {"ref": "Teleport/Collect"}}],
       "children": [{"name": "Collect", "active": false,
                     "components": [{"type": "CanvasGroup", "alpha": 1}]}]}]})");
    Frames(1, 0.25f);
  }
  game::BuildingUI* Overlay() { return Get<game::BuildingUI>("Teleport"); }
  engine::CanvasGroup* Icon() { return Get<engine::CanvasGroup>("Teleport/Collect"); }
};

TEST_F(BuildingOverlayTest, TheIconStartsInvisibleAndFadesInAndOutInOneSecond) {
  MakeBuilding(true);
  EXPECT_EQ(Icon()->alpha, 0);
  EXPECT_TRUE(Get("Teleport/Collect")->activeSelf());

  Overlay()->ShowCollectImg();
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(Icon()->alpha, 0.5f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(Icon()->alpha, 1);
  EXPECT_FALSE(Overlay()->show);

  // Asked again when fully visible: ends at once.
  Overlay()->ShowCollectImg();
  // One frame is enough here, because a show asked for at alpha 1 has nothing left to add and only
  // clears its flag.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(Icon()->alpha, 1);
  EXPECT_FALSE(Overlay()->show);

  Overlay()->HideCollectImg();
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(Icon()->alpha, 0);
  EXPECT_FALSE(Overlay()->hide);
}

TEST_F(BuildingOverlayTest, BothFadesAtOnceKeepAHalfVisibleIconAndMoveAnEndOne) {
  struct Row {
    float alpha;  // when both are asked
    // The values fit a frame that applies the show step before the hide step. From 0 the first
    // frame goes to 0.25 and back to 0, which ends the hide, and three more show steps give 0.75.
    // From 1 the show ends at once and four hide steps reach 0.
    float after;  // one second later
  } rows[] = {{0.5f, 0.5f}, {0, 0.75f}, {1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.alpha);
    // Tearing down and setting up by hand gives each row a fresh scene and keeps the calls paired
    // with those gtest makes around the test.
    TearDown();
    SetUp();
    MakeBuilding(true);
    Icon()->alpha = row.alpha;
    Overlay()->ShowCollectImg();
    Overlay()->HideCollectImg();
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(Icon()->alpha, row.after);
  }
}

TEST_F(BuildingOverlayTest, ABuildingWithoutTheIconIgnoresTheFades) {
  MakeBuilding(false);
  Overlay()->ShowCollectImg();
  Frames(2, 0.25f);
  EXPECT_FALSE(Overlay()->show);
  EXPECT_EQ(Icon()->alpha, 1);
  EXPECT_FALSE(Get("Teleport/Collect")->activeSelf());
}

}  // namespace
