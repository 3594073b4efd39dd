/*
 * Builds animators from JSON controllers, changes their parameters and reads the name of the
 * current state back. Most of the tests start from one shared controller, whose transitions cover
 * triggers, bools, ints, floats and a pair of conditions. A changed parameter takes effect when
 * the next frame is stepped, so a Frames call stands between setting and checking, while Play and
 * showing the object again act at once. The last test feeds in controllers that are refused as a
 * whole and calls that name nothing known.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Death, Idle, Run and Taunt give no length and so last the default one second. Where two
// transitions from one state hold in the same frame, the order of this list matters.
const char* kHero = R"({
  "default": "Idle",
  "states": ["Idle", {"name": "Walk", "length": 1.2, "loop": true}, {"name": "Attack", "length": 0.5, "next": "Idle"},
             "Death", "Run", "Taunt"],
  "parameters": {"Speed": 0.0, "Armed": true},
  "transitions": [
    {"from": "Any", "to": "Death", "int": "Health", "less": 1},
    {"from": "Any", "to": "Walk", "trigger": "Walk"},
    {"from": "Idle", "to": "Attack", "trigger": "Attack"},
    {"from": "Walk", "to": "Idle", "bool": "Moving", "value": false},
    {"from": "Walk", "to": "Run", "float": "Speed", "greater": 3},
    {"from": "Idle", "to": "Taunt", "conditions": [{"trigger": "Taunt"}, {"bool": "Armed", "value": false}]}]
})";

class AnimatorTest : public testing_support::EngineTest {
 protected:
  Animator* MakeHero() {
    GameObject* go = SceneLoader::BuildObject(
        Json{{"name", "Hero"}, {"components", {{{"type", "Animator"}, {"controller", Json::parse(kHero)}}}}}, nullptr,
        "test");
    Animator* a = go->GetComponent<Animator>();
    // Health below 1 leads to Death from any state, and Moving false leads from Walk to Idle. Both
    // are set before the first frame so that neither transition fires until a test asks for it.
    a->SetInteger("Health", 10);
    a->SetBool("Moving", true);
    return a;
  }
  static std::string State(const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, TriggersAndConditionsMoveBetweenStates) {
  Animator* a = MakeHero();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_TRUE(a->GetBool("Armed"));  // declared default

  a->SetTrigger("Walk");
  EXPECT_EQ(State(a), "Idle");  // the machine moves once per frame, after the updates
  Frames(1);
  EXPECT_EQ(State(a), "Walk");
  EXPECT_FALSE(a->IsTriggerSet("Walk"));  // used up

  // Walk to Run needs Speed greater than 3, so 2.5 stays and 3.5 moves on.
  a->SetFloat("Speed", 2.5f);
  Frames(1);
  EXPECT_EQ(State(a), "Walk");
  a->SetFloat("Speed", 3.5f);
  Frames(1);
  EXPECT_EQ(State(a), "Run");

  a->Play("Walk");
  EXPECT_EQ(State(a), "Walk");  // at once
  // Speed is still 3.5, so both transitions out of Walk hold in this frame. The one to Idle is
  // taken, as it comes before the one to Run in the controller.
  a->SetBool("Moving", false);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");

  // A trigger without a transition from here stays set until one is possible, or it is reset.
  a->SetTrigger("Taunt");
  Frames(2);
  EXPECT_EQ(State(a), "Idle");  // needs Armed false too
  EXPECT_TRUE(a->IsTriggerSet("Taunt"));
  // The trigger is withdrawn before Armed turns false. In the other order both conditions would
  // hold together and the next frame would enter Taunt.
  a->ResetTrigger("Taunt");
  a->SetBool("Armed", false);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");

  // Any state: the lasting int condition wins over everything and does not restart itself.
  a->SetInteger("Health", 0);
  Frames(1);
  EXPECT_EQ(State(a), "Death");
  Frames(70);  // past its one-second length
  EXPECT_EQ(State(a), "Death");
  // Time in a state with neither loop nor next keeps counting past its end. If the transition from
  // Any entered Death anew each frame, this value would stay near 0.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, OneShotStateReturnsToItsNextStateAfterItsLength) {
  Animator* a = MakeHero();
  a->SetTrigger("Attack");
  Frames(1, 0.1f);
  ASSERT_EQ(State(a), "Attack");
  // The frame that enters Attack adds no time to it, so these four frames make 0.4 s, and 0.4 /
  // 0.5 gives the 0.8 below.
  Frames(4, 0.1f);
  EXPECT_EQ(State(a), "Attack");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4f);
  a->speed = 0;  // holds the pose
  Frames(10, 0.1f);
  EXPECT_EQ(State(a), "Attack");
  a->speed = 1.5f;
  Frames(1, 0.1f);  // 0.4 + 0.15 passes the 0.5 s length; the rest carries over
  EXPECT_EQ(State(a), "Idle");
  // 0.55 s less Attack's 0.5 s leaves 0.05 s, which is 0.05 of Idle's one-second length.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4f);

  // Game time drives it: nothing moves while the game is paused.
  a->SetTrigger("Attack");
  // A paused game still lets the trigger change the state; just the time within the state stands
  // still. The 20 frames below would otherwise add 2 s, four times Attack's length.
  Time::timeScale = 0;
  Frames(1, 0.1f);
  EXPECT_EQ(State(a), "Attack");
  Frames(20, 0.1f);
  EXPECT_EQ(State(a), "Attack");
  // The time scale is static and not part of this animator, so it is put back.
  Time::timeScale = 1;
}

TEST_F(AnimatorTest, ShowingTheObjectAgainRestartsTheMachine) {
  Animator* a = MakeHero();
  a->Play("Walk");
  // With Speed at 9 a single step would go from Walk to Run, so finding Walk after the frame
  // proves that no step was taken.
  a->SetFloat("Speed", 9);
  a->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(State(a), "Walk");  // an inactive animator does not advance
  a->gameObject()->SetActive(true);
  // No frame is needed: activation itself returns to the default state and puts Speed back to its
  // declared 0.
  EXPECT_EQ(State(a), "Idle");
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0);

  // A copy carries the controller and starts fresh.
  GameObject* copy = Instantiate(a->gameObject());
  EXPECT_TRUE(copy->GetComponent<Animator>()->hasController());
  EXPECT_EQ(State(copy->GetComponent<Animator>()), "Idle");
}

TEST_F(AnimatorTest, MissingOrBadControllerMakesEveryCallHarmless) {
  // In order: no states, an unknown target, a transition without a condition, a trigger listed as
  // "bool", a float condition with "equals", a repeated state name, a length that is text, an
  // unknown default, and a list in place of an object.
  const char* bad[] = {
      R"({"states": []})",
      R"({"states": ["Idle"], "transitions": [{"from": "Idle", "to": "Nowhere", "trigger": "Go"}]})",
      R"({"states": ["Idle", "Walk"], "transitions": [{"from": "Any", "to": "Walk"}]})",
      R"({"states": ["Idle", "Walk"], "parameters": {"Go": "bool"},
          "transitions": [{"from": "Idle", "to": "Walk", "trigger": "Go"}]})",
      R"({"states": ["Idle", "Walk"], "transitions": [{"from": "Idle", "to": "Walk", "float": "Speed", "equals": 1}]})",
      R"({"states": ["Idle", {"name": "Idle"}]})",
      R"({"states": [{"name": "Walk", "length": "long"}]})",
      R"({"states": ["Idle"], "default": "Walk"})",
      R"(["Idle"])",
  };
  for (const char* text : bad) {
    // Cleared for each text, so that a message left by an earlier one cannot satisfy the check.
    LogBook::Clear();
    Animator* a = GameObject::Create("Bad")->AddComponent<Animator>();
    a->SetController(Json::parse(text));
    EXPECT_FALSE(a->hasController()) << text;
    EXPECT_TRUE(LogBook::Contains("controller ignored")) << text;
  }

  Animator* none = GameObject::Create("Standby")->AddComponent<Animator>();
  none->SetTrigger("Walk");
  none->SetBool("Moving", true);
  none->Play("Walk");
  Frames(2);
  // Without a controller the value set above is not kept.
  EXPECT_FALSE(none->GetBool("Moving"));
  EXPECT_FALSE(none->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_EQ(none->GetCurrentAnimatorStateInfo(0).name, "");

  // Unknown parameters and states are reported once each and ignored.
  LogBook::Clear();
  Animator* a = MakeHero();
  for (int i = 0; i < 3; ++i) a->SetTrigger("Jump");
  a->SetBool("Walk", true);  // a trigger, not a bool
  a->Play("Fly");
  EXPECT_EQ(State(a), "Idle");
  // Jump counts once in spite of its three calls, Walk set as a bool is the second and Fly the
  // third. MakeHero runs after the log is cleared, so it must not warn either.
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), 3u);
}

}  // namespace
