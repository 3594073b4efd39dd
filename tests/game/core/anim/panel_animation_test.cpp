// Menus and dialogs opening and closing, with the game paused (time scale 0) as it often is when
// a panel opens. Frames of 10 ms; times are measured from the frame that starts the tweens.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/anim/be_tween.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/anim/ui_dialog_animation.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using core_anim_test::AnimTest;
using game::UIAnimation::BETween;
using game::UIAnimation::BETweenType;
using game::UIAnimation::MenuPopUpAnimation;
using game::UIAnimation::UIDialogAnimation;

// 10 ms is a whole number of milliseconds, so the real-time steps of the tweens carry no rest from
// frame to frame.
constexpr float kFrame = 0.01f;
constexpr double kSlack = 0.02 + 1e-6;  // a delay may end on either side of a frame boundary

// Stops game time before each test, so an animation that ran on scaled time would never move and
// its test would fail.
class PanelAnimationTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    engine::Time::timeScale = 0;
  }
  // Runs frames until the condition holds; the seconds it took, or -1 after `limit` seconds.
  double SecondsUntil(const std::function<bool()>& condition, double limit = 2) {
    const double start = Now();
    while (Now() - start < limit) {
      // The frame runs before the condition is asked, so a state that already holds is reported
      // after one frame and not as 0.
      Frames(1, kFrame);
      if (condition()) return Now() - start;
    }
    // A timeout is negative, so it fails the lower bounds the tests put on the result.
    return -1;
  }
  // Counts since the start of the test, not since the last call: a second opening makes it 2.
  static int PanelSounds() { return engine::AudioLog::Count(engine::AudioCall::Play, "panel_opened"); }
};

