#pragma once
// The combat component of the hero, the one unit the player may send into a battle beside the
// troops. The same object stands at the pub of the home base, which reads the hero tables held
// here: per hero index (0 Vodo Zod, 1 Zad Ara, 2 Zuzo Dadiva) the tables heroNames ... heroModels,
// and per hero the tables named "hero" + its number (1 to 3) + a stem, for example
// hero2Abill1UpgPrice is Zad Ara's price of ability 0. Tables by hero level and by ability level
// are indexed by level - 1.
//
// In a battle (SetVariables, after the attack control filled the fields of "set by the battle")
// it keeps one tower target, fires the hero's shots in magazines of shotsBefReaload separated by
// reloads, and spends the energy manaPoints (set once, never refilled) on the two abilities: the
// n-th accepted use of ability k costs entry min(n, last) of its cost list. An ability is armed by
// its button (AbillityActivated) and then aimed by a tap (UseAbillity1 at a tower, UseAbillity2 at
// a ground point): out of reach the hero walks there (it stays armed); cooling down shows
// "abilNotPrepared" (stays armed); out of sight is refused silently (stays armed); too little
// energy shows "lowEnergy" and disarms. Accepted, it disarms, pays, starts its cooldown and fires
// through the selected hero's ability class at once if the hero faces the target, else the hero
// turns first and the ability fires in the first frame it faces it (rotateBefAttack; a second
// ability that must turn too takes its place). Every ability empties the magazine, so a reload
// follows. The movement (HeroSteering) is reached through its link.
//
// Every frame in a battle scene ("MainScene" and "ReplayScene" excepted) until the hero is dead:
// cooldowns run down; an armed ability's button pulses; the ability class's heroUpdate; the shot
// and reload cycle (only with a target, no armed ability and the hero not ATTACKING): a target
// beyond attackRange is dropped, a running reload counts down, a loaded magazine fires every
// attackInterval once the hero is SHOT_READY, an empty one starts a reload; a pending ability whose
// facing came fires; the energy and cost labels show plain integers (a cost label is empty for an
// ability without costs).
//
// The damage the hero takes is recorded as the recorder's damage event of "hero", so that its
// replay loses the same health.
//
// Faults mended: levels above their tables are brought into them (logged; a level 0 of the record
// reads as 1, as the pub reads it); an empty cost list
// makes its ability unusable ("lowEnergy") instead of reading entry -1; targets are weak handles (a
// destroyed tower is no target).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/hero_battle_links.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BattleRecording;
class HeroSteering;
class Tower;
class WarningText;

// One hero's tables as the pub copies them into its roster (ability tables by ability 0, 1, 2).
struct HeroTables {
  std::string name;
  std::string render;  // the portrait's sprite
  int maxLevel = 0;
  std::vector<int> healthByLvl, damageByLvl, energyByLvl;
  std::vector<int> upgradeTimeByLvl, upgPrice, instantUpgPrice;
  std::array<std::vector<int>, 3> abilityUpgradeTimeByLvl, abilityUpgradeLimitation, abilityUpgradePrice,
      abilityInstantUpgradePrice, abilityPropValue;
  std::vector<int> abilityMaxLvls;
  std::vector<std::string> abNames, abImgs, abPropImgs, abPropName;
};

class HeroAttack : public BaseOfUnit {
 public:
  // The ability that waits until the hero faces its target: ability 1 or 2 (-1 none), its tower
  // or ground point, and whether the hero faces it.
  struct PendingAbility {
    int ability = -1;
    engine::Ref<Tower> tower;
    engine::Vector3 point;
    bool facing = true;
  };

  // Tables by hero index.
  std::vector<std::string> heroNames, heroRenders;
  std::vector<int> heroMaxLevel;
  std::vector<engine::TemplateRef> heroModels;
  std::vector<float> heroAttackRange, heroAttackInterval, heroReloadTime;
  std::vector<int> heroShotsBefReload;
  std::vector<float> heroAbill1Cooldown, heroAbill2Cooldown;
  engine::TemplateRef towerMarkerTemplate;

