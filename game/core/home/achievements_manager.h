#pragma once
// The thirteen achievements of the home scene, three tiers each, always handled in this order:
// Robot, Exp, OwnedBases, HBDefend, TCoins, TowerUpg, TroopUpg, UseAbility, ProtectedBases,
// ConqPlayerBases, OwnedColonies, CCoins, ConqNoLoss.
//
// - Each On... event moves its achievement's counter: Robot, HBDefend, TCoins, UseAbility,
//   ConqPlayerBases and CCoins add up; OwnedBases, TowerUpg (level + 1), TroopUpg (level + 1),
//   ProtectedBases and OwnedColonies keep the highest value and ignore an event that does not
//   exceed it; Exp follows the experience points. The event then unlocks the lowest open tier whose
//   threshold the counter reaches: one tier per event, the next follows at the next event.
//   ConqNoLoss (no troop lost) unlocks every tier whose threshold the opponent's experience
//   reaches at once, its counter the highest such threshold.
// - A tier's flag (playerData, stem + tier + "Achieved") is 0 while open, 1 reached, 2 reached and
//   reported. It becomes 2 only when the game is online (SaveLoadManager::allowMultiplayerBool) and
//   the achievements service accepts the report; else it stays 1 and is reported when a home scene
//   starts online. A reward flag (stem + "Reward" + tier + "Collected") becomes 1 when collected;
//   a tier pays once.
// - The badge counts the achievements with a reached tier whose reward is not collected, each once.
// - The section "AchievementsManager" holds, per achievement under its key ("robotVal" ...), the
//   text "C.A1.A2.A3.N": collected rewards counted from tier 1, the three tier flags, the counter.
//   An entry that is missing or not five whole numbers joined by "." reads as "0.0.0.0.0" (logged
//   "Qm4xT7cWz2"); a section without "robotVal" starts every achievement fresh. After a load with
//   an experience counter of 0, CheckForCompleted catches up experience and the highest tower and
//   troop levels from the record file.
// - A tier's threshold of 0 or less never divides the panel's slider (it shows full); a tier
//   missing from the scene's tables is never reached and pays nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ResourcesScript;
class SaveLoadManager;

class AchievementsManager : public engine::Component {
 public:
  // One achievement's tiers: thresholds (rising), power-cell rewards and game-services ids.
  struct Tiers {
    std::vector<int> values;
    std::vector<int> pcReward;
    std::vector<std::string> ids;
    static void Fields(engine::FieldList<Tiers>& f);
  };
  struct Values {
    Tiers robotVal, expVal, ownedBasesVal, hbDefendVal, tCoinsVal, towerUpgVal, troopUpgVal, useAbilityVal,
        protectedBasesVal, conqPlayerBasesVal, ownedColoniesVal, cCoinsVal, conqNoLossVal;
    static void Fields(engine::FieldList<Values>& f);
  };
  // One row of the achievements panel.
  struct Row {
    engine::Ref<engine::Text> progressText, pcText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> collectBtn;
    engine::Ref<engine::Text> collectBtnText, countText, title, descText;
    static void Fields(engine::FieldList<Row>& f);
  };
  struct Components {
    Row robotComp, expComp, ownedBasesComp, hbDefendComp, tCoinsComp, towerUpgComp, troopUpgComp, useAbilityComp,
        protectedBasesComp, conqPlayerBasesComp, ownedColoniesComp, cCoinsComp, conqNoLossComp;
    static void Fields(engine::FieldList<Components>& f);
  };
  static constexpr int kCount = 13;

  // ---- scene data (an unset reference is looked up by type when first needed) ----
  Values values;
  Components components;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<engine::GameObject> uncollectedRewardImg;
  engine::Ref<engine::Text> uncollectedRewardCountText;

  // ---- state ----
  int robotTotalProducedCount = 0, expPoint = 0, ownedBasesHighestCount = 0, hbDefendCount = 0, tCoinsCount = 0,
      towerHighestLvlReached = 0, troopHighestLvlReached = 0, useAbilityTotalCount = 0, protectedBasesHighestCount = 0,
      conqPlayerBasesCount = 0, ownedColoniesHighestCount = 0, cCoinsCount = 0, conqNoLossCount = 0;
  std::map<std::string, int> playerData;  // the tier and reward flags; a missing key reads 0
  int uncollectedAchievementRewards = 0;
  // Sends the collect particles from a collect button to the power-cell counter. Unbound: none fly.
  std::function<void(engine::GameObject* from, int count)> pcParticles;

  static void Fields(engine::FieldList<AchievementsManager>& f);
  static void Methods(engine::MethodList<AchievementsManager>& m);

  // ---- events ----
  void OnRobotCountIncreased();
  void OnExpPointsChanged(int expPoints);
  void OnOwnedTerritoriesChanged(int ownedTerritories);
  void OnHomeBaseDefend();
  void OnTeleportWithdraw(int coins);
  void OnTowerUpgradeFinish(int level);
  void OnTroopUpgradeFinish(int level);
  void OnUseAbilityCountIncreased(int amount);
  void OnProtectBasesCountChanged(int protectedBasesCount);
  void OnPlayerBaseConqueredCount();
  void OnOwnedColoniesChanged(int ownedColonies);
  void OnColonyWithdraw(int coins);
  void OnPlayerBaseConqueredNoLoss(int opponentExp, int lostTroopsCountOfType1234);

  // ---- the save section ----
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& root);
  void FirstSaveOfInfoToFile();
  void CheckForCompleted();

  // ---- the panel (achievements_menu.cpp) ----
  void SetUpAchievementsMenu();
  void CollectReward(int achievement, int tier);  // tier 1 to 3
  void CheckIfToShowUncollectedRewardWarning();
  void ShowAchievementsUI();

  // Flags by achievement (0 to 12) and tier (1 to 3).
  int TierFlag(int achievement, int tier) const;
  bool RewardCollected(int achievement, int tier) const;

  void Start() override;

 private:
  void FindReferences();
  void Unlock(int achievement, int value);
  // Reports the tier; true when the service accepted it.
  bool Report(int achievement, int tier);
  void SetFlag(const std::string& key, int value) { playerData[key] = value; }
  void FillRow(int achievement);
};

}  // namespace game
