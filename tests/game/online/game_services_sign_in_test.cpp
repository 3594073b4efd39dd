// The game-services sign-in stand-in: the desktop account from the settings, scripted outcomes,
// and an answer that always comes in a later frame on the main thread.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/game_services_sign_in.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameServicesSignIn;

// Runs the static GameServicesSignIn through its call order of Initialize, debug log, Activate and
// Authenticate, then steps frames until the callback arrives. The outcome comes from the
// gameServices setting or from ScriptForTests, which wins when both are present. SignIn adds each
// answer to one vector, so a test reads results in order and an empty vector means nothing has
// been answered yet. After an answer, the getters show what the sign-in hands over, and the log is
// searched for anything that should not be there.
class SignInTest : public testing_support::EngineTest {
 protected:
  // The start-up's sequence: e-mail and token asked for, debug log on, active, authenticate.
  void SignIn(bool activate = true) {
    GameServicesSignIn::Initialize({.requestEmail = true, .requestIdToken = true});
    GameServicesSignIn::SetDebugLogEnabled(true);
    if (activate) GameServicesSignIn::Activate();
    GameServicesSignIn::Authenticate([this](bool success) {
      answers.push_back(success);
      answeredOnMainThread = std::this_thread::get_id() == mainThread;
    });
  }
  // No e-mail address or token of the test may reach the log, whatever the outcome.
  void ExpectNothingSecretLogged() {
    for (const engine::LogEntry& entry : engine::LogBook::Entries()) {
      // Both checks go by marks that the test data carries: addresses end in @example.com and
      // tokens begin with eyJ. New test data must keep these forms, or a leak would go unnoticed.
      EXPECT_EQ(entry.message.find("@example.com"), std::string::npos) << entry.message;
      EXPECT_EQ(entry.message.find("eyJ"), std::string::npos) << entry.message;
    }
  }

  std::vector<bool> answers;
  bool answeredOnMainThread = false;
  // Taken when the fixture is built, on the thread that also runs the test body and its frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SignInTest, DesktopAccountComesFromTheSettings) {
  struct Case {
    const char* what;
    std::optional<engine::Json> setting;
    bool success;
  };
  const std::vector<Case> cases = {
      {"account", engine::Json{{"email", "zed@example.com"}, {"idToken", "eyJh.eyJz.c2ln"}}, true},
      {"no e-mail address", engine::Json{{"email", ""}, {"idToken", "eyJh.eyJz.c2ln"}}, false},
      {"no token", engine::Json{{"email", "zed@example.com"}, {"idToken", ""}}, false},
      {"not texts", engine::Json{{"email", 5}, {"idToken", true}}, false},
      {"no setting", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameServicesSignIn::ResetForTests();
    // The row without a setting depends on this reset, because the next line writes only when the
    // row has a value.
    engine::Settings::Reset();
    if (c.setting) engine::Settings::Set("gameServices", *c.setting);
    answers.clear();

    SignIn();
    EXPECT_TRUE(answers.empty()) << "never answered inside the call";
    Frames(1);
    ASSERT_EQ(answers, std::vector<bool>({c.success}));
    EXPECT_TRUE(answeredOnMainThread);
    EXPECT_EQ(GameServicesSignIn::IsAuthenticated(), c.success);
    // A failed sign-in gives back two empty texts, even in the rows where one of the two values
    // was filled in.
    EXPECT_EQ(GameServicesSignIn::GetIdToken(), c.success ? "eyJh.eyJz.c2ln" : "");
    EXPECT_EQ(GameServicesSignIn::GetEmail(), c.success ? "zed@example.com" : "");
  }
  // Shows that the log did receive lines, so the search for secrets below does not pass merely
  // because nothing was logged.
  EXPECT_TRUE(engine::LogBook::Contains("GameServices: signed in")) << "the debug log shows the steps";
  ExpectNothingSecretLogged();
}

TEST_F(SignInTest, ScriptedOutcomesReplaceTheDesktopAccount) {
  engine::Settings::Set("gameServices", engine::Json{{"email", "desk@example.com"}, {"idToken", "eyJd.eyJk.c2ln"}});
  GameServicesSignIn::ScriptForTests(
      {.success = true, .email = "test@example.com", .idToken = "eyJ0.eyJ0", .answerAfterFrames = 3});
  SignIn();
  // The script asks for three frames: after two there is still no answer, and the third brings it.
  Frames(2);
  EXPECT_TRUE(answers.empty());
  Frames(1);
  ASSERT_EQ(answers, std::vector<bool>({true}));
  EXPECT_EQ(GameServicesSignIn::GetIdToken(), "eyJ0.eyJ0");
  EXPECT_EQ(GameServicesSignIn::GetEmail(), "test@example.com");

  GameServicesSignIn::SignOut();
  EXPECT_FALSE(GameServicesSignIn::IsAuthenticated());
  EXPECT_EQ(GameServicesSignIn::GetIdToken(), "");
  EXPECT_EQ(GameServicesSignIn::GetEmail(), "");

  GameServicesSignIn::ScriptedOutcome failure;
  failure.success = false;
  GameServicesSignIn::ScriptForTests(failure);
  SignIn();
  Frames(1);
  // The vector still holds the first sign-in's true, so the failure appears as its second element.
  EXPECT_EQ(answers, std::vector<bool>({true, false}));
  EXPECT_FALSE(GameServicesSignIn::IsAuthenticated());

  GameServicesSignIn::ScriptForTests(
      {.success = true, .email = "a@example.com", .idToken = "eyJa", .answerAfterFrames = -1});
  SignIn();
  Frames(100);
  EXPECT_EQ(answers.size(), 2u) << "a sign-in left open never answers";
  // The count includes the sign-in left open: three calls but only two answers.
  EXPECT_EQ(GameServicesSignIn::AuthenticateCallsForTests(), 3);
  ExpectNothingSecretLogged();
}

TEST_F(SignInTest, HandsOverOnlyWhatWasAskedForAndOnlyOnceActive) {
  GameServicesSignIn::ScriptForTests({.success = true, .email = "zed@example.com", .idToken = "eyJh.eyJz.c2ln"});
  SignIn(/*activate=*/false);
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>({false})) << "not the active sign-in: fails";

  // Initialize runs again to change what is asked for, while the outcome scripted at the start
  // stays in force. The same script that failed without activation now succeeds.
  GameServicesSignIn::Initialize({.requestEmail = true, .requestIdToken = false});
  GameServicesSignIn::Activate();
  GameServicesSignIn::Authenticate([this](bool success) { answers.push_back(success); });
  Frames(1);
  EXPECT_EQ(answers, std::vector<bool>({false, true}));
  EXPECT_EQ(GameServicesSignIn::GetEmail(), "zed@example.com");
  EXPECT_EQ(GameServicesSignIn::GetIdToken(), "") << "no token was asked for";
}

}  // namespace
