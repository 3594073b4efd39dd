// Click listeners: order, removal inside a click, scene-bound calls and their copies.
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

// Components raise events, and this one records the calls it receives as text, so a test can
// compare both which calls ran and in what order. Its methods are registered by name, which lets
// the JSON scenes bind a button, slider or input field to them. Listeners added in code write to
// the same list or to a local log. Tests about the calls alone press a bare button directly, and
// the others click through a canvas or change a control's value.
class ClickTarget : public Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
  void Value(float v) { calls.push_back("Value " + std::to_string(v)); }
  void Name(std::string text) { calls.push_back("Name " + text); }
  static void Methods(MethodList<ClickTarget>& m) {
    // The scene's "method" text is looked up among the names registered here, so a method left out
    // of this list could not be bound from JSON.
    REDOUBT_METHOD(m, Hit);
    REDOUBT_METHOD(m, Take);
    REDOUBT_METHOD(m, Value);
    REDOUBT_METHOD(m, Name);
  }
};
REDOUBT_COMPONENT(ClickTarget)

using UiEventTest = UiTest;

// The first listener removes itself along with the others and adds a new one in the middle of a
// click. That click must still finish with the listeners it began with, and the new one must wait,
// or a panel that rebinds its button would run the fresh action straight away.
TEST_F(UiEventTest, ListenersRunInAddOrderAndRemovalsInsideAClickWaitForTheNextClick) {
  // A bare button on no canvas, pressed directly: only what its listeners do matters here.
  auto* button = GameObject::Create("Button")->AddComponent<Button>();
  std::vector<std::string> log;
  button->onClick.AddListener([&] {
    log.push_back("first");
    // As panels do before rebinding: the rest of this click still runs.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { log.push_back("rebound"); });
  });
  button->onClick.AddListener([&] { log.push_back("second"); });
  button->onClick.AddListener([&] { log.push_back("third"); });

  ASSERT_TRUE(EventSystem::PressDirectly(button->gameObject()));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
  log.clear();
  ASSERT_TRUE(EventSystem::PressDirectly(button->gameObject()));
  // The second click runs the new listener alone, which shows that the removal did take effect
  // once the first click was over.
  EXPECT_EQ(log, (std::vector<std::string>{"rebound"}));

  log.clear();
  // AddListener returns a key that removes exactly that listener; the rebound one stays and still
  // runs.
  int key = button->onClick.AddListener([&] { log.push_back("removed"); });
  button->onClick.RemoveListener(key);
  EventSystem::PressDirectly(button->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"rebound"}));
}

TEST_F(UiEventTest, SceneBoundCallsRunFirstAndRemoveAllListenersDropsThemToo) {
  // The first call names its component and a fixed argument. The second gives neither, so the
  // method is found on the target object by its name alone.
  Build(R"({"objects": [
    {"name": "Target", "components": [{"type": "ClickTarget"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
        {"ref": "Target", "component": "ClickTarget", "method": "Take", "arg": 3},
        {"ref": "Target", "method": "Hit"}]}]}]}]})");
  auto* target = Get<ClickTarget>("Target");
  auto* button = Get<Button>("Canvas/Button");
  button->onClick.AddListener([&] { target->calls.push_back("code"); });

  EventSystem::Click("Canvas/Button");
  // The code listener comes last although it is added to the same event, because calls from the
  // scene run before it.
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Take 3", "Hit", "code"}));

  // This drops calls bound in the scene as well as those added in code, yet the event stays
  // usable: a listener added afterwards runs alone.
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.persistentCallCount(), 0);
  target->calls.clear();
  EventSystem::Click("Canvas/Button");
  EXPECT_TRUE(target->calls.empty());
  button->onClick.AddListener([&] { target->calls.push_back("new"); });
  EventSystem::Click("Canvas/Button");
  EXPECT_EQ(target->calls, (std::vector<std::string>{"new"}));
}

