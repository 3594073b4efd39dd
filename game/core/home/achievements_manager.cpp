// The achievements' events, the unlock step, the reports and the save section.
#include "game/core/home/achievements_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/achievements_service.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/home/achievement_rows.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/wallet/resources_script.h"

namespace game {

using achievement_rows::kRows;
using achievement_rows::RewardKey;
using achievement_rows::TierEntry;
using achievement_rows::TierKey;
namespace rows = achievement_rows;

REDOUBT_COMPONENT(AchievementsManager)

void AchievementsManager::Tiers::Fields(engine::FieldList<Tiers>& f) {
  REDOUBT_FIELD(f, values);
  REDOUBT_FIELD(f, pcReward);
  REDOUBT_FIELD(f, ids);
}

// Names and member pointers both come from kRows, so a scene table is registered under the same
// key that Serialize writes to the save. Renaming a key changes both.
void AchievementsManager::Values::Fields(engine::FieldList<Values>& f) {
  for (const rows::Entry& row : kRows) f(row.key, row.tiers);
}

void AchievementsManager::Row::Fields(engine::FieldList<Row>& f) {
  REDOUBT_FIELD(f, progressText);
  REDOUBT_FIELD(f, pcText);
  REDOUBT_FIELD(f, slider);
  REDOUBT_FIELD(f, collectBtn);
  REDOUBT_FIELD(f, collectBtnText);
  REDOUBT_FIELD(f, countText);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, descText);
}

// These names are written out by hand, while Values takes its names from kRows, so an added
// achievement needs an entry in both places as well as a new kCount.
void AchievementsManager::Components::Fields(engine::FieldList<Components>& f) {
  f("robotComp", &Components::robotComp)("expComp", &Components::expComp)(
      "ownedBasesComp", &Components::ownedBasesComp)("hbDefendComp", &Components::hbDefendComp)(
      "tCoinsComp", &Components::tCoinsComp)("towerUpgComp", &Components::towerUpgComp)(
      "troopUpgComp", &Components::troopUpgComp)("useAbilityComp", &Components::useAbilityComp)(
      "protectedBasesComp", &Components::protectedBasesComp)("conqPlayerBasesComp", &Components::conqPlayerBasesComp)(
      "ownedColoniesComp", &Components::ownedColoniesComp)("cCoinsComp", &Components::cCoinsComp)(
      "conqNoLossComp", &Components::conqNoLossComp);
}

void AchievementsManager::Fields(engine::FieldList<AchievementsManager>& f) {
  REDOUBT_FIELD(f, values);
  REDOUBT_FIELD(f, components);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, uncollectedRewardImg);
  REDOUBT_FIELD(f, uncollectedRewardCountText);
}

void AchievementsManager::Methods(engine::MethodList<AchievementsManager>& m) {
  REDOUBT_METHOD(m, OnRobotCountIncreased);
  REDOUBT_METHOD(m, SetUpAchievementsMenu);
  REDOUBT_METHOD(m, ShowAchievementsUI);
  REDOUBT_METHOD(m, CheckIfToShowUncollectedRewardWarning);
}

// Only unset references are searched for, so one assigned in the scene is kept. Callers still test
// the pointers afterwards, because the search may find no such object.
void AchievementsManager::FindReferences() {
  if (!saveLoadManager) saveLoadManager = engine::GameObject::FindObjectOfType<SaveLoadManager>();
  if (!resourcesScript) resourcesScript = engine::GameObject::FindObjectOfType<ResourcesScript>();
}

// Uses find instead of operator[], so asking about an open tier adds no entry to playerData and
// the method can stay const.
int AchievementsManager::TierFlag(int achievement, int tier) const {
  auto it = playerData.find(TierKey(achievement, tier));
  return it == playerData.end() ? 0 : it->second;
}

bool AchievementsManager::RewardCollected(int achievement, int tier) const {
  auto it = playerData.find(RewardKey(achievement, tier));
  return it != playerData.end() && it->second == 1;
}

// ---- reports ----

