#pragma once
// The base of everything that can be hit in a fight: buildings (Tower), troops (Warrior), the hero,
// its replay puppet and its decoy. It owns the unit's level, health and maximum health with the
// per-level tables behind them, applies damage and healing, shows the health bar, and runs the
// destruction when health first reaches zero.
//
// - Level (setter): MaxHealth := healthByLevel[level], then Health := MaxHealth. A troop takes its
//   level from the battle, not from the argument (warrior.h). A level outside the table is logged
//   and brought into it; without a table MaxHealth and Health stay as they are.
// - Health (setter, every change of health goes through it): the first value of 0 or less destroys
//   the unit, once: the object is removed at the end of the frame (the hero's stays); a building
//   (tag "Defense" or "Teleport") leaves its twBase as a wreck under the object tagged "Container"
//   and an explosion at defenseExplosionHeight; a troop (tag "Warrior") an explosion at
//   warriorExplosionHeight; then the battle's bookkeeping for the scene (losses to the attack
//   controller in "EnemyScene" and "MultiplayerEnemyScene", rewards for buildings, tutorial
//   hooks). A decoy (tag "SodaCan") only goes. On every set the bar shows below MaxHealth and hides
//   at it, and its fill takes healthColorFull above 70 %, healthColorMid above 40 %, healthColorLow
//   at 40 % and below.
// - Damage lowers health and reports the amount to the unit's battle recorder; Heal raises it
//   without a cap (the caller limits it).
// - Records: Serialize writes "position", "Id", "level", "name"; SerializeForTowerWriter
//   "position", "level", "name"; Deserialize and SetPos read "position" (a building's records are
//   Tower's, tower.h).
// - shotInterval is the interval the tower information shows. A hero's slowing passive stretches
//   it through StretchShotInterval, which also stretches shotIntervalFactor: every weapon of a
//   building waits its own interval times that factor (1 when nothing slows it).
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/combat/towers/i_saveable.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;

class BaseOfUnit : public engine::Component, public ISaveable {
 public:
  engine::TemplateRef defenseExplosion;
  engine::TemplateRef warriorExplosion;
  engine::Ref<engine::GameObject> twBase;
  float defenseExplosionHeight = 2;
  float warriorExplosionHeight = 0.5f;
  engine::Ref<engine::GameObject> container;
  // The single-player set-up and the tutorial controller (later subsystems), found on first use.
  engine::Ref<engine::Component> setUpEnemyScene;
  engine::Ref<engine::Component> tutorialController;
  bool destroyed = false;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Image> healthSliderFillImg;
  std::string healthColorFull = "#ff4478";
  std::string healthColorMid = "#ec1854";
  std::string healthColorLow = "#cf164b";
  engine::Color newColor;
  std::vector<int> healthByLevel;
  std::vector<int> damageByLevel;
  float shotInterval = 0;
  float shotIntervalFactor = 1;
  int health = 0;
  int level = 0;
  int MaxHealth = 0;

  static void Fields(engine::FieldList<BaseOfUnit>& f);

  int Health() const { return health; }
  void SetHealth(int value);
  int Level() const { return level; }
  void SetLevel(int value);
  const std::vector<int>& HealthByLevel() const { return healthByLevel; }
  const std::vector<int>& DamageByLevel() const { return damageByLevel; }
  float ShotInterval() const { return shotInterval; }
  void SetShotInterval(float value) { shotInterval = value; }
  float ShotIntervalFactor() const { return shotIntervalFactor; }
  // Multiplies the shown interval and the weapons' waits by the factor (above 0).
  void StretchShotInterval(float factor) {
    shotInterval *= factor;
    shotIntervalFactor *= factor;
  }
  // damageByLevel at the unit's level, the table's last entry above it; 0 without a table.
  int DamageAtLevel() const;

  void Damage(int amount);
  void Heal(int amount);

  engine::Json SerializeForTowerWriter() override;
  engine::Json Serialize() override;
  void Deserialize(const engine::Json& record) override;
  void SetPos(const engine::Json& record) override;

 protected:
  // The level a new level setting takes; a troop's comes from its battle.
  virtual int LevelToTake(int requested) { return requested; }
  // The building's entry in the battle's reward shares, or -1.
  virtual int RewardIndex() const { return -1; }
  // The scene's battle recorder as the unit's weapon or troop component holds it, or nullptr.
  virtual BattleRecording* Recorder() const { return nullptr; }
  // Reads "position" (a map of "x", "y", "z"); false, logged, when it cannot.
  bool ReadPosition(const engine::Json& record);

 private:
  void RunDestruction();
  void LeaveWreckAndExplosion(const engine::TemplateRef& explosion, float height);
  void BookDestruction();
  void ShowHealth(int value);
  void TutorialHookOnHealth();
};

}  // namespace game
