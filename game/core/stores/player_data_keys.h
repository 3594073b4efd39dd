#pragma once
// The names of the player's small values in the key-value store (PlayerData) that the game
// keeps between scenes and sessions. The texts are stored in the player's file: never change one.
namespace game::player_data_keys {

// The territories (see territory_numbers.h).
inline constexpr const char* kTerritoryNum = "TerritoryNum";  // the territory shown or attacked
inline constexpr const char* kHomeTerr = "homeTerr";
inline constexpr const char* kTerritoryNumDurGame = "TerritoryNumDurGame";
inline constexpr const char* kTerritoryNumOldToSer = "TerritoryNumOldToSer";  // whose buildings the map saves
inline constexpr const char* kTakeBack = "TakeBack";
inline constexpr const char* kGridVersion = "GridVersion";  // "OK", or the bases whose grid changed

// A battle's results, handed from the battle to the home scene.
inline constexpr const char* kVictoryOnTerritory = "VictoryOnTerritory";
inline constexpr const char* kCoinWinPrice = "CoinWinPrice";
inline constexpr const char* kDiamondWinPrice = "DiamondWinPrice";
inline constexpr const char* kTitaniumWinPrice = "TitaniumWinPrice";
inline constexpr const char* kPartsWinPrice = "PartsWinPrice";
inline constexpr const char* kWinInMulti = "WinInMulti";
inline constexpr const char* kWinInMultiTerr = "WinInMultiTerr";
inline constexpr const char* kOponentEXP = "OponentEXP";
inline constexpr const char* kDestroydTroopDurMultiAttack = "DestroydTroopDurMultiAttack";
inline constexpr const char* kLostOwningColl = "LostOwningColl";
inline constexpr const char* kLostOwningTerr = "LostOwningTerr";
inline constexpr const char* kAbilityUsedCount = "AbilityUsedCount";
inline constexpr const char* kTroopTempExpPoints = "TroopTempExpPoints";
// The troops lost in the battle, by kind.
inline constexpr const char* kDestroyedTroops1 = "DestroyedTroops1";
inline constexpr const char* kDestroyedTroops2 = "DestroyedTroops2";
inline constexpr const char* kDestroyedTroops3 = "DestroyedTroops3";
inline constexpr const char* kDestroyedTroops4 = "DestroyedTroops4";
inline constexpr const char* kDestroyedTroops5 = "DestroyedTroops5";
inline constexpr const char* kDestroyedTroops6 = "DestroyedTroops6";
inline constexpr const char* kDestroyedDron = "DestroyedDron";

// The home base.
inline constexpr const char* kUnderAttack = "Under Attack";
inline constexpr const char* kTeleportHoldCoins = "TeleportHoldCoins";
inline constexpr const char* kCurrentMineProgress = "CurrentMineProgress";
inline constexpr const char* kDronDisc = "DronDisc";

// The lessons.
inline constexpr const char* kTutorial2Done = "Tutorial2Done";  // the first battle's lesson
inline constexpr const char* kTutorial6Done = "Tutorial6Done";

// The start-up.
inline constexpr const char* kDatabaseLoaded = "DatabaseLoaded";
inline constexpr const char* kGameSessionStarts = "GameSessionStarts";
inline constexpr const char* kIsSingleInEditor = "isSingleInEditor";  // "true" after an offline start

// The start-up reward chest (0 not due, 1 due, 2 collected) and the backup's marks by threshold.
inline constexpr const char* kStartUpRewChest = "StartUpRewChest";
inline constexpr const char* kAskForBackUpData = "askForBackUpData";

}  // namespace game::player_data_keys
