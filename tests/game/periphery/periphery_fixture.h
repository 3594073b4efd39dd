#pragma once
// The real home scene with a campaign record (territory 0 the home, 2 and 3 owned, 327
// experience points), its scenery loaded, and a player's ways in: the back key, a press on a
// control where it is drawn (through the hit test), and the settings panel opened from the quit
// panel as a player opens it.
#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "game/core/stores/player_data.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"

namespace periphery_test {

class PeripheryTest : public map_dialog_test::MapDialogTest {
 protected:
  void StartCampaign() {
    // The tutorials, which hold the back key while they play, are not these tests' subject.
    for (int id = 0; id <= 23; ++id) game::PlayerData::SetInt("Tutorial" + std::to_string(id) + "Done", 1);
    StartHome(map_dialog_test::CampaignRecord({{2, 2}, {3, 2}}));
    Frames(3);
  }
  void PressBackKey() {
    engine::InputFeed::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Escape);
    Frames(30);  // the closing animations
  }
  void Click(const std::string& path) {
    std::string whyNot;
    ASSERT_TRUE(engine::EventSystem::Click(path, &whyNot)) << path << ": " << whyNot;
    Frames(2);
  }
  bool Shown(const std::string& path) { return map_dialog_test::MapDialogTest::Shown(Get(path)); }
  void OpenSettings() {
    PressBackKey();
    ASSERT_TRUE(Shown("Canvas/QuitPanel"));
    Click("Canvas/QuitPanel/Dialog/SettingsBtn");
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  }
};

}  // namespace periphery_test
