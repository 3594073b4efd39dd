// The administrator mode: the selection sequence that lets the password field show, the password
// that unlocks and locks the panel (never logged), and the panel's controls: the frame counter,
// the debug console's switch and the free grant above the storage capacities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/settings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/home/admin_account.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"
#include "tests/game/periphery/periphery_fixture.h"

namespace {

using game::PlayerData;

// Leads the administrator mode through its stages: building selections arm the admin control, the
// control shows the password field, and the password switches the panel on or off. The "admin" key
// in PlayerData carries the state over to the next home scene, where 1 shows the panel at once, so
// it has to be set before StartCampaign. The panel's own controls are tested from that state,
// without going through the password.
constexpr const char* kPassword = "qwerty";
constexpr const char* kField = "Canvas/Admin/PasswordField";
constexpr const char* kPanel = "Canvas/Admin/AdminPanel";

class AdminAccountTest : public periphery_test::PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    // The password comes from the settings; the tests set it again after each Restart and do not
    // count on it lasting.
    engine::Settings::Set("adminPassword", kPassword);
  }
  static game::AdminAccount* Admin() { return engine::GameObject::FindObjectOfType<game::AdminAccount>(); }
  // Reports the selections directly instead of pressing buildings. Their order and number matter,
  // as the sequence is counted.
  void SelectAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) Admin()->Select(name);
  }
  // The field shows after the admin control (drawn on the map) is pressed where it is drawn;
  // without the map, the operation itself is run, as nothing can press it then.
  bool FieldShowsAfterTheControl(bool mapOpen) {
    if (mapOpen) {
      Map()->OnMapActivate();
      // Gives the map time to come up, since the click needs the button in its place on screen.
      Frames(30);
      Click("Canvas/MapHolder/MapPanel/AdminButton");
    } else {
      Admin()->Admin();
      Frames(2);
    }
    return Shown(kField);
  }
  // The click puts the focus on the field. Text and Return go into separate frames, so that the
  // whole text is there before it is submitted.
  void TypePassword(const std::string& text) {
    Click(kField);
    engine::InputFeed::Text(text);
    Frames(1);
    engine::InputFeed::Key(engine::KeyCode::Return);
    Frames(2);
  }
};

TEST_F(AdminAccountTest, TheSequenceOfSelectionsOpensThePasswordFieldOnlyOverTheMap) {
  const std::vector<std::string> t1x3 = {"Tower 1", "Tower 1", "Tower 1"};
  const std::vector<std::string> t2x3 = {"Tower 2", "Tower 2", "Tower 2"};
  auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* name;
    std::vector<std::string> selections;
    bool mapOpen;
    int adminKey;
    bool shown;
  };
  // Exactly three of each are needed, Snipers first. One too many spoils the sequence, and the
  // Cannons that follow do not repair it; selecting another kind of building does, as the Teleport
  // row shows. A Cannon ahead of the Snipers has no effect.
  const Case cases[] = {
      {"three Snipers, three Cannons, the map open", join({t1x3, t2x3}), true, 0, true},
      {"the same without the map", join({t1x3, t2x3}), false, 0, false},
      {"four Snipers", join({t1x3, {"Tower 1"}, t2x3}), true, 0, false},
      {"four Snipers, then another building starts over", join({t1x3, {"Tower 1", "Teleport"}, t1x3, t2x3}), true, 0,
       true},
      {"a Cannon first is not counted", join({{"Tower 2"}, t1x3, t2x3}), true, 0, true},
      {"four Cannons", join({t1x3, t2x3, {"Tower 2"}}), true, 0, false},
      {"a key \"admin\" of 2", join({t1x3, t2x3}), true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Settings::Set("adminPassword", kPassword);
    // 0 means that the key is not written at all, as for a player who never used the mode.
    if (c.adminKey) PlayerData::SetInt("admin", c.adminKey);
    StartCampaign();
    SelectAll(c.selections);
    EXPECT_EQ(FieldShowsAfterTheControl(c.mapOpen), c.shown);
    // The selections lead to the field at most, never to the panel itself.
    EXPECT_FALSE(Shown(kPanel));
  }
}

