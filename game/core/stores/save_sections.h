#pragma once
// The sections of the saved game, in the order of the written record's entries. The home scene
// writes them in this order, and a rewrite of the record by another scene keeps it.
namespace game::save_sections {

inline constexpr const char* kOrder[] = {
    "TeleportManager",     "TitaniumMineManager", "Resources",    "ExpManager",  "warriorManager", "Map",
    "TroopFactory",        "ArtilleryBombLevel",  "HealingLevel", "TimeManager", "PlayerNickName", "PlayerMultiEmail",
    "AchievementsManager", "PubManager"};

}  // namespace game::save_sections
