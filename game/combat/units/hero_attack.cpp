/*
 * Lets one hero index reach the many data members that are written out separately for three
 * heroes. A constant array of member pointers, built by macros, holds one row per hero;
 * registering the fields, copying a hero's tables for the pub and setting up a battle go through
 * these rows. The battle set-up reads the selected hero and the levels, so they must be filled in
 * beforehand, and it leaves plain values that the orders and the frame step then work on. Two
 * lookups keep indices in range: one falls back silently, the other brings a level into its table
 * and logs when it had to lower it.
 */
#include "game/combat/units/hero_attack.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "game/combat/towers/tower.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(HeroAttack, BaseOfUnit)

namespace {

using Ints = std::vector<int> HeroAttack::*;

// The tables of one hero, hero 0 first; the field names are "hero" + (index + 1) + the stem.
struct PerHero {
  // REDOUBT_HERO fills this struct by position, so the order here must match the order there. Most
  // neighbours share one type, and a swapped pair would still compile and quietly read the wrong
  // table.
  Ints health, damage, energy, upgradeTime, upgPrice, instantUpgPrice;
  std::array<Ints, 3> propValue, abUpgPrice, abInstantUpgPrice, abUpgradeTime, abLimitation;
  Ints mana1, mana2, maxLvls;
  std::vector<float> HeroAttack::*radiuses;
  std::vector<std::string> HeroAttack::*abNames, HeroAttack::*abImg, HeroAttack::*abPropImg, HeroAttack::*abPropName;
};

// Pastes the member name together: (hero2, 1, UpgPrice) gives &HeroAttack::hero2Abill1UpgPrice. A
// member missing from the header is therefore a compile error.
#define REDOUBT_ABILITY(p, k, stem) &HeroAttack::p##Abill##k##stem
#define REDOUBT_ABILITIES(p, stem) \
  { REDOUBT_ABILITY(p, 1, stem), REDOUBT_ABILITY(p, 2, stem), REDOUBT_ABILITY(p, 3, stem) }
#define REDOUBT_HERO(p)                                                                                           \
  PerHero {                                                                                                       \
    &HeroAttack::p##HealthByLvl, &HeroAttack::p##DamageByLvl, &HeroAttack::p##EnergyByLvl,                        \
        &HeroAttack::p##UpgradeTimeByLvl, &HeroAttack::p##UpgPrice, &HeroAttack::p##InstantUpgPrice,              \
        REDOUBT_ABILITIES(p, PropValue), REDOUBT_ABILITIES(p, UpgPrice), REDOUBT_ABILITIES(p, InstantUpgPrice),   \
        REDOUBT_ABILITIES(p, UpgradeTimeByLvl), REDOUBT_ABILITIES(p, UpgradeLimitation),                          \
        &HeroAttack::p##Abill1ManaCost, &HeroAttack::p##Abill2ManaCost, &HeroAttack::p##AbillMaxLvls,             \
        &HeroAttack::p##AbillRadiuses, &HeroAttack::p##AbNames, &HeroAttack::p##AbImg, &HeroAttack::p##AbPropImg, \
        &HeroAttack::p##AbPropName                                                                                \
  }
// Row 0 points at the hero1 members, so index and number differ by one. The size of this array is
// also the limit for a valid hero index in TablesOf and SetVariables.
const std::array<PerHero, 3> kHeroes = {REDOUBT_HERO(hero1), REDOUBT_HERO(hero2), REDOUBT_HERO(hero3)};
#undef REDOUBT_HERO
#undef REDOUBT_ABILITIES
#undef REDOUBT_ABILITY

// Returns a copy of the entry, or the fallback for a negative index or one past the end, without
// logging. T is deduced from both the table and the fallback, so a float table needs 0.0f; a plain
// 0 would not compile.
template <class T>
T EntryOr(const std::vector<T>& table, int index, T fallback) {
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : fallback;
}

}  // namespace