bool AchievementsManager::Report(int achievement, int tier) {
  // The row's tiers field is a pointer to a member of Values, so the achievement's index picks its
  // table of thresholds, rewards and ids without a switch.
  const std::string id = TierEntry((values.*kRows[achievement].tiers).ids, tier, std::string());
  return engine::AchievementsService::ReportProgress(id, 100);
}

// Takes the lowest tier that is both reached and unflagged. With thresholds 10, 50 and 100 and a
// value of 60, a first call flags tier 1, a second call flags tier 2 and a third changes nothing,
// because 100 is above 60. Flags are only ever raised here, so a falling value takes no tier back.
void AchievementsManager::Unlock(int achievement, int value) {
  const std::vector<int>& thresholds = (values.*kRows[achievement].tiers).values;
  for (int tier = 1; tier <= 3; ++tier) {
    // INT_MAX stands in for a tier the table lacks and is above any smaller value, so that tier is
    // skipped. An already flagged tier is skipped too, which lets the loop move on to the next
    // one.
    if (TierEntry(thresholds, tier, INT_MAX) > value || TierFlag(achievement, tier) != 0) continue;
    // The lookup waits until a tier is really reached, so an event that unlocks nothing causes no
    // search.
    FindReferences();
    const bool online = saveLoadManager && saveLoadManager->allowMultiplayerBool;
    // The && is evaluated before the ?:, so the report is sent only when online, and an offline or
    // refused tier is stored as 1 for Start to retry.
    SetFlag(TierKey(achievement, tier), online && Report(achievement, tier) ? 2 : 1);
    break;  // one tier per event
  }
  CheckIfToShowUncollectedRewardWarning();
}

void AchievementsManager::Start() {
  FindReferences();
  CheckIfToShowUncollectedRewardWarning();
  // The badge is refreshed before this return, so an offline player sees it too. The retry below
  // reads playerData, so it covers just the flags that are loaded by the time Start runs. Tiers at
  // 2 are passed over and not reported twice.
  if (!saveLoadManager || !saveLoadManager->allowMultiplayerBool) return;
  // Tiers reached offline, or whose report was refused, are reported now.
  for (int achievement = 0; achievement < kCount; ++achievement)
    for (int tier = 1; tier <= 3; ++tier)
      if (TierFlag(achievement, tier) == 1 && Report(achievement, tier)) SetFlag(TierKey(achievement, tier), 2);
}

// ---- events ----

namespace {

// A counter that keeps the highest value: true when `value` exceeded it and was stored.
bool Raise(int& counter, int value) {
  // An equal value counts as no change, so the caller does not run Unlock for it. With thresholds
  // 2 and 5, a jump from 0 to 6 unlocks tier 1, a repeated 6 is ignored, and tier 2 opens only at
  // 7 or more.
  if (value <= counter) return false;
  counter = value;
  return true;
}

}  // namespace

// The increment comes before the call, so Unlock compares the total that includes this robot.
void AchievementsManager::OnRobotCountIncreased() { Unlock(rows::kRobot, ++robotTotalProducedCount); }

void AchievementsManager::OnExpPointsChanged(int expPoints) {
  // Assigned without Raise, so the counter can also fall. Unlock runs on every call, so repeating
  // the same points can open the next tier.
  expPoint = expPoints;
  Unlock(rows::kExp, expPoint);
}

void AchievementsManager::OnOwnedTerritoriesChanged(int ownedTerritories) {
  if (Raise(ownedBasesHighestCount, ownedTerritories)) Unlock(rows::kOwnedBases, ownedBasesHighestCount);
}

void AchievementsManager::OnHomeBaseDefend() { Unlock(rows::kHBDefend, ++hbDefendCount); }

void AchievementsManager::OnTeleportWithdraw(int coins) { Unlock(rows::kTCoins, tCoinsCount += coins); }

// Levels come 0-based; the achievements count them as the player sees them.
void AchievementsManager::OnTowerUpgradeFinish(int level) {
  // A finished level of 4 is stored and compared as 5. Even level 0 raises a fresh counter to 1.
  if (Raise(towerHighestLvlReached, level + 1)) Unlock(rows::kTowerUpg, towerHighestLvlReached);
}

