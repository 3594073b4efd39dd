/*
 * Starts the campaign map when the home scene loads and then does its per-frame upkeep. Start
 * builds the records of a new game when nothing can be loaded, works out the keep chance, finds
 * the home, redraws the buttons and only then loads the scenery and picks the build or place
 * buttons. The records are looked up by their "TerritoryN" key, while some loops rely on their
 * position, so territoryInfo must stay in territory order. Update draws the event window, counts
 * down to a new game's first online copy and runs the refreshes that other methods asked for by a
 * flag.
 */
#include "game/map/territory_script.h"

#include <string>

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/territory_numbers.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/enemy_base_files.h"

namespace game {

REDOUBT_COMPONENT(TerritoryScript)

namespace {

// Counts only Updates in which the teleport is built: five of them bring 5 down to 0 and the sixth
// makes the copy.
constexpr int kFramesBeforeOnlineCopy = 5;

std::string KeyOf(int n) { return "Territory" + std::to_string(n); }

// The pointer leads into the vector itself, so it must not be kept across an insertion or removal
// of records.
const Values* RecordIn(const std::vector<std::pair<std::string, Values>>& territoryInfo, int n) {
  const std::string key = KeyOf(n);
  for (const auto& [name, values] : territoryInfo)
    if (name == key) return &values;
  return nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

TerritoryScript* TerritoryScript::InScene() {
  static engine::FoundOnce<TerritoryScript> found;
  return found.Get([] { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); });
}

void TerritoryScript::Fields(engine::FieldList<TerritoryScript>& f) {
  REDOUBT_FIELD(f, plainGround);
  REDOUBT_FIELD(f, terrNames);
  REDOUBT_FIELD(f, territoryPrice);
  REDOUBT_FIELD(f, unlockTerrExpLimit);
  REDOUBT_FIELD(f, baseMinStrength);
  REDOUBT_FIELD(f, coinWinPriceByTerr);
  REDOUBT_FIELD(f, titaniumWinPriceByTerr);
  REDOUBT_FIELD(f, partsWinPriceByTerr);
  REDOUBT_FIELD(f, diamondWinPriceByTerr);
  REDOUBT_FIELD(f, increamentTerrPercent);
  REDOUBT_FIELD(f, maxTerrToLose);
  REDOUBT_FIELD(f, colorChangeInSeconds);
  REDOUBT_FIELD(f, territoryButton);
  REDOUBT_FIELD(f, territoryImage);
  REDOUBT_FIELD(f, territoryBtnPriceText);
  REDOUBT_FIELD(f, territoryBtnCastleImage);
  REDOUBT_FIELD(f, territoryBtnFlagImage);
  REDOUBT_FIELD(f, territoryBtnHomeImage);
  REDOUBT_FIELD(f, territoryBtnExclamationImage);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, BuildButton);
  REDOUBT_FIELD(f, PlaceButton);
  REDOUBT_FIELD(f, setHomeButton);
  REDOUBT_FIELD(f, blueColor);
  REDOUBT_FIELD(f, redColor);
  REDOUBT_FIELD(f, yellowColor);
  REDOUBT_FIELD(f, greenColor);
  REDOUBT_FIELD(f, magentaColor);
  REDOUBT_FIELD(f, eventActiveColor);
  REDOUBT_FIELD(f, eventLockedColor);
  REDOUBT_FIELD(f, eventActiveTimeInSec);
  REDOUBT_FIELD(f, eventAppearIntervalInSec);
  REDOUBT_FIELD(f, tolerateOutTroopsCount);
  REDOUBT_FIELD(f, checkLostTerritoryInterval);
  DialogFields(f);    // the dialog side's scene references (territory_script_dialog.cpp)
  CampaignFields(f);  // losses and colonies (territory_script_losses.cpp)
}

// The cached search is shared by every instance, and the result can be null, so each caller tests
// it first.
SaveLoadManager* TerritoryScript::Manager() const {
  static engine::FoundOnce<SaveLoadManager> found;
  return found.Get([] { return engine::GameObject::FindObjectOfType<SaveLoadManager>(true); });
}

Values* TerritoryScript::Record(int n) {
  const std::string key = KeyOf(n);
  for (auto& [name, values] : territoryInfo)
    if (name == key) return &values;
  return nullptr;
}

// Null means that the territory has no record; a record without buildings still gives a pointer to
// its towers value.
const engine::Json* TerritoryScript::TowerRecords(int territory) const {
  const Values* record = RecordIn(territoryInfo, territory);
  return record ? &record->towers : nullptr;
}

bool TerritoryScript::Owned(int territory) const {
  const Values* record = RecordIn(territoryInfo, territory);
  return record && record->owned;
}

std::string TerritoryScript::ShownBaseCopyPath() const {
  const Values* shown = RecordIn(territoryInfo, currentTerritory);
  return shown ? enemy_base_files::PlayerCopyPath(shown->Enemy) : "";
}

// On a match the string handed back is the one from terrNames, not the record's text. A number
// outside the table is compared with an empty shipped name.
std::string TerritoryScript::ShippedNameOf(int n, const std::string& name) const {
  const std::string shipped = n >= 0 && size_t(n) < terrNames.size() ? terrNames[size_t(n)] : std::string();
  return enemy_base_files::SameAsShipped(name, shipped, "Qe7LrV2mZk") ? shipped : std::string();
}

// ---- start ----

void TerritoryScript::Start() {
  BindTerritoryButtons();  // the click side (territory_script_dialog.cpp)
  // Cleared before CheckMapStatus, which would otherwise apply a loss left in this field to its
  // record.
  lostTerritory = -1;
  if (!SaveLoad::CanLoadGame()) NewGameRecords();

  // Read after NewGameRecords has added territory 0, so a new game counts one territory and begins
  // at 0.97 - 1/2000 = 0.9695.
  const int n = int(ownedTerritories.size());
  // The loss check itself comes with the loss of territories; its chance is counted here.
  keepTerritoryPercentage = 0.97f - float(n) / 2000.0f;
  // With 20 territories, a factor of 0.9 and two passed checks: 0.96 x 0.9 x 0.9 = 0.7776. A count
  // of zero leaves the chance unchanged.
  for (int i = 0; i < numberOfPassedLostTerrChecks; ++i) keepTerritoryPercentage *= increamentTerrPercent;

  // Runs before the shown number is read, because it may write the key that brings the view back
  // home.
  DetectHome();
  CheckMapStatus();
  currentTerritory = territory_numbers::Shown();
  ShowScenery(currentTerritory);
  // Saves file the pooled buildings under this number, so it has to match the scenery just shown.
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, currentTerritory);
  homeTerritory = territory_numbers::Home();

