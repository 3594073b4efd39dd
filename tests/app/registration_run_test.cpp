// The real game run headless against the loopback game server: a player who plays as "Unknown"
// and has collected the start-up chest starts signed in to an account the server has no player
// for, types a name into the registration panel, checks it, registers and quits. The server then
// holds the player bound to the account with the record's values, and the player's files carry the
// new name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

// Enciphers a JSON value into the player file the game will load. The temporary stream closes at
// the end of its statement, so the plain text is fully on disk before openssl reads it. Each call
// overwrites plain.json, which is fine because the previous call has already finished with it.
void Encipher(const Json& j, const std::string& workDir, const std::string& out) {
  std::ofstream(workDir + "/plain.json") << j.dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/plain.json", out);
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST(RegistrationRun, AnUnknownPlayerTypesANameRegistersAndHisFilesFollowIt) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  LoopbackGameServer server;
  // The token and the email must match those in the settings file below, and acct-1 is the id the
  // new player is later checked against.
  server.AddAccount({"head.body.sig", "acct-1", "ann@example.org"});

  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
  // The second player file shares the Unknown prefix with the record, since both must be found
  // under the new name at the end.
  Encipher({{"stringList", Json::object()},
            {"intList", {{"StartUpRewChest", 2}, {"Tutorial6Done", 1}}},
            {"floatList", Json::object()}},
           work.str(), data.str() + "/UnknownSavedGameData.dat");

  const std::string settings = work.str() + "/settings.json";
  // The first literal ends just after an opening quote and the second begins with the closing one,
  // so the server's address lands between them as a JSON string.
  std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl()
                          << R"(", "gameServices": {"email": "ann@example.org", "idToken": "head.body.sig"}})";
  const std::string panel = "Canvas/RegistrationPanel/Dialog/";
  const std::string script = work.str() + "/run.script";
  // The same button is clicked twice: the first click checks the name, the second registers it.
  // The two seconds between them leave time for the server's answer, the six after them for
  // registration and the online update.
  std::ofstream(script) << "until-scene MainScene 30\n"
                           "until-active "
                        << panel
                        << "NameInput 20\n"
                           "frames 20\n"
                           "click "
                        << panel
                        << "NameInput\n"
                           "type \"  Ann  \"\n"
                           "click "
                        << panel
                        << "RegisterButton\n"
                           "seconds 2\n"
                           "click "
                        << panel
                        << "RegisterButton\n"
                           "seconds 6\n"
                           "dump "
                        << work.str()
                        << "/dump.json\n"
                           "quit\n";
  // The program is started directly here so that --settings can point it at the loopback server.
  ProcessResult r =
      RunProgram({(BinDir() / "redoubt_headless").string(), "--assets", AssetsDir().string(), "--data-dir", data.str(),
                  "--config-dir", config.str(), "--settings", settings, "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // Two spaces were typed on either side of the name, yet the request must carry it without them.
  EXPECT_EQ(server.RequestsTo("/checkAvailability").at(0).Field("newName"), "Ann");
  const auto ann = server.PlayerNamed("Ann");
  ASSERT_TRUE(ann) << r.output;
  EXPECT_EQ(ann->googleID, "acct-1") << "bound to the signed-in account";
  const auto stored = server.store().StoreOf(ann->userID);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["coins"], "700");
  EXPECT_EQ((*stored)["expPoints"], "192");
  // Comparing the whole list also proves that the player was entered once and nobody else was.
  EXPECT_EQ(server.MultiLeaderboard(), (std::vector<std::pair<std::string, std::string>>{{ann->userID, "Ann"}}));

  ProcessResult saved = DecipherWithOpenssl(data.str() + "/AnnSavedGame.dat");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  // Text that doesn't parse becomes a null value, whose nickname is null too, so the comparison
  // fails instead of crashing.
  EXPECT_EQ(engine::ParseJson(saved.output).value_or(Json())["PlayerNickName"], "Ann");
  EXPECT_FALSE(engine::Files::Exists(data.str() + "/UnknownSavedGame.dat"));
  EXPECT_TRUE(engine::Files::Exists(data.str() + "/AnnSavedGameData.dat"));
  EXPECT_TRUE(engine::Files::Exists(data.str() + "/AnnSavedGameOnline.dat")) << "the online update downloads the copy";
}

}  // namespace
