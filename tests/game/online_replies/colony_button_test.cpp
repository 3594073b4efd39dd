// The map's colony button: shown only with the map, it opens the colony panel with its rows while
// multiplayer is allowed, and otherwise tells the player a connection is needed.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/warning_text.h"
#include "tests/game/online_replies/replies_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

constexpr const char* kButton = "Canvas/ColonyButton";
constexpr const char* kPanel = "Canvas/ColonyPanel";

class ColonyButtonTest : public replies_test::RepliesTest {
 protected:
  void OpenMap() {
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/MapButton"));
    Frames(2);
  }
};

TEST_F(ColonyButtonTest, ShownWithTheMapItOpensThePanelWhileMultiplayerIsAllowed) {
  StartOnlineHome({});
  EXPECT_FALSE(Shown(Get(kButton))) << "not on the home screen";
  // Allowing multiplayer runs an online update at once; it must not meet the first connection poll
  // still unanswered, which would read as offline and switch multiplayer off again.
  game::PlayerData::isConnected = true;
  manager->AllowMultiplayer(true);
  ASSERT_TRUE(manager->AllowMultiplayer());
  manager->UpdateInternalColonies("Vera,12,7|Olaf,5,3");

  OpenMap();
  ASSERT_TRUE(Shown(Get(kButton)));
  EXPECT_EQ(Get<engine::Image>(kButton)->color, engine::Color(1, 1, 1, 1));
  testing_support::PressOnScreen(Get<engine::Button>(kButton));
  Frames(2);
  EXPECT_TRUE(Shown(Get(kPanel)));
  EXPECT_EQ(map->colonyItems[0]->transform()->Find("EnemyNameText")->gameObject()->GetComponent<engine::Text>()->text,
            "Olaf");

  Get(kPanel)->SetActive(false);
  testing_support::PressOnScreen(Get<engine::Button>("Canvas/MapHolder/MapPanel/CloseButton"));
  Frames(2);
  EXPECT_FALSE(Shown(Get(kButton))) << "goes with the map";
}

TEST_F(ColonyButtonTest, WithoutMultiplayerItIsGreyAndAsksForAConnection) {
  StartOnlineHome({});
  // Offline for good: the map redraws its buttons on every change of the online state.
  game::PlayerData::isConnected = false;
  manager->AllowMultiplayer(false);
  OpenMap();
  ASSERT_TRUE(Shown(Get(kButton)));
  EXPECT_EQ(Get<engine::Image>(kButton)->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  testing_support::PressOnScreen(Get<engine::Button>(kButton));
  Frames(2);
  EXPECT_FALSE(Shown(Get(kPanel)));
  EXPECT_TRUE(manager->warningText->warningEnabled);
  EXPECT_EQ(manager->warningText->textComponent->text, game::LanguageManager::getString("netRequiredMapWarn"));
}

}  // namespace
