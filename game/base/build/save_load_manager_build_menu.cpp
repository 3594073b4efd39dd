// The build menu: one row per building kind with its name, count (built / allowed, as the menu's
// caption says) and first-build price, experience and time, tinted white while the kind's next
// building may be built and otherwise dimmed with the reason in place of the price, and one
// action per row rebuilt at every opening.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/build/build_slots.h"
#include "game/base/jobs/upgrades.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// The kind of each row, in menu order: the Teleport first, then by TOWER_TYPES value.
constexpr int kRowKind[SaveLoadManager::kTowerKinds] = {6, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
// The id logged when the home record and the scene disagree for a kind, by TOWER_TYPES value.
constexpr const char* kWrongHomeSceneId[SaveLoadManager::kTowerKinds] = {
    "VxYnZdeprP", "rMJC7JPN9Z", "FRsGQnEzjX", "lB0dNkHJsY", "dEai4HYKEn", "FEncT5MB8t", "Cqg8vwybDi",
    "PMwFVWrsni", "rusbwH5rIV", "ugWRszpNkM", "BU9BVqzTk4", "CeFmGmJb4c", "4ORSSDF9Sc", "hF75TMlABT"};

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  // An index past the end and an empty reference both give nullptr, so callers need one check and
  // a list shorter than the number of kinds is tolerated.
  return i < list.size() ? list[i].get() : nullptr;
}

// The index is the TOWER_TYPES value, not the row's place in the menu. A missing label is skipped.
void SetLabel(const std::vector<engine::Ref<engine::Text>>& labels, size_t kind, const std::string& text) {
  if (engine::Text* label = At(labels, kind)) label->text = text;
}

void SetTextColor(engine::Transform* row, const char* child, engine::Color color) {
  engine::Transform* t = row->Find(child);
  if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->color = color;
}

void SetShown(engine::Transform* row, const char* child, bool shown) {
  if (engine::Transform* t = row->Find(child)) t->gameObject()->SetActive(shown);
}

// A row that can be built shows its first building's price, experience and time; one that cannot
// is dimmed (its name and count take the row's grey) and says why in place of them.
void ShowRowState(engine::Button* row, engine::Color tint, const std::string& reason) {
  engine::Transform* t = row->transform();
  SetTextColor(t, "Name", tint);
  SetTextColor(t, "Count", tint);
  // An empty reason is the one sign that a row shows its price lines. The Reason text is still
  // written then, which clears what an earlier opening left there.
  const bool buildable = reason.empty();
  for (const char* line : {"Cost", "Exp", "Time"}) SetShown(t, line, buildable);
  SetShown(t, "Reason", !buildable);
  engine::Transform* label = t->Find("Reason");
  if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) text->text = reason;
}

}  // namespace

void SaveLoadManager::BuildFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, towersMaxCount);
  REDOUBT_FIELD(f, towerNames);
  REDOUBT_FIELD(f, terrIdsToUnlockTowers);
  REDOUBT_FIELD(f, buildMenu);
  REDOUBT_FIELD(f, buildExclamation);
  // The buttons are in menu order, with the Teleport at index 0. The label lists below are in
  // TOWER_TYPES order, with the Teleport at index 6, so one index must not be used for both.
  REDOUBT_FIELD(f, menuButtons);
  REDOUBT_FIELD(f, towersNameText);
  REDOUBT_FIELD(f, btnBuildsCountText);
  REDOUBT_FIELD(f, firstBldCostText);
  REDOUBT_FIELD(f, firstBldExpPointsText);
  REDOUBT_FIELD(f, firstBldTimeText);
  REDOUBT_FIELD(f, upgrades);
  REDOUBT_FIELD(f, placeMenu);
  REDOUBT_FIELD(f, placeShopPanel);
  REDOUBT_FIELD(f, placeExclamation);
  REDOUBT_FIELD(f, buttonPlaceTemplate);
  REDOUBT_FIELD(f, setTowersPresetBtn);
  REDOUBT_FIELD(f, setTowersRandomBtn);
  REDOUBT_FIELD(f, currentTerrStrength);
  REDOUBT_FIELD(f, enemyController);
}

