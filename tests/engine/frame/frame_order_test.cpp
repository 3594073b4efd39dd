// The frame's steps, each seen through what it does: a pointer press reaching a widget, a finished
// HTTP request, a sign-in answer, a trigger, an animator's state change and a layout pass.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/platform/game_services_sign_in.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/http.h"
#include "engine/time/time.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loopback_server.h"

using namespace engine;

namespace {

std::vector<std::string> order;
HttpRequestPtr request;

std::string RequestState() { return request && request->IsDone() ? "request done" : "request pending"; }

// Where the layout put the row's first cell, as the step that looks at it sees it.
std::string Laid() {
  float x = RectTransform::Of(GameObject::Find("Canvas/Row/Cell"))->anchoredPosition().x;
  return "cell at " + std::to_string(int(x));
}

std::string HeroState() {
  return GameObject::Find("Hero")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().name;
}

class Probe : public Component {
 public:
  int fixedUpdates = 0;
  bool askForChanges = false;
  void Start() override {
    order.push_back("Start");
    StartCoroutine(Loop());
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    order.push_back("FixedUpdate");
  }
  void OnTriggerEnter(Collider& other) override { order.push_back("Trigger " + other.name()); }
  // Asks for an animator state change and a new layout, then watches both take effect.
  void Update() override {
    order.push_back("Update");
    if (!std::exchange(askForChanges, false)) return;
    GameObject::Find("Hero")->GetComponent<Animator>()->SetTrigger("Walk");
    GameObject::Find("Canvas/Row")->GetComponent<HorizontalLayoutGroup>()->padding.left = 50;
  }
  void LateUpdate() override { order.push_back("LateUpdate: " + HeroState() + ", " + Laid()); }
  void OnDestroy() override { order.push_back("Destroy"); }
  Routine Loop() {
    for (;;) {
      co_await WaitForNextFrame();
      order.push_back("Routine");
      co_await WaitForEndOfFrame();
      order.push_back("EndOfFrame");
    }
  }
};
REDOUBT_COMPONENT(Probe)

class PressProbe : public Component, public PointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { order.push_back("Pointer down, " + RequestState()); }
};
REDOUBT_COMPONENT(PressProbe)

class FrameOrder : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    order.clear();
    UseFixtureAssets("scenes_basic");
    Screen::SetSize(1280, 720);
    Build("Frame", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
        {"name": "Pad", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "PressProbe"}]},
        {"name": "Row", "rect": {"size": [400, 100], "pos": [0, 300]},
         "components": [{"type": "HorizontalLayoutGroup", "childForceExpandWidth": false}],
         "children": [{"name": "Cell", "rect": {"size": [100, 100]}}]}]},
      {"name": "Hero", "components": [{"type": "Animator",
        "controller": {"default": "Idle", "states": ["Idle", "Walk"],
                       "transitions": [{"from": "Idle", "to": "Walk", "trigger": "Walk"}]}}]},
      {"name": "Ring", "components": [{"type": "Rigidbody", "isKinematic": true},
                                      {"type": "SphereCollider", "isTrigger": true, "radius": 3}]},
      {"name": "Unit", "transform": {"position": [20, 0, 0]},
       "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
    probe = Get("Ring")->AddComponent<Probe>();
    drawHook = Runtime::AddHook(FramePhase::Draw, [] { order.push_back("Draw: " + HeroState() + ", " + Laid()); });
  }
  void TearDown() override {
    Runtime::RemoveHook(drawHook);
    request.reset();
    GameServicesSignIn::ResetForTests();
    Http::ResetForTests();
    EngineTest::TearDown();
  }
  // Everything the next frame will hand over: a press on the pad, a finished request, a due
  // sign-in answer and the unit inside the ring.
  void StageOneOfEach() {
    InputFeed::PointerDown(Centre("Canvas/Pad").x, Centre("Canvas/Pad").y);
    request = Http::Get(server.baseUrl() + "/ping", 2);
    ASSERT_TRUE(Http::WaitAllForTests(3000));
    ASSERT_FALSE(request->IsDone());  // finished, but handed over only in the frame
    GameServicesSignIn::Initialize({});
    GameServicesSignIn::Activate();
    GameServicesSignIn::ScriptForTests({true, "player@example.org", "token", 1});
    GameServicesSignIn::Authenticate([](bool) { order.push_back("Sign-in answer, " + RequestState()); });
    Get("Unit")->transform()->SetPosition(Vector3::zero());
    probe->askForChanges = true;
  }

  testing_support::LoopbackServer server;
  Probe* probe = nullptr;
  int drawHook = 0;
};

TEST_F(FrameOrder, EachStepRunsAtItsNumberedPlace) {
  server.Reply("/ping", "OK");
  Runtime::Frame(Time::fixedDeltaTime());  // the first frame starts the probe and lays the row out
  ASSERT_EQ(order.front(), "Start");
  order.clear();

  StageOneOfEach();
  int sceneLoads = 0;
  const int loadedKey = SceneManager::AddSceneLoaded([&](Scene*, LoadSceneMode) {
    ++sceneLoads;
    order.push_back("Scene loaded");
  });
  Runtime::Frame(Time::fixedDeltaTime());
  EXPECT_EQ(order, (std::vector<std::string>{
                       "Pointer down, request pending",  // 2. input, then the UI's pointer handling
                       "Sign-in answer, request done",   // 3. HTTP first, then the sign-in
                       "FixedUpdate", "Trigger Unit",    // 5. fixed step, then physics
                       "Update", "Routine",              // 6, 7
                       "LateUpdate: Idle, cell at 50",   // 8. nothing of this frame's asks yet
                       "Draw: Walk, cell at 100",        // 9, 10 came before 11
                       "EndOfFrame",                     // 12
                   }));

  order.clear();
  Destroy(probe->gameObject());
  SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
  Runtime::Frame(Time::fixedDeltaTime());
  SceneManager::RemoveSceneLoaded(loadedKey);
  EXPECT_EQ(sceneLoads, 1);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(order.end() - 3, order.end())),
            (std::vector<std::string>{"EndOfFrame", "Destroy", "Scene loaded"}));  // 12, 13, 14
}

TEST_F(FrameOrder, FixedStepsFollowGameTime) {
  Runtime::Frame(0.1f);
  EXPECT_EQ(probe->fixedUpdates, 5);
  Time::timeScale = 0.5f;
  Runtime::Frame(0.1f);
  EXPECT_EQ(probe->fixedUpdates, 7);  // 0.05 s of game time, with 0.01 carried over
  Time::timeScale = 0;
  Runtime::Frame(1.0f);
  EXPECT_EQ(probe->fixedUpdates, 7);
}

}  // namespace