class MenuTest : public PanelAnimationTest {
 protected:
  void SetUp() override {
    PanelAnimationTest::SetUp();
    std::string items, refs;
    // Items and references are built in the same order, so the index of an item is also its place
    // in `objs` and sets when it pops in.
    for (int i = 0; i < 5; ++i) {
      items += std::string(i ? ", " : "") + R"({ "name": "Item)" + std::to_string(i) +
               R"(", "rect": { "size": [120, 120] }, "components": [ { "type": "CanvasGroup" } ] })";
      refs += std::string(i ? ", " : "") + R"({ "ref": "Canvas/Menu/Panel/Item)" + std::to_string(i) + R"(" })";
    }
    Build("MainScene",
          R"({ "objects": [ { "template": "core/MusicPlayer", "name": "MusicPlayer" }, )" +
              core_anim_test::CanvasWith(R"({ "name": "Menu", "active": false, "rect": { "anchor": "stretch" },
          "components": [ { "type": "Image", "color": [0, 0, 0, 0.5] },
                          { "type": "MenuPopUpAnimation", "rtDialog": { "ref": "Canvas/Menu/Panel", "component": "RectTransform" },
                            "objs": [ )" +
                                         refs + R"( ] } ],
          "children": [ { "name": "Panel", "rect": { "size": [900, 300] }, "children": [ )" +
                                         items + " ] } ] }") +
              " ] }");
    Frames(1, kFrame);  // the music player starts
    menu = Get<MenuPopUpAnimation>("Canvas/Menu");
    backdrop = Get<engine::Image>("Canvas/Menu");
    panel = engine::RectTransform::Of(Get("Canvas/Menu/Panel"));
    for (int i = 0; i < 5; ++i) items_.push_back(Get("Canvas/Menu/Panel/Item" + std::to_string(i)));
  }
  float Alpha(int i) { return items_[i]->GetComponent<engine::CanvasGroup>()->alpha; }
  float Scale(int i) { return items_[i]->transform()->localScale().x; }
  // The alpha tweens' delays by item name.
  static std::map<std::string, float> ItemDelays() {
    // Reads the delays from the tweens still on the holder. Call it right after the method that
    // makes them, when the holder exists; finished tweens are gone from it, and older ones still
    // running would mix with the new.
    std::map<std::string, float> out;
    for (BETween* t : engine::GameObject::Find("BETween")->GetComponents<BETween>())
      if (t->type == BETweenType::alpha && t->goTarget->name().rfind("Item", 0) == 0)
        out[t->goTarget->name()] = t->delay;
    return out;
  }

  MenuPopUpAnimation* menu = nullptr;
  engine::Image* backdrop = nullptr;
  engine::RectTransform* panel = nullptr;
  std::vector<engine::GameObject*> items_;
};

TEST_F(MenuTest, ShowMenuSlidesThePanelUpAndPopsTheItemsInOneAfterAnother) {
  menu->ShowMenu();
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  // The start state must be there before any frame has run, or the open panel would flash up at
  // its final place for a moment.
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(0, -600));
  EXPECT_EQ(backdrop->color, engine::Color::clear());
  EXPECT_EQ(PanelSounds(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Alpha(i), 0);

  Frames(1, kFrame);  // starts the tweens
  const double start = Now();
  // -1 marks a moment not yet seen, so only the first frame that meets the condition is kept.
  std::vector<double> appear(5, -1), full(5, -1);
  std::vector<float> peak(5, 0);
  // The last item starts at 0.2 + 0.1 * 4 = 0.6 s and needs 0.4 s, so everything is over at 1.0 s
  // and 1.2 s leaves some room.
  while (Now() - start < 1.2) {
    Frames(1, kFrame);
    for (int i = 0; i < 5; ++i) {
      if (appear[i] < 0 && Alpha(i) > 0) appear[i] = Now() - start;
      if (full[i] < 0 && Alpha(i) == 1) full[i] = Now() - start;
      peak[i] = std::max(peak[i], Scale(i));
    }
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Items follow each other by 0.1 s after a wait of 0.2 s; item 3, for example, is due at 0.5
    // s.
    const double due = 0.2 + 0.1 * i;
    EXPECT_GE(appear[i], due - 1e-6);
    EXPECT_LE(appear[i], due + kSlack);
    EXPECT_NEAR(full[i] - appear[i], 0.1, kSlack);
    // The frames may step over the exact top of the swell, hence the small tolerance.
    EXPECT_NEAR(peak[i], 1.1f, 0.002f);
    EXPECT_EQ(Scale(i), 1);  // swelled and back within 0.4 s
  }
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_EQ(backdrop->color, engine::Color(0, 0, 0, 0.5f));
  // The holder stays when its tweens are done, and no tween may be left over on it.
  EXPECT_TRUE(engine::GameObject::Find("BETween")->GetComponents<BETween>().empty());
}

TEST_F(MenuTest, HideKeepsTheBackdropActiveForPointFourSeconds) {
  menu->ShowMenu();
  // One second lets the opening finish, so its tweens cannot mix with those of the hiding.
  Frames(100, kFrame);
  menu->Hide();
  Frames(1, kFrame);
  double faded = SecondsUntil([&] { return backdrop->color.a == 0; });
  // The second wait starts where the first one ended, so the two are added to get the time since
  // the hiding began.
  double gone = faded + SecondsUntil([&] { return !menu->gameObject()->activeSelf(); });
  EXPECT_NEAR(faded, 0.3, kSlack);
  // Switching off the menu object earlier than 0.4 s would cut the closing short, as the panel is
  // its child.
  EXPECT_GE(gone, 0.4 - 1e-6);
  EXPECT_LE(gone, 0.4 + kSlack);
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(0, -600));
}

TEST_F(MenuTest, HealingAndResultItemsPopInOnlyTheSwitchedOnOnes) {
  // Switched on directly and not through ShowMenu, so the panel keeps its place and no opening
  // sound is due.
  menu->gameObject()->SetActive(true);
  items_[2]->SetActive(false);
  menu->ShowHealingBtns();
  // An item that is switched off takes no turn: Item3 moves up to 0.2 s, where Item2 would have
  // been, and no gap is left.
  EXPECT_EQ(ItemDelays(),
            (std::map<std::string, float>{{"Item0", 0.0f}, {"Item1", 0.1f}, {"Item3", 0.2f}, {"Item4", 0.3f}}));
  EXPECT_EQ(Alpha(2), 1);  // left alone
  EXPECT_EQ(Alpha(3), 0);
  EXPECT_TRUE(menu->activeObjs.empty());
  EXPECT_EQ(PanelSounds(), 0);
  // Lets the first set of tweens run out, so the delays read next belong to the second call alone.
  Frames(100, kFrame);
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(0, 0));  // the panel stays

  menu->ShowVictoryDefeatItem();
  // Here the step is 0.2 s after a wait of 0.2 s, so the fourth item shown waits 0.2 + 0.2 * 3 =
  // 0.8 s.
  EXPECT_EQ(ItemDelays(),
            (std::map<std::string, float>{{"Item0", 0.2f}, {"Item1", 0.4f}, {"Item3", 0.6f}, {"Item4", 0.8f}}));
  Frames(150, kFrame);

  menu->HideHealingBtns();
  Frames(50, kFrame);
  // This way of hiding moves the panel out to the left, unlike Hide, which sends it down to -600.
  EXPECT_EQ(panel->anchoredPosition(), engine::Vector2(-702, 0));
}