TEST_F(AdminAccountTest, ThePasswordUnlocksThenLocksAndIsNeverLogged) {
  StartCampaign();
  SelectAll({"Tower 1", "Tower 1", "Tower 1", "Tower 2", "Tower 2", "Tower 2"});
  ASSERT_TRUE(FieldShowsAfterTheControl(true));

  TypePassword("wrong1");
  EXPECT_TRUE(Shown(kField)) << "a wrong password changes nothing";
  EXPECT_FALSE(Shown(kPanel));
  // The fallback comes back, so the wrong password has not written the key.
  EXPECT_EQ(PlayerData::GetInt("admin", -1), -1);

  // Clears what is left of the wrong attempt, so that the next text stands alone in the field.
  Get<engine::InputField>(kField)->SetText("");
  TypePassword(kPassword);
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_FALSE(Shown(kField));
  EXPECT_EQ(PlayerData::GetInt("admin", -1), 1);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::WarningText>()->textComponent->text,
            "Administrator access granted.");

  // The next home scene starts with the panel shown.
  Restart();
  engine::Settings::Set("adminPassword", kPassword);
  PlayerData::SetInt("admin", 1);
  StartCampaign();
  EXPECT_TRUE(Shown(kPanel));
  // With the panel unlocked the field is hidden, so the password is passed directly; the same one
  // now locks.
  Admin()->CheckValue(kPassword);
  EXPECT_FALSE(Shown(kPanel));
  // Locking stores a 0 and does not remove the key, which would read as -1.
  EXPECT_EQ(PlayerData::GetInt("admin", -1), 0);

  // Wrong attempts count as well: they may be close to the real password.
  for (const char* typed : {"wrong1", kPassword}) EXPECT_FALSE(engine::LogBook::Contains(typed)) << typed;
}

TEST_F(AdminAccountTest, PanelCountsFramesSwitchesTheConsoleAndGrantsAboveCapacity) {
  PlayerData::SetInt("admin", 1);
  StartCampaign();
  // 120 frames are two seconds at 60 a second, time enough for the counter to show a result. 61 is
  // accepted too, as a frame at the edge of a measured second may fall on either side.
  Frames(120);
  const std::string fps = Get<engine::Text>(std::string(kPanel) + "/FpsText")->text;
  EXPECT_TRUE(fps == "FPS: 60" || fps == "FPS: 61") << fps;

  // Each click has to change both the stored preference and the console object in the scene, and
  // the second click undoes the first.
  Click(std::string(kPanel) + "/ConsoleBtn");
  EXPECT_EQ(engine::Prefs::GetInt("ShowDebugConsole", -1), 1);
  EXPECT_TRUE(engine::GameObject::FindWithTag("Console"));
  Click(std::string(kPanel) + "/ConsoleBtn");
  EXPECT_EQ(engine::Prefs::GetInt("ShowDebugConsole", -1), 0);
  EXPECT_FALSE(engine::GameObject::FindWithTag("Console"));

  game::ResourcesScript* wallet = Wallet();
  // Taken before the grant, so that the checks compare the amounts added and do not depend on the
  // campaign's starting wallet.
  const int coins = wallet->coins, cells = wallet->diamonds, titanium = wallet->titanium, parts = wallet->parts;
  Click(std::string(kPanel) + "/FreeResBtn");
  EXPECT_EQ(wallet->coins, coins + 20000);
  EXPECT_EQ(wallet->diamonds, cells + 100);
  EXPECT_EQ(wallet->titanium, titanium + 10000);
  EXPECT_EQ(wallet->parts, parts + 100);
  // A grant cut off at the storage limit could at best be equal to it, so this must be strictly
  // greater.
  EXPECT_GT(wallet->coins, wallet->ReturnCoinsCapacity(0, 0)) << "above the storage capacity";
  EXPECT_GT(wallet->titanium, wallet->ReturnTitaniumCapacity(0, 0));
}

}  // namespace
