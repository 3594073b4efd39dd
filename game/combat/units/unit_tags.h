#pragma once
// The tags that scene data and templates give the units, by which the battle tells them apart.
namespace game::unit_tags {

inline constexpr const char* kWarrior = "Warrior";  // an attacking troop
inline constexpr const char* kHero = "Hero";
inline constexpr const char* kDefense = "Defense";    // a defending building
inline constexpr const char* kTeleport = "Teleport";  // the Teleport building
inline constexpr const char* kSodaCan = "SodaCan";    // a decoy that draws the troops
inline constexpr const char* kPub = "Pub";            // the pub building, never picked as a tower

}  // namespace game::unit_tags