  const Values* shown = Record(currentTerritory);
  // The record's status decides; the comparison of numbers serves only a territory without a
  // record and needs homeTerritory set just above.
  onHomeBase = shown ? shown->Status == int(TerritoryStatus::Home) : currentTerritory == homeTerritory;
  const SaveLoadManager* manager = Manager();
  const ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  if (onHomeBase) {
    // The build button stays hidden while the attack-wave dialog is up; without a manager or
    // dialog it is shown.
    SetActive(BuildButton, !(dialog && dialog->indexPanelIdentifier == dialog_ids::kAttackWave));
    SetActive(PlaceButton, false);
  } else {
    SetActive(BuildButton, false);
    SetActive(PlaceButton, true);
    if (SaveLoadManager* manager = Manager()) manager->HidePlaceExclamation();
    SetActive(setHomeButton, true);
  }
  ShowTerritoryName();
  EndEventAttack();
}

void TerritoryScript::NewGameRecords() {
  // Existing records are kept, but the steps after this block run either way.
  if (territoryInfo.empty()) {
    for (size_t i = 0; i < territoryPrice.size(); ++i) {
      Values values;
      values.Status = int(TerritoryStatus::ForSale);
      values.Enemy = i < terrNames.size() ? terrNames[i] : std::string();
      values.owner = "P";
      values.TGVersion = "None";
      territoryInfo.emplace_back(KeyOf(int(i)), std::move(values));
    }
  }
  if (Values* home = Record(0)) {
    home->Status = int(TerritoryStatus::Home);
    home->owned = true;
  }
  ownedTerritories.push_back(0);
  PlayerData::SetInt(player_data_keys::kTerritoryNum, 0);
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, 0);
  // Arms the countdown in FirstOnlineCopy. A loaded game never passes here and keeps -1, which
  // means no copy is due.
  createOnlionesavedgameFile = kFramesBeforeOnlineCopy;

  // The copies must exist before the loop below reads them. A copy that cannot be read, or has no
  // version, leaves "None" in its record.
  enemy_base_files::MakeFirstCopies(terrNames);
  for (size_t i = 0; i < territoryInfo.size() && i < terrNames.size(); ++i)
    if (std::optional<engine::Json> base = enemy_base_files::ReadPlayerCopy(terrNames[i]))
      if (std::optional<std::string> version = enemy_base_files::TGVersionOf(*base))
        territoryInfo[i].second.TGVersion = *version;
}

