#pragma once
// A registered player signed in on his device against the game server on the loopback interface,
// as the online runs start him: the game-services account behind his ID token ("head.<nickname>.
// signature"), his player on the server with the server's copy of his game, the settings file that
// points the game at the server and signs him in, and his own data, config and work folders.
// Run starts the real game headless on them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace signed_in_player {

using engine::Json;

class SignedInPlayer {
 public:
  // The server last heard of him at 120 experience points, his home with its Teleport; `columns`
  // set other columns of the server's copy (e.g. {"coins", "2000"}).
  SignedInPlayer(testing_support::LoopbackGameServer& server, std::string nickname, std::string email,
                 const std::string& googleID, const std::map<std::string, std::string>& columns = {})
      : nickname_(std::move(nickname)), email_(std::move(email)) {
    const std::string token = "head." + nickname_ + ".signature";
    server.AddAccount({token, googleID, email_});
    userID_ = server.AddPlayer(nickname_, email_, googleID);
    std::ofstream(Settings()) << R"({"serverUrl": ")" << server.baseUrl() << R"(", "gameServices": {"email": ")"
                              << email_ << R"(", "idToken": ")" << token << R"("}})";
    testing_support::PlayerStore store = testing_support::PlayerStore::Defaults();
    store["expPoints"] = "120";
    for (const auto& [column, value] : columns) store[column] = value;
    store.PutTerritory(testing_support::StoredTerritory{0, "3", "TRUE", nickname_, "None"});
    store.PutTower(
        testing_support::StoredTower{"0", "10", "10", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID_, store);
  }

  const std::string& userID() const { return userID_; }
  const std::string& nickname() const { return nickname_; }
  const std::string& email() const { return email_; }
  std::string Data() const { return data_.str(); }
  std::string Config() const { return config_.str(); }
  std::string Work() const { return work_.str(); }
  std::string Settings() const { return work_.str() + "/settings.json"; }
  // A file of that name in the work folder, where the runs write their dumps.
  std::string Dump(const std::string& name) const { return work_.str() + "/" + name; }
  Json ReadDump(const std::string& name) const {
    return engine::ReadJsonFile(Dump(name), nullptr).value_or(Json::object());
  }

  // The device's record, deciphered; an empty object when there is none.
  Json Record() const {
    testing_support::ProcessResult r = testing_support::DecipherWithOpenssl(SavedFile("SavedGame.dat"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return engine::ParseJson(r.output).value_or(Json::object());
  }
  // Writes the device's record and key-value store enciphered, as the game stores them.
  void WriteRecord(const Json& record) const { battle_run_test::Encipher(record, Work(), SavedFile("SavedGame.dat")); }
  void WriteKeys(const Json& store) const { battle_run_test::Encipher(store, Work(), SavedFile("SavedGameData.dat")); }

  // The runner's options before the script besides the settings, for every later run.
  void SetOptions(std::vector<std::string> options) { options_ = std::move(options); }

  // Runs the game with the script's lines (kept as <name>.script); fails the test when the game fails.
  void Run(const std::string& lines, const std::string& name = "run") const {
    const std::string script = Dump(name + ".script");
    std::ofstream(script) << lines;
    std::vector<std::string> options = {"--settings", Settings()};
    options.insert(options.end(), options_.begin(), options_.end());
    testing_support::ProcessResult r = testing_support::RunHeadlessGame(Data(), Config(), script, options);
    ASSERT_EQ(r.exitCode, 0) << nickname_ << "'s " << name << " run:\n" << r.output;
  }

 private:
  std::string SavedFile(const std::string& suffix) const { return Data() + "/" + nickname_ + suffix; }

  std::string nickname_, email_, userID_;
  std::vector<std::string> options_;
  testing_support::TempDir data_, config_, work_;
};

}  // namespace signed_in_player