  // Tables of each hero.
  std::vector<int> hero1HealthByLvl, hero1DamageByLvl, hero1EnergyByLvl, hero1UpgradeTimeByLvl, hero1UpgPrice,
      hero1InstantUpgPrice;
  std::vector<int> hero1Abill1PropValue, hero1Abill1UpgPrice, hero1Abill1InstantUpgPrice, hero1Abill1UpgradeTimeByLvl,
      hero1Abill1UpgradeLimitation;
  std::vector<int> hero1Abill2PropValue, hero1Abill2UpgPrice, hero1Abill2InstantUpgPrice, hero1Abill2UpgradeTimeByLvl,
      hero1Abill2UpgradeLimitation;
  std::vector<int> hero1Abill3PropValue, hero1Abill3UpgPrice, hero1Abill3InstantUpgPrice, hero1Abill3UpgradeTimeByLvl,
      hero1Abill3UpgradeLimitation;
  std::vector<int> hero1Abill1ManaCost, hero1Abill2ManaCost, hero1AbillMaxLvls;
  std::vector<float> hero1AbillRadiuses;
  std::vector<std::string> hero1AbNames, hero1AbImg, hero1AbPropImg, hero1AbPropName;
  std::vector<int> hero2HealthByLvl, hero2DamageByLvl, hero2EnergyByLvl, hero2UpgradeTimeByLvl, hero2UpgPrice,
      hero2InstantUpgPrice;
  std::vector<int> hero2Abill1PropValue, hero2Abill1UpgPrice, hero2Abill1InstantUpgPrice, hero2Abill1UpgradeTimeByLvl,
      hero2Abill1UpgradeLimitation;
  std::vector<int> hero2Abill2PropValue, hero2Abill2UpgPrice, hero2Abill2InstantUpgPrice, hero2Abill2UpgradeTimeByLvl,
      hero2Abill2UpgradeLimitation;
  std::vector<int> hero2Abill3PropValue, hero2Abill3UpgPrice, hero2Abill3InstantUpgPrice, hero2Abill3UpgradeTimeByLvl,
      hero2Abill3UpgradeLimitation;
  std::vector<int> hero2Abill1ManaCost, hero2Abill2ManaCost, hero2AbillMaxLvls;
  std::vector<float> hero2AbillRadiuses;
  std::vector<std::string> hero2AbNames, hero2AbImg, hero2AbPropImg, hero2AbPropName;
  std::vector<int> hero3HealthByLvl, hero3DamageByLvl, hero3EnergyByLvl, hero3UpgradeTimeByLvl, hero3UpgPrice,
      hero3InstantUpgPrice;
  std::vector<int> hero3Abill1PropValue, hero3Abill1UpgPrice, hero3Abill1InstantUpgPrice, hero3Abill1UpgradeTimeByLvl,
      hero3Abill1UpgradeLimitation;
  std::vector<int> hero3Abill2PropValue, hero3Abill2UpgPrice, hero3Abill2InstantUpgPrice, hero3Abill2UpgradeTimeByLvl,
      hero3Abill2UpgradeLimitation;
  std::vector<int> hero3Abill3PropValue, hero3Abill3UpgPrice, hero3Abill3InstantUpgPrice, hero3Abill3UpgradeTimeByLvl,
      hero3Abill3UpgradeLimitation;
  std::vector<int> hero3Abill1ManaCost, hero3Abill2ManaCost, hero3AbillMaxLvls;
  std::vector<float> hero3AbillRadiuses;
  std::vector<std::string> hero3AbNames, hero3AbImg, hero3AbPropImg, hero3AbPropName;

  // Set by the battle before SetVariables.
  engine::Ref<WarningText> warningText;
  int selectedHero = 0;
  engine::Ref<engine::GameObject> attackAb1But, attackAb2But;              // objects with an Image
  int heroLevel = 1;                                                       // from 1; the unit level is heroLevel - 1
  int ab1Level = 1, ab2Level = 1, ab3Level = 1;                            // from 1
  engine::Ref<engine::Component> instantiateWarrior;                       // the attack controller (HeroBattle)
  engine::Ref<engine::Text> manaPointsText, manaCost1Text, manaCost2Text;  // each may be absent

