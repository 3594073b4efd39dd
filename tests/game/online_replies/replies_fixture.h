#pragma once
// The real home scene of a registered player ("Ann", user id 42) with a campaign record, the
// identity object (its own poll stopped, offline unless a test connects) and the game server on
// the loopback interface, for the handlers of the server's replies.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/http.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/messenger.h"
#include "game/map/territory_script.h"
#include "game/online/user_info_holder.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/game_server.h"

namespace replies_test {

inline constexpr const char* kIdentity =
    R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";

class RepliesTest : public map_dialog_test::MapDialogTest {
 protected:
  void SetUp() override {
    MapDialogTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
  }

  // The home scene with the statuses given (see CampaignRecord) and the wallet's coins.
  void StartOnlineHome(const std::map<int, int>& statuses, int coins = 1000) {
    WriteRecord(map_dialog_test::CampaignRecord(statuses, coins));
    MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
    identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    ASSERT_TRUE(identity);
    identity->userID = "42";
    identity->playerNickName = "Ann";
    Frames(2);
    identity->CancelInvoke();
    identity->StopAllCoroutines();
    manager = Manager();
    map = Map();
    ASSERT_TRUE(manager && map && manager->userIdHolder);
    ASSERT_EQ(manager->multiName, "Ann");
    ASSERT_EQ(map->territoryInfo.size(), 60u);
  }
  // Lets the follow-up requests reach the server.
  void FinishRequests() {
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
  }
  // The banner kinds on screen or queued, in order.
  std::vector<std::string> Banners() const {
    std::vector<std::string> kinds;
    game::Messenger* messenger = manager->messenger.get();
    if (!messenger) return kinds;
    const std::pair<engine::GameObject*, const char*> layouts[] = {{messenger->terrColonyMessObject.get(), "TerrColl"},
                                                                   {messenger->defeatedMessObject.get(), "Defeated"},
                                                                   {messenger->defendedMessObject.get(), "Defended"}};
    if (messenger->showed)
      for (const auto& [layout, kind] : layouts)
        if (layout && layout->activeSelf()) kinds.push_back(kind);
    for (const game::MessengerValues& queued : messenger->messengerQue) kinds.push_back(queued.whatToShow);
    return kinds;
  }

  testing_support::LoopbackGameServer server;
  game::UserInfoHolder* identity = nullptr;
  game::SaveLoadManager* manager = nullptr;
  game::TerritoryScript* map = nullptr;
};

}  // namespace replies_test
