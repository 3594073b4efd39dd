// The home scene's life cycle: creation, start, the penalty for an attack wave left running, focus
// and quit, and the first start's language panel.
#include "game/core/home/save_load_manager.h"

#include <cstdint>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/settings_links.h"
#include "game/core/home/time_manager.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/territory_numbers.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/messenger.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

REDOUBT_COMPONENT(SaveLoadManager)

namespace {

// The number under which ApplyAttackPenalty opens its dialog; the button's listener must close it
// with the same one.
constexpr int kOneButtonNotice = 8;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetSprite(const engine::Ref<engine::Button>& button, const std::string& sprite) {
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

// Neither the bar's buttons nor the touch camera take input while the first start's panel asks
// for the language.
void LockHomeScene(const std::vector<engine::Ref<engine::Button>>& buttons, bool locked) {
  for (const auto& button : buttons)
    if (button) button->interactable = !locked;
  // The camera is looked up on each call. The buttons are handled before it, so a scene without a
  // tagged camera still gets them locked or released.
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  if (!camera) return;
  if (auto* touchCamera = camera->GetComponent<engine::MobileTouchCamera>()) touchCamera->SetEnabled(!locked);
  if (auto* input = camera->GetComponent<engine::TouchInputController>()) input->SetEnabled(!locked);
}

}  // namespace

void SaveLoadManager::Fields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, timeManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, teleportManager);
  REDOUBT_FIELD(f, titaniumMineScript);
  REDOUBT_FIELD(f, achievementsManager);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, messenger);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, startUpCoins);
  REDOUBT_FIELD(f, startUpPc);
  REDOUBT_FIELD(f, startUpTit);
  REDOUBT_FIELD(f, startUpParts);
  REDOUBT_FIELD(f, languagePanel);
  REDOUBT_FIELD(f, mainSceneBtns);
  REDOUBT_FIELD(f, mapBtn);
  REDOUBT_FIELD(f, langButtons);
  REDOUBT_FIELD(f, langOnBtnSprite);
  REDOUBT_FIELD(f, langOffBtnSprite);
  REDOUBT_FIELD(f, registrationPanel);
  BaseFields(f);
  BuildFields(f);
  MapFields(f);
  BattleFields(f);
  OnlineFields(f);
  RegistrationFields(f);
}

void SaveLoadManager::Methods(engine::MethodList<SaveLoadManager>& m) {
  REDOUBT_METHOD(m, SaveScene);
  REDOUBT_METHOD(m, ChangeLanguage);
  REDOUBT_METHOD(m, ResetLangBtns);
  REDOUBT_METHOD(m, LanguageSelectedCanContunue);
  REDOUBT_METHOD(m, RestartGameModalDiag);
  REDOUBT_METHOD(m, RegisterVoid);
  REDOUBT_METHOD(m, OnUserNameChanged);
  REDOUBT_METHOD(m, RegistrationButtonPressed);
  REDOUBT_METHOD(m, BackUpGameWrapper);
  REDOUBT_METHOD(m, AssignLeaderboard);
  REDOUBT_METHOD(m, ResetLeaderboardScroll);
  BuildMethods(m);
}

// ---- the scene's creation and start ----

void SaveLoadManager::Awake() {
  if (engine::Prefs::GetString("ResetGame", "false") == "true") engine::Prefs::DeleteKey("ResetGame");
  engine::Prefs::SetInt("numOfLoadRealods", 0);
  refreshUpgrade = false;
  // The steps up to the load keep a fixed order: the sections are bound before the record is read,
  // the territory number is settled before the shown territory is chosen, and the pool is found
  // before buildings are taken from it.
  BindCoreSections();
  BindBaseSections();
  BindMapSections();
  BindBattleSections();

  if (!SaveLoad::CanLoadGame()) {
    // Without a record nothing can supply a quit time, so the present moment is used and no time
    // away is measured from an unset value.
    if (timeManager) timeManager->quitTime = engine::Clock::Now();
  } else if (PlayerData::GetInt(player_data_keys::kTerritoryNumDurGame, -1) == 0) {
    PlayerData::SetInt(player_data_keys::kTerritoryNum, PlayerData::GetInt(player_data_keys::kHomeTerr, -1));
  }
  FindTowerPool();
  LoadGameIfExist(false, false);

  AllowMultiplayer(true);
  if (!PlayerData::CheckConnection(true)) AllowMultiplayer(false);
}

