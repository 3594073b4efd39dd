/*
 * Works out what the held colonies yield per hour, lets it pile up and hands it to the wallet.
 * SetUpCoinsFromColonies turns the colony count and the experience snapshot into the two hourly
 * rates; Update adds them to the float storage frame by frame and derives the whole units that the
 * panel shows and CollectStoredCoins moves. Awake must take over the saved storage before it ties
 * the wallet's carried values to the members. Until both the Teleport and the mine are found the
 * rates stay 0, so nothing accrues.
 */
#include "game/map/colony_coins_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/clock.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/combat/special/teleport.h"
#include "game/combat/towers/tower.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/producer_clock.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/coin_collect_effect_manager.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_panel_manager.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(ColonyCoinsManager)

// ---- the income arithmetic ----

namespace colony_income {

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int RoundHalfEven(float value) { return int(std::nearbyint(value)); }

// Blends a quarter-circle rise, weighted by shapeCurve, with a straight line for the rest. From
// 100 to 1100 with shape 0.5, maxExp 1000 and exp 500, s is about 0.866, so the result is 100 +
// 433 + 250 = 783.
int FullIncome(float at0Exp, float atMaxExp, float shapeCurve, float maxExp, float exp) {
  // Without a positive maxExp there is no curve to divide by, so the starting income holds.
  if (!(maxExp > 0)) return RoundHalfEven(at0Exp);
  const float e = std::clamp(exp, 0.0f, maxExp);
  const float q = (maxExp - e) / maxExp;
  const float s = std::sqrt(std::max(0.0f, 1.0f - q * q));
  const float span = atMaxExp - at0Exp;
  return RoundHalfEven(at0Exp + shapeCurve * span * s + (1.0f - shapeCurve) * span * e / maxExp);
}

namespace {

// The share of a group for k of its count colonies; nothing for an empty group.
int Share(float per, int full, float k, float count) {
  return count > 0 ? RoundHalfEven(per * float(full) * k / count) : 0;
}

}  // namespace

// With groups of 5 and 10 colonies, shares 0.4 and 0.3 and full 1000, n = 7 gives 400 for the
// first group plus 0.3 x 1000 x 2 / 10 = 60, so 460.
int IncomeOf(int n, int full, const Groups& g) {
  const float c = float(n);
  const float* N = g.num;
  const float* P = g.per;
  if (c <= N[0]) return Share(P[0], full, c, N[0]);
  if (c <= N[0] + N[1]) return RoundHalfEven(P[0] * float(full)) + Share(P[1], full, c - N[0], N[1]);
  if (c <= N[0] + N[1] + N[2])
    return RoundHalfEven((P[0] + P[1]) * float(full)) + Share(P[2], full, c - N[0] - N[1], N[2]);
  // Strictly below, unlike the tests above: at the end of the last group full itself is returned,
  // even if the shares do not add up to 1.
  if (c < N[0] + N[1] + N[2] + N[3])
    return RoundHalfEven((P[0] + P[1] + P[2]) * float(full)) + Share(P[3], full, c - N[0] - N[1] - N[2], N[3]);
  return full;
}

// The running end is the last row of group k. With the groups of the IncomeOf example, row 6
// passes 5, falls within 15 and yields 0.3 x 1000 / 10 = 30. Each row is rounded by itself, so the
// rows need not add up to IncomeOf.
int RowIncome(int r, int full, const Groups& g) {
  float end = 0;
  for (int k = 0; k < 4; ++k) {
    end += g.num[k];
    if (float(r) <= end) return Share(g.per[k], full, 1, g.num[k]);
  }
  return 0;
}

}  // namespace colony_income

// ---- the component ----