void AchievementsManager::OnTroopUpgradeFinish(int level) {
  if (Raise(troopHighestLvlReached, level + 1)) Unlock(rows::kTroopUpg, troopHighestLvlReached);
}

void AchievementsManager::OnUseAbilityCountIncreased(int amount) {
  Unlock(rows::kUseAbility, useAbilityTotalCount += amount);
}

void AchievementsManager::OnProtectBasesCountChanged(int protectedBasesCount) {
  if (Raise(protectedBasesHighestCount, protectedBasesCount)) Unlock(rows::kProtectedBases, protectedBasesHighestCount);
}

void AchievementsManager::OnPlayerBaseConqueredCount() { Unlock(rows::kConqPlayerBases, ++conqPlayerBasesCount); }

void AchievementsManager::OnOwnedColoniesChanged(int ownedColonies) {
  if (Raise(ownedColoniesHighestCount, ownedColonies)) Unlock(rows::kOwnedColonies, ownedColoniesHighestCount);
}

void AchievementsManager::OnColonyWithdraw(int coins) { Unlock(rows::kCCoins, cCoinsCount += coins); }

// Each pass lets Unlock flag one tier. With thresholds 100, 500 and 1000, all open, and an
// opponent at 600, the first pass stores 100 and flags tier 1, the second stores 500 and flags
// tier 2, and the third is skipped. This relies on rising thresholds, so that the lowest open tier
// in Unlock is the one this loop is looking at.
void AchievementsManager::OnPlayerBaseConqueredNoLoss(int opponentExp, int lostTroopsCountOfType1234) {
  if (lostTroopsCountOfType1234 != 0) return;
  const std::vector<int>& thresholds = values.conqNoLossVal.values;
  for (int tier = 1; tier <= 3; ++tier) {
    const int threshold = TierEntry(thresholds, tier, INT_MAX);
    if (opponentExp < threshold || TierFlag(rows::kConqNoLoss, tier) != 0) continue;
    // Reached only for an open tier, so a later win over a weaker opponent leaves the counter
    // alone when the tiers it reaches are already flagged.
    conqNoLossCount = threshold;
    Unlock(rows::kConqNoLoss, opponentExp);
  }
}

// ---- the save section ----

namespace {

// Only quoted in the log message. The values really used come from the zeroed array in
// Deserialize, so the two must stay in step.
constexpr const char* kFresh = "0.0.0.0.0";

// Five whole numbers joined by "."; nothing for any other text.
std::optional<std::array<int, 5>> ParseEntry(const std::string& text) {
  // "1.2.1.0.57" becomes 1, 2, 1, 0 and 57: the collected count at index 0, the tier flags at 1 to
  // 3 and the counter at 4.
  std::array<int, 5> parts{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      // A dot is required before every number but the first, so a text with fewer than five
      // numbers stops here.
      if (p == end || *p != '.') return std::nullopt;
      ++p;
    }
    // from_chars takes a minus sign but no leading space or plus, and reports a number too large
    // for int as an error, which rejects the whole entry.
    auto [next, error] = std::from_chars(p, end, parts[i]);
    if (error != std::errc() || next == p) return std::nullopt;
    p = next;
  }
  // Anything left after the fifth number, such as a sixth number or a closing dot, rejects the
  // text.
  if (p != end) return std::nullopt;
  return parts;
}

}  // namespace

engine::Json AchievementsManager::Serialize() const {
  engine::Json section = engine::Json::object();
  for (int a = 0; a < kCount; ++a) {
    // Counting stops at the first uncollected tier, so the save can describe the rewards only if
    // they are collected in order. The panel keeps that order by offering the lowest uncollected
    // tier.
    int collected = 0;
    while (collected < 3 && RewardCollected(a, collected + 1)) ++collected;
    std::string text = std::to_string(collected);
    for (int tier = 1; tier <= 3; ++tier) text += "." + std::to_string(TierFlag(a, tier));
    section[kRows[a].key] = text + "." + std::to_string(this->*kRows[a].counter);
  }
  return section;
}

