#pragma once
// The combat component of the hero, the one unit the player may send into a battle beside the
// troops. The same object stands at the pub of the home base, which reads the hero tables held
// here: per hero index (0 Vodo Zod, 1 Zad Ara, 2 Zuzo Dadiva) the tables heroNames ... heroModels,
// and per hero the tables named "hero" + its number (1 to 3) + a stem, for example
// hero2Abill1UpgPrice is Zad Ara's price of ability 0. Tables by hero level and by ability level
// are indexed by level - 1.
//
// What stands of the battle side so far is what the hero's movement reads: the reach of the shot
// and of the two abilities (taken from the tables by SetVariables), no armed ability (activeAb
// -1), no pending ability (rotateBefAttack idle), no tower target. The shots, the energy and the
// abilities are not in the game yet: FindTowerToAttack, UseAbillity1 and UseAbillity2 do nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/base_of_unit.h"

namespace game {

class Tower;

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
  int selectedHero = 0;
  int ab1Level = 1, ab2Level = 1, ab3Level = 1;

  // Taken from the tables by SetVariables.
  float attackRange = 0;
  float abill1Radius = 0, abill2Radius = 0;

  // Running.
  bool reloading = false;
  int activeAb = -1;
  PendingAbility rotateBefAttack;
  engine::Ref<engine::GameObject> heroModel;

  static void Fields(engine::FieldList<HeroAttack>& f);

  // The tables of hero 0, 1 or 2 (missing tables read as empty); nothing for another index.
  std::optional<HeroTables> TablesOf(int hero) const;

  // Takes the reach of the shot and of the two abilities of selectedHero from the tables; a hero
  // index or a table without that entry is logged and leaves the reach at 0.
  void SetVariables();

  Tower* TowerToAttack() const;
  void SetTowerToAttack(Tower* tower);

  void FindTowerToAttack() {}
  void UseAbillity1(Tower* tower) { (void)tower; }
  void UseAbillity2(const engine::Vector3& point) { (void)point; }

 private:
  engine::Ref<Tower> towerToAttack;
};

}  // namespace game
