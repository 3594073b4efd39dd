#pragma once
// The game-services sign-in, as the game's start-up and backup use it: configure what to ask for
// (the e-mail address, an ID token), initialise, switch the debug log on, make it the active
// sign-in, authenticate the local player, then read the token and the address, and sign out.
//
// The desktop build has no phone account. Its account is the setting "gameServices"
// {"email": ..., "idToken": ...}; with an empty e-mail address or an empty token the sign-in
// fails, as a phone without game services would. Tests script the outcome instead.
//
// The answer to Authenticate comes on the main thread, in the network phase of a later frame (as a
// real sign-in answers after a while), never inside the call. The e-mail address and the token are
// never written to the log.
#include <functional>
#include <string>

namespace engine {

// What the sign-in is asked to hand over once the player is signed in.
struct GameServicesConfig {
  bool requestEmail = false;
  bool requestIdToken = false;
};

class GameServicesSignIn {
 public:
  // Called with true when the player is signed in. It may run after its caller has gone: capture
  // a Ref, not a pointer.
  using AuthenticateCallback = std::function<void(bool success)>;

  static void Initialize(const GameServicesConfig& config);
  // Sign-in steps are logged (never the address or the token) while this is on.
  static void SetDebugLogEnabled(bool enabled);
  // Makes this the sign-in the game uses; Authenticate fails unless it was initialised and activated.
  static void Activate();
  // Signs the local player in and answers through the callback in a later frame.
  static void Authenticate(AuthenticateCallback callback);
  static bool IsAuthenticated();
  // The signed-in player's ID token or e-mail address; the empty text when not signed in or when
  // the configuration did not ask for it.
  static std::string GetIdToken();
  static std::string GetEmail();
  static void SignOut();
  // The frame's network step: runs the callbacks whose answers are due this frame.
  static void DeliverDueAnswers();

  // ---- for tests ----
  struct ScriptedOutcome {
    bool success = true;
    std::string email;
    std::string idToken;
    // Frames until the callback runs: 1 is the next frame's network phase; a negative number
    // means the sign-in never answers (the player left its window open).
    int answerAfterFrames = 1;
  };
  // Replaces the desktop account for every later Authenticate, until ResetForTests.
  static void ScriptForTests(ScriptedOutcome outcome);
  static int AuthenticateCallsForTests();
  // Not configured, not active, signed out, no script, pending answers dropped unanswered.
  static void ResetForTests();
};

}  // namespace engine