void SaveLoadManager::BuildMethods(engine::MethodList<SaveLoadManager>& m) {
  REDOUBT_METHOD(m, ApplyBuildingsCount);
  REDOUBT_METHOD(m, ApplyPlaceTowerButtons);
  REDOUBT_METHOD(m, PresetTowersSet);
  REDOUBT_METHOD(m, RandomTowerSet);
  REDOUBT_METHOD(m, HideBuildExclamation);
  REDOUBT_METHOD(m, HidePlaceExclamation);
  REDOUBT_METHOD(m, CalculateCurrentTerrStrength);
  REDOUBT_METHOD(m, AddTower1Wrapper);
  REDOUBT_METHOD(m, AddTower2Wrapper);
  REDOUBT_METHOD(m, AddTower3Wrapper);
  REDOUBT_METHOD(m, AddTower4Wrapper);
  REDOUBT_METHOD(m, AddTower5Wrapper);
  REDOUBT_METHOD(m, AddTower6Wrapper);
  REDOUBT_METHOD(m, AddTower7Wrapper);
  REDOUBT_METHOD(m, AddTower8Wrapper);
  REDOUBT_METHOD(m, AddTower9Wrapper);
  REDOUBT_METHOD(m, AddTower10Wrapper);
  REDOUBT_METHOD(m, AddTeleportWrapper);
  REDOUBT_METHOD(m, AddGoldStockWrapper);
  REDOUBT_METHOD(m, AddTitaniumStockWrapper);
  REDOUBT_METHOD(m, AddTitaniumMineWrapper);
}

// Counts the kind in the home territory's record, not in the scene; towersCount holds the scene's
// number. AddBuilding places a building free of charge while the scene has fewer than this count.
// Without a map or a record array the answer is 0, so nothing counts as owed.
int SaveLoadManager::howManyTowers(int towerType) const {
  const TerritoryRecords* map = Territories();
  const engine::Json* home = map ? map->TowerRecords(map->HomeTerritory()) : nullptr;
  if (!home || !home->is_array()) return 0;
  int count = 0;
  // An entry that is no object is passed over, and one without a usable towerType falls back to
  // -1, which matches no kind.
  for (const engine::Json& tower : *home)
    if (tower.is_object() && engine::JsonToInt64(tower.value("towerType", engine::Json()), -1) == towerType) ++count;
  return count;
}

// The three states get the same colour, so the row keeps its tint while it is highlighted or
// selected.
void SaveLoadManager::SetColor(engine::Color color, engine::Button* row) {
  if (!row) return;
  row->colors.normalColor = color;
  row->colors.highlightedColor = color;
  row->colors.selectedColor = color;
}

// Green marks these as hints from a row that cannot be built yet; AddBuilding's refusals are shown
// in red.
void SaveLoadManager::Warning(const std::string& text) {
  if (warningText) warningText->ShowWarning(text, WarningText::kGreen);
}

// Fills the labels of each kind, always for the first building, so level 0. The name is written
// before the check and thus appears in any case. If the record holds 2 Cannons and the scene 1,
// the mismatch is logged and that kind's price, experience and time keep their former text.
void SaveLoadManager::SetUpButtons() {
  for (int kind = 0; kind < kTowerKinds; ++kind) {
    const size_t k = size_t(kind);
    SetLabel(towersNameText, k, TowerToName(kind));
    if (howManyTowers(kind) != towersCount[k]) {
      engine::LogException(engine::GameError(std::string(kWrongHomeSceneId[k]) + " - Wrong home scene."));
      continue;
    }
    const TOWER_TYPES type = TOWER_TYPES(kind);
    // Without the jobs object the three values are shown as 0.
    const Upgrades* jobs = engine::ComponentCast<Upgrades>(upgrades.get());
    const int price = jobs ? jobs->Price(type, 0) : 0;
    const int exp = jobs ? jobs->ExpPoints(type, 0) : 0;
    const float seconds = jobs ? jobs->UpgTime(type, 0) : 0;
    SetLabel(firstBldCostText, k, N0(price));
    SetLabel(firstBldExpPointsText, k, LanguageManager::getString("exp") + std::to_string(exp));
    // Rounded up to whole seconds, so 59.2 shows as 60 and a short wait never shows as 0.
    SetLabel(firstBldTimeText, k, ConvertSecondsToString::SecToString(int32_t(std::ceil(seconds))));
  }
}