void ColonyCoinsManager::Fields(engine::FieldList<ColonyCoinsManager>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, colonyPanelManager);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, achievementsManager);
  REDOUBT_FIELD(f, coins0Exp);
  REDOUBT_FIELD(f, coinsMaxExp);
  REDOUBT_FIELD(f, titan0Exp);
  REDOUBT_FIELD(f, titanMaxExp);
  REDOUBT_FIELD(f, MaxExp);
  REDOUBT_FIELD(f, coinShapeCurve);
  REDOUBT_FIELD(f, titanShapeCurve);
  REDOUBT_FIELD(f, ColGroup1Num);
  REDOUBT_FIELD(f, ColGroup1Per);
  REDOUBT_FIELD(f, ColGroup2Num);
  REDOUBT_FIELD(f, ColGroup2Per);
  REDOUBT_FIELD(f, ColGroup3Num);
  REDOUBT_FIELD(f, ColGroup3Per);
  REDOUBT_FIELD(f, ColGroup4Num);
  REDOUBT_FIELD(f, ColGroup4Per);
}

void ColonyCoinsManager::Methods(engine::MethodList<ColonyCoinsManager>& m) {
  REDOUBT_METHOD(m, CollectStoredCoins);
  REDOUBT_METHOD(m, SetUpCoinsFromColonies);
}

SaveLoadManager* ColonyCoinsManager::Manager() const {
  return saveLoadManager ? saveLoadManager.get() : engine::GameObject::FindObjectOfType<SaveLoadManager>(true);
}

ResourcesScript* ColonyCoinsManager::Wallet() const {
  return resourcesScript ? resourcesScript.get() : engine::GameObject::FindObjectOfType<ResourcesScript>(true);
}

void ColonyCoinsManager::Awake() {
  // Gives the first regained focus a start to count from.
  dateFocusOff = engine::Clock::Now();
  ResourcesScript* wallet = Wallet();
  if (!wallet) return;
  // The wallet's section carries the storage; a section read before this side was bound is kept.
  storedCoinsFloat = wallet->colonyCoins.kept;
  storedTitFloat = wallet->colonyTit.kept;
  lastExpPoints = wallet->colonyExpPoints.kept;
  engine::Ref<ColonyCoinsManager> self(this);
  // From here on the wallet reads and writes the members through these two. Once this component is
  // gone, get gives nothing and set does nothing.
  auto bind = [self](CarriedValue<float>& carried, float ColonyCoinsManager::*member) {
    carried.get = [self, member]() -> std::optional<float> {
      if (!self) return std::nullopt;
      return (*self).*member;
    };
    carried.set = [self, member](const float& value) {
      if (self) (*self).*member = value;
    };
  };
  bind(wallet->colonyCoins, &ColonyCoinsManager::storedCoinsFloat);
  bind(wallet->colonyTit, &ColonyCoinsManager::storedTitFloat);
  bind(wallet->colonyExpPoints, &ColonyCoinsManager::lastExpPoints);
}

// -1 means the building is not there yet and the set-up must be retried; 0 means it stands but its
// level lies outside the table.
float ColonyCoinsManager::TeleportCapacity() const {
  const SaveLoadManager* manager = Manager();
  const TeleportManager* producer = manager ? manager->teleportManager.get() : nullptr;
  if (!producer || !producer->teleportObj || !producer->teleport) return -1;
  const auto& table = producer->teleport->CapacityByLevel();
  const int level = producer->teleportLvl;
  return level >= 0 && size_t(level) < table.size() ? table[size_t(level)] : 0;
}

float ColonyCoinsManager::TitaniumMineCapacity() const {
  const SaveLoadManager* manager = Manager();
  const TitaniumMineScript* mine = manager ? manager->titaniumMineScript.get() : nullptr;
  if (!mine || !mine->titaniumMine) return -1;
  const Tower* tower = mine->titaniumMine->GetComponent<Tower>();
  // A mine without a Tower component is taken as level 0.
  const int level = tower ? tower->Level() : 0;
  const auto& table = mine->titaniumMineMaxCapacityByLvl;
  return level >= 0 && size_t(level) < table.size() ? float(table[size_t(level)]) : 0;
}

colony_income::Groups ColonyCoinsManager::GroupsOf() const {
  colony_income::Groups g;
  const float nums[4] = {ColGroup1Num, ColGroup2Num, ColGroup3Num, ColGroup4Num};
  const float pers[4] = {ColGroup1Per, ColGroup2Per, ColGroup3Per, ColGroup4Per};
  for (int k = 0; k < 4; ++k) {
    // A negative count would make the running ends of the groups fall, so it is raised to 0.
    g.num[k] = std::max(nums[k], 0.0f);
    g.per[k] = pers[k];
  }
  return g;
}