void AchievementsManager::Deserialize(const engine::Json& root) {
  // The presence of "robotVal" marks a section as filled in. Without it nothing is logged, unlike
  // a single bad entry below.
  if (!root.is_object() || !root.contains("robotVal")) {
    FirstSaveOfInfoToFile();
  } else {
    playerData.clear();
    for (int a = 0; a < kCount; ++a) {
      const auto entry = root.find(kRows[a].key);
      std::optional<std::array<int, 5>> parts;
      // The type is tested before get, which would throw on a value that is not a string. Each
      // entry is judged alone, so a damaged one resets only its own achievement.
      if (entry != root.end() && entry->is_string()) parts = ParseEntry(entry->get<std::string>());
      if (!parts) {
        engine::LogException(engine::GameError(std::string("Qm4xT7cWz2 - The achievement entry \"") + kRows[a].key +
                                               "\" is missing or unreadable; it starts at " + kFresh + "."));
        parts = std::array<int, 5>{};
      }
      const int collected = (*parts)[0];
      for (int tier = 1; tier <= 3; ++tier) {
        // A collected count of 2 turns into reward flags 1, 1 and 0, the reverse of the counting
        // in Serialize.
        SetFlag(RewardKey(a, tier), collected >= tier ? 1 : 0);
        SetFlag(TierKey(a, tier), (*parts)[size_t(tier)]);
      }
      this->*kRows[a].counter = (*parts)[4];
    }
  }
  // Tested after both branches, so a fresh start can catch up as well as a loaded save.
  if (expPoint == 0) CheckForCompleted();
}

// Resets memory only and writes no file itself. With the flags gone, every tier reads as open
// again.
void AchievementsManager::FirstSaveOfInfoToFile() {
  playerData.clear();
  for (const rows::Entry& row : kRows) this->*row.counter = 0;
}

// Feeds the recorded values through the ordinary event handlers, so flags, reports and badge
// follow the usual path. Each handler runs once, so one call opens at most one tier for each of
// the three achievements. Without a readable record nothing changes.
void AchievementsManager::CheckForCompleted() {
  const std::optional<engine::Json> record = SaveLoad::Load();
  if (!record || !record->is_object()) return;
  // Returns a copy, and an empty object when the section is absent or of another type, so the
  // lookups that follow simply find nothing.
  auto section = [&](const char* name) {
    const auto it = record->find(name);
    return it != record->end() && it->is_object() ? *it : engine::Json::object();
  };
  auto whole = [](const engine::Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<int>() : 0;
  };
  OnExpPointsChanged(whole(section("ExpManager"), "ExpPoints"));

  // The highest tower level on the shown territory, unless the last attack there was won.
  int towerLevel = 0;
  // Held in a local because list and entry below refer into it.
  const engine::Json map = section("Map");
  // With no stored territory the -1 fails the range test and the towers are skipped. With no
  // stored victory, -1 differs from any valid index and the towers are read.
  const int shown = PlayerData::GetInt(player_data_keys::kTerritoryNum, -1);
  const auto list = map.find("territoryInfo");
  if (list != map.end() && list->is_array() && shown >= 0 && shown < int(list->size()) &&
      PlayerData::GetInt(player_data_keys::kVictoryOnTerritory, -1) != shown) {
    const engine::Json& entry = (*list)[size_t(shown)];
    const auto towers = entry.is_object() ? entry.find("towers") : entry.end();
    if (entry.is_object() && towers != entry.end() && towers->is_array())
      for (const engine::Json& tower : *towers)
        if (tower.is_object()) towerLevel = std::max(towerLevel, whole(tower, "level"));
  }
  // The handler adds 1, so a record without towers still brings a fresh counter to 1.
  OnTowerUpgradeFinish(towerLevel);

  const engine::Json troops = section("warriorManager");
  int troopLevel = 0;
  for (const char* key : {"levelOfTroop1", "levelOfTroop2", "levelOfTroop3", "levelOfTroop4"})
    troopLevel = std::max(troopLevel, whole(troops, key));
  OnTroopUpgradeFinish(troopLevel);
}

}  // namespace game
