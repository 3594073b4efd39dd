// Losing conquered territories: the loss timer and check, dialog 7, and the colour change of a
// territory button.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/enemy_controller.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

// Decides when the player loses a conquered territory and plays the change on the map.
// StartLossTimer turns the saved timer into a count of passed checks and a chance to keep the
// land; LossTimerStep advances the timer and calls CheckLostTerritory once a further interval has
// run out. A loss is queued in lostTerritories and announced by ShowLossDialog, whose first button
// runs LostTerritoryColorChangeAnim to start one ColorStatusChange per queued entry and empty the
// queue. The timer and numberOfPassedLostTerrChecks belong together, since both decide when the
// next check is due.
bool MainTutorialDone() { return PlayerData::GetInt(player_data_keys::kTutorial6Done, 0) == 1; }

// Returns null for a negative or too large index as well as for an empty entry, so callers need
// one null test to cover a territory that has no such widget.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int n) {
  return n >= 0 && size_t(n) < list.size() ? list[size_t(n)].get() : nullptr;
}

void Show(engine::Image* image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

// Replaces the whole colour, not just the alpha: a tint the image had before is lost.
void White(engine::Image* image, float alpha) {
  if (image) image->color = engine::Color(1, 1, 1, alpha);
}

}  // namespace

void TerritoryScript::CampaignFields(engine::FieldList<TerritoryScript>& f) {
  REDOUBT_FIELD(f, enemyController);
  REDOUBT_FIELD(f, overviewPanel);
  REDOUBT_FIELD(f, colonyItems);
  REDOUBT_FIELD(f, colonyPanel);
  REDOUBT_FIELD(f, colonyCoinsManager);
}

void TerritoryScript::CampaignMethods(engine::MethodList<TerritoryScript>& m) {
  REDOUBT_METHOD(m, LostTerritoryColorChangeAnim);
  REDOUBT_METHOD(m, AssignColonyPanel);
}

// ---- the timer ----

void TerritoryScript::UpdateLossCheckEnabled() {
  // Until the tutorial is done, checkLostTerritory keeps the value it had. After that the player
  // needs at least two territories and more than 40% of numberOfOwnedTer: 3 of 6 (0.5) turns the
  // check on, 2 of 6 (0.33) turns it off.
  const int n = int(ownedTerritories.size());
  // A count of owned territories of 0 (a record that lists none as owned) never enables the check.
  if (MainTutorialDone())
    checkLostTerritory = n >= 2 && numberOfOwnedTer > 0 && float(n) / float(numberOfOwnedTer) > 0.4f;
}

void TerritoryScript::RecountLossChance() {
  // Rebuilds the chance from its base, so repeated calls do not compound. The base falls slightly
  // with the number of territories: 20 owned give 0.97 - 0.01 = 0.96. Each passed check then
  // multiplies it once; with a factor of 0.9 and two passed checks, 0.96 becomes 0.864 and then
  // about 0.778.
  UpdateLossCheckEnabled();
  const int n = int(ownedTerritories.size());
  keepTerritoryPercentage = 0.97f - float(n) / 2000.0f;
  // Stops once the chance no longer changes, so a huge count of passed checks cannot stall the start.
  for (int i = 0; i < numberOfPassedLostTerrChecks; ++i) {
    const float before = keepTerritoryPercentage;
    keepTerritoryPercentage *= increamentTerrPercent;
    if (keepTerritoryPercentage == before) break;
  }
}

void TerritoryScript::StartLossTimer(bool newGame, float savedTimer) {
  // A negative saved timer counts as 0.
  timer = newGame ? 0 : std::max(savedTimer, 0.0f);
  // A huge saved timer passes more checks than an int counts: the count stops at kMaxPassedChecks,
  // which leaves room for the checks still to come.
  const double passed = checkLostTerritoryInterval > 0 ? std::floor(double(timer) / checkLostTerritoryInterval) : 0.0;
  // The count is derived from the timer, as if the checks had run on time: with an interval of
  // 300, a timer of 950 gives 3 passed checks, and the next one is due once the timer exceeds
  // 1200. The limit is applied while the value is still a double, because converting one that is
  // out of int range is undefined.
  numberOfPassedLostTerrChecks = int(std::min(passed, double(kMaxPassedChecks)));
  RecountLossChance();
  // The record's "TimeManager" section carries the timer from now on.
  if (SaveLoadManager* manager = Manager(); manager && manager->timeManager) {
    engine::Ref<TerritoryScript> self(this);
    manager->timeManager->territoryTimer.get = [self]() -> std::optional<float> {
      // The time manager may call this when the script no longer exists; it then reports no value
      // instead of a timer of 0.
      if (!self) return std::nullopt;
      return self->timer;
    };
  }
}

