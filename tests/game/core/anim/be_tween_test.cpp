// The tween on a virtual clock. A tween starts in the frame after it was made and takes no time
// in that first frame, so "after the start frame" is where its clock begins.
#include <cmath>
#include <vector>

#include "engine/frame/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/anim/be_tween.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using core_anim_test::AnimTest;
using engine::Vector3;
using game::UIAnimation::BETween;
using game::UIAnimation::BETweenLoop;
using game::UIAnimation::BETweenMethod;
using game::UIAnimation::BETweenType;

// At 50 ms a frame, a half-second tween needs 10 frames and a one-second tween 20, plus the start
// frame. The frame counts in most tests below rest on this value, so changing it means working
// them out again.
constexpr float kFrame = 0.05f;

class BETweenTest : public AnimTest {
 protected:
  engine::GameObject* Box(const char* name = "Box") { return engine::GameObject::Create(name); }
  // Looks the holder up afresh on each call, because finished tweens remove themselves and the
  // holder belongs to a scene. With no holder the list is empty, so a test may ask before or after
  // tweens exist.
  static std::vector<BETween*> Tweens() {
    engine::GameObject* holder = engine::GameObject::Find(BETween::kHolderName);
    return holder ? holder->GetComponents<BETween>() : std::vector<BETween*>{};
  }
};

TEST_F(BETweenTest, RunsOnRealTimeWhileTheGameIsPaused) {
  engine::Time::timeScale = 0;
  engine::GameObject* ui = Box("Menu");
  engine::GameObject* world = Box("Unit");
  BETween::position(ui, 1, Vector3(), {10, 0, 0});
  // The creator returns the tween, and since nothing runs before the next frame, its fields can
  // still be changed here. This one is put on game time, which stands still at time scale 0.
  BETween::position(world, 1, Vector3(), {10, 0, 0})->ignoreTimeScale = false;

  Frames(1, kFrame);  // start frame: the start value is applied
  EXPECT_EQ(ui->transform()->localPosition().x, 0);
  // Ten frames of 0.05 s are 0.5 s of a one-second linear tween, so x is halfway from 0 to 10.
  Frames(10, kFrame);
  EXPECT_NEAR(ui->transform()->localPosition().x, 5, 1e-4);
  // The clock now stands at 1.05 s, past the end. The last step must write the target itself,
  // which is why the next check is for equality and not for nearness.
  Frames(11, kFrame);
  EXPECT_EQ(ui->transform()->localPosition(), Vector3(10, 0, 0));
  EXPECT_EQ(world->transform()->localPosition(), Vector3());  // game time stood still
  EXPECT_EQ(engine::Time::time(), 0);
  // The tween left over is the one on game time, which cannot finish while the scale is 0.
  ASSERT_EQ(Tweens().size(), 1u);  // the finished one removed itself
}