// The shared dialog template: its backdrop carries the animation, so every ShowDialog opens it.
class DialogTest : public PanelAnimationTest {
 protected:
  void SetUp() override {
    PanelAnimationTest::SetUp();
    Build("MainScene", R"({ "objects": [ { "template": "core/MusicPlayer", "name": "MusicPlayer" }, )" +
                           core_anim_test::CanvasWith(R"({ "template": "ui/ModalDialog", "name": "ModalDialog" })") +
                           " ] }");
    Frames(1, kFrame);
    modal = Get<game::ModalDialogUI>("Canvas/ModalDialog");
    animation = Get<UIDialogAnimation>("Canvas/ModalDialog/MainPanel");
    dialog = Get("Canvas/ModalDialog/MainPanel/Dialog");
  }
  float Scale() { return dialog->transform()->localScale().x; }
  float DialogAlpha() { return dialog->GetComponent<engine::CanvasGroup>()->alpha; }
  // The backdrop image sits on the same object as the animation, so its alpha is separate from
  // that of the dialog's group.
  float BackdropAlpha() { return animation->GetComponent<engine::Image>()->color.a; }

  game::ModalDialogUI* modal = nullptr;
  UIDialogAnimation* animation = nullptr;
  engine::GameObject* dialog = nullptr;
};

TEST_F(DialogTest, OpensWithAnOvershootWhenShownAndShrinksAwayOnHide) {
  modal->ShowDialog(8);
  // Half size and invisible at once, before the first frame; the tweens start from this state.
  EXPECT_EQ(Scale(), 0.5f);
  EXPECT_EQ(DialogAlpha(), 0);
  EXPECT_EQ(BackdropAlpha(), 0);
  EXPECT_EQ(PanelSounds(), 1);

  Frames(1, kFrame);
  float peak = 0;
  double peakAt = 0;
  const double start = Now();
  // Half a second is more than the 0.3 s the opening takes, so the values after the loop are the
  // final ones.
  while (Now() - start < 0.5) {
    Frames(1, kFrame);
    if (Scale() > peak) peak = Scale(), peakAt = Now() - start;
  }
  EXPECT_NEAR(peak, 1.05f, 0.001f);
  // The top of the overshoot comes at 58% of the 0.3 s, about 0.174 s after the start.
  EXPECT_NEAR(peakAt, 0.58 * 0.3, kSlack);
  EXPECT_EQ(Scale(), 1);
  EXPECT_EQ(DialogAlpha(), 1);
  EXPECT_EQ(BackdropAlpha(), 0.5f);

  animation->Hide();
  Frames(1, kFrame);
  double gone = SecondsUntil([&] { return !animation->gameObject()->activeSelf(); });
  EXPECT_GE(gone, 0.3 - 1e-6);
  EXPECT_LE(gone, 0.3 + kSlack);
  // The dialog ends larger than its open size, at 1.3, and is gone from view because both alphas
  // have reached 0.
  EXPECT_EQ(Scale(), 1.3f);
  EXPECT_EQ(DialogAlpha(), 0);
  EXPECT_EQ(BackdropAlpha(), 0);

  modal->ShowDialog(3);  // opens again from half size
  // The closing left the scale at 1.3, so opening has to set the start state again each time and
  // cannot rely on what it finds.
  EXPECT_EQ(Scale(), 0.5f);
  EXPECT_EQ(PanelSounds(), 2);
}

}  // namespace