// Counts by Status, not by the owned flag or the ownedTerritories list.
int TerritoryScript::OwnedTerritoryCount() const {
  int owned = 0;
  for (const auto& [name, values] : territoryInfo)
    if (values.Status == int(TerritoryStatus::Conquered) || values.Status == int(TerritoryStatus::Home)) ++owned;
  return owned;
}

// The position in territoryInfo is taken as the territory number. Without a Home record nothing is
// written and homeTerritory keeps its value.
void TerritoryScript::DetectHome() {
  for (size_t i = 0; i < territoryInfo.size(); ++i) {
    if (territoryInfo[i].second.Status != int(TerritoryStatus::Home)) continue;
    const int home = int(i);
    homeTerritory = home;
    PlayerData::SetInt(player_data_keys::kHomeTerr, home);
    // A missing key reads as -1 and so counts as set. With home 7, a non-zero value is reset to 0
    // and the view stays where it was; if the next start still finds 0, it writes 7 as the
    // territory to show.
    if (PlayerData::GetInt(player_data_keys::kTerritoryNumDurGame, -1) != 0)
      PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 0);
    else
      PlayerData::SetInt(player_data_keys::kTerritoryNum, home);
    return;
  }
}

void TerritoryScript::ShowScenery(int territory) {
  const int buildIndex = territory + territory_numbers::kFirstSceneryBuildIndex;
  const std::string scenery = engine::SceneManager::NameOfBuildIndex(buildIndex);
  // Both a name in the build list and a scene file are required. Loading additively keeps the home
  // scene and this map alive beside the scenery.
  if (!scenery.empty() && engine::Files::Exists(engine::SceneLoader::SceneFile(scenery))) {
    engine::SceneManager::LoadScene(buildIndex, engine::LoadSceneMode::Additive);
    return;
  }
  engine::LogWarning("Territory " + std::to_string(territory) + " has no scenery; a plain ground stands in.");
  if (plainGround) engine::SceneLoader::Instantiate(plainGround.name);
}

// ---- every frame ----

void TerritoryScript::Update() {
  if (runEventStageMapTimer && mapHolderPanel && mapHolderPanel->activeInHierarchy()) DrawEventWindow();
  FirstOnlineCopy();
  ResumeUpgradeWhenAsked();
  if (territoryInfoActualizationNextFrame) {
    ActualizationOfTerritoryInfo();
    // Cleared after the call, so a request raised while the refresh runs is covered by it and
    // causes no second one.
    territoryInfoActualizationNextFrame = false;
  }
}

void TerritoryScript::FirstOnlineCopy() {
  SaveLoadManager* manager = Manager();
  // The countdown stands still until the teleport is built, however many frames pass.
  if (!manager || !manager->teleportIsBuild) return;
  if (createOnlionesavedgameFile > 0) {
    --createOnlionesavedgameFile;
    return;
  }
  if (createOnlionesavedgameFile != 0) return;
  // The copy stands for what the server has: no online update may run from the save before it.
  const bool online = manager->AllowMultiplayer();
  if (online) manager->AllowMultiplayer(false);
  // Saved first, so that the online copy is rewritten from the current state. Multiplayer is
  // switched back on only if it was on before.
  manager->SaveScene();
  RewriteOnlineSavedData();
  if (online) manager->AllowMultiplayer(true);
  // Below zero the step is retired; leaving 0 here would save and rewrite the copy on every frame.
  createOnlionesavedgameFile = -1;
}

}  // namespace game
