// The panels that own the home scene's screen (the campaign map, the troops panel) keep the home
// HUD from showing over them or taking their taps, and give it back when they
// close; and the back key closes the topmost dialog, then the panel under it, then the map, never
// while a fade or a scene load runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/ui/fade_script.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"

namespace {

using map_dialog_test::CampaignRecord;

// The home HUD's pieces, as the player sees them on the home scene.
const std::vector<std::string> kHudPieces = {"Canvas/MapButton",
                                             "Canvas/BuildButton",
                                             "Canvas/ExpDisplay",
                                             "Canvas/RegularSupply/Waiting",
                                             "Canvas/TroopMenu/OpenButton",
                                             "Canvas/ArmyMenus/FactoryButton"};
// The points a player taps on them: their buttons (the experience row's unlock button).
const std::vector<std::string> kHudButtons = {"Canvas/MapButton", "Canvas/BuildButton",
                                              "Canvas/ExpDisplay/UnlockInfoButton", "Canvas/TroopMenu/OpenButton",
                                              "Canvas/ArmyMenus/FactoryButton"};

class MapOwnsScreenTest : public map_dialog_test::MapDialogTest {
 protected:
  void StartCampaign() {
    StartHome(CampaignRecord({{2, 2}}));
    Frames(2);
    for (const std::string& button : kHudButtons) points.push_back(Centre(button));
  }
  static bool Under(const engine::GameObject* hit, const std::string& path) {
    const engine::GameObject* root = engine::GameObject::Find(path);
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
      if (t->gameObject() == root) return true;
    return false;
  }
  // The name of the home HUD piece the point's topmost raycast target belongs to; "" for none.
  static std::string HudPieceHit(engine::Vector2 point) {
    const engine::GameObject* hit = engine::EventSystem::Raycast(point);
    for (const std::string& piece : kHudPieces)
      if (Under(hit, piece)) return piece;
    return "";
  }
  void PressBackKey() {
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    Frames(30);  // the closing animations
  }
  bool Shown(const std::string& path) { return map_dialog_test::MapDialogTest::Shown(Get(path)); }
  void Click(const std::string& path) {
    std::string whyNot;
    ASSERT_TRUE(engine::EventSystem::Click(path, &whyNot)) << path << ": " << whyNot;
    Frames(2);
  }
  std::vector<engine::Vector2> points;
};

TEST_F(MapOwnsScreenTest, APanelOpenHidesAndBlocksTheHomeHudUntilItsCloseButton) {
  StartCampaign();
  for (size_t i = 0; i < kHudButtons.size(); ++i)
    ASSERT_EQ(engine::EventSystem::Raycast(points[i]), Get(kHudButtons[i])) << "the home HUD takes its own taps";

  struct Case {
    const char* opener;
    const char* panel;
    const char* closeButton;
  };
  for (const Case& c : {Case{"Canvas/MapButton", "Canvas/MapHolder/MapPanel", "Canvas/MapHolder/MapPanel/CloseButton"},
                        Case{"Canvas/TroopMenu/OpenButton", "Canvas/TroopMenu/MainPanel",
                             "Canvas/TroopMenu/MainPanel/Dialog/CloseBtn"}}) {
    SCOPED_TRACE(c.panel);
    Click(c.opener);
    Frames(60);  // the colony panel slides in
    ASSERT_TRUE(Shown(c.panel));
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(kHudButtons[i]);
      EXPECT_EQ(HudPieceHit(points[i]), "");
    }
    for (const std::string& piece : kHudPieces) {
      SCOPED_TRACE(piece);
      EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(Get(piece)), 0.0f) << "nothing of the HUD over the panel";
    }
    Click(c.closeButton);
    Frames(30);
    EXPECT_FALSE(Shown(c.panel));
    for (size_t i = 0; i < kHudButtons.size(); ++i)
      EXPECT_EQ(engine::EventSystem::Raycast(points[i]), Get(kHudButtons[i])) << kHudButtons[i] << " is back";
  }
}

