// The server's multiplayer paths: the search picks among the unprotected leaderboard players who
// hold a conquered territory, a victory hands the territory over with its news, a loss only
// relays, and a take-back gives the territory back and tells the holder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/game_server/server_fixture.h"

namespace {

using game_server::StoredTerritory;
using game_server::StoredTower;

// Ann, Bob and Cid are all on the leaderboard and each hold territory 0 with status 3. Bob alone
// also holds one with status 2, the kind that can be attacked, which makes him the one possible
// opponent.
class MultiplayerPathsTest : public server_test::ServerTest {
 protected:
  void SetUp() override {
    // The base set-up runs first: it adds Ann and Bob, whose ids the loop below needs, and sets
    // the clock to 3 PM.
    ServerTest::SetUp();
    cid = server.accounts().AddPlayer("Cid");
    for (const std::string& id : {ann, bob, cid}) {
      game_server::PlayerStore copy = game_server::PlayerStore::Defaults();
      copy.PutTerritory(StoredTerritory{0, "3", "TRUE", "P", "Home.1.1"});
      server.store().SetStore(id, copy);
      server.accounts().RestoreLeaderboardEntry(id, server.accounts().PlayerWithID(id)->nickname);
    }
    // Bob holds territory 7 with two Snipers of level 0 and 2.
    game_server::PlayerStore copy = *server.store().StoreOf(bob);
    // copy is Bob's store taken out by value, so these changes count for nothing until SetStore
    // puts it back.
    copy.PutTerritory(StoredTerritory{7, "2", "TRUE", "P", "Zelvadur.1.2"});
    copy.PutTower(StoredTower{"7", "10", "20", "0", "False", "12/20/2026 3:00:00 PM", "0", "False", "0"});
    copy.PutTower(StoredTower{"7", "30", "40", "2", "False", "12/20/2026 3:00:00 PM", "0", "False", "0"});
    copy["expPoints"] = "900";
    server.store().SetStore(bob, copy);
  }
  // random is the text of a number from 0 up to 1 that picks among the candidates; with one
  // candidate its value makes no difference.
  std::string Search(const std::string& who, const std::string& random = "0.5") {
    return Post(
        "/findNewMultiEnemy",
        {{"userID", who}, {"enemyID", "-1"}, {"randomNumber", random}, {"timeOfSearch", "12/20/2026 3:00:00 PM"}});
  }
  // Hands back the whole reply instead of going through Post, which expects status 200, since a
  // repeated victory is answered with 400. The towers are Ann's new garrison: by default one at
  // 5,6 with level 1 and type 3.
  game_server::Reply Victory(const std::string& towers = "7,5,6,1,False,12/20/2026 3:05:00 PM,0,False,3") {
    return server.Answer(server_test::Form("/multiEnemyDefeatedFileUploadTGversionCurrentEnemy",
                                           {{"userID", ann},
                                            {"userName", "Ann"},
                                            {"enemyID", bob},
                                            {"defTerr", "7"},
                                            {"TGversion", "Zelvadur.1.2"},
                                            {"towerInfo", towers},
                                            {"timeOfOrigin", "12/20/2026 3:05:00 PM"},
                                            {"figthReplay", "{\"events\":[]}"},
                                            {"typeOfBattle", "CA"}}));
  }
  std::string cid;
};

TEST_F(MultiplayerPathsTest, TheSearchOffersOnlyAnUnprotectedPlayerWithAConqueredTerritory) {
  // Cid holds nothing to attack; Ann is the searcher.
  EXPECT_EQ(Search(ann, "0"), "Bob|" + bob + "|900|1|1|Tower|0,0|Tower|0,2");
  // Both ends of the range have to land on Bob; a pick near 1 must not run past the end of a list
  // of one.
  EXPECT_EQ(Search(ann, "0.999"), Search(ann, "0"));
  ASSERT_TRUE(server.NewsOf(ann)->opponent);
  EXPECT_EQ(server.NewsOf(ann)->opponent->userID, bob);

  EXPECT_EQ(Search(bob), "") << "nobody else holds a conquered territory";
  ASSERT_TRUE(server.QueueTerritoryLoss(bob, 0, "Cid"));  // Bob is protected now
  // Bob lost territory 0 and still holds 7 with status 2, so the empty answer comes from his
  // protection and not from having nothing to attack.
  EXPECT_EQ(Search(ann), "");
}

TEST_F(MultiplayerPathsTest, TheOpponentsMapListsHisTerritoriesAndTowers) {
  const std::string reply = Post("/findMultiplayerEnemyV2CurrentEnemy", {{"userID", ann}, {"FindedEnemy", bob}});
  EXPECT_EQ(reply, "Bob|" + bob +
                       "|900|-|-|Terr|0,3,TRUE,P,Home.1.1|Terr|7,2,TRUE,P,Zelvadur.1.2|"
                       "Tower|7,10,20,0,False,12/20/2026 3:00:00 PM,0,False,0|"
                       "Tower|7,30,40,2,False,12/20/2026 3:00:00 PM,0,False,0");
  EXPECT_EQ(Post("/findMultiplayerEnemyV2CurrentEnemy", {{"userID", ann}, {"FindedEnemy", "999"}}), "");
}

TEST_F(MultiplayerPathsTest, AVictoryHandsTheTerritoryOverAndATakeBackReturnsIt) {
  ASSERT_EQ(Victory().status, 200);
  // A copy of Bob's state at this moment; the take-back further down needs a new one to see its
  // changes.
  const game_server::PlayerStore bobs = *server.store().StoreOf(bob);
  ASSERT_TRUE(bobs.Territory(7));
  // Losing 7 leaves the territory in Bob's store but moves its status from 2 to 4 and its owner
  // from P to Ann.
  EXPECT_EQ(bobs.Territory(7)->status, "4");
  EXPECT_EQ(bobs.Territory(7)->owner, "Ann");
  EXPECT_TRUE(bobs.towers.empty()) << "his towers there are gone";
  game_server::PlayerNews news = *server.NewsOf(bob);
  ASSERT_EQ(news.losses.size(), 1u);
  EXPECT_EQ(news.losses[0].holder, "Ann");
  ASSERT_EQ(news.replays.size(), 1u);
  EXPECT_EQ(news.replays[0].battleType, "CA");
  EXPECT_EQ(news.replays[0].attacker, "Ann");
  EXPECT_EQ(news.replays[0].result, "True");
  EXPECT_TRUE(news.protectionStart);
  ASSERT_EQ(server.NewsOf(ann)->colonies.size(), 1u);
  EXPECT_EQ(Victory().status, 400) << "the territory is no longer Bob's to lose";

  // This asks for the garrison Bob has to beat. The uploaded 7,5,6,1,False,...,3 comes back as
  // 5,6,1,FALSE,...,3: the territory index is dropped and the flags are in capitals.
  EXPECT_EQ(Post("/takeControlBackTGVersionV2", {{"userID", bob}, {"terrIndex", "7"}}),
            "Ann|" + ann + "|0|-|-|Zelvadur.1.2|5,6,1,FALSE,12/20/2026 3:05:00 PM,0,FALSE,3");
  EXPECT_EQ(Post("/takeControlBackTGVersionV2", {{"userID", bob}, {"terrIndex", "8"}}), "");

  EXPECT_EQ(Post("/controlTakenBackFileUpload", {{"userID", bob},
                                                 {"terrIndex", "7"},
                                                 {"timeOfOrigin", "12/20/2026 3:10:00 PM"},
                                                 {"figthReplay", "{\"events\":[]}"},
                                                 {"userName", "Bob"},
                                                 {"typeOfBattle", "BA"}}),
            "OK");
  const game_server::PlayerStore back = *server.store().StoreOf(bob);
  EXPECT_EQ(back.Territory(7)->status, "2");
  EXPECT_EQ(back.Territory(7)->owner, "P");
  EXPECT_TRUE(server.NewsOf(ann)->colonies.empty());
  news = *server.NewsOf(ann);
  ASSERT_EQ(news.losses.size(), 1u);
  // Ann lost a colony and not a territory of her own, so her entry carries the colonies mark.
  EXPECT_TRUE(news.losses[0].colonies);
  ASSERT_EQ(news.replays.size(), 1u);
  EXPECT_EQ(news.replays[0].battleType, "BA");
  // The territory is Bob's again, so the request that was answered above now finds nothing.
  EXPECT_EQ(Post("/takeControlBackTGVersionV2", {{"userID", bob}, {"terrIndex", "7"}}), "");
}

TEST_F(MultiplayerPathsTest, ALossOnlyRelaysAndBadUploadsChangeNothing) {
  EXPECT_EQ(Post("/multiBattleLostFileUpload", {{"userID", ann},
                                                {"enemyID", bob},
                                                {"figthReplay", "{\"events\":[]}"},
                                                {"userName", "Ann"},
                                                {"typeOfBattle", "CA"}}),
            "OK");
  game_server::PlayerNews news = *server.NewsOf(bob);
  ASSERT_EQ(news.replays.size(), 1u);
  // The result is told from the attacker's side: False for this lost battle, where a victory gives
  // True.
  EXPECT_EQ(news.replays[0].result, "False");
  EXPECT_TRUE(news.losses.empty());
  EXPECT_EQ(server.store().StoreOf(bob)->Territory(7)->status, "2");

  // A replay holding a separator is not relayed; the victory still counts.
  ASSERT_EQ(server
                .Answer(server_test::Form("/multiEnemyDefeatedFileUploadTGversionCurrentEnemy",
                                          {{"userID", ann},
                                           {"userName", "Ann"},
                                           {"enemyID", bob},
                                           {"defTerr", "7"},
                                           {"TGversion", "Zelvadur.1.2"},
                                           {"towerInfo", "NULL"},
                                           {"timeOfOrigin", "x"},
                                           {"figthReplay", "a|b"},
                                           {"typeOfBattle", "CA"}}))
                .status,
            200);
  // Still the one replay from the lost battle: a|b holds the character that separates the parts of
  // a reply and is dropped, while the upload itself gets 200.
  EXPECT_EQ(server.NewsOf(bob)->replays.size(), 1u);
  // NULL in towerInfo means no garrison, so the reply ends after the version text.
  EXPECT_EQ(Post("/takeControlBackTGVersionV2", {{"userID", bob}, {"terrIndex", "7"}}),
            "Ann|" + ann + "|0|-|-|Zelvadur.1.2")
      << "no garrison towers";

  // 60 and -1 lie outside the indexes 0 to 59 and x is no number. 0 is Bob's, but with status 3
  // and so not open to attack. The time text x is not what refuses these, as the accepted upload
  // above has it too.
  for (const char* territory : {"60", "-1", "x", "0"}) {
    SCOPED_TRACE(territory);
    EXPECT_EQ(
        server
            .Answer(server_test::Form("/multiEnemyDefeatedFileUploadTGversionCurrentEnemy", {{"userID", cid},
                                                                                             {"userName", "Cid"},
                                                                                             {"enemyID", bob},
                                                                                             {"defTerr", territory},
                                                                                             {"TGversion", "x"},
                                                                                             {"towerInfo", "NULL"},
                                                                                             {"timeOfOrigin", "x"},
                                                                                             {"figthReplay", "r"},
                                                                                             {"typeOfBattle", "CA"}}))
            .status,
        400);
  }
}

}  // namespace