TEST_F(BETweenTest, EasingFormulas) {
  const BETweenMethod all[] = {BETweenMethod::linear,     BETweenMethod::easeIn,    BETweenMethod::easeOut,
                               BETweenMethod::easeInOut,  BETweenMethod::easeOutIn, BETweenMethod::easeInBack,
                               BETweenMethod::easeOutBack};
  // Both ends must be met whatever the curve does in between, or a tween would jump at its start
  // or miss its target.
  for (BETweenMethod m : all) {
    EXPECT_FLOAT_EQ(BETween::Transition(m, 0), 0) << int(m);
    EXPECT_FLOAT_EQ(BETween::Transition(m, 1), 1) << int(m);
  }
  // The plain eases are cubic: easeIn at 0.5 is 0.5^3 = 0.125 and easeOut is 1 - 0.5^3 = 0.875.
  // easeInOut at 0.25 is 4 * 0.25^3 = 0.0625. easeOutIn runs a half-size easeOut and then a
  // half-size easeIn, so 0.25 gives 0.875 / 2 = 0.4375 and 0.75 gives 0.5 + 0.125 / 2 = 0.5625.
  // The back eases leave the range 0 to 1: about -0.088 and 1.088 at 0.5.
  struct Case {
    BETweenMethod method;
    float ratio, eased;
  } cases[] = {
      {BETweenMethod::linear, 0.3f, 0.3f},
      {BETweenMethod::easeIn, 0.5f, 0.125f},
      {BETweenMethod::easeOut, 0.5f, 0.875f},
      {BETweenMethod::easeInOut, 0.25f, 0.0625f},
      {BETweenMethod::easeInOut, 0.75f, 0.9375f},
      {BETweenMethod::easeInOut, 0.5f, 0.5f},
      {BETweenMethod::easeOutIn, 0.25f, 0.4375f},
      {BETweenMethod::easeOutIn, 0.75f, 0.5625f},
      {BETweenMethod::easeInBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0
      {BETweenMethod::easeOutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
      {BETweenMethod(7), 0.5f, 0},  // no such method
  };
  for (const Case& c : cases) EXPECT_NEAR(BETween::Transition(c.method, c.ratio), c.eased, 1e-6) << int(c.method);

  // Growing a dialog from 0.5 to 1 overshoots to 1.05 at 58% of the time.
  float peak = 0, peakAt = 0;
  // Samples the curve in steps of a thousandth. The eased value tops out near 1.1, and 0.5 + 0.5 *
  // 1.1 = 1.05 is the dialog's scale at that point.
  for (int i = 0; i <= 1000; ++i) {
    float v = 0.5f + 0.5f * BETween::Transition(BETweenMethod::easeOutBack, i / 1000.0f);
    if (v > peak) peak = v, peakAt = i / 1000.0f;
  }
  EXPECT_NEAR(peak, 1.05f, 1e-4);
  EXPECT_NEAR(peakAt, 0.58f, 0.005f);
}

TEST_F(BETweenTest, EveryKindEndsExactlyOnItsTarget) {
  Build("MainScene", R"({ "objects": [ )" + core_anim_test::CanvasWith(R"(
      { "name": "Panel", "rect": { "size": [200, 100] },
        "components": [ { "type": "Image", "color": [0.2, 0.3, 0.4, 0.9] }, { "type": "CanvasGroup" } ] },
      { "name": "Icon", "rect": { "size": [50, 50] },
        "components": [ { "type": "Image", "color": [0.2, 0.3, 0.4, 0.9] } ] })") +
                         R"(, { "name": "Shield", "components": [ { "type": "MeshRenderer", "materials": [
          { "name": "ShieldGlow", "colors": { "_TintColor": [0.5, 0.5, 0.5, 0.8] } } ] } ] },
        { "name": "Plain" } ] })");
  engine::GameObject* panel = Get("Canvas/Panel");
  engine::GameObject* icon = Get("Canvas/Icon");
  engine::GameObject* shield = Get("Shield");
  engine::GameObject* plain = Get("Plain");
  engine::GameObject* marker = Box("Marker");
  engine::GameObject* glow = Box("Glow");
  auto* glowRenderer = glow->AddComponent<engine::MeshRenderer>();
  // The shared material is set first, because material() then gives the renderer an instance to
  // colour. The alpha of 0.25 set there is what the color tween must preserve.
  glowRenderer->SetSharedMaterial(engine::Materials::Get("Glow"));
  glowRenderer->material()->SetColor("_TintColor", {1, 1, 1, 0.25f});

  // Each kind gets a target to reach, and several also get a curved method, so that an ease which
  // overshoots or dips is also shown to settle exactly.
  BETween::position(plain, 0.5f, {1, 2, 3})->method = BETweenMethod::easeInOut;
  BETween::rotation(plain, 0.5f, {0, 90, 0})->method = BETweenMethod::easeOutBack;
  BETween::scale(plain, 0.5f, {2, 2, 2})->method = BETweenMethod::easeInBack;
  BETween::alpha(panel, 0.5f, 0.5f)->method = BETweenMethod::easeOut;  // the group, not the image
  // This tween and the next work on the same image at the same time. The alpha tween may write
  // only the alpha and the color tween only red, green and blue, or one would undo the other;
  // together they end at (1, 0, 0, 0.25).
  BETween::alpha(icon, 0.5f, 0.25f);
  BETween::color(icon, 0.5f, engine::Color(1, 0, 0));
  BETween::alpha(shield, 0.5f, 0.1f);
  BETween::color(glow, 0.5f, engine::Color(0, 1, 0));
  BETween::anchoredPosition(panel, 0.5f, {30, -40})->method = BETweenMethod::easeIn;
  BETween::anchoredPosition3D(icon, 0.5f, {5, 6, 7})->method = BETweenMethod::easeOutIn;
  BETween::size(panel, 0.5f, {300, 150});
  BETween::enable(marker, 0.5f, false);

  // One start frame and eleven running frames give 0.55 s, just past the 0.5 s each tween lasts.
  Frames(12, kFrame);
  EXPECT_EQ(Tweens().size(), 0u);
  EXPECT_EQ(plain->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(plain->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(plain->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  // The panel has both a group and an image. Fading the group must leave the image's own alpha at
  // 0.9, otherwise the panel would be faded twice.
  EXPECT_EQ(panel->GetComponent<engine::Image>()->color.a, 0.9f);
  EXPECT_EQ(icon->GetComponent<engine::Image>()->color, engine::Color(1, 0, 0, 0.25f));
  EXPECT_EQ(shield->GetComponent<engine::MeshRenderer>()->material()->GetColor("_TintColor"),
            engine::Color(0.5f, 0.5f, 0.5f, 0.1f));
  EXPECT_EQ(engine::Materials::Find("ShieldGlow")->GetColor("_TintColor").a, 0.8f);  // shared one untouched
  EXPECT_EQ(glowRenderer->material()->GetColor("_TintColor"), engine::Color(0, 1, 0, 0.25f));
  auto* panelRect = engine::RectTransform::Of(panel);
  EXPECT_EQ(panelRect->anchoredPosition(), engine::Vector2(30, -40));
  EXPECT_EQ(panelRect->sizeDelta(), engine::Vector2(300, 150));
  EXPECT_EQ(engine::RectTransform::Of(icon)->anchoredPosition3D(), Vector3(5, 6, 7));
  EXPECT_FALSE(marker->activeSelf());
}

// A start value given to the creator is written when the delay is over; the present value is
// only read. The callbacks come once each, in order.
TEST_F(BETweenTest, DelayedStartAppliesTheGivenStartValueAndCallsBack) {
  engine::GameObject* box = Box();
  // The box stands at 7, away from the given start value 0, so a start value written too early
  // would show.
  box->transform()->SetLocalPosition({7, 0, 0});
  std::vector<std::string> calls;
  std::vector<float> ratios;
  BETween* t = BETween::position(box, 0.5f, Vector3(), {1, 0, 0});
  t->delay = 0.25f;
  t->onStart = [&] { calls.push_back("start"); };
  t->onUpdate = [&](float r) { ratios.push_back(r); };
  t->onFinish = [&] { calls.push_back("finish"); };
  BETween* present = BETween::scale(box, 0.5f, {3, 3, 3});
  present->delay = 0.25f;
  // Without a given start value, `from` already holds the present scale before any frame has run.
  EXPECT_EQ(present->from, Vector3::one());

  // The delay is exactly used up here (5 * 0.05 = 0.25), yet nothing may have been written or
  // called.
  Frames(6, kFrame);  // start frame and 0.25 s of delay
  EXPECT_EQ(box->transform()->localPosition().x, 7);
  EXPECT_EQ(box->transform()->localScale(), Vector3::one());
  EXPECT_TRUE(calls.empty());
  Frames(1, kFrame);  // 0.05 s past the delay
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  // 0.05 s into a 0.5 s tween is a ratio of 0.1, and over a distance of 1 that is x = 0.1.
  EXPECT_NEAR(box->transform()->localPosition().x, 0.1f, 1e-5);
  Frames(10, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(box->transform()->localPosition().x, 1);
  EXPECT_EQ(box->transform()->localScale(), Vector3(3, 3, 3));
  ASSERT_FALSE(ratios.empty());
  // The last update must report exactly 1, so a listener that follows the ratio also ends on its
  // final state. The ratios may repeat but not fall.
  EXPECT_EQ(ratios.back(), 1);
  for (size_t i = 1; i < ratios.size(); ++i) EXPECT_GE(ratios[i], ratios[i - 1]);
}

TEST_F(BETweenTest, LoopStyles) {
  // The tween takes 1 s over a distance of 10, so x is ten times the ratio. One pingpong loop is
  // the way there and back: with a count of 1 it ends at 0 after two durations, with 2 it is still
  // running then. A normal loop is a single pass, so a count of 2 ends at 10.
  struct Case {
    BETweenLoop style;
    int loopCount;
    float atHalf, atOne, atOneAndHalf;  // x after 0.5, 1 and 1.5 durations
    bool runningAfterTwo;
    float atTwo;
  } cases[] = {
      {BETweenLoop::normal, 1, 5, 10, 10, false, 10}, {BETweenLoop::pingpong, 1, 5, 10, 5, false, 0},
      {BETweenLoop::mirror, 1, 5, 10, 5, false, 0},  // runs as pingpong
      {BETweenLoop::normal, 2, 5, 10, 5, false, 10},  {BETweenLoop::pingpong, 2, 5, 10, 5, true, 0},
      {BETweenLoop::normal, 0, 5, 10, 5, true, 0},  // for ever
  };
  for (const Case& c : cases) {
    engine::Runtime::ResetForTests();  // a fresh clock and scene per case
    engine::GameObject* box = Box();
    BETween* t = BETween::position(box, 1, Vector3(), {10, 0, 0});
    t->loopStyle = c.style;
    t->loopCount = c.loopCount;
    auto x = [&] { return box->transform()->localPosition().x; };
    SCOPED_TRACE(::testing::Message() << "style " << int(c.style) << " loops " << c.loopCount);
    // 0.125 s is exact in binary and a whole number of milliseconds, so four frames make exactly
    // half a duration and no rounding blurs the turning points.
    Frames(1, 0.125f);  // start frame
    Frames(4, 0.125f);
    EXPECT_NEAR(x(), c.atHalf, 1e-4);
    // Exactly at the end of a pass x still reads 10, also for the tweens that go on; the jump back
    // or the turn comes after it.
    Frames(4, 0.125f);
    EXPECT_NEAR(x(), c.atOne, 1e-4);
    Frames(4, 0.125f);
    EXPECT_NEAR(x(), c.atOneAndHalf, 1e-4);
    // The clock goes to 2.125 durations, so a tween due to end at two has ended and removed
    // itself. Those still running are already in their next pass, so their x is not compared with
    // atTwo.
    Frames(5, 0.125f);  // just past two durations
    if (!c.runningAfterTwo) {
      EXPECT_EQ(x(), c.atTwo);
    }
    EXPECT_EQ(Tweens().size(), c.runningAfterTwo ? 1u : 0u);
  }
}

// Real-time steps are whole milliseconds with the rest carried on; one step is at most a second.
TEST_F(BETweenTest, RealTimeStepsAreWholeMillisecondsAndAtMostOneSecond) {
  engine::GameObject* box = Box();
  BETween::position(box, 100, Vector3(), {100, 0, 0});  // x = seconds of tween time
  auto x = [&] { return box->transform()->localPosition().x; };
  Frames(1, 0.0625f);  // start frame
  Frames(1, 0.0625f);
  EXPECT_NEAR(x(), 0.062f, 1e-5);  // 62.5 ms rounds to the even 62
  // The 0.5 ms left over plus 62.5 ms makes 63 ms, and 62 + 63 = 125 ms.
  Frames(1, 0.0625f);
  EXPECT_NEAR(x(), 0.125f, 1e-5);  // the half carried over
  // A five-second frame moves the tween on by one second only, and the other four are not made up
  // for later, as the next checks show.
  Frames(1, 5);
  EXPECT_NEAR(x(), 1.125f, 1e-4);
  Frames(1, 0.0004f);
  EXPECT_NEAR(x(), 1.125f, 1e-4);  // under half a millisecond: nothing yet
  // The two short frames add up to 0.8 ms, which rounds to 1 ms. Were the rest dropped each frame,
  // a tween at a very high frame rate would never move.
  Frames(1, 0.0004f);
  EXPECT_NEAR(x(), 1.126f, 1e-4);
}

TEST_F(BETweenTest, MissingTransformOrRectLogsItsIdEveryFrameAndChangesNothing) {
  engine::GameObject* plain = Box("Plain");
  // The first three have no object at all; the last three have one whose transform is not a
  // RectTransform. The creators still return a tween in each case, and the failure shows only when
  // it runs.
  struct Case {
    BETween* tween;
    const char* id;
  } cases[] = {
      {BETween::position(nullptr, 1, {1, 1, 1}), "ZP9WbzkfM9"},
      {BETween::rotation(nullptr, 1, {0, 90, 0}), "Ll58wdOA5W"},
      {BETween::scale(nullptr, 1, {2, 2, 2}), "kSSo6VF0e4"},
      {BETween::anchoredPosition3D(plain, 1, {1, 1, 1}), "GhAKdD0mAM"},
      {BETween::anchoredPosition(plain, 1, {1, 1}), "3E5YYqrIXx"},
      {BETween::size(plain, 1, {1, 1}), "DCaD0lGLQK"},
  };
  BETween::alpha(plain, 1, 0.5f);  // nothing to fade: silently nothing
  BETween::color(plain, 1, engine::Color::red());
  Frames(4, kFrame);
  for (const Case& c : cases) {
    size_t n = 0;
    // rfind with position 0 matches only at the start of the message, so an id counts just where
    // it leads the entry.
    for (const auto& e : engine::LogBook::Entries())
      if (e.level == engine::LogLevel::Exception && e.message.rfind(c.id, 0) == 0) ++n;
    // Four frames give four entries, so the start frame logs as well and a failed step does not
    // end the tween.
    EXPECT_EQ(n, 4u) << c.id;
  }
  EXPECT_TRUE(engine::LogBook::Contains(
      "3E5YYqrIXx - BETween handled exception: RectTransform is null - AnchoredPosition hasn't been set."));
  EXPECT_TRUE(engine::LogBook::Contains(
      "ZP9WbzkfM9 - BETween handled exception: Transform is null - POSITION hasn't been set."));
  // 6 tweens * 4 frames = 24, which also proves that the alpha and color tweens above logged no
  // exception.
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 24u);
  EXPECT_EQ(plain->transform()->localPosition(), Vector3());
}

// Tweens live on the scene's one holder, so switching the animated object off does not stop
// them, and they end with their scene.
TEST_F(BETweenTest, AllTweensOfASceneLiveOnOneHolder) {
  engine::Scene* home = Build("MainScene", R"({ "objects": [ { "name": "Panel" }, { "name": "Item" } ] })");
  engine::GameObject* panel = Get("Panel");
  BETween::position(panel, 1, {10, 0, 0});
  BETween::scale(Get("Item"), 1, {2, 2, 2});
  ASSERT_EQ(Tweens().size(), 2u);
  engine::GameObject* holder = engine::GameObject::Find("BETween");
  EXPECT_EQ(holder->scene(), home);
  EXPECT_EQ(panel->GetComponent<BETween>(), nullptr);

  // Components on an inactive object would not be updated; the tween goes on because it sits on
  // the holder and not on the panel.
  panel->SetActive(false);
  Frames(11, kFrame);
  EXPECT_NEAR(panel->transform()->localPosition().x, 5, 1e-4);

  // Unloading the scene takes the holder and its two tweens along. The next tween must then get a
  // new holder in the new scene and not reach for the old one, so exactly one tween is counted
  // below.
  engine::World::UnloadScene(home);
  engine::Scene* battle = Build("EnemyScene", R"({ "objects": [ { "name": "Menu" } ] })");
  BETween::alpha(Get("Menu"), 1, 0);
  ASSERT_EQ(Tweens().size(), 1u);
  EXPECT_EQ(engine::GameObject::Find("BETween")->scene(), battle);
}

}  // namespace
