#pragma once
// What a destroyed defence building reports in the attack scenes, to components built elsewhere:
// its share of the attacked base's value, to the enemy scene's set-up or to the multiplayer
// opponent, and in the event base one more stage building down. Those components implement this
// beside their other bases; the unit base finds the one of the loaded scenes by type, so combat
// names no higher subsystem. While none implements it, a report does nothing.
namespace game {

class DestroyedBuildingReports {
 public:
  virtual ~DestroyedBuildingReports() = default;
  // Adds the entry at rewardIndex of the base's shares (towerPercentageReward) to the destroyed
  // value and updates the reward; nothing for an index outside the shares.
  virtual void AddDestroyedTowerShare(int rewardIndex) = 0;
  // Counts one more destroyed building of the event stage, when there is a stage; nothing by
  // default.
  virtual void CountDestroyedStageTower() {}
};

}  // namespace game
