/*
 * Configures and activates the sign-in, then turns its answer into two flags for the caller's
 * callback.
 */
#include "game/core/loading/game_services_login.h"

#include <string>

#include "engine/platform/game_services_sign_in.h"

namespace game {

void SignInToGameServices(std::function<void(bool signedIn, bool usableToken)> done) {
  engine::GameServicesConfig config;
  config.requestEmail = true;
  config.requestIdToken = true;
  engine::GameServicesSignIn::Initialize(config);
  engine::GameServicesSignIn::SetDebugLogEnabled(true);  // the sign-in never logs the address or the token
  engine::GameServicesSignIn::Activate();
  engine::GameServicesSignIn::Authenticate([done = std::move(done)](bool success) {
    // A successful sign-in with an empty or dotless token gives done(true, false); after a failed
    // one the token is not read, because && stops first.
    const bool usable = success && engine::GameServicesSignIn::GetIdToken().find('.') != std::string::npos;
    if (done) done(success, usable);
  });
}

}  // namespace game
