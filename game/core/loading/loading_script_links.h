#pragma once
// What the loading scene's steps ask of the identity object, which is built in a higher subsystem:
// they mark a new player or an offline game, fill in the account and the nickname, and have the
// key-value store loaded for it. The identity object implements the interface beside its other
// bases; the loading scene reaches it through its scene data reference or, once the kept instance
// has started, through LoadingIdentity::kept, so this subsystem names no higher one.
#include <string>

#include "game/core/stores/link_ref.h"

namespace game {

class LoadingIdentity {
 public:
  virtual ~LoadingIdentity() = default;
  // The instance kept across scene loads, bound when it starts.
  static LinkRef<LoadingIdentity> kept;

  virtual void MarkNewPlayer() = 0;
  virtual void MarkOfflineGame() = 0;
  virtual std::string PlayerNickName() const = 0;
  virtual void SetPlayerNickName(const std::string& nickname) = 0;
  // The player as the account step found them (the address is never logged).
  virtual void SetAccount(const std::string& nickname, const std::string& userID, const std::string& email,
                          const std::string& googleID) = 0;
  // Set by scene data when the loading scene must not load the home scene.
  virtual bool LoadingRefused() const = 0;
  // Loads the key-value store for this identity.
  virtual void LoadManualy() = 0;
};

}  // namespace game