// Refreshes the whole menu from the present counts and slots, so it must run again after either
// changes. Old listeners are removed before new ones are added; otherwise each opening would add
// another, and one press would start several builds.
void SaveLoadManager::ApplyBuildingsCount() {
  SetUpButtons();
  for (const auto& row : menuButtons)
    if (row) row->onClick.RemoveAllListeners();
  // The listeners stay on the buttons after this method returns, so they hold a reference that is
  // tested at each press.
  engine::Ref<SaveLoadManager> self(this);
  auto build = [self](int kind) {
    return [self, kind] {
      if (self) self->AssignRightTypeVoid(kind, 0, false);
    };
  };
  // The text is copied into the listener now, so a row keeps this wording until the menu is
  // refreshed.
  auto warn = [self](std::string text) {
    return [self, text] {
      if (self) self->Warning(text);
    };
  };
  // The Teleport has no slot, so its row always calls the build path, even when it is grey;
  // AddBuilding then gives the refusal.
  if (engine::Button* teleportRow = At(menuButtons, 0)) teleportRow->onClick.AddListener(build(6));

  const bool teleportStands = towersCount[size_t(TOWER_TYPES::TELEPORT)] >= 1;
  if (engine::Button* teleportRow = At(menuButtons, 0)) {
    if (teleportStands) SetColor(kGrey, teleportRow);
    const size_t teleport = size_t(TOWER_TYPES::TELEPORT);
    // The tint depends on whether one Teleport stands, the reason on whether the maximum is
    // reached. At 1 of 1 the row is grey and says all are built.
    const bool allBuilt = teleportStands && towersCount[teleport] >= towersMaxCount[teleport];
    ShowRowState(teleportRow, teleportStands ? kGrey : kWhite,
                 allBuilt ? LanguageManager::getString("buildRowAllBuilt") : std::string());
  }
  // Row 0 is done above. Rows 1 to 6 hold kinds 0 to 5, and from row 7 on the row and kind numbers
  // agree, because the Teleport's value 6 was moved to the front.
  for (size_t r = 1; r < size_t(kTowerKinds); ++r) {
    engine::Button* row = At(menuButtons, r);
    if (!row) continue;
    // Grey is the default, and only the open-slot branch below turns the button white.
    SetColor(kGrey, row);
    const int kind = kRowKind[r];
    std::string reason;
    // This test comes first: until a Teleport stands, the other kinds stay closed even if their
    // slots are open.
    if (!teleportStands) {
      row->onClick.AddListener(warn(LanguageManager::getString("teleportFirst")));
      reason = LanguageManager::getString("buildRowTeleportFirst");
    } else if (build_slots::KindHasOpenSlot(*this, kind)) {
      // With one Cannon standing, only the slot with k = 1 can be open, and only if its territory
      // is owned.
      SetColor(kWhite, row);
      row->onClick.AddListener(build(kind));
    } else if (towersCount[size_t(kind)] == towersMaxCount[size_t(kind)]) {
      // The routine answers: "oneUpgOnly" while a job runs, else "maxCountReached".
      row->onClick.AddListener(build(kind));
      reason = LanguageManager::getString("buildRowAllBuilt");
    } else {
      // Here the next building's territory is not owned yet, for example the third Sniper's while
      // two stand. SetLanguageAfterLoadedComplete fills notDiscoveredText, so it must have run
      // before this.
      row->onClick.AddListener(warn(notDiscoveredText));
      reason = LanguageManager::getString("buildRowLocked");
    }
    ShowRowState(row, reason.empty() ? kWhite : kGrey, reason);
  }
  // This loop goes by kind and covers the Teleport too; two built of four allowed reads 2/4.
  for (size_t k = 0; k < size_t(kTowerKinds); ++k)
    SetLabel(btnBuildsCountText, k, std::to_string(towersCount[k]) + "/" + std::to_string(towersMaxCount[k]));
  if (engine::Transform* note = buildMenu ? buildMenu->transform()->Find("Dialog/CountNote") : nullptr)
    if (auto* caption = note->gameObject()->GetComponent<engine::Text>())
      caption->text = LanguageManager::getString("buildCountCaption");
}

