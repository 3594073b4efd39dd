// The start-up's account steps against the loopback game server: the lookup of the signed-in
// account and its verdicts, the clean-up of other players' files, the unbound save with and
// without sign-in, the login error and its retry, and the start-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/ui/button.h"
#include "tests/game/core/loading/loading_fixture.h"

namespace {

using engine::Json;
using game::PlayerData;
using loading_test::kEmail;
using loading_test::kGoogleID;
using loading_test::kToken;
using testing_support::FormFields;
using testing_support::LoopbackGameServer;

// Each test lays out save files, scripts the sign-in and the server's replies, starts the loading
// scene and runs frames until the home scene or an error shows. It then compares the requests the
// server saw, the identity object, the files left on disk and the log. The scripts and files have
// to be in place before StartLoadingScene, since the start-up works from them as soon as frames
// run. The parameterised suites build on this class, and ResetGameTest holds the scene at the
// update dialog to call the start-over directly.
class AccountStepsTest : public loading_test::LoadingTest {
 protected:
  // Drops the connection probes, whose number depends on how many frames ran, and keeps the rest
  // in order with duplicates. Comparing the result with a full list therefore also proves that no
  // extra or repeated request was sent.
  std::vector<std::string> PathsAsked() const {
    std::vector<std::string> paths;
    for (const auto& request : server.Requests())
      if (request.path != "/connCheck") paths.push_back(request.path);
    return paths;
  }
  // Covers the fixture's own email and token, so a test that signs in with another token proves
  // nothing about that one here.
  bool NothingInLogReveals() const { return !engine::LogBook::Contains(kEmail) && !engine::LogBook::Contains(kToken); }
};

TEST_F(AccountStepsTest, RegisteredPlayerKeepsOnlyHisOwnFilesAndGoesOfflineOnceTheDownloadFails) {
  SignInAs();
  // The player is registered with the account, but no saved copy is stored for her. The lookup
  // thus succeeds and the download after it fails, which is what sends the game offline.
  const std::string userID = server.AddPlayer("Ann", kEmail, kGoogleID);
  WriteRecord("AnnSavedGame.dat", "Ann", kEmail);
  // Three empty maps, encrypted like a real save, make a readable data file for Ann, unlike the
  // raw text given to Bob and Carl.
  WriteSave("AnnSavedGameData.dat",
            Json{{"stringList", Json::object()}, {"intList", Json::object()}, {"floatList", Json::object()}});
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("AnnStreamingAssets")));
  // Another registered player, with a name that contains "Ann" too.
  WriteRecord("AnnaSavedGame.dat", "Anna", "anna@example.com");
  WriteRecord("BobSavedGame.dat", "Bob", "bob@example.com");
  // This text is no cipher text, and CarlSavedGameData.dat gets the same. Bob's goes and Carl's
  // stays, so the account in the record beside it decides, not the content of the data file.
  WriteRaw("BobSavedGameData.dat", "kv");
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("BobStreamingAssets")));
  // Puts a file into the folder, so the clean-up has to remove a folder that is not empty.
  WriteRaw("BobStreamingAssets/Enemy1.dat", "{}");
  WriteRaw("BobBattleHistoryLog.dat", "{}");
  // Saves no account holds a copy of, and one that cannot be read: all kept.
  WriteRecord("UnknownSavedGame.dat", "Unknown", "Missing");
  // Carl has a nickname but no account, so his record is unbound. That alone separates him from
  // Bob, whose record names an account.
  WriteRecord("CarlSavedGame.dat", "Carl", "Missing");
  WriteRaw("CarlSavedGameData.dat", "kv");
  WriteRaw("DoraSavedGame.dat", "damaged");
  // The space keeps this name from being read as a player's save, so it must survive although it
  // begins with "Bob".
  WriteRaw("Bob SavedGame.dat", "not a player's file name");

  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));

  const auto lookups = server.RequestsTo("/IDTokenUploadV2");
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(lookups[0].fields, (FormFields{{"IDToken", kToken}}));
  // The whole list is compared in order: version, lookup, one download attempt. A binding request
  // or a second download would fail here.
  EXPECT_EQ(PathsAsked(),
            (std::vector<std::string>{"/androidServerVersion", "/IDTokenUploadV2", "/getSavedDataHeroV1"}));

  // Bob's battle log stays although his saves go, and Dora's unreadable save is found under its
  // new name with ".corrupt" added.
  for (const char* kept :
       {"AnnSavedGame.dat", "AnnSavedGameData.dat", "BobBattleHistoryLog.dat", "UnknownSavedGame.dat",
        "CarlSavedGame.dat", "CarlSavedGameData.dat", "DoraSavedGame.dat.corrupt", "Bob SavedGame.dat"})
    EXPECT_TRUE(Has(kept)) << kept;
  for (const char* deleted : {"AnnaSavedGame.dat", "BobSavedGame.dat", "BobSavedGameData.dat"})
    EXPECT_FALSE(Has(deleted)) << deleted;
  EXPECT_TRUE(engine::Files::DirectoryExists(PathOf("AnnStreamingAssets")));
  EXPECT_FALSE(engine::Files::DirectoryExists(PathOf("BobStreamingAssets")));

  // The identity of items 3, 4 and 5; the server holds no copy of Ann, so the game goes on offline.
  game::UserInfoHolder* identity = Identity();
  // The id comes from the lookup's reply and has to match the one the server gave out in
  // AddPlayer.
  EXPECT_EQ(identity->userID, userID);
  EXPECT_EQ(identity->playerNickName, "Ann");
  EXPECT_EQ(identity->multiEmail, kEmail);
  EXPECT_TRUE(identity->offlineGame);
  EXPECT_EQ(OfflineStarts(), 1) << "the nested and the outer wrapper start it once between them";
  EXPECT_EQ(PlayerData::GetInt("GameSessionStarts", 0), 1) << "the home scene is loaded once";
  EXPECT_FALSE(engine::LogBook::Contains("is already being loaded"));
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 0) << "the download failed before step 9";
  EXPECT_TRUE(NothingInLogReveals());
}

