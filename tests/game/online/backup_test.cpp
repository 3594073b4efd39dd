// The game-services backup of the home scene: the prompt at the experience thresholds, the two
// sign-in attempts, and the binding of an unbound save to the account the server names.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/component_cast.h"
#include "engine/platform/game_services_sign_in.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/online/registration_fixture.h"

namespace {

using engine::GameServicesSignIn;
using engine::Json;
using testing_support::LoopbackGameServer;

// A test starts the home scene with a chosen experience, scripts what the sign-in will return and
// steps frames until the backup has run its course. The way through is: threshold passed, dialogue
// shown, sign-in, token sent to "/IDTokenUpload", and the save bound by "/assignGoogleAcc".
// StartHomeWithExperience must run first, because it fills the manager and identity that the tests
// read.
class BackupTest : public online_test::RegistrationTest {
 protected:
  // The home scene of a player the start-up did not sign in ("askForGP" 0), with this experience.
  void StartHomeWithExperience(int points) {
    // The preference and the record are written before the scene is made, so that its start
    // already finds them.
    engine::Prefs::SetInt("askForGP", 0);
    WriteRecord(core_home_test::FullRecord());
    MakeHome(std::string(core_home_test::kBuilding) + "," + online_test::kIdentity);
    manager = Manager();
    identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    // Thresholds of its own keep the points used in the tests, such as 90 and 600, independent of
    // the scene's values.
    manager->askForBackUpExp = {100, 500};
    engine::ComponentCast<game::ExpPointsManager>(manager->expPointsManager.get())->expPoints = points;
    Settle(3);
  }
  bool DialogueShown() { return Shown("Canvas/SaveProgressDialogue"); }
  void PressSignIn() {
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/SaveProgressDialogue/Dialog/SignInButton"));
  }
};

TEST_F(BackupTest, PassingTwoThresholdsAtOnceMarksBothAndOffersTheBackupOnce) {
  StartHomeWithExperience(90);
  EXPECT_FALSE(DialogueShown());
  // From 90 to 600 both 100 and 500 are passed within one frame.
  engine::ComponentCast<game::ExpPointsManager>(manager->expPointsManager.get())->expPoints = 600;
  Frames(1);
  EXPECT_TRUE(DialogueShown());
  EXPECT_EQ(game::PlayerData::GetInt("askForBackUpData0", 0), 1);
  EXPECT_EQ(game::PlayerData::GetInt("askForBackUpData1", 0), 1);
  // Hidden by hand, so that if it shows again it must be through a new offer.
  Get("Canvas/SaveProgressDialogue")->SetActive(false);
  engine::ComponentCast<game::ExpPointsManager>(manager->expPointsManager.get())->expPoints = 700;
  Frames(2);
  EXPECT_FALSE(DialogueShown()) << "each threshold offers the backup once";
}

TEST_F(BackupTest, ATokenWithoutADotIsAFailedSignInAndTwoFailuresEndTheBackup) {
  StartHomeWithExperience(600);
  ASSERT_TRUE(DialogueShown());
  // The sign-in itself reports success; only the token is unusable, and that must count as a
  // failure.
  GameServicesSignIn::ScriptForTests({true, "ann@example.org", "no-dots-here", 1});
  PressSignIn();
  ASSERT_TRUE(RunUntil([] { return GameServicesSignIn::AuthenticateCallsForTests() == 2; }))
      << "the second attempt starts";
  EXPECT_EQ(engine::Prefs::GetInt("askForGP", 0), 1) << "the backup asks the start-up to sign in";
  EXPECT_TRUE(Shown("Canvas/WaitingNotice"));
  ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/WaitingNotice"); }));
  EXPECT_EQ(GameServicesSignIn::AuthenticateCallsForTests(), 2);
  // The default 1 differs from the expected 0, so a preference that was not written would fail
  // here.
  EXPECT_EQ(engine::Prefs::GetInt("askForGP", 1), 0);
  // A token without a dot is turned down by the game and not sent to the server.
  EXPECT_TRUE(server.RequestsTo("/IDTokenUpload").empty());
}

TEST_F(BackupTest, TheUnboundSaveIsBoundToTheAccountTheServerNames) {
  const std::string bobID = server.AddPlayer("Bob");
  server.AddAccount({"head.body.sig", "acct-9", "bob@example.org"});
  Json bob = core_home_test::FullRecord();
  bob["PlayerNickName"] = "Bob";
  StartHomeWithExperience(600);
  // The save on disk is exchanged after the scene has started, so the name "Bob" comes from the
  // new file and not from the scene's own start.
  ASSERT_TRUE(engine::Files::Delete(PathOf("UnknownSavedGame.dat")));
  ASSERT_TRUE(engine::Files::WriteText(PathOf("BobSavedGame.dat"), game::SaveLoad::Encrypt(engine::DumpJson(bob))));

  struct Case {
    const char* reply;  // a scripted "/IDTokenUpload" reply; nullptr: the server's own
    bool bound;
  };
  // The refused replies come first, since they expect the id to be still "-1"; the binding that
  // succeeds would change it. The first reply begins with "OK" and still must not bind.
  for (const Case& c : {Case{"OK|0|0|acct-9", false}, Case{"TOKEN_ERROR", false}, Case{nullptr, true}}) {
    SCOPED_TRACE(c.reply ? c.reply : "the server's reply");
    // The request log is emptied for each case, so the counts below belong to this case alone.
    server.ClearLog();
    server.Unscript("/IDTokenUpload");
    if (c.reply) server.Script("/IDTokenUpload", LoopbackGameServer::Status(200, c.reply));
    GameServicesSignIn::ScriptForTests({true, "bob@example.org", "head.body.sig", 1});
    manager->BackUpGameWrapper();
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/IDTokenUpload").size() == 1; }));
    // That no binding request was sent can be judged only when the backup has finished, which the
    // vanished notice shows.
    ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/WaitingNotice"); }));
    EXPECT_EQ(server.RequestsTo("/assignGoogleAcc").size(), c.bound ? 1u : 0u);
    EXPECT_EQ(manager->userID, c.bound ? bobID : "-1");
  }
  // The log still holds the last case, the one that was bound.
  const auto bind = server.RequestsTo("/assignGoogleAcc");
  ASSERT_EQ(bind.size(), 1u);
  EXPECT_EQ(bind[0].fields, (testing_support::FormFields{
                                {"inGameName", "Bob"}, {"googleAccEmail", "bob@example.org"}, {"googleID", "acct-9"}}));
  EXPECT_EQ(identity->playerNickName, "Bob");
  EXPECT_EQ(identity->userID, bobID);
  EXPECT_EQ(identity->googleID, "acct-9");
  EXPECT_EQ(game::PlayerData::playerNickName, "Bob");
  EXPECT_EQ(server.PlayerNamed("Bob")->googleID, "acct-9");
}

}  // namespace