// A tap where a home button was lands on the map; the map's close button takes its own buttons
// away with it.
TEST_F(MapOwnsScreenTest, MapTakesTheTapsAndItsCloseButtonHidesItsOwnButtons) {
  StartCampaign();
  Click("Canvas/MapButton");
  ASSERT_TRUE(Shown("Canvas/MapButtons/HomeButton"));
  ASSERT_TRUE(Shown("Canvas/MapButtons/OnlinePlayerMapBtn"));
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(kHudButtons[i]);
    const engine::GameObject* hit = engine::EventSystem::Raycast(points[i]);
    EXPECT_TRUE(Under(hit, "Canvas/MapHolder") || Under(hit, "Canvas/MapButtons/HomeButton") ||
                Under(hit, "Canvas/MapButtons/OnlinePlayerMapBtn"))
        << (hit ? hit->name() : "nothing");
  }
  Click("Canvas/MapHolder/MapPanel/CloseButton");
  EXPECT_FALSE(Shown("Canvas/MapHolder/MapPanel"));
  EXPECT_FALSE(Shown("Canvas/MapButtons/HomeButton"));
  EXPECT_FALSE(Shown("Canvas/MapButtons/OnlinePlayerMapBtn"));
}

// One press per layer: the shared dialog over the map's dialogue over the map, then the quit
// panel, which the next press closes.
TEST_F(MapOwnsScreenTest, BackKeyClosesTheTopmostDialogThenThePanelThenTheMap) {
  StartCampaign();
  Tap(1);  // for sale: the purchase offer in the map's dialogue
  game::ModalDialogUI* modal = Modal();
  modal->ResetDialog();
  modal->OnDismiss([modal] { modal->CloseDialog(8); });
  modal->ShowDialog(8);
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/ModalDialog/MainPanel"));
  ASSERT_TRUE(Shown("Canvas/MapDialogue/MainPanel"));

  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/ModalDialog/MainPanel"));
  EXPECT_EQ(modal->indexPanelIdentifier, -1);
  EXPECT_TRUE(Shown("Canvas/MapDialogue/MainPanel"));
  EXPECT_TRUE(Shown("Canvas/MapHolder/MapPanel"));

  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/MapDialogue/MainPanel"));
  EXPECT_TRUE(Shown("Canvas/MapHolder/MapPanel"));

  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/MapHolder/MapPanel"));
  EXPECT_FALSE(Shown("Canvas/MapButtons/HomeButton"));
  EXPECT_FALSE(Shown("Canvas/MapButtons/OnlinePlayerMapBtn"));
  EXPECT_EQ(engine::EventSystem::Raycast(points[0]), Get("Canvas/MapButton"));

  PressBackKey();  // nothing left to close: the quit panel
  EXPECT_FALSE(Shown("Canvas/MapHolder/MapPanel"));
  EXPECT_TRUE(Shown("Canvas/QuitPanel"));
  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/QuitPanel"));
  EXPECT_TRUE(Shown("Canvas/MapButton"));

  // A panel of the home HUD closes the same way, and the HUD comes back.
  Click("Canvas/TroopMenu/OpenButton");
  ASSERT_TRUE(Shown("Canvas/TroopMenu/MainPanel"));
  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/TroopMenu/MainPanel"));
  EXPECT_EQ(engine::EventSystem::Raycast(points[0]), Get("Canvas/MapButton"));

  // The pub's heroes menu.
  auto* pub = Get("PubManager")->GetComponent<game::PubManager>();
  ASSERT_TRUE(pub);
  pub->ShowHeroesMenu();
  Frames(30);
  ASSERT_TRUE(Shown("Canvas/HeroesMenu/Menu"));
  PressBackKey();
  EXPECT_FALSE(Shown("Canvas/HeroesMenu/Menu"));
}

// While a fade runs or a scene load waits, or before the player's sixth experience point, the
// back key does nothing and the map stays open with everything in it.
TEST_F(MapOwnsScreenTest, BackKeyDoesNothingDuringAFadeOrALoadOrWithTooFewExperiencePoints) {
  struct Case {
    const char* name;
    void (*before)();
    void (*after)();
  };
  const Case cases[] = {
      {"a fade covering the screen", [] { engine::GameObject::FindObjectOfType<game::FadeScript>()->FadeIn(); },
       [] { engine::GameObject::FindObjectOfType<game::FadeScript>()->FadeOut(); }},
      {"a scene load waiting",
       [] {
         static std::shared_ptr<engine::AsyncOperation> load;
         load = engine::SceneManager::LoadSceneAsync("Territory5", engine::LoadSceneMode::Additive);
         load->allowSceneActivation = false;
       },
       [] {}},
      {"five experience points",
       [] { engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = 5; }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartCampaign();
    Click("Canvas/MapButton");
    c.before();
    Frames(3);
    PressBackKey();
    EXPECT_TRUE(Shown("Canvas/MapHolder/MapPanel"));
    EXPECT_TRUE(Shown("Canvas/MapButtons/HomeButton"));
    c.after();
  }
}

}  // namespace
