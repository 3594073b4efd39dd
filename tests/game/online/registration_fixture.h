#pragma once
// The real home scene of a player without an account ("Unknown", chest collected) against the
// game server on the loopback interface, with the identity object the start-up leaves behind.
#include <functional>
#include <string>

#include "engine/services/http.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/press_on_screen.h"

namespace online_test {

inline constexpr const char* kIdentity =
    R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";
inline constexpr const char* kAccount = "acct-77";  // the game-services account of the device

class RegistrationTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
    game::PlayerData::LoadData("Unknown", "Missing", false, kAccount);
  }

  // The home scene with this record (none when null), the chest collected, until the panel shows.
  void StartHome(const engine::Json& record) {
    if (!record.is_null()) WriteRecord(record);
    game::PlayerData::SetInt("StartUpRewChest", 2);
    MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
    identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    identity->playerNickName = "Unknown";
    identity->googleID = kAccount;
    manager = Manager();
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/RegistrationPanel"); })) << "the panel did not open";
  }

  // Runs frames, letting every request finish before each, until `done` or the frame limit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::Http::WaitAllForTests(10000);
      Frames(1);
    }
    return done();
  }
  void Settle(int frames = 30) {
    RunUntil([] { return false; }, frames);
  }

  bool Shown(const std::string& path) { return Get(path)->activeInHierarchy(); }
  engine::InputField* NameField() { return Get<engine::InputField>(kPanel + std::string("NameInput")); }
  engine::Button* PanelButton() { return Get<engine::Button>(kPanel + std::string("RegisterButton")); }
  std::string ButtonLabel() { return Get<engine::Text>(kPanel + std::string("RegisterButton/Text"))->text; }
  std::string ResultLine() { return Get<engine::Text>(kPanel + std::string("Availability"))->text; }
  static std::string Lang(const char* key) { return game::LanguageManager::getString(key); }

  // Types the name as the field takes it and presses the panel's button.
  void TypeAndPress(const std::string& name) {
    NameField()->SetText(name);
    Press();
  }
  void Press() {
    testing_support::PressOnScreen(PanelButton());
    Settle(5);
  }

  static constexpr const char* kPanel = "Canvas/RegistrationPanel/Dialog/";
  testing_support::LoopbackGameServer server;
  game::UserInfoHolder* identity = nullptr;
  game::SaveLoadManager* manager = nullptr;
};

}  // namespace online_test