void TerritoryScript::LossTimerStep(bool attackWaveRuns) {
  // The timer runs on during an attack wave or an open dialog, so the returns below postpone a due
  // check and do not cancel it. Overdue checks are made up one per call: with an interval of 300,
  // a timer of 1000 and no passed checks, three successive calls can each run a check.
  if (checkLostTerritory) timer += engine::Time::deltaTime();
  if (!checkLostTerritory || attackWaveRuns) return;
  SaveLoadManager* manager = Manager();
  if (!manager) return;
  // The loss dialog uses the same ModalDialogUI, so a check now could replace what the player is
  // reading.
  if (const ModalDialogUI* dialog = manager->modalDialog.get())
    if (dialog->indexPanelIdentifier == dialog_ids::kAttackWave || dialog->indexPanelIdentifier == dialog_ids::kNotice)
      return;
  if (timer - checkLostTerritoryInterval * float(numberOfPassedLostTerrChecks) <= checkLostTerritoryInterval) return;
  const Values* shown = Record(currentTerritory);
  // The check waits until the territory on show is one with Home status.
  if (!shown || shown->Status != int(TerritoryStatus::Home)) return;
  // Where multiplayer is allowed, the check also waits for terrLostChecked to be set.
  if (!manager->terrLostChecked && manager->AllowMultiplayer()) return;
  CheckLostTerritory(true);
}

// ---- the check ----

void TerritoryScript::CheckLostTerritory(bool canLoseTerr) {
  // The recount comes first because it refreshes checkLostTerritory as well as the chance; the
  // number of owned territories may have changed since the last call.
  RecountLossChance();
  if (!checkLostTerritory) {
    // Takes back one interval without counting a passed check, so when LossTimerStep made the
    // call, the same check falls due again an interval later.
    timer -= checkLostTerritoryInterval;
    return;
  }
  // A draw of 0 does not exceed a chance of 0 or more, so a call with canLoseTerr false takes no
  // territory by chance and goes on to the losses reported in EnemyLostTerr.
  const float r = canLoseTerr ? engine::Random::value() : 0.0f;
  std::vector<int> candidates;
  // Owned territories without a record, or with a status above Conquered, cannot be lost here.
  // Membership also guarantees that Record(t) further down is not null.
  for (int t : ownedTerritories)
    if (const Values* record = Record(t); record && record->Status <= int(TerritoryStatus::Conquered))
      candidates.push_back(t);

  // The chance is that of keeping the land, so a high draw loses it: at 0.864, a draw of 0.9 loses
  // a territory and 0.5 keeps it. lostTerritories holds the losses not yet confirmed, which
  // maxTerrToLose limits.
  if (r > keepTerritoryPercentage && int(lostTerritories.size()) < maxTerrToLose && !candidates.empty()) {
    const int t = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    lostTerritory = t;
    EnemyController* growth =
        enemyController ? enemyController.get() : engine::GameObject::FindObjectOfType<EnemyController>(true);
    const std::string baseName = ShippedNameOf(t, Record(t)->Enemy);
    if (growth && !baseName.empty()) growth->LostTerritory(baseName);
    // A territory already in the queue is marked as not taken by a player instead of being added
    // again, so it gets one colour change and counts once in the dialog.
    auto same =
        std::find_if(lostTerritories.begin(), lostTerritories.end(), [t](const auto& lost) { return lost.first == t; });
    if (same != lostTerritories.end())
      same->second = false;
    else
      lostTerritories.emplace_back(t, false);
    // A loss starts the cycle over. Timer and count are reset together, and the chance returns to
    // its base value with no passed checks, by the same formula as in RecountLossChance.
    timer = 0;
    numberOfPassedLostTerrChecks = 0;
    keepTerritoryPercentage = 0.97f - float(ownedTerritories.size()) / 2000.0f;
    numberOfLostTerritories = int(lostTerritories.size());
    ShowLossDialog();
    CheckMapStatus();
    return;
  }

  // With the queue full, the waiting time starts again from 0 until the player confirms the
  // losses. Otherwise a survived check is counted, and the recount lets it weigh on the next draw.
  if (int(lostTerritories.size()) >= maxTerrToLose) {
    timer = 0;
    numberOfPassedLostTerrChecks = 0;
  } else if (canLoseTerr) {
    ++numberOfPassedLostTerrChecks;
    RecountLossChance();
  }

  // Territories taken by other players. A check that finds none reported leaves an open dialog 7
  // (a loss the player has not confirmed yet) as it is.
  if (EnemyLostTerr >= 1) {
    // The reported number replaces the length of the local queue as the figure ShowLossDialog
    // prints. With no coins lost, the loss dialog is closed rather than opened.
    numberOfLostTerritories = EnemyLostTerr;
    if (EnemyLostCoins == 0) {
      if (SaveLoadManager* manager = Manager(); manager && manager->modalDialog)
        manager->modalDialog->CloseDialog(dialog_ids::kLoss);
    } else {
      ShowLossDialog();
    }
  }
}