// The common entry for menu rows and wrappers. It looks for room before AddBuilding starts, so a
// full territory brings up the dialog before any titanium is paid. The positions found are not
// kept, since AddBuilding searches again when it places. A Mine must pass both searches, the grid
// cell as well as the path point.
void SaveLoadManager::AssignRightTypeVoid(int towerType, int level, bool /*isPlacing*/) {
  // A Mine stands on an attack path, every other building on a grid cell.
  const bool noRoom =
      newItemPos() == engine::Vector3{} || (towerType == int(TOWER_TYPES::TOWER8) && newMinePos() == engine::Vector3{});
  if (noRoom) {
    ShowNoRoomDialog();
    return;
  }
  if (IsTowerType(towerType))
    StartCoroutine(AddBuilding(towerType, level));
  else
    engine::LogException(engine::GameError("joeUr0fqmv - This tower type is not supported."));
  // This runs once the routine has been started and does not wait for it to end, so the building
  // may still be on its way.
  if (resourcesScript && resourcesScript->checkPossibleUpgrade) resourcesScript->checkPossibleUpgrade();
}

// The dialog is reset before its parts are set and shown last, under the same id that its close
// handler passes. Without a dialog nothing happens.
void SaveLoadManager::ShowNoRoomDialog() {
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  dialog->ResetDialog();
  if (dialog->title) dialog->title->text = LanguageManager::getString("cannotPlaceTwsTit");
  if (dialog->desc) dialog->desc->text = LanguageManager::getString("cannotPlaceTwsDesc");
  if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("ok");
  // There is nothing to choose, so the second button is hidden, and the OK and close buttons share
  // one handler.
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(true);
  engine::Ref<ModalDialogUI> shown(dialog);
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kNoRoom);
  };
  for (engine::Button* button : {dialog->btn1.get(), dialog->closeBtn.get()})
    if (button) button->onClick.AddListener(close);
  dialog->ShowDialog(dialog_ids::kNoRoom);
}

// Argument-free entries, each fixing its kind at level 0. The number is the TOWER_TYPES value and
// does not follow the name: the Teleport takes 6, so Tower7 is 7 and not 6, and the three economy
// kinds at 9 to 11 push Tower9 to 12.
void SaveLoadManager::AddTower1Wrapper() { AssignRightTypeVoid(0, 0, false); }
void SaveLoadManager::AddTower2Wrapper() { AssignRightTypeVoid(1, 0, false); }
void SaveLoadManager::AddTower3Wrapper() { AssignRightTypeVoid(2, 0, false); }
void SaveLoadManager::AddTower4Wrapper() { AssignRightTypeVoid(3, 0, false); }
void SaveLoadManager::AddTower5Wrapper() { AssignRightTypeVoid(4, 0, false); }
void SaveLoadManager::AddTower6Wrapper() { AssignRightTypeVoid(5, 0, false); }
void SaveLoadManager::AddTeleportWrapper() { AssignRightTypeVoid(6, 0, false); }
void SaveLoadManager::AddTower7Wrapper() { AssignRightTypeVoid(7, 0, false); }
void SaveLoadManager::AddTower8Wrapper() { AssignRightTypeVoid(8, 0, false); }
void SaveLoadManager::AddGoldStockWrapper() { AssignRightTypeVoid(9, 0, false); }
void SaveLoadManager::AddTitaniumStockWrapper() { AssignRightTypeVoid(10, 0, false); }
void SaveLoadManager::AddTitaniumMineWrapper() { AssignRightTypeVoid(11, 0, false); }
void SaveLoadManager::AddTower9Wrapper() { AssignRightTypeVoid(12, 0, false); }
void SaveLoadManager::AddTower10Wrapper() { AssignRightTypeVoid(13, 0, false); }

}  // namespace game
