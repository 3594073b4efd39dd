// The start-up's download of the server's copy, through the real "LoadingScene" against the
// loopback server: the take-over by a device without a local record, the choice of the copy that
// wins, and a reply that cannot be read, which changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "game/core/stores/online_copy.h"
#include "tests/game/core/loading/loading_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using game::PlayerData;
using testing_support::LoopbackGameServer;
using testing_support::PlayerStore;
using testing_support::StoredTerritory;
using testing_support::StoredTower;

// Prepares a server-side player for each start-up scenario and reads back the local record that
// the start-up leaves.
class StartupDownloadTest : public loading_test::LoadingTest {
 protected:
  // Ann, registered and bound to the signed-in account, with a copy on the server.
  std::string RegisteredAnn(int coins, int expPoints) {
    SignInAs();
    const std::string userID = server.AddPlayer("Ann", loading_test::kEmail, loading_test::kGoogleID);
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = std::to_string(coins);
    store["expPoints"] = std::to_string(expPoints);
    store["QuitTime"] = "12/20/2026 8:00:00 AM";
    // Status 3 makes territory 4 the home, which the take-over test later expects in the
    // TerritoryNum key.
    store.PutTerritory(StoredTerritory{4, "3", "TRUE", "Ann", "None"});
    store.PutTower(StoredTower{"4", "10", "12", "2", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    // The store is handed over only once it is filled, under the userID that AddPlayer returned.
    server.store().SetStore(userID, store);
    return userID;
  }
  // Dereferences both the file's text and the decrypted object without a check, so call it only
  // when AnnSavedGame.dat is known to exist and be readable.
  engine::Json Local() const {
    return *game::SaveLoad::DecryptObject(*engine::Files::ReadText(PathOf("AnnSavedGame.dat")), "local", nullptr);
  }
};

TEST_F(StartupDownloadTest, WithoutLocalRecordThePanelTakesOverTheServersCopy) {
  RegisteredAnn(2500, 120);
  // The shipped base files in a folder of their own, one of them missing; a take-over cut short
  // left two copies.
  const std::string shipped = root.str() + "/streaming";
  // Works on a copy, because the next step deletes a file and the real assets must stay whole for
  // other tests.
  std::filesystem::copy(testing_support::AssetsDir() / "streaming", shipped);
  ASSERT_TRUE(engine::Files::Delete(shipped + "/Velmara.dat"));
  // Must be set before the scene starts, so that the take-over copies from the folder with the
  // gap.
  engine::Application::SetStreamingAssetsPath(shipped);
  const std::string folder = PathOf("AnnStreamingAssets");
  ASSERT_TRUE(engine::Files::CreateDirectory(folder));
  ASSERT_TRUE(engine::Files::Copy(shipped + "/Boranzi.dat", folder + "/Boranzi.dat"));
  ASSERT_TRUE(engine::Files::Copy(shipped + "/Kalvoren.dat", folder + "/Kalvoren.dat"));

  StartLoadingScene();
  // The start-up halts at this dialogue. The checks up to the button press therefore see the state
  // before the player agrees: the online copy is on disk, but no local record has been made from
  // it.
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->loadResetDialogue->activeSelf(); }));
  EXPECT_EQ(server.RequestsTo("/getSavedDataHeroV1")[0].fields,
            (testing_support::FormFields{{"userID", "1001"}, {"multiName", "Ann"}}));
  EXPECT_TRUE(Has("AnnSavedGameOnline.dat"));
  EXPECT_FALSE(Has("AnnSavedGame.dat"));
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 4) << "the server's home territory";
  // Read with -1 as the fallback, so 0 shows that the key was really written.
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumOldToSer", -1), 0);

  engine::GameObject* proceed = engine::GameObject::Find("Canvas/LoadResetDialogue/ContinueButton");
  ASSERT_TRUE(testing_support::PressOnScreen(proceed->GetComponent<engine::Button>()));
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // The two files left by the earlier attempt do not stop the others from being copied, and
  // neither does the missing one.
  EXPECT_EQ(engine::Files::ListFiles(folder).size(), 59u);
  EXPECT_TRUE(engine::LogBook::HasId("c8RvYt2LmA")) << "the missing shipped file is named in the log";
  // Compares a file that was not among the leftovers, so its content can only come from this
  // take-over.
  EXPECT_EQ(*engine::Files::ReadText(folder + "/Dedirirov.dat"), *engine::Files::ReadText(shipped + "/Dedirirov.dat"));
  EXPECT_EQ(Local()["Resources"]["Coins"], 2500);
  EXPECT_EQ(Local()["PlayerNickName"], "Ann");
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 1);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumDurGame", 0), 1);
  EXPECT_FALSE(Identity()->offlineGame);
  EXPECT_EQ(OfflineStarts(), 0);
}

