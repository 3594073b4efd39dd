// The loading scene's start-up without an account: the fall back to the offline game, the version
// check, the reload key, the loading bar, the waiting image and the refused load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/platform/local_notifications.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/ui/button.h"
#include "tests/game/core/loading/loading_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::Json;
using game::PlayerData;
using testing_support::LoopbackGameServer;

// These tests start the loading scene without scripting a sign-in and steer it through the
// connection probe, the version reply, the settings and the local saves. Most paths end in the
// home scene, where the identity object tells an offline game from a new player's. The tests of
// the reload key, the bar and the waiting image instead hold the scene at the update dialog, so
// that no start-up step interferes. Replies, settings and files are prepared before the scene is
// started, because the first frame may already decide the outcome.
class StartUpTest : public loading_test::LoadingTest {};

TEST_F(StartUpTest, NoConnectionStartsTheOfflineGameAtOnceAndAsksNothingElse) {
  server.Script("/connCheck", LoopbackGameServer::Status(503));
  StartLoadingScene();
  // One frame is enough for the failed probe to start the offline game. Frames is called directly,
  // so the test does not wait for requests on the start-up's behalf.
  Frames(1);
  ASSERT_NE(Script(), nullptr);
  EXPECT_FLOAT_EQ(Script()->progressForLoad, 0.05f);
  EXPECT_TRUE(Script()->offlineGameStarted());

  ASSERT_TRUE(RunUntilScene("MainScene"));
  ASSERT_NE(Identity(), nullptr) << "the identity object survives the load";
  EXPECT_TRUE(Identity()->offlineGame);
  EXPECT_EQ(Identity()->playerNickName, "Unknown");
  // The default of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(PlayerData::GetInt("TerritoryNumDurGame", -1), 0);
  EXPECT_EQ(PlayerData::GetString("isSingleInEditor", ""), "true");
  EXPECT_EQ(PlayerData::GetInt("GameSessionStarts", 0), 1);
  EXPECT_EQ(OfflineStarts(), 1);
  // Goes through the whole request log, since a single version or account request would mean that
  // the start-up went on after the failed probe.
  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/connCheck") << "only the probe and the poll ask the server";
  }
}

struct ProbeCase {
  const char* name;
  testing_support::ScriptedReply reply;
  // True when the reply must count as a connection, so that the start-up goes on to the version
  // check.
  bool online;
};

class StartUpProbeTest : public StartUpTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(StartUpProbeTest, TheFirstProbeDecidesBetweenTheServerAndTheOfflineGame) {
  // The scripted reply stays in force for later probes as well, so the verdict cannot change
  // during the run.
  server.Script("/connCheck", GetParam().reply);
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  EXPECT_EQ(Identity()->offlineGame, !GetParam().online);
  // The version request is the first step after a good probe, which makes its count a direct sign
  // of the path taken.
  EXPECT_EQ(server.RequestsTo("/androidServerVersion").size(), GetParam().online ? 1u : 0u);
}

testing_support::ScriptedReply Reply(int status, const char* body) { return LoopbackGameServer::Status(status, body); }