TEST_F(AccountStepsTest, UnregisteredAccountWithoutUnboundSaveStartsAsNewPlayer) {
  SignInAs();
  WriteRecord("BobSavedGame.dat", "Bob", "bob@example.com");  // bound to another account
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // An unregistered account has nothing to download, so the requests end with the lookup.
  EXPECT_EQ(PathsAsked(), (std::vector<std::string>{"/androidServerVersion", "/IDTokenUploadV2"}));
  game::UserInfoHolder* identity = Identity();
  EXPECT_TRUE(identity->isNewPlayer);
  EXPECT_FALSE(identity->offlineGame);
  // The account is known but has no nickname yet, so the name stays "Unknown" while the Google id
  // and the email are already filled in.
  EXPECT_EQ(identity->playerNickName, "Unknown");
  EXPECT_EQ(identity->googleID, kGoogleID);
  EXPECT_EQ(identity->multiEmail, kEmail);
  EXPECT_TRUE(Has("BobSavedGame.dat")) << "an unregistered lookup deletes nothing";
  // The default of 1 lets an unset preference pass too. What matters is that a successful sign-in
  // does not turn the question off, as the starts without an account do.
  EXPECT_EQ(engine::Prefs::GetInt("askForGP", 1), 1);
  EXPECT_TRUE(NothingInLogReveals());
}

TEST_F(AccountStepsTest, UnregisteredAccountBindsTheFirstUnboundSave) {
  SignInAs();
  // Added by name alone, without an email or a Google id, so the lookup by token finds no
  // registration while the binding by name still finds Bob.
  const std::string userID = server.AddPlayer("Bob");  // registered in game, never backed up
  WriteRecord("BobSavedGame.dat", "Bob", "Missing");
  WriteRecord("ZaraSavedGame.dat", "Zara", "Missing");  // the second in listing order stays unbound
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));

  const auto binds = server.RequestsTo("/assignGoogleAcc");
  // Exactly one binding, although two unbound saves are present: Bob's is listed first and Zara's
  // is not tried.
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0].fields, (FormFields{{"inGameName", "Bob"}, {"googleAccEmail", kEmail}, {"googleID", kGoogleID}}));
  // Looks at the server's own player record, so the binding is proven to have taken effect and not
  // merely to have been sent.
  EXPECT_EQ(server.PlayerNamed("Bob")->googleID, kGoogleID);
  EXPECT_EQ(Identity()->userID, userID);
  EXPECT_EQ(Identity()->playerNickName, "Bob");
  EXPECT_EQ(PlayerData::playerNickName, "Bob");
  EXPECT_TRUE(Identity()->offlineGame) << "the upload after the binding is not built yet";
  EXPECT_EQ(OfflineStarts(), 1);
  EXPECT_TRUE(Has("ZaraSavedGame.dat"));
  EXPECT_TRUE(NothingInLogReveals());
}

