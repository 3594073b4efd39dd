// The replies the game server builds from what it keeps per player: the loss log until
// "/clearColoniesLog", relayed replays until "/removeFile", the leaderboard ranked by experience,
// colonies, the current opponent and the 12-hour protection from a loss to another player.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/game_server/server_fixture.h"

namespace {

using server_test::ServerTest;

// Both players are on the leaderboard, Bob with 1200 points in front of Ann with 900, so her
// position is 2.
class NewsTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Post("/assignToMultiLeaderboard", {{"userID", ann}, {"multiName", "Ann"}});
    Post("/assignToMultiLeaderboard", {{"userID", bob}, {"multiName", "Bob"}});
    server.store().SetColumn(ann, "expPoints", "900");
    server.store().SetColumn(bob, "expPoints", "1200");
  }
  // Sends an upload of ten NULL lists for the sake of its reply. Asking is not free of effect:
  // what a reply has told counts as delivered, and the clearing requests then remove it.
  std::string Progress() {
    const game_server::Reply reply = Upload({});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body;
  }
  // Part n (0 to 4) of Ann's next progress reply.
  std::string Part(int n) {
    // Parts are, in order, losses, leaderboard, colonies, replays and opponent. The added space
    // keeps the last part from being empty, so five parts are found even when the reply ends in !,
    // and it is cut off again for part 4.
    const std::vector<std::string> parts = game_server::Split(Progress() + " ", '!');
    return parts.size() == 5 ? (n == 4 ? parts[4].substr(0, parts[4].size() - 1) : parts[n]) : "<not five parts>";
  }
};

TEST_F(NewsTest, ALossOfATerritoryIsReportedUntilTheLogIsClearedAndTakesTheTerritoryFromTheCopy) {
  game_server::PlayerStore copy = *server.store().StoreOf(ann);
  copy.PutTerritory({7, "2", "TRUE", "P", "Enemy7.2.1"});
  copy.PutTower({"7", "1.5", "-2", "3", "False", "12/20/2026 2:00:00 PM", "0", "False", "12"});
  // A tower on another territory, to show that the loss of 7 takes along only the towers standing
  // there.
  copy.PutTower({"3", "1", "1", "0", "False", "12/20/2026 2:00:00 PM", "0", "False", "6"});
  server.store().SetStore(ann, copy);
  ASSERT_TRUE(server.QueueTerritoryLoss(ann, 7, "Bob"));

  EXPECT_EQ(Progress(),
            "LostTerritory|7|Bob!"
            "TRUE|900,2,12/20/2026 3:00:00 PM,12/20/2026 3:00:00 PM"
            "|current|1,Bob,1200,1,1200|current|2,Ann,900,0,900|top|1,Bob,1200,1,1200|top|2,Ann,900,0,900"
            "!!!");
  const game_server::PlayerStore after = *server.store().StoreOf(ann);
  ASSERT_NE(after.Territory(7), nullptr);
  EXPECT_EQ(after.Territory(7)->status, "4");
  EXPECT_EQ(after.Territory(7)->owner, "Bob");
  ASSERT_EQ(after.towers.size(), 1u) << "the taken territory's towers are gone, the others stay";
  EXPECT_EQ(after.towers[0].territory, "3");

  // An upload made before Ann heard of the loss does not give the territory back.
  ASSERT_EQ(Upload({{"Resources", "coins = '1500'"},
                    {"Territories", "7,2,TRUE,OLD,Enemy7.2.1"},
                    {"TowersWrite", "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12"}})
                .status,
            200);
  // The upload is accepted with 200 and its coins are stored, but its lines for territory 7 are
  // passed over because the server already counts it as Bob's.
  EXPECT_EQ(server.store().StoreOf(ann)->Territory(7)->owner, "Bob");
  EXPECT_EQ(server.store().StoreOf(ann)->towers.size(), 1u);
  EXPECT_EQ((*server.store().StoreOf(ann))["coins"], "1500");

  // Reported again, at start-up too, until the player asks the server to forget it.
  EXPECT_EQ(Part(0), "LostTerritory|7|Bob");
  EXPECT_EQ(Upload({}, "/updateDatabaseHeroV1").body,
            "TRUE|12/20/2026 3:00:00 PM,12/20/2026 3:00:00 PM|LostTerritory|7|Bob");
  ASSERT_TRUE(server.QueueColonyLoss(ann));  // after the last reply: not yet told, so kept
  Post("/clearColoniesLog", {{"userID", ann}});
  // The first clearing removed the loss of 7, which had been told, and kept the newer colony loss.
  // This reply tells it, so the second clearing can remove it.
  EXPECT_EQ(Part(0), "LostColonies");
  Post("/clearColoniesLog", {{"userID", ann}});
  EXPECT_EQ(Part(0), "");

  // Bob holds the colony, with Ann's position.
  game_server::FormFields bobs;
  for (const char* field : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                            "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"})
    bobs.emplace_back(field, "NULL");
  bobs.emplace_back("userID", bob);
  bobs.emplace_back("multiName", "Bob");
  const std::vector<std::string> bobParts = game_server::Split(Post("/updateProgressHeroV1", bobs), '!');
  ASSERT_GE(bobParts.size(), 3u);
  // Former owner, territory and her leaderboard position: Ann is second behind Bob.
  EXPECT_EQ(bobParts[2], "Ann,7,2");

  // Indexes end at 59, and a | in the name would split the reply in the wrong place.
  EXPECT_FALSE(server.QueueTerritoryLoss(ann, 60, "Bob"));
  EXPECT_FALSE(server.QueueTerritoryLoss(ann, 5, "Bo|b"));
}