// The body must be "Connected" in exactly this case, with white space around it ignored.
// ServerError sends the right body with status 503, so the status has to be checked as well as the
// text.
INSTANTIATE_TEST_SUITE_P(Verdicts, StartUpProbeTest,
                         ::testing::Values(ProbeCase{"Connected", Reply(200, "Connected"), true},
                                           ProbeCase{"Padded", Reply(200, " \r\nConnected\n"), true},
                                           ProbeCase{"LowerCase", Reply(200, "connected"), false},
                                           ProbeCase{"ServerError", Reply(503, "Connected"), false},
                                           ProbeCase{"Dropped", LoopbackGameServer::Dropped(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, OfflineGameTakesTheLastSaveThatNamesItsOwnFileAndSkipsDamagedOnes) {
  // Alice and Bob both have usable saves. Bob comes later in the listing, so his name must be the
  // one that remains, although his save is bound to an account and hers is not.
  WriteRecord("AliceSavedGame.dat", "Alice", "Missing");
  WriteRecord("BobSavedGame.dat", "Bob", "bob@example.com");
  WriteRaw("CarolSavedGame.dat", "this is not a cipher text");
  WriteRecord("DaveSavedGame.dat", "../Dave", "Missing");     // a name that must never name a file
  WriteRecord("EveSavedGame.dat", "Mallory", "Missing");      // names another file's owner
  WriteRaw("ZoeSavedGame.dat.corrupt", "set aside earlier");  // left as it is
  engine::Http::SetBaseUrl("");

  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  EXPECT_EQ(Identity()->playerNickName, "Bob");
  EXPECT_EQ(PlayerData::playerNickName, "Bob");
  EXPECT_FALSE(Has("CarolSavedGame.dat"));
  EXPECT_TRUE(Has("CarolSavedGame.dat.corrupt")) << "a damaged save is moved aside, never deleted";
  EXPECT_TRUE(engine::LogBook::HasId("W9hTq3LxVe"));
  EXPECT_TRUE(engine::LogBook::HasId("5TGPyFbLhc")) << "the hostile nickname is refused with its id";
  // The file set aside earlier must keep its content. Taking it for a save again would rename it a
  // second time or overwrite it.
  EXPECT_EQ(engine::Files::ReadText(PathOf("ZoeSavedGame.dat.corrupt")).value_or(""), "set aside earlier");
  EXPECT_FALSE(Has("ZoeSavedGame.dat.corrupt.corrupt"));
  // Saves passed over because of their nickname stay under their own names. Being moved aside is
  // kept for files that cannot be read.
  for (const char* kept : {"AliceSavedGame.dat", "BobSavedGame.dat", "DaveSavedGame.dat", "EveSavedGame.dat"})
    EXPECT_TRUE(Has(kept)) << kept;
}

TEST_F(StartUpTest, WithoutAUsableCipherKeyTheStartUpStopsAndLeavesEverySaveAsItIs) {
  // Both saves are encrypted with the fixture's pass phrase, so they have to be written before the
  // setting is spoiled below.
  WriteRecord("BobSavedGame.dat", "Bob", "Missing");
  WriteSave("UnknownSavedGameData.dat",
            Json{{"stringList", Json::object()}, {"intList", {{"TerritoryNum", 3}}}, {"floatList", Json::object()}});
  // The names and the texts are recorded before the start, so that the folder can be compared byte
  // for byte afterwards.
  const std::vector<std::string> files = engine::Files::ListFiles(dataPath);
  std::vector<std::string> texts;
  for (const std::string& name : files) texts.push_back(engine::Files::ReadText(PathOf(name)).value_or(""));
  engine::Http::SetBaseUrl("");  // offline: the start-up would go straight to the local saves
  // A number where a text is expected gives no usable key. Without a stop here, every good save
  // would look damaged and be moved aside.
  engine::Settings::Set("cipherPassPhrase", 42);

  StartLoadingScene();
  // The scene is expected to stay, so there is nothing to wait for; thirty frames give a wrong
  // load time to happen.
  RunFrames(30);
  EXPECT_TRUE(engine::LogBook::HasId("YTbs4SJ8mT"));
  EXPECT_EQ(ActiveScene(), "LoadingScene");
  EXPECT_EQ(OfflineStarts(), 0);
  EXPECT_EQ(Script()->loadingText->text,
            "Error during loading. Please contact the developer by filling up the Bug Report.");
  // Comparing the full listing catches renamed and added files, and the loop below catches changed
  // contents.
  EXPECT_EQ(engine::Files::ListFiles(dataPath), files) << "nothing set aside, nothing written";
  for (size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(engine::Files::ReadText(PathOf(files[i])).value_or(""), texts[i]) << files[i];
}

TEST_F(StartUpTest, RefusedLoadLeavesTheLoadingSceneWithItsLogLine) {
  engine::Http::SetBaseUrl("");
  StartLoadingScene();
  game::UserInfoHolder* holder = engine::GameObject::FindObjectOfType<game::UserInfoHolder>(true);
  ASSERT_NE(holder, nullptr);
  // Set after the scene is loaded but before its first frame, because the offline game asks for
  // the home scene in that frame.
  holder->errorDontLoad = true;
  RunFrames(30);
  EXPECT_EQ(ActiveScene(), "LoadingScene");
  EXPECT_TRUE(engine::LogBook::HasId("Zt5gJp0WcE"));
  EXPECT_TRUE(engine::LogBook::Contains("There was error dont loading main scene."));
  // A completed load counts one session start, so 0 confirms that the home scene was refused and
  // not merely left again.
  EXPECT_EQ(PlayerData::GetInt("GameSessionStarts", 0), 0);
}

// ---- the version check ----

struct VersionCase {
  const char* application;
  const char* server;
  // GoesOn continues online, UpdateDialog stops in the loading scene, and Offline loads the home
  // scene without the server.
  enum Outcome { GoesOn, UpdateDialog, Offline } outcome;
};

class VersionCheckTest : public StartUpTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, ComparesFieldByFieldAndFallsBackOfflineOnAnythingElse) {
  const VersionCase& c = GetParam();
  // Replaces the version set by the fixture, and has to come before the start because the check
  // compares against it.
  engine::Application::SetVersion(c.application);
  server.SetServerVersion(c.server);
  StartLoadingScene();
  // The result is ignored on purpose: the update cases never reach the home scene and use up all
  // 120 frames. The switch below checks the scene for each outcome.
  RunUntil([] { return ActiveScene() == "MainScene"; }, 120);

  const auto requests = server.RequestsTo("/androidServerVersion");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].fields, (testing_support::FormFields{{"Ver", "none"}}));
  // The server's text is logged as received, even when it cannot be read as a version.
  EXPECT_TRUE(engine::LogBook::Contains(std::string("ServerVersion: ") + c.server));

  switch (c.outcome) {
    case VersionCase::GoesOn:
      // No game-services account here, no local save: a new player.
      ASSERT_EQ(ActiveScene(), "MainScene");
      EXPECT_FALSE(Identity()->offlineGame);
      EXPECT_TRUE(Identity()->isNewPlayer);
      break;
    case VersionCase::Offline:
      ASSERT_EQ(ActiveScene(), "MainScene");
      EXPECT_TRUE(Identity()->offlineGame);
      break;
    case VersionCase::UpdateDialog: {
      ASSERT_EQ(ActiveScene(), "LoadingScene") << "the update dialog stays for good";
      game::ModalDialogUI* dialog = Script()->modalDialog.get();
      EXPECT_EQ(dialog->indexPanelIdentifier, 0);
      EXPECT_TRUE(dialog->mainPanel->activeSelf());
      EXPECT_EQ(dialog->title->text, "This game version is out of date");
      EXPECT_EQ(dialog->desc->text,
                "Great news! \n A new version of the game is now available. It is requiered to install this "
                "version in order to continue.");
      EXPECT_EQ(dialog->btn1Text->text, "Update now");
      // With the second button and the close button hidden, the player has no way past the dialog
      // except the update.
      EXPECT_FALSE(dialog->btn2->gameObject()->activeSelf());
      EXPECT_FALSE(dialog->closeBtn->gameObject()->activeSelf());
      EXPECT_FALSE(Script()->versionOK);
      // The start-up halts before the sign-in, so an outdated game does not bother the player with
      // it.
      EXPECT_EQ(engine::GameServicesSignIn::AuthenticateCallsForTests(), 0);
      // Pressing at the button's place on the screen also shows that nothing covers it.
      testing_support::PressOnScreen(dialog->btn1);
      EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{loading_test::kStorePage}));
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest,
                         ::testing::Values(VersionCase{"1.10", "1.2", VersionCase::GoesOn},
                                           VersionCase{"1.0.0", "1.0.0", VersionCase::GoesOn},
                                           VersionCase{"1.2", " 1 . 2 ", VersionCase::GoesOn},
                                           VersionCase{"1.10", "1.11", VersionCase::UpdateDialog},
                                           VersionCase{"1.0.5", "1.0.5.0", VersionCase::UpdateDialog},
                                           VersionCase{"1.0.0", "abc", VersionCase::Offline},
                                           VersionCase{"1.0.0", "", VersionCase::Offline},
                                           VersionCase{"1.0.0", "1.-2", VersionCase::Offline}));

TEST_F(StartUpTest, AFailingVersionRequestStartsTheOfflineGame) {
  // The first reply holds a readable version with status 500, so the body must not be used when
  // the status reports an error.
  for (auto reply : {LoopbackGameServer::Status(500, "1.0"), LoopbackGameServer::Dropped()}) {
    SCOPED_TRACE(reply.drop ? "dropped" : "HTTP 500");
    // Gives each round a clean engine and data folder. The calls stay paired with the framework's
    // own: its SetUp ran before the body, and its TearDown closes the last round.
    TearDown();
    SetUp();
    server.Script("/androidServerVersion", reply);
    StartLoadingScene();
    ASSERT_TRUE(RunUntilScene("MainScene"));
    EXPECT_TRUE(Identity()->offlineGame);
    EXPECT_EQ(OfflineStarts(), 1);
    // The server object is a member and outlives the TearDown and SetUp above, so the script has
    // to be removed by hand.
    server.Unscript("/androidServerVersion");
  }
}

// ---- the reload key ----

TEST_F(StartUpTest, KeyAReloadsThreeTimesInARowAndThenShowsTheErrorLine) {
  StopAtUpdateDialog();
  // Three presses reload the scene and the fourth is refused, so four rounds cover the limit and
  // the step past it.
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    // Taken anew in each round, since a reload replaces the script and with it the id to compare
    // against.
    const int before = Script()->GetInstanceID();
    engine::InputFeed::Key(engine::KeyCode::A);
    RunFrames(4);
    ASSERT_NE(Script(), nullptr);
    if (press <= 3) {
      EXPECT_NE(Script()->GetInstanceID(), before) << "a fresh loading scene";
      // The count is kept in the device preferences because the script that counted is destroyed
      // by the reload.
      EXPECT_EQ(engine::Prefs::GetInt("numOfLoadRealods"), press);
      EXPECT_EQ(game::DontDestroyOnLoadManager::_ddolObjects.size(), 1u) << "one identity object, the new one";
      // Lets the new start-up reach the dialog again, so that every press meets the scene in the
      // same state.
      ASSERT_TRUE(RunUntil([] { return Script()->modalDialog->indexPanelIdentifier == 0; }));
    } else {
      EXPECT_EQ(Script()->GetInstanceID(), before) << "no reload";
      // The refused press leaves the count at its limit of 3.
      EXPECT_EQ(engine::Prefs::GetInt("numOfLoadRealods"), 3);
      EXPECT_EQ(Script()->loadingText->text,
                "Error during loading. Please contact the developer by filling up the Bug Report.");
    }
  }
}

