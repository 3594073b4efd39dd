#pragma once
// The home scene's keeper of the player's settings. What it does so far is answer the device's
// back key (Escape on the desktop); the settings panel, applying the settings and the quit panel's
// actions come later.
//
// The back key (back_key.h: never while a scene loads or a fade runs), in "MainScene", once the
// player has more than 5 experience points:
//   1. the topmost open dialog or panel closes through its own close action: the first of
//      `backKeyCloseButtons` (listed topmost first) that a player could press now is pressed;
//   2. else, while the map panel is shown, the home button and the map panel are hidden and the
//      map's multiplayer buttons with them (settings_manager_links.h);
//   3. else the quit panel is shown, when the scene has one.
// (The tutorial overlay, which also holds the key while a tutorial plays, comes later.)
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SaveLoadManager;

class SettingsManager : public engine::Component {
 public:
  static constexpr int kBackKeyMinExpPoints = 6;

  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<engine::GameObject> mapHolderPanel, homeButton, quitPanel;
  std::vector<engine::Ref<engine::Button>> backKeyCloseButtons;

  static void Fields(engine::FieldList<SettingsManager>& f);

  void Update() override;
  // One press of the back key, the checks of the key itself done.
  void BackKeyPressed();
};

}  // namespace game