TEST_F(StartupDownloadTest, AReplyThatCannotBeReadWritesNothingAndChangesNoKey) {
  RegisteredAnn(2500, 120);
  // With a record on the device the start-up has something to play offline, so the unreadable
  // reply ends in an offline start.
  WriteRecord("AnnSavedGame.dat", "Ann", loading_test::kEmail);
  // A home territory before the fault: no key may follow it.
  const std::string good = server.store().StoreOf("1001")->SavedDataReply();
  server.Script("/getSavedDataHeroV1",
                LoopbackGameServer::Status(200, good + "|Terr|4,3,TRUE,P,None|Terr|60,1,FALSE,P,None"));
  StartLoadingScene();
  ASSERT_TRUE(RunUntil([] { return OfflineStarts() == 1; }));
  EXPECT_TRUE(engine::LogBook::HasId("Tn6cVr1WsK"));
  EXPECT_FALSE(Has("AnnSavedGameOnline.dat"));
  // The fallback -1 comes back for both territory keys, so neither was written although territory
  // 4 had been read as home before the fault.
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), -1);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumOldToSer", -1), -1);
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 0);
}

TEST_F(StartupDownloadTest, TheServersCopyWinsWithMoreExperienceOrAsMuchAndALaterQuit) {
  StopAtUpdateDialog();
  PlayerData::LoadData("Ann", loading_test::kEmail, false, loading_test::kGoogleID);
  // Both dates come from one reading of the clock, so "equal" cases hold exactly the same quit
  // time.
  const engine::DateTime today = engine::Clock::Now();
  const engine::DateTime yesterday = today - engine::TimeSpan::FromDays(1);
  // Holds just the two values the choice depends on, experience points and quit time.
  auto record = [](int points, const engine::DateTime& quit) {
    return engine::Json{{"ExpManager", {{"ExpPoints", points}}}, {"TimeManager", {{"QuitTime", quit.ToString()}}}};
  };
  struct Case {
    const char* what;
    engine::Json local, online;
    bool onlineWins;
  };
  // Points decide first: 400 on the device loses to 500 online despite the later local quit. Quit
  // time counts only at equal points, and a full tie keeps the device's record. In the last case
  // the online copy has neither value and must lose even to a record with 0 points.
  const Case cases[] = {
      {"equal", record(500, today), record(500, today), false},
      {"more points, an earlier quit", record(500, yesterday), record(400, today), false},
      {"fewer points on the device", record(400, today), record(500, yesterday), true},
      {"as many points, a later quit online", record(500, yesterday), record(500, today), true},
      {"an online copy without either", record(0, yesterday), engine::Json::object(), false},
  };
  // Both files are written anew in every round, so no case depends on what the previous call left
  // on disk.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSave("AnnSavedGame.dat", c.local);
    ASSERT_TRUE(game::online_copy::Write(c.online));
    EXPECT_EQ(Script()->LoadOnlineData(), c.onlineWins);
  }
}

}  // namespace