void SaveLoadManager::Start() { StartHomeScene(); }

void SaveLoadManager::Update() { OnlineFrame(); }

void SaveLoadManager::LoadGameIfExist(bool afterAttack, bool changeTer) {
  std::optional<engine::Json> record = SaveLoad::CanLoadGame() ? SaveLoad::Load() : std::nullopt;
  if (!record) {
    // No record, or one too damaged to read (it has been set aside): a first start.
    FirstStart();
    return;
  }
  // The loop below adds to these counts tower by tower, so they start from zero; a second load in
  // the same scene would otherwise count on top of the first.
  towersCount.fill(0);
  energyBoosterScript = nullptr;  // the booster placed by this load, if any

  // The shown territory's buildings, unless the last attack was won there (the battle took them).
  const int shown = territory_numbers::Shown();
  // Once set, this points into territory, which therefore has to live until the loop ends. It
  // stays null when the record has no map section, the territory is not in it, or the last victory
  // was there; the loop is then skipped and the steps after it still run.
  const engine::Json* towers = nullptr;
  std::optional<map_section::Territory> territory;
  if (const engine::Json* map = map_section::In(*record)) territory = map_section::TerritoryAt(*map, shown);
  if (territory && PlayerData::GetInt(player_data_keys::kVictoryOnTerritory, -1) != shown) towers = &territory->towers;
  std::vector<engine::Ref<engine::GameObject>> placed;
  const engine::Json* expSection = record->contains("ExpManager") ? &(*record)["ExpManager"] : nullptr;
  // A missing ExpPoints falls back to -1, so it is a stored 0 that counts as no experience, not an
  // absent value.
  const bool noExpPoints = expSection && expSection->is_object() &&
                           engine::JsonToInt64(expSection->value("ExpPoints", engine::Json()), -1) == 0;
  if (towers && towers->is_array()) {
    for (const engine::Json& tower : *towers) {
      if (!tower.is_object()) {
        engine::LogException(
            engine::GameError("6TF49bBFX5 - A tower record of the shown territory is not an object; "
                              "it is skipped."));
        continue;
      }
      // A missing type becomes -1 and fails the range test on the next line, which also guards the
      // index into towersCount.
      const int64_t kind = engine::JsonToInt64(tower.value("towerType", engine::Json()), -1);
      const bool known = kind >= 0 && kind < kTowerKinds;
      // Counting is left out just for a load after an attack without a change of territory:
      // afterAttack true with changeTer false skips it, while false and false, as Awake passes
      // them, counts. In the counting case an unknown kind is logged here and once more below,
      // where it is skipped.
      if (changeTer || !afterAttack) {
        if (known)
          ++towersCount[size_t(kind)];
        else
          engine::LogException(
              engine::GameError("Ese2Q96953 - This Tower Type is not supported. Counting towers was not applied."));
      }
      if (!known) {
        engine::LogException(engine::GameError("WJ5GbpdCEC - This tower type is not supported."));
        continue;
      }
      const int level = int(engine::JsonToInt64(tower.value("level", engine::Json()), 0));
      // The const reference keeps the temporary that value() returns alive for the next line. A
      // missing or non-boolean entry counts as not upgrading.
      const engine::Json& upgrading = tower.value("Upgrading", engine::Json());
      engine::GameObject* building = TakeFromPool(int(kind), level, upgrading.is_boolean() && upgrading.get<bool>());
      if (!building) continue;
      RestoreBuilding(building, tower, changeTer);
      if (changeTer) SettingsApplied::settingsApplied = false;
      // Buildings stand on the ground.
      engine::Vector3 position = building->transform()->position();
      building->transform()->SetPosition({position.x, 0, position.z});
      placed.emplace_back(building);
      // A player without experience gets the first-start graphics settings again.
      if (noExpPoints) AdjustSettingsAtFirstStart();
    }
  }
  // Has to follow the loop, since only then is it settled which of the pool's buildings were
  // taken.
  ParkUnusedPoolBuildings();
  helperTowers = std::move(placed);
  CalculateCurrentTerrStrength();

  if (!afterAttack && ShowsHomeTerritory()) Loading();
  BoostTowersNearEnergyBooster();
  // Set once the record's buildings are in place. The first-start path returns before this and
  // leaves the false that Awake wrote.
  refreshUpgrade = true;
  if (achievementsManager)
    achievementsManager->OnUseAbilityCountIncreased(PlayerData::GetInt(player_data_keys::kAbilityUsedCount, 0));
  // The uses counted so far have been handed over above, so the count starts again; left standing,
  // the next load would report the same uses a second time.
  PlayerData::SetInt(player_data_keys::kAbilityUsedCount, 0);
  if (TutorialOverlays* tutorial = TutorialOverlays::InScene()) tutorial->CheckIfShouldRunTeleportTutorialAgain();
  if (resourcesScript && resourcesScript->checkPossibleUpgrade) resourcesScript->checkPossibleUpgrade();
}

