#pragma once
// The identity object the save manager found for its online steps, as its class (the manager,
// which lives below the online code, keeps it as a plain component reference).

#include "engine/object/component_cast.h"
#include "game/core/home/save_load_manager.h"
#include "game/online/user_info_holder.h"

namespace game {

inline UserInfoHolder* Identity(const SaveLoadManager& manager) {
  return engine::ComponentCast<UserInfoHolder>(manager.userIdHolder.get());
}

}  // namespace game