TEST_F(UiEventTest, ACallWithoutArgGetsTheEventsValueAndGameObjectSetActiveWorks) {
  Build(R"({"objects": [
    {"name": "Target", "components": [{"type": "ClickTarget"}]},
    {"name": "Panel"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [{"ref": "Target", "method": "Value"}]}]},
      {"name": "Nick", "components": [{"type": "InputField", "onValueChanged": [{"ref": "Target", "method": "Name"}]}]},
      {"name": "Show", "components": [{"type": "Toggle", "isOn": true, "onValueChanged": [
        {"ref": "Panel", "component": "GameObject", "method": "SetActive"}]}]}]}]})");
  // The calls have no "arg", so each method receives the new value itself: a float for the slider
  // and a text for the input field. The text holds a space and a digit to show it arrives whole.
  Get<Slider>("Canvas/Volume")->SetValue(0.25f);
  Get<InputField>("Canvas/Nick")->SetText("Ada 7");
  EXPECT_EQ(Get<ClickTarget>("Target")->calls,
            (std::vector<std::string>{"Value " + std::to_string(0.25f), "Name Ada 7"}));
  // The toggle starts on, so this is a real change and raises the event. Naming GameObject as the
  // component aims the call at the object itself, and the false passed on hides the panel.
  Get<Toggle>("Canvas/Show")->SetIsOn(false);
  EXPECT_FALSE(Get("Panel")->activeSelf());
}

TEST_F(UiEventTest, ACopyOfATreeCallsTheCopysOwnObjects) {
  // The button refers to its target by a full path that names the original row. The copy must
  // point at the target inside itself; if it kept the path, a click on the copy would reach the
  // original.
  Build(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Row", "children": [
        {"name": "Target", "components": [{"type": "ClickTarget"}]},
        {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
          {"ref": "Canvas/Row/Target", "method": "Take", "arg": 7}]}]}]}]}]})");
  // The copy lies over the original, as the later sibling.
  GameObject* copy = Instantiate(Get("Canvas/Row"), Get("Canvas")->transform());
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(UiClick(copy->transform()->Find("Button")->gameObject()));
  EXPECT_EQ(copy->transform()->Find("Target")->gameObject()->GetComponent<ClickTarget>()->calls,
            (std::vector<std::string>{"Take 7"}));
  // An empty list here proves that the call went to the copy's target instead of the original, and
  // not to both.
  EXPECT_TRUE(Get<ClickTarget>("Canvas/Row/Target")->calls.empty());
}

TEST_F(UiEventTest, BrokenCallsAreReportedAndTheOthersStillRun) {
  Build(R"({"objects": [
    {"name": "Target", "components": [{"type": "ClickTarget"}]},
    {"name": "Button", "components": [{"type": "Button", "onClick": [
      {"ref": "Nowhere", "method": "Hit"},
      {"ref": "Target", "method": "NoSuchOperation"},
      {"method": "Hit"},
      {"ref": "Target", "method": "Hit"}]}]}]})");
  // The missing object is reported while the scene is built, before any press.
  EXPECT_TRUE(LogBook::Contains("Nowhere"));
  auto* button = Get<Button>("Button");
  // The exception must stay inside this one call: it is written to the log and the listener added
  // after it still runs.
  button->onClick.AddListener([] { throw std::runtime_error("listener fault"); });
  button->onClick.AddListener([&] { Get<ClickTarget>("Target")->calls.push_back("after"); });
  // On no canvas, pressed directly: only what its calls do matters here.
  EventSystem::PressDirectly(button->gameObject());
  // Three of the four scene calls cannot run, for want of the object, the method or the reference.
  // The last one still does, followed by the listener behind the throwing one.
  EXPECT_EQ(Get<ClickTarget>("Target")->calls, (std::vector<std::string>{"Hit", "after"}));
  EXPECT_TRUE(LogBook::Contains("listener fault"));
}

}  // namespace