void SaveLoadManager::StartHomeScene() {
  SetLanguageAfterLoadedComplete();
  // With another dialog open the penalty is put off, not dropped: the under-attack flag stays 1,
  // so a later start can still apply it.
  const bool dialogShown = modalDialog && modalDialog->indexPanelIdentifier != ModalDialogUI::kNoDialog;
  if (PlayerData::GetInt(player_data_keys::kUnderAttack, 0) == 1 && !dialogShown) ApplyAttackPenalty();
  terrain = nullptr;
  grids.clear();
  pathPoints.clear();
  helpListPathPoints.clear();
  ShowMessengerForCollAndTerr(false);
  if (PlayerData::playerNickName == "Unknown") terrLostChecked = true;
}

void SaveLoadManager::ApplyAttackPenalty() {
  // Cleared before anything else, so one flag leads to one penalty at most, even when a step below
  // returns early.
  PlayerData::SetInt(player_data_keys::kUnderAttack, 0);
  if (!resourcesScript) return;
  // 20 of every full hundred.
  const int lostCoins = 20 * (resourcesScript->coins / 100);
  // The integer division comes first and drops the remainder: 1250 titanium lose 20 * 12 = 240,
  // and 99 lose nothing. This order also keeps the product below the amount held, so it cannot
  // overflow.
  const int lostTitanium = 20 * (resourcesScript->titanium / 100);
  resourcesScript->Add(-lostCoins, 0, -lostTitanium, 0, false);

  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  // The reset comes before the texts and the listener, so that what is set below belongs to this
  // notice alone.
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString("noDefend"));
  SetText(dialog->desc, LanguageManager::getString("defLost") + "\n \n" + LanguageManager::getString("defLostCoins") +
                            N0(lostCoins) + "\n" + LanguageManager::getString("defLostTit") + N0(lostTitanium));
  SetText(dialog->btn1Text, LanguageManager::getString("ok"));
  engine::Ref<ModalDialogUI> shown(dialog);
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([shown] {
      if (shown) shown->CloseDialog(kOneButtonNotice);
    });
  // Hiding these two leaves the ok button as the only one of the three on show, which is why the
  // close listener sits on it.
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(false);
  dialog->ShowDialog(kOneButtonNotice);
}

// ---- focus and quit ----

void SaveLoadManager::OnApplicationFocus(bool hasFocus) {
  // Coming back needs nothing here: the producers and the timers credit the time away themselves.
  if (hasFocus) return;
  // A phone may end an app in the background without a quit call, so losing focus saves as well.
  SaveScene();
  UpdateOnlineDataRepeating();
}

