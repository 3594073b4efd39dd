// "MultiplayerEnemyScene": the attacked territory built from the opponent's tower records, its
// re-placement on a changed grid, the upgrades under way and the rewards.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/building_recorder.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/towers/tower_strength.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/number_text.h"
#include "game/map/enemy_base_files.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "game/multiplayer/replay_log.h"
#include "game/net/game_server.h"

namespace game {
namespace {

// Rebuilds an attacked territory from its stored tower records and works out what the battle pays.
// CreateScene drives it: it resets the shared totals, hands each record to BuildTower, which adds
// to strengthOfterr, totalTowersValue and the two tower lists, and then refreshes upgrade bars,
// energy booster and rewards. Only afterwards, if the stored grid version differs from the local
// one, does it wait for grids and move the towers. The reward methods read those totals, so they
// give meaningful figures only once the towers are built.
int64_t WholeOf(const engine::Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_string()) {
    try {
      // stoll stops at the first non-digit, so "8abc" reads as 8; text without a leading number,
      // or beyond 64 bits, throws and becomes -1 like any other unusable value.
      return std::stoll(value.get<std::string>());
    } catch (...) {
      return -1;
    }
  }
  return -1;
}

// The third "."-field of a TGVersion: the grid version.
std::string GridVersion(const std::string& tgVersion) {
  // For "A.1.2" the dots are at 1 and 3, so the result starts at 4 and runs to the end: "2". A
  // fourth field is cut off, so "A.1.2.7" also gives "2"; fewer than two dots give an empty
  // string.
  const size_t first = tgVersion.find('.');
  const size_t second = first == std::string::npos ? first : tgVersion.find('.', first + 1);
  if (second == std::string::npos) return std::string();
  return tgVersion.substr(second + 1, tgVersion.find('.', second + 1) - second - 1);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

int64_t FindMultiplayerEnemy::TowerStrength(int kind, int64_t level) const {
  // The order must match what tower_strength::Slot returns. The list goes from TwType5 straight to
  // TwType7, so a kind cannot index it directly.
  const int bySlot[tower_strength::kSlots] = {TwType0StrongEquivalent, TwType1StrongEquivalent, TwType2StrongEquivalent,
                                              TwType3StrongEquivalent, TwType4StrongEquivalent, TwType5StrongEquivalent,
                                              TwType7StrongEquivalent, TwType8StrongEquivalent, TwType9StrongEquivalent,
                                              TwType10StrongEquivalent};
  const int slot = tower_strength::Slot(kind);
  // Zero lets callers add the result without checking: a kind without a slot or an unreadable
  // level (-1) contributes nothing.
  if (slot < 0 || level < 0) return 0;
  return tower_strength::Raised(bySlot[slot], level, levelStrongEquivalent);
}

std::string FindMultiplayerEnemy::LocalTGVersion(const std::string& enemyName) const {
  const std::string path = enemy_base_files::PlayerCopyPath(enemyName);
  // Every fallback here ends in ".1.1", which GridVersion reads as "1". An empty path takes it
  // silently, while a missing or unreadable file is logged as well.
  if (path.empty()) return enemyName + ".1.1";
  std::string error;
  const std::optional<engine::Json> base =
      engine::Files::Exists(path) ? engine::ReadJsonFile(path, &error) : std::nullopt;
  if (!base || !base->is_object()) {
    engine::LogException(engine::GameError("Tq5Vw2XeLm - The player's copy of " + enemyName +
                                           " cannot be read; its grid counts as version 1."));
    return enemyName + ".1.1";
  }
  auto version = base->find("TGVersion");
  return version != base->end() && version->is_string() ? version->get<std::string>() : enemyName + ".1.1";
}

std::string FindMultiplayerEnemy::GetTGVersionFromIndex(int territory) const {
  // No file is read here, unlike in LocalTGVersion: a listed territory gets ".1.1" whatever its
  // copy holds, and an index outside the list gives an empty string.
  return territory >= 0 && size_t(territory) < enemies.size() ? enemies[size_t(territory)] + ".1.1" : "";
}

bool FindMultiplayerEnemy::BuildTower(const engine::Json& record) {
  // Kind and level may be stored as numbers or as text; WholeOf takes both. A record that is not
  // an object leaves both at -1.
  const int64_t kind = record.is_object() ? WholeOf(record.value("towerType", engine::Json())) : -1;
  const int64_t level = record.is_object() ? WholeOf(record.value("level", engine::Json())) : -1;
  if (!IsTowerType(kind)) {
    engine::LogException(engine::GameError("4WZpPn5BX2 - This tower type is not supported."));
    return false;
  }
  // The running total is capped before the addition so that the sum cannot overflow. With a total
  // of INT64_MAX - 3 and a tower worth 10, min picks INT64_MAX - 10 and the sum is exactly
  // INT64_MAX.
  strengthOfterr =
      std::min<int64_t>(INT64_MAX - TowerStrength(int(kind), level), strengthOfterr) + TowerStrength(int(kind), level);
  const int shareIndex = Tower::RewardIndexOf(TOWER_TYPES(kind));
  if (shareIndex < 0) return false;  // the Teleport and the economy buildings defend nothing
  // A NaN share would turn the total into NaN, which passes the "!= 0" tests in the reward methods
  // and spoils every amount derived from it, so non-finite shares are left out.
  if (size_t(shareIndex) < towerPercentageReward.size() && std::isfinite(towerPercentageReward[size_t(shareIndex)]))
    totalTowersValue += towerPercentageReward[size_t(shareIndex)];
  engine::GameObject* building = towerModelManager
                                     ? towerModelManager->InstantiateTowerWithProperModel(
                                           TOWER_TYPES(kind), int(std::clamp<int64_t>(level, 0, INT32_MAX)), -1)
                                     : nullptr;
  if (!building) return false;
  const RecordingParts parts = HandRecorder(building, TOWER_TYPES(kind), replayLog.get());
  if (parts.mine) parts.mine->StartOfBattle();
  if (parts.energyBooster) energyBoosterScript = parts.energyBooster;
  if (Tower* tower = building->GetComponent<Tower>()) tower->Deserialize(record);
  // Both lists start out equal but serve different ends: towersInScene is the whole territory,
  // while helperTowers holds the buildings that newItemPos and newMinePos treat as occupying
  // space.
  towersInScene.emplace_back(building);
  helperTowers.emplace_back(building);
  return true;
}

engine::Routine FindMultiplayerEnemy::CreateScene(int index) {
  // The reset comes before the index check, so a bad index leaves an empty territory with zero
  // totals, not the previous one's figures.
  totalTowersValue = 0;
  towersInScene.clear();
  helperTowers.clear();
  strengthOfterr = 0;
  if (index < 0 || size_t(index) >= territoryInfo.size()) co_return;
  // The entry is copied, so the iterator taken from it does not depend on territoryInfo staying
  // unchanged.
  const engine::Json entry = territoryInfo[size_t(index)];
  auto towers = entry.find("towers");
  if (towers != entry.end() && towers->is_array())
    for (const engine::Json& record : *towers) BuildTower(record);
  SetUpgradingTower();
  if (EnergyBoosterScript* booster = energyBoosterScript.get()) {
    // The booster gets its list only after the loop, because its own record may come before those
    // of other towers, which would then be absent from the list.
    booster->helperTowers = towersInScene;
    booster->SetBoosterToTowers();
  }
  CalculateRewardForBattle();

  // When taking a territory back, the name comes from controlledTerrIndex, while the towers are
  // still those of index.
  const int baseIndex = takingBack ? controlledTerrIndex : index;
  const std::string enemy =
      baseIndex >= 0 && size_t(baseIndex) < enemies.size() ? enemies[size_t(baseIndex)] : std::string();
  // The type is tested first so that the string overload of value() runs only on text. A missing
  // or non-text version becomes "None" and then counts as grid version 1.
  std::string stored = entry.value("TGVersion", engine::Json("None")).is_string()
                           ? entry.value("TGVersion", std::string("None"))
                           : std::string("None");
  if (stored == "None") stored = enemy + ".1.1";
  // Only the third fields are compared: "A.4.2" and "A.1.2" share a grid, and the towers stay put.
  if (GridVersion(stored) != GridVersion(LocalTGVersion(enemy))) {
    const double giveUpAt = engine::Time::realtimeAsDouble() + kGridWaitSeconds;
    engine::Ref<FindMultiplayerEnemy> self(this);
    // The grids may arrive after this point, so the routine waits for them, but no longer than
    // kGridWaitSeconds. The reference lets the condition end the wait if this object goes away.
    co_await engine::WaitUntil(
        [self, giveUpAt] { return !self || !self->grids.empty() || engine::Time::realtimeAsDouble() >= giveUpAt; });
    if (grids.empty()) {
      engine::LogException(
          engine::GameError("Gw8nZr2KcT - The scenery's grid did not come; the towers keep their stored places."));
    } else {
      // Each tower is placed as if it were the newest: the ones placed before it stand.
      helperTowers.clear();
      for (const auto& building : towersInScene) {
        if (!building) continue;
        const Tower* tower = building->GetComponent<Tower>();
        // A mine belongs on a path point and other towers in a grid cell, so the two searches are
        // not interchangeable.
        const bool mine = tower && tower->towerType == TOWER_TYPES::TOWER8;
        building->transform()->SetPosition(mine ? newMinePos() : newItemPos());
        helperTowers.push_back(building);
      }
    }
  }
  if (instantiateWarrior) instantiateWarrior->towersInScene.clear();
}

void FindMultiplayerEnemy::CalculateRewardForBattle() {
  // The share is not capped at 1: a territory stronger than maxStrength earns more than the "max"
  // amounts. A zero maxStrength gives the minimum.
  const double share = maxStrength != 0 ? double(strengthOfterr) / double(maxStrength) : 0;
  auto scaled = [share](float atMin, float atMax) {
    // Interpolates, then rounds to tens. From 100 to 500 at share 0.33 the value is 232, which
    // becomes 23.2, then 23, then 230.
    const double tens = std::nearbyint((double(atMin) + share * double(atMax - atMin)) / 10);
    // Converting a double outside the int range is undefined, so the value is clamped first, and
    // NaN or infinity becomes 0.
    return std::isfinite(tens) ? int(std::clamp(tens * 10, -2147483000.0, 2147483000.0)) : 0;
  };
  coinReward = scaled(coinsForMinStrength, coinsForMaxStrength);
  titReward = scaled(titanForMinStrength, titanForMaxStrength);
  // A zero total means no tower with a reward share was counted, so parts and pc pay nothing;
  // otherwise they pay in full, whatever the strength.
  partsReward = totalTowersValue == 0 ? 0 : maxPartsRew;
  pcReward = totalTowersValue == 0 ? 0 : maxPcRew;
}

void FindMultiplayerEnemy::ShowPotentialReward() {
  CalculateRewardForBattle();
  for (const auto* title : {&coinRewTit, &titRewTit, &pcRewTit, &partsRewTit})
    SetText(*title, LanguageManager::getString("maxRew"));
  SetText(coinRewardVal, N0(coinReward));
  SetText(titRewardVal, N0(titReward));
  SetText(pcRewardVal, std::to_string(pcReward));
  SetText(partsRewardVal, std::to_string(partsReward));
}

void FindMultiplayerEnemy::UpdateReward() {
  if (totalTowersValue != 0) {
    // 35% of coins and titanium is fixed and 65% follows the destroyed share. With coinReward 1000
    // and half the value destroyed, that is 350 + 325 = 675, shown as "675/1000".
    const double share = double(destroyedTowersValue) / double(totalTowersValue);
    realCoinReward = float(coinReward * 0.35 + coinReward * share * 0.65);
    realTitReward = float(titReward * 0.35 + titReward * share * 0.65);
    realPcReward = float(maxPcRew);
    realPartsReward = float(maxPartsRew);
  } else {
    // With no tower value there is no share to divide by, so the calculated amounts are paid
    // whole.
    realCoinReward = float(coinReward);
    realTitReward = float(titReward);
    realPcReward = float(pcReward);
    realPartsReward = float(partsReward);
  }
  SetText(coinRewTit, LanguageManager::getString("coinRewTit"));
  SetText(titRewTit, LanguageManager::getString("titRewTit"));
  SetText(pcRewTit, LanguageManager::getString("pcRewTit"));
  SetText(partsRewTit, LanguageManager::getString("partsRewTit"));
  SetText(coinRewardVal, std::to_string(int64_t(realCoinReward)) + "/" + std::to_string(coinReward));
  SetText(titRewardVal, std::to_string(int64_t(realTitReward)) + "/" + std::to_string(titReward));
  SetText(pcRewardVal, GameServer::Real(realPcReward));
  SetText(partsRewardVal, GameServer::Real(realPartsReward));
}

void FindMultiplayerEnemy::SetUpgradingTower() {
  for (const auto& building : towersInScene) {
    Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
    if (!tower || !tower->upgrading) continue;
    BuildingUI* ui = building->GetComponentInChildren<BuildingUI>(true);
    const double total = tower->upgTotalTime;
    // This is a snapshot taken at the call and does not count down by itself. With 600 seconds in
    // total and 150 elapsed, left is 450 and the bar fills to 0.25.
    const double left = total - (engine::Clock::Now() - tower->upgStartTime).TotalSeconds();
    if (!ui) continue;
    // The test on total also protects the division below. An upgrade whose time has run out gets
    // its slider hidden.
    const bool running = left > 0 && total > 0;
    if (ui->upgSlider) ui->upgSlider->SetActive(running);
    if (!running) continue;
    if (ui->upgSliderFillImg) ui->upgSliderFillImg->SetFillAmount(float((total - left) / total));
    if (ui->upgSliderTimeLeft)
      ui->upgSliderTimeLeft->text = ConvertSecondsToString::SecToString(int32_t(std::ceil(left)));
  }
}

}  // namespace game
