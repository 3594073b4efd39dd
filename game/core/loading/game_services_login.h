#pragma once
// One game-services sign-in as the start-up and the home scene's backup start it: configured to
// hand over the e-mail address and an ID token, initialised, activated, then asked to
// authenticate the local player. The answer comes in a later frame.
#include <functional>

namespace game {

// `done(signedIn, usableToken)`: usableToken is true when the ID token has the dotted form of
// several parts, the only form the server can read. `done` may run after its caller has gone.
void SignInToGameServices(std::function<void(bool signedIn, bool usableToken)> done);

}  // namespace game
