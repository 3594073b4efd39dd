#pragma once
// Two registered players, each with his own data folder and runs of the real game as processes of
// their own, against one game server on the loopback interface: the helpers of
// two_player_run_test.cpp. A player's device starts with a campaign record, his key-value store
// past the tutorials and the start-up chest, and his transport loaded for an attack.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace two_player_test {

using engine::Json;
using testing_support::LoopbackGameServer;
using testing_support::TempDir;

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

class Player {
 public:
  Player(LoopbackGameServer& server, std::string nickname, std::string email, std::string googleID)
      : nickname_(std::move(nickname)), email_(std::move(email)) {
    const std::string token = "head." + nickname_ + ".signature";
    server.AddAccount({token, googleID, email_});
    userID_ = server.AddPlayer(nickname_, email_, googleID);
    std::ofstream(Settings()) << R"({"serverUrl": ")" << server.baseUrl() << R"(", "gameServices": {"email": ")"
                              << email_ << R"(", "idToken": ")" << token << R"("}})";
    // The server last heard of him at 120 experience points, his home with its Teleport: his
    // device, further on, uploads what it has more.
    testing_support::PlayerStore store = testing_support::PlayerStore::Defaults();
    store["expPoints"] = "120";
    store.PutTerritory(testing_support::StoredTerritory{0, "3", "TRUE", nickname_, "None"});
    store.PutTower(
        testing_support::StoredTower{"0", "10", "10", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID_, store);
  }

  const std::string& userID() const { return userID_; }
  const std::string& nickname() const { return nickname_; }
  std::string Data() const { return data_.str(); }
  std::string Config() const { return config_.str(); }
  std::string Settings() const { return work_.str() + "/settings.json"; }
  std::string Dump(const std::string& name) const { return work_.str() + "/" + name; }
  Json ReadDump(const std::string& name) const {
    return engine::ReadJsonFile(Dump(name), nullptr).value_or(Json::object());
  }

  // The device's record: `statuses` as CampaignRecord takes them, the home's towers, five strong
  // Heavies loaded (a full transport), and his key-value store.
  void WriteDevice(const std::map<int, int>& statuses, const Json& homeTowers, int coins) {
    Json record = map_dialog_test::CampaignRecord(statuses, coins);
    record["Map"]["territoryInfo"][0]["towers"] = homeTowers;
    record["PlayerNickName"] = nickname_;
    record["PlayerMultiEmail"] = email_;
    record["TroopFactory"]["outTroops"] = Json::array({3, 3, 3, 3, 3});
    record["TroopFactory"]["maxLoadCapacity"] = 10;  // a Heavy takes 2 places
    record["warriorManager"]["levelOfTroop4"] = 11;
    WriteRecord(record);
    battle_run_test::Encipher(testing_support::KeysPastTutorials(Json{{"StartUpRewChest", 2}}), work_.str(),
                              data_.str() + "/" + nickname_ + "SavedGameData.dat");
  }
  void WriteRecord(const Json& record) {
    battle_run_test::Encipher(record, work_.str(), data_.str() + "/" + nickname_ + "SavedGame.dat");
  }
  Json Record() const { return battle_run_test::Decipher(data_.str() + "/" + nickname_ + "SavedGame.dat"); }

  // Runs the game with the script's lines; fails the test when the script fails.
  void Run(const std::string& lines, const std::string& name) const {
    const std::string script = work_.str() + "/" + name + ".script";
    std::ofstream(script) << lines;
    testing_support::ProcessResult r =
        testing_support::RunHeadlessGame(data_.str(), config_.str(), script, {"--settings", Settings(), "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << nickname_ << "'s " << name << " run:\n" << r.output;
  }

 private:
  std::string nickname_, email_, userID_;
  TempDir data_, config_, work_;
};

}  // namespace two_player_test
