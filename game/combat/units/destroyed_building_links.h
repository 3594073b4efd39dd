#pragma once
// What a destroyed defence building reports in the attack scenes, to components built elsewhere:
// its share of the attacked base's value, to the enemy scene's set-up or to the multiplayer
// opponent, and in the event base one more stage building down. Those components implement this
// beside their other bases and hand their component over when they are made, so the unit base
// reaches the one of the loaded scenes without a search and combat names no higher subsystem.
// While none implements it, a report does nothing.
#include <string_view>

namespace engine {
class Component;
}

namespace game {

class DestroyedBuildingReports {
 public:
  DestroyedBuildingReports(const DestroyedBuildingReports&) = delete;
  DestroyedBuildingReports& operator=(const DestroyedBuildingReports&) = delete;
  virtual ~DestroyedBuildingReports();

  // Adds the entry at rewardIndex of the base's shares (towerPercentageReward) to the destroyed
  // value and updates the reward; nothing for an index outside the shares.
  virtual void AddDestroyedTowerShare(int rewardIndex) = 0;
  // Counts one more destroyed building of the event stage, when there is a stage; nothing by
  // default.
  virtual void CountDestroyedStageTower() {}

  // The implementer the engine's search by type finds first (on an active object of the loaded
  // scenes, not being destroyed), or nullptr. With none or one such implementer no scene is searched.
  static DestroyedBuildingReports* InScene();
  // The implementer on the active object of that name, or nullptr: with no other active object of
  // the name, what GameObject::Find(name)->GetComponent finds.
  static DestroyedBuildingReports* OnObjectNamed(std::string_view name);

 protected:
  // The implementer's own component, so it is reached without a search.
  explicit DestroyedBuildingReports(engine::Component* self);

 private:
  engine::Component* self_;
};

}  // namespace game
