// The map's records as the "Map" save section, the booking of battle results handed over through
// the key-value store, and the supporting operations on the records.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/online_copy.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/enemy_base_files.h"
#include "game/map/map_button_lists.h"
#include "game/map/territory_script.h"

namespace game {

using map_buttons::At;
using map_buttons::kEventBase;

namespace {

// The kinds left out when defences are counted. The type is a 64-bit integer because it may come
// straight from a saved record as well as from the pool.
bool IsEconomyBuilding(int64_t type) {
  return type == int(TOWER_TYPES::TELEPORT) || type == int(TOWER_TYPES::GoldStock) ||
         type == int(TOWER_TYPES::TitaniumStock) || type == int(TOWER_TYPES::TitaniumMine);
}

}  // namespace

// A building counts when its object has a Tower component and its pool entry is marked isSet. The
// array is empty both without a pool and with no building set, so Serialize looks at the pool
// itself to tell the two apart.
engine::Json TerritoryScript::TowersInUse() {
  engine::Json towers = engine::Json::array();
  TowerModelManager* pool = TowerModelManager::i.get();
  if (!pool) return towers;
  for (engine::GameObject* go : engine::GameObject::AllObjects(false)) {
    Tower* tower = go->GetComponent<Tower>();
    const ValueOfTower* entry = tower ? pool->EntryOf(go) : nullptr;
    if (entry && entry->isSet) towers.push_back(tower->Serialize());
  }
  return towers;
}

engine::Json TerritoryScript::Serialize() {
  // No records: a section that could not be read. Nothing to give, so the record is not written
  // over without it.
  if (territoryInfo.empty()) return engine::Json();
  // The records are written in their own order, which matters because Deserialize takes the
  // position in the list as the territory's number.
  engine::Json list = engine::Json::array();
  // Only the record with this name gets the live buildings; the others are written from memory.
  // With no number stored the name is "Territory-1".
  const std::string savedKey =
      "Territory" + std::to_string(PlayerData::GetInt(player_data_keys::kTerritoryNumOldToSer, -1));
  for (size_t i = 0; i < territoryInfo.size(); ++i) {
    const auto& [key, values] = territoryInfo[i];
    // The fields are filled by position, so their order here must follow the declaration of the
    // struct.
    map_section::Territory saved{key,          values.Status, values.Enemy,    values.towers,
                                 values.owned, values.owner,  values.TGVersion};
    if (key == savedKey) {
      // The territory being left or saved: its buildings as they stand now.
      const std::string baseName = ShippedNameOf(int(i), values.Enemy);
      const std::string path = baseName.empty() ? std::string() : enemy_base_files::PlayerCopyPath(baseName);
      std::optional<engine::Json> base;
      // The player's own copy of the base is preferred once it exists; until then the base comes
      // through LoadTerrNameFile.
      if (!path.empty())
        base = engine::Files::Exists(path) ? enemy_base_files::ReadPlayerCopy(baseName) : LoadTerrNameFile(path);
      // Until the pool hands out the home scene's buildings, none of them is pooled: the
      // territory then keeps the records it was read with.
      const bool pooled = TowerModelManager::i && !TowerModelManager::i->PlayersTowerDic.empty();
      engine::Json inUse = pooled ? TowersInUse() : values.towers;
      saved.towers = inUse;
      // A home with a filled pool but no building in use is not saved as empty: the whole section
      // is withheld. This return also comes before the stored number moves on, so the next save
      // still addresses the same territory.
      if (pooled && values.Status == int(TerritoryStatus::Home) && inUse.empty()) return map_section::Withheld();
      // The player's copy is rewritten only with live buildings. If a conquered territory has
      // none, the section records the empty list while the file keeps its earlier presetTowers.
      if (base && pooled && !inUse.empty()) {
        (*base)["presetTowers"] = inUse;
        enemy_base_files::WritePlayerCopy(baseName, *base);
      }
      // The version in the base file wins over the one in the record; if the file states none, the
      // record's version is saved.
      if (base)
        if (std::optional<std::string> version = enemy_base_files::TGVersionOf(*base)) saved.tgVersion = *version;
    }
    list.push_back(map_section::Write(saved));
  }
  engine::Json section = map_section::WithTerritories(std::move(list));
  // The number moves on only after the buildings are stored. When kTerritoryNum is already 5 and
  // the old number is still 3, this pass writes the live buildings to Territory3 and the next one
  // to Territory5.
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, PlayerData::GetInt(player_data_keys::kTerritoryNum, 0));
  return section;
}

