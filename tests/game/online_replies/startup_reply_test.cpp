// The start-up upload's reply in the loading scene: the server clock and the protection, and the
// lost territories written into the saved record before the home scene loads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/loading/loading_script.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"

namespace {

using game::PlayerData;

// Hands start-up replies straight to the loading controller's PointLostTerr, without starting the
// scene. A reply begins with TRUE or FALSE and its times, and the losses follow as markers with
// their items. The clock and the protection end up in the identity object, the loss counts in
// PlayerData and the new holders in the saved record, so a record has to be written before the
// call.
class StartupReplyTest : public core_home_test::HomeTest {
 protected:
  // The loading scene's controller beside the identity object; neither has started.
  void MakeLoader() {
    Build("LoadingScene", R"({"objects": [
      { "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" },
      { "name": "Loader", "components": [ { "type": "LoadingScript",
        "userInfoHolder": { "ref": "DontDestroyUserIdHolderObj", "component": "UserInfoHolder" } } ] } ]})");
    loader = Get<game::LoadingScript>("Loader");
    identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    ASSERT_TRUE(loader && identity);
    // The player's own name here; a loss that names "Unknown" as the holder is therefore stored as
    // "P".
    loader->multiName = "Unknown";
    loader->multiEmail = "ann@example.org";
  }
  // Reads the saved record on each call, so it shows what was written and not what is in memory.
  engine::Json Territory(int n) { return Record()["Map"]["territoryInfo"][size_t(n)]; }

  game::LoadingScript* loader = nullptr;
  game::UserInfoHolder* identity = nullptr;
};

TEST_F(StartupReplyTest, TrueSetsBothTimesAndTheLossesAreWrittenIntoTheRecord) {
  // Territory 11 already belongs to another player and the reply does not name it; its tower must
  // go all the same.
  engine::Json record = map_dialog_test::CampaignRecord({{7, 2}, {9, 2}, {11, 4}});
  record["Map"]["territoryInfo"][7]["towers"] = engine::Json::array({core_home_test::TowerRecord(0, 1, 10, 10)});
  record["Map"]["territoryInfo"][11]["towers"] = engine::Json::array({core_home_test::TowerRecord(1, 1, 10, 10)});
  record["Map"]["territoryInfo"][9]["towers"] = engine::Json::array({core_home_test::TowerRecord(2, 1, 10, 10)});
  // Without this key the rewrite has to add it from the loader's multiEmail, and at its proper
  // place in the save order.
  record.erase("PlayerMultiEmail");
  WriteRecord(record);
  MakeLoader();

  loader->PointLostTerr(
      "TRUE|3/5/2020 4:00:00 PM,3/5/2020 3:00:00 PM|LostTerritory|7|Bob|LostColonies|"
      "LostTerritory|7|Zed|LostTerritory|9|Unknown|LostTerritory|99|Eve|LostTerritory");

  EXPECT_TRUE(identity->serverDateSet);
  EXPECT_EQ(identity->serverTime, engine::DateTime(2020, 3, 5, 16, 0, 0));
  EXPECT_EQ(identity->userProtectionStart, engine::DateTime(2020, 3, 5, 15, 0, 0));
  EXPECT_EQ(PlayerData::GetInt(game::player_data_keys::kLostOwningColl, 0), 1);
  // Three is neither the number of markers in the reply, five, nor that of the territories that
  // change hands, 7 and 9.
  EXPECT_EQ(PlayerData::GetInt(game::player_data_keys::kLostOwningTerr, -1), 3);

  EXPECT_EQ(Territory(7)["status"], 4);
  EXPECT_EQ(Territory(7)["owner"], "Bob") << "the first holder stays";
  EXPECT_EQ(Territory(7)["towers"], engine::Json::array());
  EXPECT_EQ(Territory(9)["owner"], "P") << "the player's own name";
  EXPECT_EQ(Territory(11)["towers"], engine::Json::array()) << "every territory held by another player";
  EXPECT_EQ(Territory(0)["status"], 3);
  const engine::Json saved = Record();
  EXPECT_EQ(core_home_test::KeysOf(saved), core_home_test::kSaveOrder);
  EXPECT_EQ(saved["PlayerMultiEmail"], "ann@example.org");
  // The rewrite must carry over the parts it has no business with.
  EXPECT_EQ(saved["PubManager"], record["PubManager"]);
  EXPECT_EQ(saved["AchievementsManager"], record["AchievementsManager"]);
}

TEST_F(StartupReplyTest, FalseClearsTheProtectionAndOtherRepliesLeaveTheClockAlone) {
  WriteRecord(map_dialog_test::CampaignRecord({}));
  MakeLoader();
  loader->PointLostTerr("FALSE|3/5/2020 4:00:00 PM");
  EXPECT_TRUE(identity->serverDateSet);
  EXPECT_EQ(identity->serverTime, engine::DateTime(2020, 3, 5, 16, 0, 0));
  // With FALSE a single time is enough, and the protection start falls back to the minimum date.
  EXPECT_EQ(identity->userProtectionStart, engine::DateTime::MinValue());
  // A reply without losses still stores a 0; the fallback of -1 would show if the key had not been
  // written.
  EXPECT_EQ(PlayerData::GetInt(game::player_data_keys::kLostOwningTerr, -1), 0);

  // TRUE lacking its second time, an unknown word, no time at all, and a time that does not read.
  // The year 2021 would give away a reply taken by mistake.
  for (const char* reply : {"TRUE|3/5/2021 4:00:00 PM", "MAYBE|3/5/2021 4:00:00 PM", "FALSE", "FALSE|later"}) {
    SCOPED_TRACE(reply);
    loader->PointLostTerr(reply);
    EXPECT_EQ(identity->serverTime, engine::DateTime(2020, 3, 5, 16, 0, 0));
  }
}

TEST_F(StartupReplyTest, TheRewriteOfTheOnlineCopysHoldersTakesAMissingMapAsEmpty) {
  engine::Json record = core_home_test::FullRecord();
  record.erase("Map");
  WriteRecord(record);
  MakeLoader();
  // Refuses when there is no map, and the record on disk stays without one.
  EXPECT_FALSE(loader->UpdateOwnerInternal({{0, "Bob"}})) << "needs the map";
  EXPECT_EQ(Record().contains("Map"), false);
  EXPECT_TRUE(loader->LostTerrOverwriter({{0, "Bob"}}));
  // The map is created, but territory 0 has no entry in it, so Bob is not added.
  EXPECT_EQ(Record()["Map"], engine::Json::parse(R"({"territoryInfo": []})"));
}

}  // namespace