void TerritoryScript::ShowLossDialog() {
  SaveLoadManager* manager = Manager();
  ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  // Without a dialog the loss stays queued in lostTerritories, so a later dialog can still play
  // it.
  if (!dialog) return;
  dialog->ResetDialog();
  if (dialog->title) dialog->title->text = LanguageManager::getString("lostTerrTit");
  if (dialog->desc)
    dialog->desc->text = LanguageManager::getString("lostTerrText1") + std::to_string(numberOfLostTerritories) +
                         LanguageManager::getString("lostTerrText2") + "\n \n" +
                         LanguageManager::getString("lostTerrText1") + std::to_string(EnemyLostCoins) +
                         LanguageManager::getString("lostCoinsText");
  if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("lostTerrBtn");
  engine::Ref<TerritoryScript> self(this);
  engine::Ref<ModalDialogUI> modal(dialog);
  if (dialog->btn1) {
    // The first listener plays the queued changes and the second closes the dialog. Both hold
    // references and test them, since the button can be pressed long after this method has
    // returned.
    dialog->btn1->onClick.AddListener([self] {
      if (self) self->LostTerritoryColorChangeAnim();
    });
    dialog->btn1->onClick.AddListener([modal] {
      if (modal) modal->CloseDialog(dialog_ids::kLoss);
    });
  }
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(false);
  dialog->ShowDialog(dialog_ids::kLoss);
}

void TerritoryScript::LostTerritoryColorChangeAnim() {
  // An entry taken by a player hides castle and exclamation mark, turns the button from green to
  // magenta and passes on the owner's name from the record. Other entries fade the castle in and
  // turn the button red.
  for (const auto& [t, byPlayer] : lostTerritories) {
    engine::Image* castle = At(territoryBtnCastleImage, t);
    engine::Image* flag = At(territoryBtnFlagImage, t);
    engine::Image* exclamation = At(territoryBtnExclamationImage, t);
    if (byPlayer) {
      const Values* record = Record(t);
      StartCoroutine(ColorStatusChange(t, {castle, exclamation}, {flag}, {}, greenColor, magentaColor,
                                       record ? std::optional<std::string>(record->owner) : std::nullopt));
    } else {
      StartCoroutine(ColorStatusChange(t, {exclamation}, {flag}, {castle}, greenColor, redColor, std::nullopt));
    }
  }
  // The map has to be visible, because ColorStatusChange cuts its fade short when mapHolderPanel
  // is not active in the hierarchy.
  if (mapHolderPanel) mapHolderPanel->SetActive(true);
  if (homeButton) homeButton->gameObject()->SetActive(true);
  if (overviewPanel) overviewPanel->SetActive(false);
  // Emptying the queue makes room under maxTerrToLose again, and clearing both reported figures
  // keeps the next check from announcing them a second time. The routines were given their own
  // lists, so they do not depend on the queue.
  lostTerritories.clear();
  EnemyLostTerr = 0;
  EnemyLostCoins = 0;
}

// ---- the colour change ----

