#pragma once
// Presses a control where it is drawn, through the hit test, as a player's finger would
// (engine::UiClick); a control a finger could not press fails the test with the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_snapshot.h"

namespace testing_support {

// `control`: a component of the control, or a handle to one.
template <class C>
bool PressOnScreen(const C& control) {
  std::string whyNot;
  engine::GameObject* go = control ? control->gameObject() : nullptr;
  const bool pressed = engine::UiClick(go, &whyNot);
  EXPECT_TRUE(pressed) << (go ? engine::UiPath(go) : std::string("no control")) << ": " << whyNot;
  return pressed;
}

}  // namespace testing_support
