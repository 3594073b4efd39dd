// The pub's one upgrade slot: the affordability tests behind the markers, the timed and instant
// hero and ability upgrades, the countdown on the device clock, the completion, and the two
// routines that pay through the wallet first.
#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/pub/pub.h"
#include "game/base/pub/pub_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

using pub_section::UpgradeCode;

// Clears the paying flag however the routine ends, stopped routines included.
struct PayingGuard {
  bool& flag;
  // The flag is cleared at the end, not restored, so guards must not be nested; MayPay refuses a
  // second payment while it is set.
  explicit PayingGuard(bool& f) : flag(f) { flag = true; }
  ~PayingGuard() { flag = false; }
};

}  // namespace

// ---- affordability ----

bool PubManager::CanHeroBeUpged(int hero) const {
  const Hero* h = HeroAt(hero);
  if (isUpgrading || !h || h->level == 0 || !resourcesScript) return false;
  const std::optional<int> price = TableEntry(h->upgPrice, h->level - 1);
  if (!price) return false;
  // With 500 coins and a price of 3000 the balance is -2500, which rounds up to 3 power cells; the
  // comparison below is strict, so 4 diamonds pass and 3 do not.
  const int64_t balance = int64_t(resourcesScript->coins) - *price;
  if (balance >= 0) return true;
  // The shortfall bought at 1,000 coins a power cell.
  return std::ceil(double(-balance) / 1000) < double(resourcesScript->diamonds);
}

bool PubManager::CanAbBeUpged(int hero, int ability) const {
  const Hero* h = HeroAt(hero);
  if (isUpgrading || !h || ability < 0 || ability > 2 || !resourcesScript) return false;
  const size_t k = size_t(ability);
  const int level = h->abilityLvls[k];
  const std::optional<int> required = TableEntry(h->abilityUpgradeLimitation[k], level - 1);
  const std::optional<int> price = TableEntry(h->abilityUpgradePrice[k], level - 1);
  // Parts have no substitute here, unlike the coins of a hero upgrade, and the hero's own level
  // gates the ability: a hero at 2 with 3 required gives false.
  if (!required || !price || h->level < *required) return false;
  return resourcesScript->parts >= *price;
}

bool PubManager::AnyUpgPoss() const {
  for (int hero = 0; hero < 3; ++hero) {
    if (CanHeroBeUpged(hero)) return true;
    for (int ability = 0; ability < 3; ++ability)
      if (CanAbBeUpged(hero, ability)) return true;
  }
  return false;
}

int PubManager::ConvertLeftTimeToPrice() const {
  if (secondsPerDiamondPrice <= 0) return 0;
  // Part of a unit costs a whole one: 61 seconds left at 30 seconds a diamond is 3. The bound at 0
  // covers a time that has already run out.
  return std::max(0, int(std::ceil(upgradeLeftTime / secondsPerDiamondPrice)));
}

// ---- the slot ----

std::optional<float> PubManager::UpgradeTimeOf(const UpgradeCode& code) const {
  const Hero* h = HeroAt(code.hero);
  if (!h) return std::nullopt;
  const std::optional<int> seconds = code.ability ? TableEntry(h->abilityUpgradeTimeByLvl[size_t(code.abilityIndex)],
                                                               h->abilityLvls[size_t(code.abilityIndex)] - 1)
                                                  : TableEntry(h->upgradeTimeByLvl, h->level - 1);
  if (!seconds) return std::nullopt;
  return float(*seconds);
}

std::string PubManager::UpgradePicture(const UpgradeCode& code) const {
  if (!code.ability)
    return code.hero >= 0 && size_t(code.hero) < heroUpgImgs.size() ? heroUpgImgs[size_t(code.hero)] : std::string();
  const Hero* h = HeroAt(code.hero);
  return h && size_t(code.abilityIndex) < h->abImgs.size() ? h->abImgs[size_t(code.abilityIndex)] : std::string();
}