TEST_F(NewsTest, ARelayedReplayIsSentUntilTheFilesAreRemoved) {
  const std::string replay = R"({"Date":"2020-03-05-14-15-09","events":[1,2]})";
  ASSERT_TRUE(server.QueueRelayedReplay(ann, {replay, "BA", "2020-03-05-14-15-09", "Bob", "True"}));
  const std::string sent = "Replay|" + replay + ";BA;2020-03-05-14-15-09;Bob;True";
  EXPECT_EQ(Part(3), sent);
  EXPECT_EQ(Part(3), sent);
  ASSERT_TRUE(server.QueueRelayedReplay(ann, {replay, "CA", "2020-03-06-09-00-00", "Bob", "false"}));
  Post("/removeFile", {{"userID", ann}});
  EXPECT_EQ(Part(3), "Replay|" + replay + ";CA;2020-03-06-09-00-00;Bob;false") << "not sent yet, so kept";
  Post("/removeFile", {{"userID", ann}});
  EXPECT_EQ(Part(3), "");

  struct Bad {
    const char* name;
    game_server::RelayedReplay replay;
  };
  // Each entry spoils one field of a replay that would otherwise be accepted. A lower-case false
  // passed above, so won is refused for its word and not for its case.
  for (const Bad& bad : std::vector<Bad>{
           {"a separator in the text", {"{\"a\":\"x|y\"}", "BA", "2020-03-05-14-15-09", "Bob", "True"}},
           {"a 12-hour start", {replay, "BA", "2020-03-05-02-15-09-PM", "Bob", "True"}},
           {"a result that is no flag", {replay, "BA", "2020-03-05-14-15-09", "Bob", "won"}},
           {"no attacker", {replay, "BA", "2020-03-05-14-15-09", "", "True"}},
       }) {
    SCOPED_TRACE(bad.name);
    EXPECT_FALSE(server.QueueRelayedReplay(ann, bad.replay));
  }
  EXPECT_EQ(Part(3), "");
}

TEST_F(NewsTest, TheOpponentPartShowsHisStandingTowersAndProtectionFor12HoursFromHisLoss) {
  EXPECT_EQ(Part(4), "") << "no opponent";
  game_server::PlayerStore bobs = *server.store().StoreOf(bob);
  // Territories 5 and 6 have status 2 and give the 2 in the reply; after 6 is lost it is 1. The
  // tower on 3 shows as 3,2, its type and level.
  bobs.PutTerritory({3, "3", "TRUE", "P", "None"});
  bobs.PutTerritory({5, "2", "TRUE", "P", "None"});
  bobs.PutTerritory({6, "2", "TRUE", "P", "None"});
  bobs.PutTower({"3", "1", "1", "2", "False", "12/20/2026 2:00:00 PM", "0", "False", "3"});
  server.store().SetStore(bob, bobs);
  ASSERT_TRUE(server.SetOpponent(ann, bob, "12/20/2026 2:00:00 PM"));
  EXPECT_EQ(Part(4), "Bob|1002|1200|1|2|12/20/2026 2:00:00 PM|false|Tower|3,2");

  // The loss is stamped with the server's clock, so that is set first. From 3:00:01 AM to 3:00:00
  // PM is 11:59:59 and still protected; one second later 12 hours are full and the protection is
  // over.
  server.SetClock(engine::DateTime(2026, 12, 20, 3, 0, 1));
  ASSERT_TRUE(server.QueueTerritoryLoss(bob, 6, "Carl"));
  server.SetClock(engine::DateTime(2026, 12, 20, 15, 0, 0));
  EXPECT_EQ(Part(4), "Bob|1002|1200|1|1|12/20/2026 2:00:00 PM|true|Tower|3,2") << "11:59:59 after his loss";
  server.SetClock(engine::DateTime(2026, 12, 20, 15, 0, 1));
  EXPECT_EQ(Part(4), "Bob|1002|1200|1|1|12/20/2026 2:00:00 PM|false|Tower|3,2");
}

TEST_F(ServerTest, APlayerOffTheLeaderboardGetsFalseAndTheServerTime) {
  EXPECT_EQ(Upload({}, "/updateDatabaseHeroV1").body, "FALSE|12/20/2026 3:00:00 PM");
  // The progress reply keeps its five parts with ! between them even when four are empty; the
  // start-up reply has no such frame.
  EXPECT_EQ(Upload({}).body, "!FALSE|12/20/2026 3:00:00 PM!!!");
}

}  // namespace
