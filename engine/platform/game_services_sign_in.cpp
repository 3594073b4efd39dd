/*
 * Simulates a sign-in whose outcome is fixed when it is requested and takes effect when it is
 * delivered. Authenticate picks the outcome from the script or the settings and queues it with a
 * frame countdown; DeliverDueAnswers counts down and passes due answers to Answer, which updates
 * the signed-in state and then runs the callback. Initialize and Activate must both come before
 * Authenticate for it to succeed. Everything shares one state record, and the getters filter what
 * they return by the configuration.
 */
#include "engine/platform/game_services_sign_in.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct Account {
  bool success = false;
  std::string email;
  std::string idToken;
  int answerAfterFrames = 1;
};

// A queued sign-in. It carries its own copy of the account, so changing the script or the setting
// after the request does not alter the answer.
struct PendingAnswer {
  GameServicesSignIn::AuthenticateCallback callback;
  Account account;
  int framesLeft = 1;
};

struct SignInState {
  std::optional<GameServicesConfig> config;
  bool debugLog = false;
  bool active = false;
  bool signedIn = false;
  std::string email;
  std::string idToken;
  std::optional<GameServicesSignIn::ScriptedOutcome> script;
  std::vector<PendingAnswer> pending;
  int authenticateCalls = 0;
};

// Allocated once and never deleted, so the state stays usable while other static objects are
// destroyed at exit.
SignInState& S() {
  static SignInState* state = new SignInState;
  return *state;
}

void DebugLog(const std::string& message) {
  if (S().debugLog) Log("GameServices: " + message);
}

// The desktop's account: the setting "gameServices". Both texts are needed for a sign-in.
Account DesktopAccount() {
  Account account;
  const Json entry = Settings::GetJson("gameServices");
  if (entry.is_object()) {
    // A value that is missing or not text leaves its field empty, which makes the sign-in fail
    // below.
    if (auto it = entry.find("email"); it != entry.end() && it->is_string()) account.email = it->get<std::string>();
    if (auto it = entry.find("idToken"); it != entry.end() && it->is_string()) account.idToken = it->get<std::string>();
  }
  account.success = !account.email.empty() && !account.idToken.empty();
  return account;
}

void Answer(PendingAnswer answer) {
  SignInState& s = S();
  // A failed answer also ends an earlier sign-in, because the flag and both texts are overwritten
  // either way.
  s.signedIn = answer.account.success;
  s.email = answer.account.success ? answer.account.email : std::string();
  s.idToken = answer.account.success ? answer.account.idToken : std::string();
  DebugLog(s.signedIn ? "signed in" : "sign-in failed");
  // Runs last, so the callback already sees the new state through IsAuthenticated and the getters.
  if (answer.callback) answer.callback(s.signedIn);
}

}  // namespace

// Runs on the main thread, in the frame's network step, never inside Authenticate.
void GameServicesSignIn::DeliverDueAnswers() {
  SignInState& s = S();
  if (s.pending.empty()) return;
  // Due answers are moved out of the queue before any callback runs: a callback that calls
  // Authenticate appends to pending, which could invalidate the iterators of the loop below.
  std::vector<PendingAnswer> due;
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    // A count of 2 drops to 1 in the first call and is delivered in the second. A negative count
    // is never touched, so that answer stays pending.
    if (it->framesLeft > 0 && --it->framesLeft == 0) {
      due.push_back(std::move(*it));
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  // A callback may authenticate again; that answer waits for a later frame.
  for (PendingAnswer& answer : due) Answer(std::move(answer));
}

void GameServicesSignIn::Initialize(const GameServicesConfig& config) { S().config = config; }

void GameServicesSignIn::SetDebugLogEnabled(bool enabled) { S().debugLog = enabled; }

void GameServicesSignIn::Activate() {
  S().active = true;
  DebugLog("activated");
}

void GameServicesSignIn::Authenticate(AuthenticateCallback callback) {
  SignInState& s = S();
  ++s.authenticateCalls;
  DebugLog("authenticating the local player");
  PendingAnswer answer;
  answer.callback = std::move(callback);
  // This failure is queued like any other answer, so the caller hears of it through the callback
  // in a later frame.
  if (!s.config || !s.active) {
    DebugLog("not initialised and activated");
    answer.account.success = false;
  } else if (s.script) {
    // The script's success is taken as given, without the check for both texts that DesktopAccount
    // makes.
    answer.account = {s.script->success, s.script->email, s.script->idToken, s.script->answerAfterFrames};
  } else {
    answer.account = DesktopAccount();
    if (!answer.account.success) DebugLog("no account in the setting \"gameServices\"");
  }
  // A scripted 0 is raised to 1, because DeliverDueAnswers only counts down from positive numbers
  // and would never answer it.
  answer.framesLeft = answer.account.answerAfterFrames < 0 ? -1 : std::max(1, answer.account.answerAfterFrames);
  s.pending.push_back(std::move(answer));
}

bool GameServicesSignIn::IsAuthenticated() { return S().signedIn; }

std::string GameServicesSignIn::GetIdToken() {
  const SignInState& s = S();
  // The configuration is consulted at each read, so a later Initialize changes what is handed out
  // without a new sign-in.
  return s.signedIn && s.config && s.config->requestIdToken ? s.idToken : std::string();
}

std::string GameServicesSignIn::GetEmail() {
  const SignInState& s = S();
  return s.signedIn && s.config && s.config->requestEmail ? s.email : std::string();
}

void GameServicesSignIn::SignOut() {
  SignInState& s = S();
  s.signedIn = false;
  s.email.clear();
  s.idToken.clear();
  DebugLog("signed out");
}

void GameServicesSignIn::ScriptForTests(ScriptedOutcome outcome) { S().script = std::move(outcome); }

int GameServicesSignIn::AuthenticateCallsForTests() { return S().authenticateCalls; }

void GameServicesSignIn::ResetForTests() { S() = SignInState{}; }
REDOUBT_REGISTER_TEST_RESET(GameServicesSignIn::ResetForTests);

}  // namespace engine