int ColonyCoinsManager::FullCoins() const {
  return colony_income::FullIncome(coins0Exp, coinsMaxExp, coinShapeCurve, MaxExp, lastExpPoints);
}

int ColonyCoinsManager::FullTitanium() const {
  return colony_income::FullIncome(titan0Exp, titanMaxExp, titanShapeCurve, MaxExp, lastExpPoints);
}

void ColonyCoinsManager::SetUpCoinsFromColonies() {
  const float coinLimit = TeleportCapacity();
  const float titLimit = TitaniumMineCapacity();
  // Leaves before the rates or limits are touched, so the one-time credit below is still open when
  // Update tries again.
  if (coinLimit < 0 || titLimit < 0) {
    recallSetuUpCoinsMan = true;
    return;
  }
  coinMaxCapacity = coinLimit;
  titMaxCapacity = titLimit;
  const TerritoryScript* map =
      territoryScript ? territoryScript.get() : engine::GameObject::FindObjectOfType<TerritoryScript>(true);
  const int n = map ? int(map->colonyInfo.size()) : 0;
  colonyCount = n;
  const colony_income::Groups groups = GroupsOf();
  coinsPerHour = colony_income::IncomeOf(n, FullCoins(), groups);
  titPerHour = colony_income::IncomeOf(n, FullTitanium(), groups);

  // Comes after the rates, which it multiplies: 7200 seconds away at 50 coins an hour add 100. The
  // sum may pass the limit; Update cuts it back.
  if (addResourcesIfOfflineOnce) {
    addResourcesIfOfflineOnce = false;
    const SaveLoadManager* manager = Manager();
    if (manager && manager->timeManager) {
      const float hours = float(SecondsAwaySince(manager->timeManager->quitTime) / 3600.0);
      storedCoinsFloat += hours * float(coinsPerHour);
      storedTitFloat += hours * float(titPerHour);
    }
  }
  RefreshTexts();
}

void ColonyCoinsManager::RefreshTexts() {
  ColonyPanelManager* panel = colonyPanelManager.get();
  if (!panel) return;
  if (panel->coinsPerHour) panel->coinsPerHour->text = LanguageManager::getString("coinsPerH") + N0(coinsPerHour);
  if (panel->titPerHour) panel->titPerHour->text = LanguageManager::getString("titPerH") + N0(titPerHour);
  if (panel->colonyCount)
    panel->colonyCount->text =
        std::to_string(colonyCount) + LanguageManager::getString(colonyCount >= 2 ? "colonyPanOwn2" : "colonyPanOwn1");
  if (panel->storedCoins) panel->storedCoins->text = N0(storedCoinsInt);
  if (panel->storedTit) panel->storedTit->text = N0(storedTitInt);
}

void ColonyCoinsManager::Update() {
  const float hours = engine::Time::deltaTime() / 3600.0f;
  ColonyPanelManager* panel = colonyPanelManager.get();
  if (coinMaxCapacity > 0) {
    // A frame either cuts or accrues, so the storage can pass its limit by one frame's income
    // before the next cut.
    if (storedCoinsFloat > coinMaxCapacity)
      storedCoinsFloat = coinMaxCapacity;
    else
      storedCoinsFloat += hours * float(coinsPerHour);
    storedCoinsInt = int(std::floor(storedCoinsFloat));
    if (panel && panel->storedCoins) panel->storedCoins->text = N0(storedCoinsInt);
  } else if (const float limit = TeleportCapacity(); limit >= 0) {
    // Reached while the limit is -1 or 0, so a building that appears, or gains a level with a
    // capacity, is picked up on a later frame.
    coinMaxCapacity = limit;
  }
  if (titMaxCapacity > 0) {
    if (storedTitFloat > titMaxCapacity)
      storedTitFloat = titMaxCapacity;
    else
      storedTitFloat += hours * float(titPerHour);
    storedTitInt = int(std::floor(storedTitFloat));
    if (panel && panel->storedTit) panel->storedTit->text = N0(storedTitInt);
  } else if (const float limit = TitaniumMineCapacity(); limit >= 0) {
    titMaxCapacity = limit;
  }
  if (recallSetuUpCoinsMan) SetUpCoinsFromColonies();
}

void ColonyCoinsManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    // Only regained focus credits time, at the present rates, which are 0 before the set-up. The
    // stamp is renewed on both changes, so the next credit starts from the latest one.
    const float hours = float(SecondsAwaySince(dateFocusOff) / 3600.0);
    storedCoinsFloat += hours * float(coinsPerHour);
    storedTitFloat += hours * float(titPerHour);
  }
  dateFocusOff = engine::Clock::Now();
}

namespace {

constexpr int kMostPieces = 10;  // pieces flying from one collection

}  // namespace

engine::Vector3 ColonyCoinsManager::PiecesFrom() const {
  const engine::GameObject* button = colonyPanelManager ? colonyPanelManager->collectColButton.get() : nullptr;
  // Without a panel or button the pieces start at a default position.
  return button ? button->transform()->position() : engine::Vector3{};
}

void ColonyCoinsManager::CollectStoredCoins() {
  ResourcesScript* wallet = Wallet();
  if (!wallet) return;
  const SaveLoadManager* manager = Manager();
  WarningText* warning = manager ? manager->warningText.get() : nullptr;
  auto refuse = [warning](const char* key) {
    if (warning) warning->ShowWarning(LanguageManager::getString(key), WarningText::kRed);
  };

  if (storedCoinsInt > 0) {
    const int have = wallet->coins;
    const int capacity = wallet->ReturnCoinsCapacity(0, 0);
    // Greater counts too, so a wallet above its capacity never gives a negative move. Full coins
    // skip only this part; titanium is still tried.
    if (have >= capacity) {
      refuse("coinStorageFull");
    } else {
      const bool fitsAll = have + storedCoinsInt <= capacity;
      if (!fitsAll) refuse("coinStorageFull");
      // With 900 held, a capacity of 1000 and 250 stored, 100 move and 150 stay.
      const int moved = fitsAll ? storedCoinsInt : capacity - have;
      // Raised before Add, so a counter animation started by it finds the flag set and holds until
      // the pieces arrive or its wait runs out.
      ResourcesScript::waitForCoins = true;
      wallet->Add(moved, 0, 0, 0, false);
      if (!achievementsManager) achievementsManager = engine::GameObject::FindObjectOfType<AchievementsManager>();
      if (achievementsManager) achievementsManager->OnColonyWithdraw(moved);
      CoinCollectEffectManager::InstantiateUICoinParticles(fitsAll ? std::min(moved, kMostPieces) : kMostPieces,
                                                           PiecesFrom());
      MusicPlayer::PlayCoinCollectSound();
      // Only whole units leave: 250.7 less 100 keeps 150.7. The int is set as well, so it is right
      // before the next Update.
      storedCoinsFloat -= float(moved);
      storedCoinsInt = fitsAll ? 0 : storedCoinsInt - moved;
    }
  }
  if (storedTitInt > 0) {
    const int have = wallet->titanium;
    const int capacity = wallet->ReturnTitaniumCapacity(0, 0);
    if (have >= capacity) {
      refuse("titStorageFull");
      return;
    }
    const bool fitsAll = have + storedTitInt <= capacity;
    if (!fitsAll) refuse("titStorageFull");
    const int moved = fitsAll ? storedTitInt : capacity - have;
    ResourcesScript::waitForTit = true;
    wallet->Add(0, 0, moved, 0, false);
    CoinCollectEffectManager::InstantiateUITitParticles(fitsAll ? std::min(moved, kMostPieces) : kMostPieces,
                                                        PiecesFrom());
    MusicPlayer::PlayCoinCollectSound();
    storedTitFloat -= float(moved);
    storedTitInt = fitsAll ? 0 : storedTitInt - moved;
  }
  RefreshTexts();
}

}  // namespace game