// One step of the countdown: find what runs, look its duration up once, work out what is left,
// then finish it or redraw the pub. It measures from the start time and does not add up frames, so
// a long gap between calls is counted in full.
void PubManager::UpdateUpgrade() {
  const std::optional<UpgradeCode> code = pub_section::ParseCode(upgradingStuff);
  if (!code) {
    engine::LogException(engine::GameError("Ah5wK9rT3c - The pub upgrade names nothing to upgrade; the slot is free."));
    if (pub) pub->StopUpgrade();
    isUpgrading = false;
    return;
  }
  const std::string picture = UpgradePicture(*code);
  // -1 stands for a duration not looked up yet; TakeSlot and StopUpgrading set it, so each upgrade
  // gets its own time.
  if (upgradeFullTime == -1) {
    const std::optional<float> full = UpgradeTimeOf(*code);
    if (!full) {
      engine::LogException(engine::GameError("Ub7mC2xE9n - The pub upgrade " + upgradingStuff +
                                             " has no time in its table; the slot is free."));
      StopUpgrading(true);
      return;
    }
    upgradeFullTime = *full;
    // The remaining time of an earlier upgrade must not be taken as this one's, or the test below
    // would cut a longer upgrade down to it.
    haveLeftTime_ = false;
    if (pub) pub->StartUpgrade(upgradeFullTime, upgradeFullTime, picture);
  }
  const engine::DateTime now = engine::Clock::Now();
  double left = double(upgradeFullTime) - std::max(0.0, (now - upgradeStartTime).TotalSeconds());
  // A clock set back would give time back: the start moves back with it instead, so the time
  // already passed stays passed.
  if (haveLeftTime_ && left > double(upgradeLeftTime)) {
    // With 600 seconds in full and 480 left, a clock set back an hour computes 600 again; left
    // stays 480 and the start becomes 120 seconds before the new now, so the next call counts on
    // from there.
    left = upgradeLeftTime;
    upgradeStartTime = now - engine::TimeSpan::FromSeconds(double(upgradeFullTime) - left);
  }
  upgradeLeftTime = float(left);
  haveLeftTime_ = true;
  if (left <= 0) {
    StopUpgrading(false);
    return;
  }
  if (pub) pub->UpgradeActualization(upgradeLeftTime, upgradeFullTime, picture);
}

// Returns true for a timed upgrade and false for an instant one, which is over by then. Finishing
// a running upgrade early comes through here as well, with the code it already has.
bool PubManager::TakeSlot(const std::string& code, bool instant) {
  isUpgrading = true;
  upgradingStuff = code;
  // The slot has to be marked as taken, with its code, before this point, because StopUpgrading
  // raises a level only when it finds an upgrade running.
  if (instant) {
    StopUpgrading(false);
    return false;
  }
  upgradeStartTime = engine::Clock::Now();
  upgradeFullTime = -1;
  // A new number makes buttons filled for an earlier upgrade stale, even when the same hero is
  // upgraded again.
  ++upgradeNumber_;
  UpdateUpgrade();
  return true;
}

void PubManager::UpgradeHero(int hero, bool instant) {
  const Hero* h = HeroAt(hero);
  if (!h || h->level == 0) {
    engine::LogException(engine::GameError("Ez4pL8vQ1s - No unlocked hero " + std::to_string(hero) + " to upgrade."));
    return;
  }
  if (!TakeSlot(pub_section::HeroCode(hero), instant)) return;
  // An open panel of this hero would still offer the start buttons of the upgrade just paid.
  if (heroesPanel && heroesPanel->activeSelf()) ShowHeroUpgPanel(hero);
}

void PubManager::UpgradeAbillity(int hero, int ability, bool instant) {
  if (!HeroAt(hero) || ability < 0 || ability > 2) {
    engine::LogException(engine::GameError("Ni6tF3bW7d - No ability " + std::to_string(ability) + " of hero " +
                                           std::to_string(hero) + " to upgrade."));
    return;
  }
  if (!TakeSlot(pub_section::AbilityCode(ability, hero), instant)) return;
  // Back from the ability to its hero's panel, which now shows the running upgrade.
  if (abilityPanel) abilityPanel->SetActive(false);
  ShowHeroUpgPanel(hero);
}

// The slot is freed first, then the level is raised, and the menu is refilled last, so it shows
// the new level and no running upgrade. upgradingStuff stays as it was, since it is still read
// after the slot is free. A cancel raises nothing and returns no payment here.
void PubManager::StopUpgrading(bool canceled) {
  if (pub) pub->StopUpgrade();
  const bool wasUpgrading = isUpgrading;
  isUpgrading = false;
  upgradeFullTime = -1;
  haveLeftTime_ = false;
  if (wasUpgrading && !canceled)
    if (const std::optional<UpgradeCode> code = pub_section::ParseCode(upgradingStuff)) Complete(*code);
  SetUpHeroesData();
}