engine::Routine TerritoryScript::ColorStatusChange(int territoryToChange,
                                                   std::vector<engine::Ref<engine::Image>> instFalseImg,
                                                   std::vector<engine::Ref<engine::Image>> previousImg,
                                                   std::vector<engine::Ref<engine::Image>> newImage,
                                                   std::string previousColor, std::string nextColor,
                                                   std::optional<std::string> enemyName) {
  // The parameters are taken by value because the routine outlives its caller's statement:
  // references to temporary lists would dangle after the first wait.
  colorChangeInProgress = true;
  if (mapHolderPanel) mapHolderPanel->SetActive(true);
  if (homeButton) homeButton->gameObject()->SetActive(true);
  {
    SaveLoadManager* manager = Manager();
    engine::Ref<FadeScript> fade = manager ? manager->fadeScript : engine::Ref<FadeScript>();
    // Holds the change back until the screen fade is done, so the player sees it from the start.
    // Without a fade script there is nothing to wait for.
    co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  }

  CheckForMultiplayerBattles();
  if (engine::Text* price = At(territoryBtnPriceText, territoryToChange)) {
    if (enemyName) price->text = *enemyName;
    price->gameObject()->SetActive(false);
  }
  for (const auto& image : instFalseImg) Show(image.get(), false);
  // New images start active but fully transparent, so that raising their alpha in the loop makes
  // them appear gradually.
  for (const auto& image : newImage) {
    Show(image.get(), true);
    White(image.get(), 0);
  }
  for (const auto& image : previousImg) Show(image.get(), true);
  engine::Color from, to;
  // A colour string that does not parse leaves the matching step out: without a start colour the
  // button keeps its present one, and without both there is no blend.
  const bool hasFrom = engine::TryParseHtmlString(previousColor, from);
  const bool hasTo = engine::TryParseHtmlString(nextColor, to);
  if (engine::Image* button = At(territoryImage, territoryToChange); button && hasFrom) button->color = from;

  float ratio = 0;
  while (true) {
    // The share of the duration that has passed: with 2 seconds and a frame of 0.02 seconds, it
    // grows by 0.01 a frame. A duration of 0 or less goes straight to 1 and skips the fade.
    ratio = colorChangeInSeconds > 0 ? ratio + engine::Time::deltaTime() / colorChangeInSeconds : 1.0f;
    const bool mapShown = mapHolderPanel && mapHolderPanel->activeInHierarchy();
    // Hiding the map or tapping a territory ends the fade early. The end state below is set on
    // these exits too, so a cut-short change looks the same as a complete one.
    if (!mapShown || buttClickedDurColorChange != -1 || ratio >= 1) break;
    if (engine::Image* button = At(territoryImage, territoryToChange); button && hasFrom && hasTo)
      button->color = engine::Color::Lerp(from, to, ratio);
    for (const auto& image : newImage) White(image.get(), ratio);
    for (const auto& image : previousImg) White(image.get(), 1 - ratio);
    co_await engine::WaitForNextFrame();
  }

  if (engine::Image* button = At(territoryImage, territoryToChange); button && hasTo) button->color = to;
  for (const auto& image : newImage) White(image.get(), 1);
  for (const auto& image : previousImg) {
    // Full alpha is restored before hiding, so the image is not transparent when something
    // activates it again.
    White(image.get(), 1);
    Show(image.get(), false);
  }
  CheckMapStatus();
  colorChangeInProgress = false;
  if (buttClickedDurColorChange != -1) {
    // A tap made during the change was parked in this field, with -1 meaning none. It is taken out
    // and reset before ButtonClicked starts, so it is not replayed after the next change.
    const int tap = buttClickedDurColorChange;
    buttClickedDurColorChange = -1;
    StartCoroutine(ButtonClicked(tap));
  }
}

// ---- what waits for the experience recount ----

void TerritoryScript::AfterExpRecount() {
  if (!firstConquests.empty()) {
    EnemyController* growth =
        enemyController ? enemyController.get() : engine::GameObject::FindObjectOfType<EnemyController>(true);
    for (const std::string& baseName : firstConquests)
      if (growth) growth->GainTerritory(baseName);
    // Cleared whether or not an EnemyController was found, so a name is handed over at most once.
    firstConquests.clear();
  }
}

void TerritoryScript::WriteToLastExp() {
  if (!writeToLastExp) return;
  // The flag is a one-time request: clearing it first means later calls do nothing until it is set
  // again.
  writeToLastExp = false;
  ColonyCoinsManager* colonies =
      colonyCoinsManager ? colonyCoinsManager.get() : engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  SaveLoadManager* manager = Manager();
  if (!manager) return;
  const float points = float(manager->expPoints());
  if (colonies) colonies->lastExpPoints = points;
  // The home scene's load runs before the colonies wake, and they then take the number the wallet
  // carries for them: it carries this one.
  if (manager->resourcesScript) manager->resourcesScript->colonyExpPoints.Give(points);
}

}  // namespace game
