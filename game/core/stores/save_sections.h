#pragma once
// The sections of the saved game, in the order of the written record's entries. The home scene
// writes them in this order, and a rewrite of the record by another scene keeps it.
#include <nlohmann/json.hpp>

#include "engine/services/json.h"

namespace game::save_sections {

inline constexpr const char* kOrder[] = {
    "TeleportManager",     "TitaniumMineManager", "Resources",    "ExpManager",  "warriorManager", "Map",
    "TroopFactory",        "ArtilleryBombLevel",  "HealingLevel", "TimeManager", "PlayerNickName", "PlayerMultiEmail",
    "AchievementsManager", "PubManager"};

// The record as another scene writes it back: every section of kOrder in that order, as it was
// or, when missing, an empty object; "AchievementsManager" with the thirteen value texts
// ("0.0.0.0.0" for a missing one); a missing "PlayerMultiEmail" takes `emailWhenMissing`.
engine::Json InSaveOrder(const engine::Json& record, const engine::Json& emailWhenMissing = engine::Json::object());

}  // namespace game::save_sections