TEST_F(AccountStepsTest, UnboundSaveOfAPlayerWhoNeverRegisteredIsPlayedOnUnbound) {
  SignInAs();
  WriteRecord("UnknownSavedGame.dat", "Unknown", "Missing");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // The nickname "Unknown" marks a save whose player never registered, so there is no name on the
  // server to bind the account to.
  EXPECT_TRUE(server.RequestsTo("/assignGoogleAcc").empty());
  EXPECT_FALSE(Identity()->offlineGame);
  // A local save was found, which sets this start apart from that of a new player even though the
  // nickname is the same.
  EXPECT_FALSE(Identity()->isNewPlayer);
  EXPECT_EQ(Identity()->playerNickName, "Unknown");
  EXPECT_EQ(PlayerData::playerMultiEmail, "Missing") << "the save stays unbound, so it can be bound later";
  EXPECT_TRUE(Has("UnknownSavedGame.dat"));
}

// ---- without sign-in ----

struct NoAccountCase {
  // Becomes the last part of the test's name, so it has to be unique within the suite and made of
  // letters, digits or underscores.
  const char* name;
  bool askForGP;      // the device preference before the start
  const char* token;  // what a successful sign-in hands over
};

// WithParamInterface adds the parameter to a fixture that already has its own base class, which
// TEST_P needs for GetParam.
class NoAccountTest : public AccountStepsTest, public ::testing::WithParamInterface<NoAccountCase> {};

TEST_P(NoAccountTest, WithoutSaveStartsAsNewPlayerAndStopsAskingForTheSignIn) {
  const NoAccountCase& c = GetParam();
  // The preference is written just for the switched-off case. Otherwise it stays unset, as on a
  // device that was never asked.
  if (!c.askForGP) engine::Prefs::SetInt("askForGP", 0);
  // Scripts the sign-in directly instead of through SignInAs, so the server is not told of the
  // account. Neither case is expected to reach the lookup.
  engine::GameServicesSignIn::ScriptForTests({true, kEmail, c.token, 1});
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  EXPECT_EQ(engine::GameServicesSignIn::AuthenticateCallsForTests(), c.askForGP ? 1 : 0);
  // Read with a default of 1, so a 0 must really be stored. For the token without a dot, the
  // start-up itself has to write it.
  EXPECT_EQ(engine::Prefs::GetInt("askForGP", 1), 0);
  // A token that lacks the dotted form is refused on the device: even after a successful sign-in
  // the lookup is not sent.
  EXPECT_EQ(PathsAsked(), (std::vector<std::string>{"/androidServerVersion"}));
  EXPECT_TRUE(Identity()->isNewPlayer);
  EXPECT_FALSE(Identity()->offlineGame);
  EXPECT_EQ(Identity()->playerNickName, "Unknown");
  EXPECT_EQ(Identity()->multiEmail, "Missing");
}

INSTANTIATE_TEST_SUITE_P(Starts, NoAccountTest,
                         ::testing::Values(NoAccountCase{"SignInSwitchedOff", false, kToken},
                                           NoAccountCase{"TokenWithoutDot", true, "notokenparts"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountStepsTest, WithoutSignInTheUnboundSaveNamesThePlayer) {
  const std::string userID = server.AddPlayer("Bob");
  WriteRecord("BobSavedGame.dat", "Bob", "Missing");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // Without an account the nickname in the unbound save is the only key to the player, so the
  // server is asked for the id by that name.
  const auto asks = server.RequestsTo("/getUserID");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].fields, (FormFields{{"inGameName", "Bob"}}));
  EXPECT_EQ(Identity()->userID, userID);
  EXPECT_EQ(Identity()->playerNickName, "Bob");
  EXPECT_TRUE(Identity()->offlineGame) << "the server holds no copy of Bob to download";
  EXPECT_EQ(OfflineStarts(), 1);
}