// ---- the bar ----

TEST_F(StartUpTest, BarEasesTowardsItsTargetAndNeverMovesBackOrPastHalf) {
  // While the dialog is up the start-up does not advance, so the target set by each case is not
  // overwritten.
  StopAtUpdateDialog();
  game::LoadingScript* script = Script();
  struct Case {
    float value, target, dt, expected;
    const char* label;
  } cases[] = {
      {0.1f, 0.3f, 0.25f, 0.15f, "LOADING 15%"},  // 0.1 + 0.2 x 0.25
      {0.1f, 0.3f, 0.1f, 0.12f, "LOADING 12%"},   // 11.88 rounds to 12
      {0.2f, 0.1f, 0.25f, 0.2f, "unchanged"},     // below the bar: stays
      {0.5f, 0.9f, 0.25f, 0.5f, "unchanged"},     // the first half ends at 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " towards " + std::to_string(c.target));
    script->slider->SetValue(c.value);
    // A marker text: if it is still there after the frame, the bar did not touch its label, which
    // is expected whenever the bar stays where it is.
    script->progressText->text = "unchanged";
    script->progressForLoad = c.target;
    // One frame closes the share dt of the gap: from 0.1 towards 0.3 with dt 0.1, the bar moves by
    // 0.2 x 0.1 to 0.12.
    Frames(1, c.dt);
    EXPECT_NEAR(script->slider->value(), c.expected, 1e-6);
    EXPECT_EQ(script->progressText->text, c.label);
  }
}