void SaveLoadManager::OnApplicationQuit() {
  SaveScene();
  UpdateOnlineDataRepeating();
  // This step is what sets quitting apart from losing focus, which saves and updates but schedules
  // nothing.
  ScheduleQuitNotifications();
}

// ---- the first start ----

void SaveLoadManager::FirstStart() {
  AdjustSettingsAtFirstStart();
  // The supply reward's first timer comes with the supply reward; the record carries the supply's
  // time from now on meanwhile.
  StartCoroutine(WaitUntilFadeOut());
}

engine::Routine SaveLoadManager::WaitUntilFadeOut() {
  // A scene without a fade script counts as faded out; otherwise the wait would not end and the
  // language panel would not open.
  co_await engine::WaitUntil([this] { return !fadeScript || fadeScript->isDone; });
  ResetLangBtns();
  // A missing setting reads as English through the default, so button 0 is marked. The default of
  // the second test never comes into play, because getting there means the key is stored. Another
  // stored language leaves both buttons off.
  if (engine::Prefs::GetString("LanguageSettings", "English") == "English") {
    if (langButtons.size() > 0) SetSprite(langButtons[0], langOnBtnSprite);
  } else if (engine::Prefs::GetString("LanguageSettings", "Czech") == "Czech") {
    if (langButtons.size() > 1) SetSprite(langButtons[1], langOnBtnSprite);
  }
  if (languagePanel) languagePanel->SetActive(true);
  if (TutorialOverlays* tutorial = TutorialOverlays::InScene())
    tutorial->HandleMainSceneBtns(false);
  else
    LockHomeScene(mainSceneBtns, true);
  // Set after the wait, since a fade running on scaled time could not finish at 0.
  // LanguageSelectedCanContunue puts it back to 1.
  engine::Time::timeScale = 0;
}

void SaveLoadManager::ResetLangBtns() {
  for (const auto& button : langButtons) SetSprite(button, langOffBtnSprite);
}

void SaveLoadManager::ChangeLanguage(int languageIndex) {
  ResetLangBtns();
  // The index is also the button's place in langButtons, 0 for English and 1 for Czech, and must
  // agree with WaitUntilFadeOut. Another index leaves the stored setting as it was, with the
  // buttons all shown off.
  if (languageIndex == 1 || languageIndex == 0) {
    engine::Prefs::SetString("LanguageSettings", languageIndex == 1 ? "Czech" : "English");
    if (size_t(languageIndex) < langButtons.size()) SetSprite(langButtons[size_t(languageIndex)], langOnBtnSprite);
  } else {
    engine::LogWarning("No such language exists.");
  }
  if (languageManager) languageManager->LoadProperLanguage();
}

void SaveLoadManager::LanguageSelectedCanContunue() {
  // Undoes the 0 set by WaitUntilFadeOut; without this, scaled time would stay stopped after the
  // panel is done.
  engine::Time::timeScale = 1;
  if (resourcesScript) resourcesScript->Add(startUpCoins, startUpPc, startUpTit, startUpParts, false);
  TutorialOverlays* tutorial = TutorialOverlays::InScene();
  engine::TutorialManager* overlay = tutorial ? tutorial->Tutorials() : nullptr;
  // Tutorial 0 starts just when it is not marked done. The test below asks the overlay whether
  // something is playing instead of relying on this call, so a player who finished it earlier also
  // gets the controls back.
  if (overlay && !TutorialProgress::IsDone(0)) overlay->StartTutorial(0);
  // The tutorial's stages give the bar and the camera back; without one playing nothing else would.
  if (!overlay || !overlay->IsPlaying()) {
    // The same choice as in WaitUntilFadeOut: the side that locked the controls, the tutorial
    // overlays or LockHomeScene, has to be the one that releases them.
    if (tutorial)
      tutorial->HandleMainSceneBtns(true);
    else
      LockHomeScene(mainSceneBtns, false);
  }
  if (warningText) warningText->ShowWarning(LanguageManager::getString("welcome"), WarningText::kGreen);
}

}  // namespace game