// The strings given here are the names the data is known by, so renaming a member or a stem also
// changes the name its data goes by.
void HeroAttack::Fields(engine::FieldList<HeroAttack>& f) {
  REDOUBT_FIELD(f, heroNames);
  REDOUBT_FIELD(f, heroRenders);
  REDOUBT_FIELD(f, heroMaxLevel);
  REDOUBT_FIELD(f, heroModels);
  REDOUBT_FIELD(f, heroAttackRange);
  REDOUBT_FIELD(f, heroAttackInterval);
  REDOUBT_FIELD(f, heroReloadTime);
  REDOUBT_FIELD(f, heroShotsBefReload);
  REDOUBT_FIELD(f, heroAbill1Cooldown);
  REDOUBT_FIELD(f, heroAbill2Cooldown);
  REDOUBT_FIELD(f, towerMarkerTemplate);
  // Builds the same names as the macros, at run time: h = 1 and k = 0 give "hero2Abill1PropValue".
  // A table added to PerHero needs a line here as well, or it is not registered.
  for (size_t h = 0; h < kHeroes.size(); ++h) {
    const PerHero& t = kHeroes[h];
    const std::string p = "hero" + std::to_string(h + 1);
    f((p + "HealthByLvl").c_str(), t.health);
    f((p + "DamageByLvl").c_str(), t.damage);
    f((p + "EnergyByLvl").c_str(), t.energy);
    f((p + "UpgradeTimeByLvl").c_str(), t.upgradeTime);
    f((p + "UpgPrice").c_str(), t.upgPrice);
    f((p + "InstantUpgPrice").c_str(), t.instantUpgPrice);
    for (size_t k = 0; k < 3; ++k) {
      const std::string a = p + "Abill" + std::to_string(k + 1);
      f((a + "PropValue").c_str(), t.propValue[k]);
      f((a + "UpgPrice").c_str(), t.abUpgPrice[k]);
      f((a + "InstantUpgPrice").c_str(), t.abInstantUpgPrice[k]);
      f((a + "UpgradeTimeByLvl").c_str(), t.abUpgradeTime[k]);
      f((a + "UpgradeLimitation").c_str(), t.abLimitation[k]);
    }
    f((p + "Abill1ManaCost").c_str(), t.mana1);
    f((p + "Abill2ManaCost").c_str(), t.mana2);
    f((p + "AbillMaxLvls").c_str(), t.maxLvls);
    f((p + "AbillRadiuses").c_str(), t.radiuses);
    f((p + "AbNames").c_str(), t.abNames);
    f((p + "AbImg").c_str(), t.abImg);
    f((p + "AbPropImg").c_str(), t.abPropImg);
    f((p + "AbPropName").c_str(), t.abPropName);
  }
  REDOUBT_FIELD(f, selectedHero);
  REDOUBT_FIELD(f, heroLevel);
  REDOUBT_FIELD(f, ab1Level);
  REDOUBT_FIELD(f, ab2Level);
  REDOUBT_FIELD(f, ab3Level);
  REDOUBT_FIELD(f, disabledColor);
  REDOUBT_FIELD(f, activeColor);
}

// The result is a full copy, so changing it leaves the component untouched. Mana costs and ability
// reaches are not part of it; they are used by the battle alone. Index 3 gives nothing, while a
// valid index with a short heroNames gives an empty name.
std::optional<HeroTables> HeroAttack::TablesOf(int hero) const {
  if (hero < 0 || size_t(hero) >= kHeroes.size()) return std::nullopt;
  const PerHero& p = kHeroes[size_t(hero)];
  HeroTables t;
  t.name = EntryOr(heroNames, hero, std::string());
  t.render = EntryOr(heroRenders, hero, std::string());
  t.maxLevel = EntryOr(heroMaxLevel, hero, 0);
  t.healthByLvl = this->*p.health;
  t.damageByLvl = this->*p.damage;
  t.energyByLvl = this->*p.energy;
  t.upgradeTimeByLvl = this->*p.upgradeTime;
  t.upgPrice = this->*p.upgPrice;
  t.instantUpgPrice = this->*p.instantUpgPrice;
  for (size_t k = 0; k < 3; ++k) {
    t.abilityPropValue[k] = this->*p.propValue[k];
    t.abilityUpgradePrice[k] = this->*p.abUpgPrice[k];
    t.abilityInstantUpgradePrice[k] = this->*p.abInstantUpgPrice[k];
    t.abilityUpgradeTimeByLvl[k] = this->*p.abUpgradeTime[k];
    t.abilityUpgradeLimitation[k] = this->*p.abLimitation[k];
  }
  t.abilityMaxLvls = this->*p.maxLvls;
  t.abNames = this->*p.abNames;
  t.abImgs = this->*p.abImg;
  t.abPropImgs = this->*p.abPropImg;
  t.abPropName = this->*p.abPropName;
  return t;
}

