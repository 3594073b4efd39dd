/*
 * Forwards the first-start call to the FirstStartSettings found by type, and registers the shared
 * settingsApplied flag for test resets.
 */
#include "game/core/home/settings_links.h"

#include "engine/object/game_object.h"
#include "engine/services/test_resets.h"

namespace game {

REDOUBT_REGISTER_TEST_RESET(SettingsApplied::ResetForTests);

void AdjustSettingsAtFirstStart() {
  if (auto* settings = engine::GameObject::FindObjectOfType<FirstStartSettings>(true))
    settings->AdjustSettingsAtFirstStart();
}

}  // namespace game
