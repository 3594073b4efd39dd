#pragma once
// Two registered players, each with his own data folder and runs of the real game as processes of
// their own, against one game server on the loopback interface: the helpers of
// two_player_run_test.cpp. Each is signed in (signed_in_player.h), the server's copy of his game at
// 120 points; his device starts with a campaign record, his key-value store past the tutorials and
// the start-up chest, and his transport loaded for an attack.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/signed_in_player.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace two_player_test {

using engine::Json;
using testing_support::LoopbackGameServer;

// The territory Ann holds and Bob conquers, and its enemy base.
inline constexpr int kContested = 7;
inline std::string ContestedEnemy() {
  return map_dialog_test::ShippedMapTable("terrNames")[kContested].get<std::string>();
}

// Five strong Heavies: the troops that win the attacks of these runs at the castle.
inline const char* const kSendHeavies =
    "click SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop4\nseconds 1\n"
    "click SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop4\nseconds 1\n"
    "click SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop4\nseconds 1\n"
    "click SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop4\nseconds 1\n"
    "click SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop4\nseconds 1\n";

// A signed-in player whose device goes on from the server's copy.
class Player : public signed_in_player::SignedInPlayer {
 public:
  Player(LoopbackGameServer& server, std::string nickname, std::string email, std::string googleID)
      : SignedInPlayer(server, std::move(nickname), std::move(email), googleID) {
    SetOptions({"--seed", "7"});
  }

  // The device's record: `statuses` as CampaignRecord takes them, the home's towers, five strong
  // Heavies loaded (a full transport), and his key-value store.
  void WriteDevice(const std::map<int, int>& statuses, const Json& homeTowers, int coins) {
    Json record = map_dialog_test::CampaignRecord(statuses, coins);
    record["Map"]["territoryInfo"][0]["towers"] = homeTowers;
    record["PlayerNickName"] = nickname();
    record["PlayerMultiEmail"] = email();
    record["TroopFactory"]["outTroops"] = Json::array({3, 3, 3, 3, 3});
    record["TroopFactory"]["maxLoadCapacity"] = 10;  // a Heavy takes 2 places
    record["warriorManager"]["levelOfTroop4"] = 11;
    WriteRecord(record);
    WriteKeys(testing_support::KeysPastTutorials(Json{{"StartUpRewChest", 2}}));
  }
};

}  // namespace two_player_test