void HeroAttack::SetVariables() {
  // The index is tested against the attack ranges too, because that table is later read without a
  // bounds check. Returning here happens before anything is changed.
  if (selectedHero < 0 || size_t(selectedHero) >= kHeroes.size() || size_t(selectedHero) >= heroAttackRange.size()) {
    engine::LogException(
        engine::GameError("Hq4TnW8zRc - No attack range for hero " + std::to_string(selectedHero) + "."));
    return;
  }
  const size_t i = size_t(selectedHero);
  const PerHero& t = kHeroes[i];
  // Without a template heroModel stays empty, and the ability class is then bound with a null
  // model.
  if (i < heroModels.size() && heroModels[i]) {
    heroModel = engine::SceneLoader::Instantiate(heroModels[i].name, transform());
  }
  // Entries 0 and 1 of the image list belong to the two buttons. The fallback is the sprite
  // already shown, so a short list leaves the button as it is.
  if (attackAb1But)
    if (auto* image = attackAb1But->GetComponent<engine::Image>())
      image->sprite = EntryOr(this->*t.abImg, 0, image->sprite);
  if (attackAb2But)
    if (auto* image = attackAb2But->GetComponent<engine::Image>())
      image->sprite = EntryOr(this->*t.abImg, 1, image->sprite);
  healthByLevel = this->*t.health;
  damageByLevel = this->*t.damage;
  // A record holds level 0 for a hero the pub shows at level 1.
  SetLevel(std::max(heroLevel, 1) - 1);
  abPropNames = this->*t.abPropName;
  // Ability levels count from 1: ab1Level 3 with values 10, 20, 30, 40 reads index 2 and gives 30.
  abValues = {LevelEntry(this->*t.propValue[0], ab1Level, "ability 1 value"),
              LevelEntry(this->*t.propValue[1], ab2Level, "ability 2 value"),
              LevelEntry(this->*t.propValue[2], ab3Level, "passive value")};
  // LevelEntry subtracts the 1 itself, so it takes heroLevel as it is, unlike SetLevel above,
  // which wants the level from 0.
  manaPoints = LevelEntry(this->*t.energy, heroLevel, "energy");
  // The whole lists are kept, since NextCost picks an entry by the number of uses and not by
  // level.
  abill1ManaCost = this->*t.mana1;
  abill2ManaCost = this->*t.mana2;
  attackRange = heroAttackRange[i];
  // A missing entry gives 0 here: no wait between shots, an empty magazine, or no reload or
  // cooldown time.
  attackInterval = EntryOr(heroAttackInterval, selectedHero, 0.0f);
  shotsBefReaload = EntryOr(heroShotsBefReload, selectedHero, 0);
  reloadTime = EntryOr(heroReloadTime, selectedHero, 0.0f);
  abill1Cooldown = EntryOr(heroAbill1Cooldown, selectedHero, 0.0f);
  abill2Cooldown = EntryOr(heroAbill2Cooldown, selectedHero, 0.0f);
  const std::vector<float>& radiuses = this->*t.radiuses;
  // Both reaches are taken or neither. A reach left at 0 makes the ability orders treat
  // practically every target as too far and send the hero walking.
  if (radiuses.size() < 2) {
    engine::LogException(
        engine::GameError("Pz7KcV2mXe - No ability reach for hero " + std::to_string(selectedHero) + "."));
  } else {
    abill1Radius = radiuses[0];
    abill2Radius = radiuses[1];
  }
  // Comes last because it is handed the model created above, and by now the values taken from the
  // tables are in place.
  BindAbilityClass(heroModel.get());
}

// With a table of 5 entries, level 7 gives index 6, which is above last = 4, so entry 4 is
// returned and the log names level 5. Levels 0 and below read entry 0 without a log.
int HeroAttack::LevelEntry(const std::vector<int>& table, int levelFrom1, const char* what) const {
  // Must come first: with no entries, last would be -1 and the clamped read would fall outside the
  // table.
  if (table.empty()) {
    engine::LogException(engine::GameError("Mv4RzQ8kTd - Hero " + std::to_string(selectedHero) + " has no " + what +
                                           " table; it takes 0."));
    return 0;
  }
  const int last = int(table.size()) - 1;
  // Level 0 is read as level 1, as the pub does.
  const int index = std::max(levelFrom1, 1) - 1;
  if (index > last) {
    const int kept = last;
    engine::LogException(engine::GameError("Xc2NwL7hPb - Level " + std::to_string(levelFrom1) + " of hero " +
                                           std::to_string(selectedHero) + "'s " + what + " is outside its table of " +
                                           std::to_string(last + 1) + " levels; it takes level " +
                                           std::to_string(kept + 1) + "."));
    return table[size_t(kept)];
  }
  return table[size_t(index)];
}

}  // namespace game