TEST_F(AccountStepsTest, WithoutSignInAnUnknownNameOnTheServerGoesOffline) {
  WriteRecord("BobSavedGame.dat", "Bob", "Missing");  // the server has no player "Bob"
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  EXPECT_EQ(server.RequestsTo("/getUserID").size(), 1u);
  // "-1" is the id of a player the server could not name, while the nickname still comes from the
  // local save.
  EXPECT_EQ(Identity()->userID, "-1");
  EXPECT_EQ(Identity()->playerNickName, "Bob");
  EXPECT_TRUE(Identity()->offlineGame);
}

TEST_F(AccountStepsTest, WithoutSignInTheSaveOfAPlayerWhoNeverRegisteredLoadsAtOnce) {
  WriteRecord("UnknownSavedGame.dat", "Unknown", "Missing");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // With the nickname "Unknown" there is nobody to ask for, so /getUserID is skipped and the save
  // is loaded without going offline.
  EXPECT_EQ(PathsAsked(), (std::vector<std::string>{"/androidServerVersion"}));
  EXPECT_FALSE(Identity()->offlineGame);
  EXPECT_FALSE(Identity()->isNewPlayer);
}

// ---- replies of the lookup that cannot be used ----

struct LookupCase {
  const char* name;
  int status;
  // Items are separated by "|". The usable form has six: OK, a number, the status word, the user
  // id, the nickname and one more.
  const char* reply;
  // A null pointer skips the log check; it does not assert that nothing was logged.
  const char* loggedId;  // nullptr: none
};

class UnusableLookupTest : public AccountStepsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(UnusableLookupTest, CountsAsFailedDeletesNothingAndGoesOffline) {
  const LookupCase& c = GetParam();
  SignInAs();
  // The account itself is known to the server, so the scripted status and body alone make the
  // lookup fail.
  server.Script("/IDTokenUploadV2", LoopbackGameServer::Status(c.status, c.reply));
  // Bound to another account, this save would be deleted after a usable registered reply, as Bob's
  // is in the first test. Its survival shows that the clean-up did not run.
  WriteRecord("BobSavedGame.dat", "Bob", "bob@example.com");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  EXPECT_TRUE(Identity()->offlineGame);
  EXPECT_EQ(OfflineStarts(), 1);
  EXPECT_EQ(Identity()->playerNickName, "Bob") << "the offline game found the local save";
  EXPECT_EQ(Identity()->userID, "-1");
  EXPECT_TRUE(Has("BobSavedGame.dat")) << "no clean-up without a usable registered reply";
  if (c.loggedId) {
    EXPECT_TRUE(engine::LogBook::HasId(c.loggedId));
  }
  // The data folder lies one level below root. A nickname such as "../Bob" put into PathOf would
  // give data/../BobSavedGame.dat, which lands in root, so root must hold no files.
  EXPECT_EQ(engine::Files::ListFiles(root.path()).size(), 0u) << "nothing was written beside the data folder";
}

