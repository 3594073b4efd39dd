// redoubt_game_server as a player's machine runs it: on 127.0.0.1 with --db, killed without warning
// and started again, it still holds the account, the base and the upload it accepted.
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::StartedProgram;

const std::string kProgram = std::string(REDOUBT_BIN_DIR) + "/redoubt_game_server";

// Started on a free port of the system's choosing; the port is read from its first line.
int PortOf(StartedProgram& program) {
  // The wait has to come first, since the port is not known until the program has printed the
  // line.
  EXPECT_TRUE(program.WaitForOutput("listening on http://127.0.0.1:")) << program.Output();
  std::smatch match;
  // match points into this string, so it needs a name and has to outlive the read of match[1].
  const std::string output = program.Output();
  // -1 lets the caller stop at its check for a port above 0.
  if (!std::regex_search(output, match, std::regex("127\\.0\\.0\\.1:(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

// A failed request is recorded and answered with a marker text, so the test goes on to its next
// check; a fatal assertion can't be used in a function that returns a value.
std::string Post(int port, const std::string& path, const httplib::Params& fields) {
  httplib::Client client("127.0.0.1", port);
  const httplib::Result result = client.Post(path, fields);
  EXPECT_TRUE(result) << path;
  if (!result) return "<no answer>";
  EXPECT_EQ(result->status, 200) << path << ": " << result->body;
  return result->body;
}

// The nickname is fixed, so userID has to be Ann's: the server refuses an upload whose name and id
// don't match.
std::string Upload(int port, const std::string& userID, const std::string& resources, const std::string& writes) {
  httplib::Params fields;
  for (const char* field : {"WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                            "Territories", "TowersDelete", "TowersUpdate"})
    fields.emplace(field, "NULL");
  fields.emplace("Resources", resources);
  fields.emplace("TowersWrite", writes);
  fields.emplace("userID", userID);
  fields.emplace("multiName", "Ann");
  return Post(port, "/updateProgressHeroV1", fields);
}

TEST(GameServerProgram, AKilledServerStartedAgainOnItsDatabaseHasTheAccountTheBaseAndTheUpload) {
  testing_support::TempDir dir;
  const std::string db = dir.str() + "/redoubt.db";
  const std::string token = "head.body.sig";
  std::string userID, accountID;
  {
    StartedProgram server({kProgram, "--port", "0", "--db", db});
    ASSERT_TRUE(server.started());
    const int port = PortOf(server);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    const httplib::Result check = client.Get("/connCheck");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->body, "Connected");

    // Every dotted token is an account of its own; a token without a dot is none.
    const std::string unregistered = Post(port, "/IDTokenUploadV2", {{"IDToken", token}});
    ASSERT_EQ(unregistered.rfind("OK|0|UNREGISTERED|g-", 0), 0u) << unregistered;
    // First the fixed prefix goes, then whatever follows the next |: OK|0|UNREGISTERED|g-5|rest
    // would leave g-5. Without another | the text stays whole.
    accountID = unregistered.substr(std::string("OK|0|UNREGISTERED|").size());
    accountID = accountID.substr(0, accountID.find('|'));
    EXPECT_EQ(Post(port, "/IDTokenUploadV2", {{"IDToken", "nodots"}}), "TOKEN_ERROR");

    ASSERT_EQ(Post(port, "/newUser", {{"newName", "Ann"}, {"userID", accountID}, {"userEmail", "ann@example.org"}}),
              "REGISTERED");
    userID = Post(port, "/getUserID", {{"inGameName", "Ann"}});
    Post(port, "/configureUserHeroV1",
         {{"userID", userID}, {"coins", "700"}, {"TerrInfo", "4,3,TRUE,Ann,None|"}, {"TowerInfo", ""}});
    // The upload comes after /configureUserHeroV1, which gives the player the copy an upload
    // needs, and replaces its 700 coins with 1500.
    Upload(port, userID, "coins = '1500'", "4,10,12,2,False,12/20/2026 2:00:00 PM,0,False,6");
    // Killing gives the program no chance to save on the way out, so what it has answered must be
    // in the file by then.
    server.Kill();
  }

  StartedProgram again({kProgram, "--port", "0", "--db", db});
  const int port = PortOf(again);
  ASSERT_GT(port, 0);
  EXPECT_EQ(Post(port, "/IDTokenUploadV2", {{"IDToken", token}}), "OK|0|REGISTERED|" + userID + "|Ann|ann@example.org");
  const std::string saved = Post(port, "/getSavedDataHeroV1", {{"userID", userID}, {"multiName", "Ann"}});
  EXPECT_NE(saved.find("|1500|"), std::string::npos) << saved;
  EXPECT_NE(saved.find("|Terr|4,3,TRUE,Ann,None"), std::string::npos) << saved;
  EXPECT_NE(saved.find("|Tower|4,10,12,2,False,12/20/2026 2:00:00 PM,0,False,6"), std::string::npos) << saved;
}

TEST(GameServerProgram, WrongArgumentsShowHowToStartIt) {
  // No arguments, an option without its value, a port that is no number and an unknown option.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {kProgram}, {kProgram, "--port"}, {kProgram, "--port", "http"}, {kProgram, "--port", "1", "--verbose"}}) {
    // The four argument lists have 1, 2, 3 and 4 entries, so the size tells which one failed.
    SCOPED_TRACE(args.size());
    const testing_support::ProcessResult result = testing_support::RunProgram(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: redoubt_game_server --port N [--db FILE]"), std::string::npos);
  }
}

}  // namespace
