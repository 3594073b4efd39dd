/*
 * Lets code treat the achievements alike, by index, instead of naming each one's fields. Each row
 * holds member pointers, which give a value only when applied to an AchievementsManager or to its
 * Values or Components. Index names the rows by position, and the functions at the end build a
 * tier's keys or look up its entry, with tiers counted from 1.
 */
#pragma once
// The thirteen achievements' fixed table, in their order: the flag stem, the save section's key,
// the counter, the scene's tiers and panel row, and the language keys of the title and the two
// description parts (nullptr: the literal ".").
#include "game/core/home/achievements_manager.h"

namespace game::achievement_rows {

// Describes one achievement without holding any of its state.
struct Entry {
  // Goes into the strings made by TierKey and RewardKey, so changing it changes those keys.
  const char* stem;
  const char* key;
  // Applied to a manager: manager.*kRows[kExp].counter is that manager's expPoint.
  int AchievementsManager::*counter;
  AchievementsManager::Tiers AchievementsManager::Values::*tiers;
  AchievementsManager::Row AchievementsManager::Components::*row;
  const char* title;
  const char* desc1;
  const char* desc2;
};

using M = AchievementsManager;
using V = AchievementsManager::Values;
using C = AchievementsManager::Components;

// Row order must match Index. More rows than kCount would not compile, but fewer would leave rows
// of null pointers at the end without an error.
inline constexpr Entry kRows[AchievementsManager::kCount] = {
    {"Robot", "robotVal", &M::robotTotalProducedCount, &V::robotVal, &C::robotComp, "achieveRobotTit", "achieveRobot1",
     "achieveRobot2"},
    {"Exp", "expVal", &M::expPoint, &V::expVal, &C::expComp, "achieveExpTit", "achieveExp1", nullptr},
    {"OwnedBases", "ownedBasesVal", &M::ownedBasesHighestCount, &V::ownedBasesVal, &C::ownedBasesComp,
     "achieveOwnedBasesTit", "achieveOwnedBases1", "achieveOwnedBases2"},
    {"HBDefend", "hbDefendVal", &M::hbDefendCount, &V::hbDefendVal, &C::hbDefendComp, "achieveHbDefendTit",
     "achieveHBDefend", "achieveTimes"},
    {"TCoins", "tCoinsVal", &M::tCoinsCount, &V::tCoinsVal, &C::tCoinsComp, "achieveTCoinsTit", "achieveTCoins1",
     "achieveTCoins2"},
    {"TowerUpg", "towerUpgVal", &M::towerHighestLvlReached, &V::towerUpgVal, &C::towerUpgComp, "achieveTowerUpgTit",
     "achieveTowerUpg", nullptr},
    {"TroopUpg", "troopUpgVal", &M::troopHighestLvlReached, &V::troopUpgVal, &C::troopUpgComp, "achieveTroopUpgTit",
     "achieveTroopUpg", nullptr},
    {"UseAbility", "useAbilityVal", &M::useAbilityTotalCount, &V::useAbilityVal, &C::useAbilityComp,
     "achieveUseAbilityTit", "achieveUseAbility", "achieveTimes"},
    {"ProtectedBases", "protectedBasesVal", &M::protectedBasesHighestCount, &V::protectedBasesVal,
     &C::protectedBasesComp, "achieveProtectedBasesTit", "achieveProtectedBases1", "achieveProtectedBases2"},
    {"ConqPlayerBases", "conqPlayerBasesVal", &M::conqPlayerBasesCount, &V::conqPlayerBasesVal, &C::conqPlayerBasesComp,
     "achieveConqPlayerBasesTit", "achieveConqPlayer1", "achieveConqPlayer2"},
    {"OwnedColonies", "ownedColoniesVal", &M::ownedColoniesHighestCount, &V::ownedColoniesVal, &C::ownedColoniesComp,
     "achieveOwnedColonTit", "achieveOwnedColonies1", "achieveOwnedColonies2"},
    {"CCoins", "cCoinsVal", &M::cCoinsCount, &V::cCoinsVal, &C::cCoinsComp, "achieveCCoinsTit", "achieveCCoins1",
     "achieveCCoins2"},
    {"ConqNoLoss", "conqNoLossVal", &M::conqNoLossCount, &V::conqNoLossVal, &C::conqNoLossComp, "achieveConqNoLossTit",
     "achieveConqNoLoss1", "achieveConqNoLoss2"},
};

// Numbered from 0 by position, so kRobot is 0 and kConqNoLoss is 12. A new achievement must go
// into the same place here and in kRows.
enum Index {
  kRobot,
  kExp,
  kOwnedBases,
  kHBDefend,
  kTCoins,
  kTowerUpg,
  kTroopUpg,
  kUseAbility,
  kProtectedBases,
  kConqPlayerBases,
  kOwnedColonies,
  kCCoins,
  kConqNoLoss
};

// For kExp and tier 2 this gives "Exp2Achieved". The achievement must be from 0 to kCount - 1, as
// the index is not checked.
inline std::string TierKey(int achievement, int tier) {
  return std::string(kRows[achievement].stem) + std::to_string(tier) + "Achieved";
}
// For kExp and tier 2 this gives "ExpReward2Collected"; the same range applies as for TierKey.
inline std::string RewardKey(int achievement, int tier) {
  return std::string(kRows[achievement].stem) + "Reward" + std::to_string(tier) + "Collected";
}
// The n-th entry (tier 1 to 3) of a table, or `missing`.
template <class T>
T TierEntry(const std::vector<T>& table, int tier, T missing) {
  // Tier 1 is table[0]. With two entries, tier 2 gives table[1], while tiers 0 and 3 give missing;
  // an empty table always does. The size is cast to int so that a negative tier compares
  // correctly.
  return tier >= 1 && tier <= int(table.size()) ? table[size_t(tier - 1)] : missing;
}

}  // namespace game::achievement_rows