void TerritoryScript::Deserialize(const engine::Json& root) {
  // The list and the count are built anew from the entries below, so both must start empty or a
  // second load would count territories twice. The records themselves are not cleared but updated
  // by name.
  ownedTerritories.clear();
  numberOfOwnedTer = 0;
  const engine::Json* found = map_section::Territories(root);
  jsonList = found ? *found : engine::Json();

  // Rewards of the last battle, booked once.
  gainCoins = PlayerData::GetInt(player_data_keys::kCoinWinPrice, 0);
  gainDiamonds = PlayerData::GetInt(player_data_keys::kDiamondWinPrice, 0);
  gainTitanium = PlayerData::GetInt(player_data_keys::kTitaniumWinPrice, 0);
  gainParts = PlayerData::GetInt(player_data_keys::kPartsWinPrice, 0);
  if (gainCoins > 0 || gainDiamonds > 0 || gainTitanium > 0 || gainParts > 0) {
    // One positive amount is enough to book all four, and they reach the wallet in a single call.
    if (auto* wallet = engine::GameObject::FindObjectOfType<ResourcesScript>(true))
      wallet->Add(gainCoins, gainDiamonds, gainTitanium, gainParts, false);
    // The amounts are cleared in the store so that the next load does not pay them again.
    for (const char* key : {player_data_keys::kCoinWinPrice, player_data_keys::kDiamondWinPrice,
                            player_data_keys::kTitaniumWinPrice, player_data_keys::kPartsWinPrice})
      PlayerData::SetInt(key, 0);
  }

  if (!jsonList->is_array()) {
    engine::LogException(
        engine::GameError("Hc2WmR8sPa - The saved map has no list of territories; the map keeps "
                          "its records."));
  } else {
    for (size_t i = 0; i < jsonList->size(); ++i) {
      // The position i is the territory's number: it is compared with the stored victory and goes
      // into ownedTerritories and homeTerritory.
      const engine::Json& entry = (*jsonList)[i];
      if (!entry.is_object()) {
        engine::LogException(engine::GameError("Xb3NfK9tQd - A saved territory is not an object; it is skipped."));
        continue;
      }
      const map_section::Territory saved = map_section::Read(entry);
      Values values;
      values.owned = saved.owned;
      // A victory overrides the saved entry: the status becomes Conquered and the saved towers are
      // not taken over, so the enemy's buildings do not pass to the player. The stored number goes
      // back to -1 so that the victory is applied once.
      if (int(i) == PlayerData::GetInt(player_data_keys::kVictoryOnTerritory, -1)) {
        afterAttackSuccess = true;
        gainTerritory = int(i);
        values.Status = int(TerritoryStatus::Conquered);
        PlayerData::SetInt(player_data_keys::kVictoryOnTerritory, -1);
        // The first conquest sets the base's growth baseline once the load has recounted the
        // experience (AfterExpRecount).
        if (!values.owned) {
          const std::string baseName = ShippedNameOf(int(i), saved.enemy);
          if (!baseName.empty()) firstConquests.push_back(baseName);
          // On the first conquest of territory 1 the number is dropped again, so the colour change
          // further down does not start for it.
          if (i == 1) gainTerritory = -1;
        }
        values.owned = true;
      } else {
        // An entry without a status is read as status 0.
        values.Status = int(saved.status.value_or(0));
        values.towers = saved.towers;
      }
      // The list goes by status, the count below by the owned flag, so they can differ: an entry
      // with owned set and status EnemyHeld is counted but not listed.
      if (values.Status == int(TerritoryStatus::Conquered) || values.Status == int(TerritoryStatus::Home))
        ownedTerritories.push_back(int(i));
      if (values.owned) ++numberOfOwnedTer;
      if (values.Status == int(TerritoryStatus::Home)) homeTerritory = int(i);
      values.Enemy = saved.enemy;
      values.owner = saved.owner;
      if (saved.tgVersion) {
        values.TGVersion = *saved.tgVersion;
      } else {
        // An entry without a version gets a derived one, so an Enemy of "base" gives "base.1.1". A
        // version found in the player's copy of the base then replaces it.
        values.TGVersion = values.Enemy + ".1.1";
        const std::string baseName = ShippedNameOf(int(i), values.Enemy);
        if (!baseName.empty())
          if (std::optional<engine::Json> base = enemy_base_files::ReadPlayerCopy(baseName))
            if (std::optional<std::string> fromFile = enemy_base_files::TGVersionOf(*base))
              values.TGVersion = *fromFile;
      }
      const std::string& key = saved.name;
      // Names identify records. A known name is overwritten in place, which keeps its position for
      // access by number, and if a name occurs twice in the list the later entry wins.
      auto same = std::find_if(territoryInfo.begin(), territoryInfo.end(),
                               [&key](const auto& record) { return record.first == key; });
      if (same != territoryInfo.end())
        same->second = std::move(values);
      else
        territoryInfo.emplace_back(key, std::move(values));
    }
  }
  if (SaveLoadManager* manager = Manager(); manager && manager->achievementsManager)
    manager->achievementsManager->OnOwnedTerritoriesChanged(int(ownedTerritories.size()));

  // A conquest shows as a colour change from red to green: the castle fades out, the flag and the
  // "!" in.
  if (gainTerritory >= 0) {
    const int n = gainTerritory;
    StartCoroutine(ColorStatusChange(n, {}, {At(territoryBtnCastleImage, n)},
                                     {At(territoryBtnFlagImage, n), At(territoryBtnExclamationImage, n)}, redColor,
                                     greenColor, std::nullopt));
  }
  // CheckMapStatus skips the button whose number stands in gainTerritory, so the number must be
  // released once the colour change has been started, or the button would stay out of later
  // redraws.
  gainTerritory = -1;

  if (PlayerData::GetInt(player_data_keys::kWinInMulti, 0) == 1) {
    if (SaveLoadManager* manager = Manager(); manager && manager->achievementsManager) {
      // Both achievement calls read the opponent's experience and the troop value before these are
      // reset below. The troop value goes back to 1, the same as its default here, not to 0.
      manager->achievementsManager->OnPlayerBaseConqueredCount();
      manager->achievementsManager->OnPlayerBaseConqueredNoLoss(
          PlayerData::GetInt(player_data_keys::kOponentEXP, 0),
          PlayerData::GetInt(player_data_keys::kDestroydTroopDurMultiAttack, 1));
    }
    PlayerData::SetInt(player_data_keys::kDestroydTroopDurMultiAttack, 1);
    PlayerData::SetInt(player_data_keys::kOponentEXP, 0);
    // A negative number means that the win was not over one of the map's own territories.
    const int takenBack = PlayerData::GetInt(player_data_keys::kWinInMultiTerr, -1);
    if (takenBack < 0) {
      // A base of another player won: the reward was booked above; the colony income takes the
      // experience once the load has recounted it.
      writeToLastExp = true;
    } else if (Record(takenBack)) {
      // A territory taken back, its record already rewritten as conquered: the castle goes at once,
      // the button turns from the holder's magenta to green while the flag and the "!" fade in.
      StartCoroutine(
          ColorStatusChange(takenBack, {At(territoryBtnCastleImage, takenBack)}, {},
                            {At(territoryBtnFlagImage, takenBack), At(territoryBtnExclamationImage, takenBack)},
                            magentaColor, greenColor, std::nullopt));
    }
    // The win is marked as handled only after all its parts were read, which keeps the next load
    // from booking it again.
    PlayerData::SetInt(player_data_keys::kWinInMulti, 0);
    PlayerData::SetInt(player_data_keys::kWinInMultiTerr, -1);
    afterAttackSuccess = true;
  }
  // The event base is won stage by stage and never kept.
  if (Values* eventBase = Record(kEventBase); eventBase && eventBase->Status == int(TerritoryStatus::Conquered)) {
    eventBase->Status = int(TerritoryStatus::EnemyHeld);
    // With owned cleared, the next victory here counts as a first conquest again in the loop
    // above.
    eventBase->owned = false;
  }
  // The Teleport's coin income follows the territories held.
  if (SaveLoadManager* manager = Manager(); manager && manager->teleportManager)
    manager->teleportManager->SetTeleport();
}

