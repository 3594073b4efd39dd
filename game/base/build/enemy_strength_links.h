#pragma once
// The map's strength equivalents, which the place menu's strength line of the shown base counts
// with. The map's EnemyController implements this; the line reaches it on the object that the save
// manager's enemyController names, so this subsystem names no higher one.
namespace game {

class StrengthEquivalents {
 public:
  virtual ~StrengthEquivalents() = default;
  // The strength of one building of that tower type; 0 for a type without one (not logged).
  virtual int StrongEquivalentOf(int towerType) const = 0;
  // The strength a level adds, per unit of the type's strength.
  virtual int LevelStrongEquivalent() const = 0;
};

}  // namespace game