// Each row breaks one thing. TooFewItems has five items instead of six, and HttpError carries a
// usable body so that the status alone must reject it. In the rows with hex escapes the character
// after an escape must not be a hex digit, or it would be read as part of the escape: "\xAE"
// followed by "n" is fine, followed by "A" it would not be.
INSTANTIATE_TEST_SUITE_P(
    Replies, UnusableLookupTest,
    ::testing::Values(LookupCase{"TwoCharacters", 200, "OK", nullptr},
                      LookupCase{"TooFewItems", 200, "OK|0|REGISTERED|1001|Ann", "Hs2vKe8NpQ"},
                      LookupCase{"UnknownStatusWord", 200, "OK|0|MAYBE|1001|Ann|x", "Hs2vKe8NpQ"},
                      LookupCase{"HostileNickname", 200, "OK|0|REGISTERED|1001|../Bob|x", "bN4xTq7RzK"},
                      // Names that look blank or hide characters never decide which files are deleted.
                      LookupCase{"NoBreakSpaceNickname", 200, "OK|0|REGISTERED|1001|\xC2\xA0|x", "bN4xTq7RzK"},
                      LookupCase{"ZeroWidthSpaceNickname", 200, "OK|0|REGISTERED|1001|\xE2\x80\x8B|x", "bN4xTq7RzK"},
                      LookupCase{"DirectionOverrideNickname", 200, "OK|0|REGISTERED|1001|\xE2\x80\xAEnnA|x",
                                 "bN4xTq7RzK"},
                      LookupCase{"HttpError", 500, "OK|0|REGISTERED|1001|Ann|x", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the login error ----

TEST_F(AccountStepsTest, LoginErrorShowsTheRetryButtonWhichRunsTheLookupAgain) {
  // SignInAs would also add the account to the server. Here the sign-in succeeds but the server
  // does not recognise the token, which is what raises the login error.
  engine::GameServicesSignIn::ScriptForTests({true, kEmail, kToken, 1});  // the server knows no such token
  StartLoadingScene();
  // No scene change comes after this error, so the button's appearance is the event to wait for.
  ASSERT_TRUE(RunUntil([] { return Script()->retryLoginButton->gameObject()->activeSelf(); }));
  game::LoadingScript* script = Script();
  EXPECT_EQ(script->returnValueH, -1);
  // The log line carries the number and the server's reply, while the text shown to the player
  // leaves both out.
  EXPECT_TRUE(engine::LogBook::Contains(std::string("LogInError #05: problem with token reading 67 .. ") +
                                        LoopbackGameServer::kUnknownTokenReply));
  EXPECT_EQ(script->loadingText->text,
            "LogInError #05: problem with token reading. Please contact the developer by filling up the Bug Report.");
  // One click has to run each step once. A listener added a second time would repeat its step, so
  // the count is pinned.
  EXPECT_EQ(script->retryLoginButton->onClick.listenerCount(), 3);
  RunFrames(30);
  EXPECT_EQ(ActiveScene(), "LoadingScene") << "the start-up has ended and waits for the player";
  EXPECT_FALSE(script->offlineGameStarted());

  // The account is known now; the retry signs out, runs the start-up again and hides itself.
  server.AddAccount({kToken, kGoogleID, kEmail});
  std::string whyNot;
  ASSERT_TRUE(engine::UiClick(script->retryLoginButton->gameObject(), &whyNot)) << whyNot;
  // Checked before another frame runs: hiding the button and signing out happen within the click
  // itself.
  EXPECT_FALSE(script->retryLoginButton->gameObject()->activeSelf());
  EXPECT_FALSE(engine::GameServicesSignIn::IsAuthenticated());
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // One lookup from the failed start and one from the retry. The sign-in is likewise asked twice,
  // because the retry signed out first.
  EXPECT_EQ(server.RequestsTo("/IDTokenUploadV2").size(), 2u);
  EXPECT_EQ(engine::GameServicesSignIn::AuthenticateCallsForTests(), 2);
  EXPECT_TRUE(Identity()->isNewPlayer) << "the second lookup found the account unregistered";
  EXPECT_TRUE(NothingInLogReveals());
}

// ---- start over ----

class ResetGameTest : public AccountStepsTest {
 protected:
  // A registered player's loading scene, held at the update dialog.
  game::LoadingScript* RegisteredPlayerOnTheLoadingScene() {
    WriteRecord("AnnSavedGame.dat", "Ann", kEmail);
    // Carries no nickname in its name, so a wipe that went by the player's file names would leave
    // it behind.
    WriteRaw("Attack_2010-12-23-11-55-01-AM.dat", "{}");
    EXPECT_TRUE(engine::Files::CreateDirectory(PathOf("AnnStreamingAssets")));
    // The scene stops before the account steps and so does not fill in the player. The nickname,
    // the account and the user id are therefore set by hand afterwards.
    StopAtUpdateDialog();
    PlayerData::LoadData("Ann", kEmail, false, kGoogleID);
    Script()->userID = "1001";
    return Script();
  }
};

TEST_F(ResetGameTest, TellsTheServerFirstAndThenWipesTheDeviceAndRestarts) {
  // Fixes the clock so the time sent with the reset is known: 23 December 2010, 11:55:01 local
  // time, is expected as "12/23/2010 11:55:01 AM".
  engine::Clock::SetFixed(engine::DateTime(2010, 12, 23, 11, 55, 1, 0, engine::DateTimeKind::Local));
  game::LoadingScript* script = RegisteredPlayerOnTheLoadingScene();
  // Kept as a number because the restart destroys this script. A new object could reuse the old
  // address, so the ids are compared and not the pointers.
  const int before = script->GetInstanceID();
  script->ResetGame();
  ASSERT_TRUE(RunUntil([&] { return Script() && Script()->GetInstanceID() != before; }));
  // The server still asks for version 99.0, so the new start-up stops at the same dialog and the
  // emptied folder can be checked in peace.
  ASSERT_TRUE(RunUntil([] { return Script()->modalDialog->indexPanelIdentifier == 0; })) << "a fresh start-up";
  const auto resets = server.RequestsTo("/resetPlayerV5");
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].fields, (FormFields{{"userID", "1001"}, {"timeOfOrigin", "12/23/2010 11:55:01 AM"}}));
  EXPECT_TRUE(engine::Files::ListFiles(dataPath).empty());
  EXPECT_TRUE(engine::Files::ListDirectories(dataPath).empty());
  EXPECT_EQ(game::DontDestroyOnLoadManager::_ddolObjects.size(), 1u) << "only the new scene's identity object";
}

TEST_F(ResetGameTest, KeepsEverythingWhenTheServerDoesNotTakeTheReset) {
  game::LoadingScript* script = RegisteredPlayerOnTheLoadingScene();
  server.Script("/resetPlayerV5", LoopbackGameServer::Status(500));
  const int before = script->GetInstanceID();
  script->ResetGame();
  // A refused reset gives no event to wait for, so a fixed number of frames lets the reply arrive
  // and any wrong restart show.
  RunFrames(20);
  ASSERT_NE(Script(), nullptr);
  // The same id also proves that the script pointer is still valid for the checks and the second
  // try below.
  EXPECT_EQ(Script()->GetInstanceID(), before) << "no restart";
  EXPECT_TRUE(Has("AnnSavedGame.dat"));
  EXPECT_TRUE(Has("Attack_2010-12-23-11-55-01-AM.dat"));
  EXPECT_TRUE(engine::LogBook::HasId("Pf6yDc1MwS"));
  EXPECT_EQ(script->loadingText->text, "The game could not be reset: the server did not answer. Please try again.");

  // A second try, once the server answers again, goes through.
  server.Unscript("/resetPlayerV5");
  script->ResetGame();
  ASSERT_TRUE(RunUntil([&] { return Script() && Script()->GetInstanceID() != before; }));
  // One entry after two tries: the attempt answered with status 500 did not reset the player.
  EXPECT_EQ(server.ResetUserIDs(), (std::vector<std::string>{"1001"}));
  EXPECT_FALSE(Has("AnnSavedGame.dat"));
}

TEST_F(ResetGameTest, LoadOrResetPanelButtonsReachTheLoadingScript) {
  game::LoadingScript* script = RegisteredPlayerOnTheLoadingScene();
  // The start-up stopped at the update question; the panel is shown here on its own.
  script->modalDialog->CloseDialog(-2);
  script->loadResetDialogue->SetActive(true);
  std::string whyNot;
  ASSERT_TRUE(engine::UiClick(engine::GameObject::Find("Canvas/LoadResetDialogue/ResetButton"), &whyNot)) << whyNot;
  // Waits for the request to arrive but runs no frame, so the reply is not handed over yet. The
  // scene has not restarted, and the other button can still be clicked.
  ASSERT_TRUE(server.WaitForRequests("/resetPlayerV5", 1));
  // Going on with the server's copy takes it over and loads the home scene.
  ASSERT_TRUE(engine::UiClick(engine::GameObject::Find("Canvas/LoadResetDialogue/ContinueButton"), &whyNot)) << whyNot;
  // Both values are read right after the click, with no frame in between, so the copy is taken
  // over within the click handler.
  EXPECT_EQ(OfflineStarts(), 0);
  EXPECT_EQ(PlayerData::GetInt("DatabaseLoaded", 0), 1);
}

TEST_F(ResetGameTest, PlayerWithoutNicknameIsWipedWithoutAskingTheServer) {
  game::LoadingScript* script = RegisteredPlayerOnTheLoadingScene();
  // Replaces Ann in memory, while the script's userID stays "1001". The missing nickname alone
  // must therefore keep the server from being asked.
  PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  const int before = script->GetInstanceID();
  script->ResetGame();
  ASSERT_TRUE(RunUntil([&] { return Script() && Script()->GetInstanceID() != before; }));
  EXPECT_TRUE(server.RequestsTo("/resetPlayerV5").empty());
  // The file belongs to Ann although the player in memory is "Unknown": the wipe clears the folder
  // whoever is loaded.
  EXPECT_FALSE(Has("AnnSavedGame.dat"));
}

}  // namespace
