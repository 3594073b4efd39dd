#pragma once
// The device's back key (Escape on the desktop), as every scene that answers it reads it.
//
// PressedNow: the key went down this frame and the screen is the player's: no scene load is
// pending and no fade is running or covering the screen (a press then does nothing at all).
// PressFirstOpen: runs the click of the first of the buttons that a player could press now (shown
// and interactable), so a dialog or panel closes through its own close action; false when none
// of them could be pressed.
#include <vector>

#include "engine/object/object.h"

namespace engine {
class Button;
}

namespace game::back_key {

bool PressedNow();
bool PressFirstOpen(const std::vector<engine::Ref<engine::Button>>& buttons);

}  // namespace game::back_key