void PubManager::Complete(const UpgradeCode& code) {
  Hero* h = HeroAt(code.hero);
  if (!h) return;
  if (!code.ability) {
    if (h->level >= h->maxLevel) {
      engine::LogException(
          engine::GameError("Qc8hV5nR2y - Hero " + std::to_string(code.hero) + " is at its highest level already."));
      return;
    }
    ++h->level;
    // The hero index picks the table, so it has to be 0 to 2, as ParseCode ensures. The level is
    // already raised: going from 1 to 2 reads entry 1.
    const std::vector<int>* table[] = {&hero1ExpPoints, &hero2ExpPoints, &hero3ExpPoints};
    const std::optional<int> exp = TableEntry(*table[code.hero], h->level - 1);
    if (expPointsManager && exp) expPointsManager->UpdateExpPoints(*exp);
    return;
  }
  const size_t k = size_t(code.abilityIndex);
  if (k < h->abilityMaxLvls.size() && h->abilityLvls[k] >= h->abilityMaxLvls[k]) {
    engine::LogException(engine::GameError("Xg3dM7kP5a - Ability " + std::to_string(k) + " of hero " +
                                           std::to_string(code.hero) + " is at its highest level already."));
    return;
  }
  ++h->abilityLvls[k];
  // Ability points depend on which ability rose, not on the level reached.
  const std::optional<int> exp = TableEntry(abilityExpPoints, int(k));
  if (expPointsManager && exp) expPointsManager->UpdateExpPoints(*exp);
}

// ---- paying ----

bool PubManager::MayPay(const std::string& code, int finishing) const {
  if (paying_ || !resourcesScript) return false;
  if (finishing == kNewUpgrade) return !isUpgrading;
  // The code alone is not enough: if hero 1's upgrade is cancelled and begun again, both are "h1"
  // and only the number tells them apart.
  return isUpgrading && finishing == upgradeNumber_ && upgradingStuff == code;
}

engine::Routine PubManager::UpgradeHeroIE(int heroToUpdate, Price price, bool instantBuy, int finishing) {
  const std::string code = pub_section::HeroCode(heroToUpdate);
  const Hero* hero = HeroAt(heroToUpdate);
  // Nothing is paid for a level the hero cannot reach.
  if (!hero || hero->level == 0 || hero->level >= hero->maxLevel || !MayPay(code, finishing)) co_return;
  {
    // The inner block ends the guard before MayPay is asked again below; with the flag still set,
    // MayPay would refuse.
    PayingGuard guard(paying_);
    co_await resourcesScript->Check(price[0], price[1], price[2], price[3]);
  }
  if (!resourcesScript || !resourcesScript->enoughCoins || !resourcesScript->enoughDiamonds) co_return;
  // The countdown can end the upgrade during the wait, so the slot is judged again instead of
  // relying on the test made at the start.
  if (!MayPay(code, finishing)) {
    engine::LogException(
        engine::GameError("Fw2nY6cJ8b - The pub upgrade changed during its payment; nothing more is done."));
    co_return;
  }
  UpgradeHero(heroToUpdate, instantBuy);
}

engine::Routine PubManager::UpgradeAbillityIE(int heroToUpdate, int abilityToUpdate, Price price, bool instantBuy,
                                              int finishing) {
  const std::string code = pub_section::AbilityCode(abilityToUpdate, heroToUpdate);
  const Hero* hero = HeroAt(heroToUpdate);
  if (!hero || abilityToUpdate < 0 || abilityToUpdate > 2 || !MayPay(code, finishing)) co_return;
  const size_t k = size_t(abilityToUpdate);
  if (k < hero->abilityMaxLvls.size() && hero->abilityLvls[k] >= hero->abilityMaxLvls[k]) co_return;
  // An ability at level 2 reads entry 1. This and the level test come before the wallet is asked,
  // so a hero too low gets a warning and no charge.
  const std::optional<int> required = TableEntry(hero->abilityUpgradeLimitation[k], hero->abilityLvls[k] - 1);
  if (!required) {
    engine::LogException(engine::GameError("Bt9qH4mS6v - No required hero level for ability " + std::to_string(k) +
                                           " of hero " + std::to_string(heroToUpdate) + "."));
    co_return;
  }
  if (hero->level < *required) {
    if (warningText)
      warningText->ShowWarning(LanguageManager::getString("heroLvlTooLow") + std::to_string(*required),
                               WarningText::kRed);
    co_return;
  }
  {
    PayingGuard guard(paying_);
    co_await resourcesScript->Check(price[0], price[1], price[2], price[3]);
  }
  // Coins are not looked at because ability prices come in parts or diamonds.
  if (!resourcesScript || !resourcesScript->enoughParts || !resourcesScript->enoughDiamonds) co_return;
  if (!MayPay(code, finishing)) {
    engine::LogException(
        engine::GameError("Fw2nY6cJ8b - The pub upgrade changed during its payment; nothing more is done."));
    co_return;
  }
  UpgradeAbillity(heroToUpdate, abilityToUpdate, instantBuy);
}

void PubManager::CancelUpgrade(int upgrade) {
  // A cancel during a payment would free the slot under it, and a routine finishing that upgrade
  // would then stop at its second MayPay with the wallet already asked.
  if (!isUpgrading || paying_ || upgrade != upgradeNumber_) return;
  StopUpgrading(true);
}

}  // namespace game