TEST_F(StartUpTest, SecondHalfOfTheBarFollowsTheSceneLoad) {
  engine::Http::SetBaseUrl("");
  StartLoadingScene();
  std::vector<float> values;
  // Added before the first frame runs, so no change made during the load is missed.
  Script()->slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The offline game asks for the home scene in the first frame; from then on its load drives the bar.
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // Two changes and no more: the bar jumps to 0.5 when the load takes over and to 1.0 when it is
  // complete.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

// ---- the waiting image ----

TEST_F(StartUpTest, WaitingImageProbesAtMostOnceASecondAndHidesWhenConnected) {
  StopAtUpdateDialog();
  game::LoadingScript* script = Script();
  engine::GameObject* image = script->waitingForInternetImage->gameObject();
  engine::Text* label = image->GetComponentInChildren<engine::Text>(true);
  // As long as the probe fails the image stays up, which gives the loop below time to watch its
  // dots.
  server.Script("/connCheck", LoopbackGameServer::Status(503));
  // Removes the start-up's own probes from the log, so that the count below begins at zero.
  server.ClearLog();
  image->SetActive(true);

  // Frames of 1/8 s: the dots step every 4 frames (0.5 s), the probe runs every 8 (once a second).
  std::vector<std::string> labels;
  // 24 frames of 0.125 s make 3 s, enough for three probes and for the dots to go through their
  // cycle and start again.
  for (int frame = 0; frame < 24; ++frame) {
    RunFrames(1, 0.125f);
    labels.push_back(label->text);
  }
  // Frames 0 to 3 show one dot, 4 to 7 two and 8 to 11 three; frame 12 begins again with one.
  // Indexes 3 and 4 pin the exact frame of the first change.
  EXPECT_EQ(labels[0], "Waiting for internet.");
  EXPECT_EQ(labels[3], "Waiting for internet.");
  EXPECT_EQ(labels[4], "Waiting for internet..");
  EXPECT_EQ(labels[8], "Waiting for internet...");
  EXPECT_EQ(labels[12], "Waiting for internet.");
  EXPECT_EQ(server.RequestsTo("/connCheck").size(), 3u) << "3 s of frames, one probe a second (the poll is not due)";
  EXPECT_TRUE(image->activeSelf());

  server.Unscript("/connCheck");
  // Nine frames are 1.125 s, just over one probe interval, so a single good probe has to be enough
  // to hide the image.
  RunFrames(9, 0.125f);
  EXPECT_FALSE(image->activeSelf());
  EXPECT_FLOAT_EQ(script->noInternetTimer, 0);
}

// ---- local notifications ----

TEST_F(StartUpTest, StartingTheLoadingSceneCancelsTheScheduledNotifications) {
  engine::LocalNotifications::Schedule({"We are bored...", "It's been a while", 3600});
  // Makes sure the file was there, as its absence at the end would otherwise prove nothing.
  ASSERT_TRUE(engine::Files::Exists(dataPath + "/notifications.json"));
  engine::Http::SetBaseUrl("");
  StartLoadingScene();
  // One short frame is enough: cancelling belongs to the very start of the scene and does not wait
  // for the load.
  RunFrames(1, 0.02f);
  EXPECT_TRUE(engine::LocalNotifications::Scheduled().empty());
  EXPECT_FALSE(engine::Files::Exists(dataPath + "/notifications.json"));
}

// ---- the debug console ----

TEST_F(StartUpTest, DebugConsoleIsMadeWhenThePreferenceAsksAndOutlivesTheLoad) {
  // Has to be set before the scene starts, since the console is made during the start-up.
  engine::Prefs::SetInt("ShowDebugConsole", 1);
  engine::Http::SetBaseUrl("");
  StartLoadingScene();
  ASSERT_TRUE(RunUntilScene("MainScene"));
  // Looked up once the home scene is active, so finding the console shows that it was not
  // destroyed with the loading scene.
  EXPECT_NE(engine::GameObject::FindWithTag("Console"), nullptr);
}

}  // namespace
