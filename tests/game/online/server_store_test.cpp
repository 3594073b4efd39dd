// The loopback server's player store, which the download and registration tests stand on: what
// "/configureUserHeroV1" writes, "/getSavedDataHeroV1" answers at the reply's positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/game_server.h"
#include "tests/game/online/online_fixture.h"

namespace {

// Splits at each bar and keeps empty pieces. The text after the last bar is added after the loop,
// so an empty reply gives one empty item and a closing bar gives an empty last one.
std::vector<std::string> Items(const std::string& reply) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t bar; (bar = reply.find('|', start)) != std::string::npos; start = bar + 1)
    items.push_back(reply.substr(start, bar - start));
  items.push_back(reply.substr(start));
  return items;
}

class ServerStoreTest : public online_test::OnlineTest {
 protected:
  // The requests have to be finished before the call is asked for its answer. A missing answer is
  // recorded as a failure but does not stop the test, so the text is returned either way.
  std::string Post(std::string_view path, const engine::HttpFormFields& fields) {
    game::ServerCall call = game::GameServer::Post(path, fields);
    FinishRequests();
    EXPECT_TRUE(call.Answered());
    return call.Text();
  }
};

TEST_F(ServerStoreTest, ConfiguredFieldsComeBackAtTheirReplyItems) {
  // Registration's field names differ from the uploads' columns for several values.
  Post(game::GameServer::kConfigureUserHeroV1,
       {{"titaniumHold", "4.5"},
        {"useAbilityVal", "1.2.3.4.5"},
        {"coins", "1500"},
        {"expPoints", "90"},
        {"warr3Level", "3"},
        {"dronLevel", "2"},
        {"LevelOfHealing", "4"},
        {"TerrCounter", "2"},
        {"TerrInfo", "7,3,TRUE,Ann,Enemy7.1.1|12,2,TRUE,Ann,Enemy12.2.1|"},
        {"TowerCounter", "2"},
        {"TowerInfo", "7,1.5,-2,3,False,1/2/2026 10:00:00 AM,0,False,12|7,4,4,1,True,1/2/2026 10:00:00 AM,60,True,0|"},
        {"queTroops", "0012"},
        {"troopBeingUpgraded", "2"},
        {"heroIsUpgrading", "True"},
        {"H1Ab2Lvl", "5"},
        {"userID", "1001"}});

  // Asks with the userID that the fields were stored under. Two territories and two towers add
  // four markers of two items each, hence 8 after the 33 fixed items.
  const std::vector<std::string> items =
      Items(Post(game::GameServer::kGetSavedDataHeroV1, {{"userID", "1001"}, {"multiName", "Ann"}}));
  ASSERT_EQ(items.size(), 33u + 8u);
  EXPECT_EQ(items[2], "1500");
  EXPECT_EQ(items[4], "90");
  EXPECT_EQ(items[5], "4.5");
  EXPECT_EQ(items[12], "3");
  EXPECT_EQ(items[15], "4");
  EXPECT_EQ(items[16], "2");
  EXPECT_EQ(items[17], "0012");
  EXPECT_EQ(items[18], "NULL");  // not sent: the default
  // Also a default, as no factory capacity was among the fields sent.
  EXPECT_EQ(items[22], "30");
  EXPECT_EQ(items[24], "2");
  // Sixteen fields: four for the pub, then four for each of three heroes. H1Ab2Lvl belongs to the
  // second hero, whose level is at index 8, so its second ability is at index 10, where the 5
  // stands.
  EXPECT_EQ(items[30], "0,True,12/23/2010 11:55:01 AM,h2,0,0,0,0,0,0,5,0,0,0,0,0");
  // Thirteen achievements in fixed order; the one sent is the eighth, and the others keep their
  // default.
  EXPECT_EQ(items[32],
            "0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,1.2.3.4.5,"
            "0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0,0.0.0.0.0");
  // Territories come before towers, each group in the order sent. The bar that closes each
  // uploaded list leaves no empty marker behind.
  const std::vector<std::string> markers(items.begin() + 33, items.end());
  EXPECT_EQ(markers, (std::vector<std::string>{"Terr", "7,3,TRUE,Ann,Enemy7.1.1", "Terr", "12,2,TRUE,Ann,Enemy12.2.1",
                                               "Tower", "7,1.5,-2,3,False,1/2/2026 10:00:00 AM,0,False,12", "Tower",
                                               "7,4,4,1,True,1/2/2026 10:00:00 AM,60,True,0"}));

  // A player the server holds no copy of gets the empty reply.
  EXPECT_EQ(Post(game::GameServer::kGetSavedDataHeroV1, {{"userID", "1002"}, {"multiName", "Bob"}}), "");
}

}  // namespace