  // Taken from the tables by SetVariables.
  float attackRange = 0, attackInterval = 0, reloadTime = 0;
  int shotsBefReaload = 0;
  float abill1Cooldown = 0, abill2Cooldown = 0;
  float abill1Radius = 0, abill2Radius = 0;
  std::vector<int> abill1ManaCost, abill2ManaCost;
  std::vector<std::string> abPropNames;
  std::array<int, 3> abValues{};

  // Running.
  int manaPoints = 0;
  int numOfAbill1Used = 0, numOfAbill2Used = 0;
  float abill1CooldownTimer = 0, abill2CooldownTimer = 0;
  int remainingShots = 0;
  float reloadCountDown = 0, attackCountDown = 0;
  bool reloading = false;
  int activeAb = -1;
  PendingAbility rotateBefAttack;
  engine::Ref<engine::GameObject> markerInstance;
  engine::Ref<engine::GameObject> heroModel;
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1}, activeColor{1, 1, 1, 1};
  float lerp = 0;
  engine::Color lerpColor;

  // The selected hero's ability class, bound by SetVariables; empty slots do nothing.
  using attack1Del = std::function<void(Tower*)>;
  using attack2Del = std::function<void(engine::Vector3)>;
  using updateDel = std::function<void()>;
  using classicShotDel = std::function<void(Tower*, int)>;
  attack1Del Attack1;
  attack2Del Attack2;
  updateDel heroUpdate;
  classicShotDel classicShot;

  static void Fields(engine::FieldList<HeroAttack>& f);

  // The tables of hero 0, 1 or 2 (missing tables read as empty); nothing for another index.
  std::optional<HeroTables> TablesOf(int hero) const;

  // Set-up in a battle, once: the model, the tables of selectedHero, the energy and the costs, the
  // ability class's slots. Another hero index, or no attack range for it, is logged and leaves the
  // hero without them; missing ability reaches are logged and stay 0.
  void SetVariables();

  // Writing the value it holds does nothing; another one is kept and recorded.
  Tower* TowerToAttack() const;
  void SetTowerToAttack(Tower* tower);

  // A tap on a tower while no ability is armed (the Mine excepted).
  void InputHandler(Tower* tower);
  void UseAbillity1(Tower* tower);
  void UseAbillity2(engine::Vector3 point);
  // Arms ability 1 or 2; the armed one again, or -1, disarms.
  void AbillityActivated(int ability);
  // Whether the ground stays within 0.1 of the hero's height on the straight way to the point.
  bool CanSeePoint(engine::Vector3 point) const;
  // The nearest tower in reach and in sight (the Mine never; ties to the earlier listed), unless a
  // target is set or an ability is armed; it comes with a full magazine.
  void FindTowerToAttack();
  const TroopsInPlay& CurrentTroopsInPlay() const;

  // The cost of the next use of ability 1 or 2; nothing when its list is empty.
  std::optional<int> NextCost(int ability) const;

  void Update() override;

 private:
  HeroSteering* Steering() const;
  HeroBattle* Battle() const;
  BattleRecording* Recorder() const override;
  void BindAbilityClass(engine::GameObject* model);
  // Entry levelFrom1 - 1 of a table by level: below 1 as 1, above the table its last (logged); 0
  // without a table (logged).
  int LevelEntry(const std::vector<int>& table, int levelFrom1, const char* what) const;
  // The cooldown, sight and energy checks and the payment shared by both abilities (the reach is
  // checked before); whether the ability is accepted.
  bool AcceptAbility(int ability, engine::Vector3 target);
  void FireAbility1(Tower* tower);
  void FireAbility2(engine::Vector3 point);
  void ShotCycle(float dt);
  void FirePendingAbility();
  void PulseButtons();
  void ShowLabels();

  engine::Ref<Tower> towerToAttack;
};

}  // namespace game
