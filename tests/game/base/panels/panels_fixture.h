#pragma once
// The real home scene with a saved record and a full wallet (the building-job fixture), with the
// building panels' views at hand and buildings taken from the tower pool as standing ones.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/panels/info_panel_ui.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/core/home/save_load_manager.h"
#include "tests/game/base/jobs/jobs_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_panels_test {

class PanelsTest : public base_jobs_test::JobsTest {
 protected:
  // A standing building of the scene at `level`, listed among the scene's buildings.
  engine::GameObject* Standing(game::TOWER_TYPES kind, int level) {
    engine::GameObject* building = Take(kind, level, true);
    if (building) Manager()->helperTowers.emplace_back(building);
    return building;
  }

  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
  static void Press(const engine::Ref<engine::Button>& button) { testing_support::PressOnScreen(button); }
  static game::InfoPanelUI& Info() { return *Jobs()->infoPanel; }
  static game::UpgradePanelUI& UpgradeView() { return *Jobs()->upgradePanel; }
  static bool InfoShown() { return Info().mainPanel->activeSelf(); }
  static bool UpgradeShown() { return UpgradeView().mainPanel->activeSelf(); }
  static bool NewModelShown() { return Jobs()->upgradeModelInfoPan->activeSelf(); }
};

}  // namespace base_panels_test
