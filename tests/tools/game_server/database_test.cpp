// The game server's store in an SQLite file: a server started again on the same file has the
// players, their accounts, copies, leaderboard and news as the last one left them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/test_paths.h"
#include "tests/tools/game_server/server_fixture.h"

namespace {

using server_test::Form;

// The second server is compared with the first by whole replies, so a difference in one stored
// value shows up as different text.
TEST(GameServerDatabase, AServerOnTheSameFileHasEverythingTheLastOneAccepted) {
  testing_support::TempDir dir;
  const std::string file = dir.str() + "/server.db";
  // Texts that would end an SQL statement early are only ever values here.
  const std::string odd = "O'Brien\"); DROP TABLE players;--";
  std::string saved, news, ann;
  {
    // This server lives in the inner block and is destroyed before another opens the same file, so
    // what the second one knows has to come from the file.
    game_server::Server server;
    std::string error;
    ASSERT_TRUE(server.UseDatabase(file, error)) << error;
    ASSERT_EQ(server.Answer(Form("/newUser", {{"newName", "Ann"}, {"userID", "g-1"}, {"userEmail", odd}})).body,
              "REGISTERED");
    ann = server.Answer(Form("/getUserID", {{"inGameName", "Ann"}})).body;
    ASSERT_EQ(ann, "1001");
    server.Answer(Form("/configureUserHeroV1", {{"userID", ann},
                                                {"coins", "700"},
                                                {"TerrInfo", "4,3,TRUE,Ann,None|"},
                                                {"TowerInfo", "4,10,12,2,False,1/1/0001 12:00:00 AM,0,False,6|"}}));
    server.Answer(Form("/assignToMultiLeaderboard", {{"userID", ann}, {"multiName", "Ann"}}));
    game_server::FormFields upload;
    for (const char* field : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager",
                              "PubManager", "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"})
      upload.emplace_back(field, "NULL");
    // Indexes follow the list of names above: 0 is Resources and 8 is TowersWrite. Reordering the
    // names would put these texts into the wrong fields.
    upload[0].second = "coins = '1500'";
    upload[8].second = "4,3,5,1,False,12/20/2026 2:00:00 PM,0,False,0";
    upload.emplace_back("userID", ann);
    upload.emplace_back("multiName", "Ann");
    ASSERT_EQ(server.Answer(Form("/updateProgressHeroV1", upload)).status, 200);
    // Replies carry the server's time and the protection counts from the loss, so both servers are
    // set to the same moment; otherwise the texts could differ for that reason alone.
    server.SetClock(engine::DateTime(2026, 12, 20, 15, 0, 0));
    ASSERT_TRUE(server.QueueTerritoryLoss(ann, 9, "Bob"));
    ASSERT_TRUE(server.QueueRelayedReplay(ann, {"{\"a\":1}", "BA", "2020-03-05-14-15-09", "Bob", "True"}));
    saved = server.Answer(Form("/getSavedDataHeroV1", {{"userID", ann}, {"multiName", "Ann"}})).body;
    // The same upload goes in a second time, after saved was read. The restarted server still has
    // to answer with saved, so writing a tower again at 3,5 on territory 4 must not add another
    // one.
    news = server.Answer(Form("/updateProgressHeroV1", upload)).body;
  }

  game_server::Server restarted;
  std::string error;
  ASSERT_TRUE(restarted.UseDatabase(file, error)) << error;
  restarted.SetClock(engine::DateTime(2026, 12, 20, 15, 0, 0));
  EXPECT_EQ(restarted.Answer(Form("/getSavedDataHeroV1", {{"userID", ann}, {"multiName", "Ann"}})).body, saved);
  // Two equal replies could both lack the tower, so its text is looked for as well.
  EXPECT_NE(saved.find("|Tower|4,3,5,1,False,12/20/2026 2:00:00 PM,0,False,0"), std::string::npos);
  game_server::FormFields upload;
  for (const char* field : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                            "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"})
    upload.emplace_back(field, "NULL");
  upload.emplace_back("userID", ann);
  upload.emplace_back("multiName", "Ann");
  upload[0].second = "coins = '1500'";
  upload[8].second = "4,3,5,1,False,12/20/2026 2:00:00 PM,0,False,0";
  EXPECT_EQ(restarted.Answer(Form("/updateProgressHeroV1", upload)).body, news)
      << "the loss, the replay, the protection and the leaderboard are still there";
  const std::optional<game_server::Player> player = restarted.accounts().PlayerNamed("Ann");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->email, odd);
  EXPECT_EQ(player->googleID, "g-1");
  // Ann holds 1001, so the next id is 1002; counting from the start again would give Carl an id
  // that is taken.
  EXPECT_EQ(restarted.accounts().AddPlayer("Carl"), "1002") << "user ids go on after the highest one";
}

TEST(GameServerDatabase, AFileThatIsNoDatabaseIsReported) {
  testing_support::TempDir dir;
  // The unnamed stream is destroyed at the end of its statement, which writes out and closes the
  // file before the server opens it.
  const std::string file = dir.str() + "/not.db";
  { std::ofstream(file) << "this is not a database file, only some text that is long enough to show it\n"; }
  game_server::Server server;
  std::string error;
  EXPECT_FALSE(server.UseDatabase(file, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