// Copies the buildings now in use into the record of the shown territory, so that readers of the
// record, such as ShowExclamation for the home, see the present state. An unknown territory number
// changes no record.
void TerritoryScript::ActualizationOfTerritoryInfo() {
  if (Values* shown = Record(currentTerritory)) shown->towers = TowersInUse();
  if (SaveLoadManager* manager = Manager()) manager->BoostTowersNearEnergyBooster();
}

void TerritoryScript::RewriteOnlineSavedData() { online_copy::RewriteFromLocal(); }

// Counts pool entries by kind without looking at isSet, and gives 0 without a pool.
// ShowExclamation subtracts the result from the size of the home's record.
int TerritoryScript::GetNumberOfnonDefenseTowers() const {
  const TowerModelManager* pool = TowerModelManager::i.get();
  if (!pool) return 0;
  int count = 0;
  for (const auto& [object, entry] : pool->PlayersTowerDic)
    if (IsEconomyBuilding(int(entry.TowerType))) ++count;
  return count;
}

// Tells whether a conquered territory holds a different number of defences than the home. With 12
// home records and 4 economy buildings the measure is 8: a territory with 8 records needs no "!",
// one with 6 does. The call may also change the record, and CheckMapStatus makes it during a
// redraw.
bool TerritoryScript::ShowExclamation(int terrNum) {
  Values* territory = Record(terrNum);
  const Values* home = Record(homeTerritory);
  if (!territory || !home) return false;
  const int defence = int(home->towers.size()) - GetNumberOfnonDefenseTowers();
  if (int(territory->towers.size()) == defence) return false;
  // If the sizes differ, economy buildings are first taken out of the territory's record and the
  // sizes compared again: 10 records with 2 of them economy shrink to 8 and match. Records that
  // are not objects are kept and still count.
  engine::Json kept = engine::Json::array();
  for (const engine::Json& tower : territory->towers)
    if (!tower.is_object() || !IsEconomyBuilding(engine::JsonToInt64(tower.value("towerType", engine::Json()), -1)))
      kept.push_back(tower);
  territory->towers = std::move(kept);
  return int(territory->towers.size()) != defence;
}

std::optional<engine::Json> TerritoryScript::LoadTerrNameFile(const std::string& filePath) {
  return SaveLoadManager::LoadTerrNameFile(filePath);
}

}  // namespace game
