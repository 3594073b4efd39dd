// The troop upgrade itself: its tables by kind, the start with its checks and payment, the
// countdown with the finish-now and cancel requests, the completion, the outright purchase, the
// resume when the home scene starts and the focus credit.
#include "game/base/army/troops_upgrades.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troop_menu_btn_ui.h"
#include "game/base/panels/info_panel_ui.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/combat/units/artillery_level.h"
#include "game/combat/units/healing_level.h"
#include "game/combat/units/troop_levels.h"
#include "game/combat/units/warrior.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/messenger.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

REDOUBT_COMPONENT(TroopsUpgrades)

namespace {

// The four tables and the picture of each kind, kind 1 first.
struct KindTables {
  // These are pointers to members, not data: they name a vector of TroopsUpgrades and are applied
  // to an object with this->*, so one constant table serves every instance.
  std::vector<float> TroopsUpgrades::*time;
  std::vector<int> TroopsUpgrades::*price;
  // Experience points by level, credited in Complete when the upgrade ends.
  std::vector<int> TroopsUpgrades::*exp;
  // Prices in diamonds by level for the outright purchase, charged in InstantUpgrade.
  std::vector<int> TroopsUpgrades::*instant;
  std::string TroopsUpgrades::*sprite;
};

// Pastes the prefix onto the five member names, so each kind's members must be named alike: troop1
// gives troop1UpgTimeByLevel, troop1InfoSprite and so on.
#define REDOUBT_TROOP_KIND(p)                                                                                  \
  KindTables {                                                                                                 \
    &TroopsUpgrades::p##UpgTimeByLevel, &TroopsUpgrades::p##UpgPriceByLevel, &TroopsUpgrades::p##UpgExpPoints, \
        &TroopsUpgrades::p##InstantUpgByLevel, &TroopsUpgrades::p##InfoSprite                                  \
  }
// The position is the kind number less one, so the order here must match the prefixes in Fields
// and the kind numbers used in LevelOfKind and RaiseLevel.
const std::array<KindTables, TroopsUpgrades::kKinds> kKindTables = {
    REDOUBT_TROOP_KIND(troop1), REDOUBT_TROOP_KIND(troop2),    REDOUBT_TROOP_KIND(troop3), REDOUBT_TROOP_KIND(troop4),
    REDOUBT_TROOP_KIND(dron),   REDOUBT_TROOP_KIND(artillery), REDOUBT_TROOP_KIND(healing)};
#undef REDOUBT_TROOP_KIND

// Kinds here run from 1 to kKinds, and 0 means no upgrade. Any other number gives nullptr, which
// the table getters pass on.
const KindTables* KindOf(int troop) {
  return troop >= 1 && troop <= TroopsUpgrades::kKinds ? &kKindTables[size_t(troop - 1)] : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetShown(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// Both times start at the present, so a span measured before either is set does not reach back to
// a default date.
TroopsUpgrades::TroopsUpgrades() {
  const engine::DateTime now = engine::Clock::Now();
  troopUpgStartTime = now;
  dateFocusOff = now;
}

void TroopsUpgrades::Fields(engine::FieldList<TroopsUpgrades>& f) {
  // The field names are built from these prefixes, in the order of kKindTables: entry 4, "dron",
  // with "UpgTimeByLevel" becomes "dronUpgTimeByLevel". Swapping two prefixes would attach one
  // kind's data to another kind.
  const char* prefixes[] = {"troop1", "troop2", "troop3", "troop4", "dron", "artillery", "healing"};
  for (size_t i = 0; i < kKindTables.size(); ++i) {
    const std::string p = prefixes[i];
    f((p + "UpgTimeByLevel").c_str(), kKindTables[i].time);
    f((p + "UpgPriceByLevel").c_str(), kKindTables[i].price);
    f((p + "UpgExpPoints").c_str(), kKindTables[i].exp);
    f((p + "InstantUpgByLevel").c_str(), kKindTables[i].instant);
    f((p + "InfoSprite").c_str(), kKindTables[i].sprite);
  }
  REDOUBT_FIELD(f, troop1MaxLvl);
  REDOUBT_FIELD(f, troop2MaxLvl);
  REDOUBT_FIELD(f, troop3MaxLvl);
  REDOUBT_FIELD(f, troop4MaxLvl);
  REDOUBT_FIELD(f, dronMaxLvl);
  REDOUBT_FIELD(f, artilleryMaxLvl);
  REDOUBT_FIELD(f, healingMaxLvl);
  REDOUBT_FIELD(f, secondsPerDiamondPrice);
  REDOUBT_FIELD(f, troopTemplates);
  REDOUBT_FIELD(f, missHitSprite);
  REDOUBT_FIELD(f, iceAceSprite);
  REDOUBT_FIELD(f, sandCastleSprite);
  REDOUBT_FIELD(f, troopUpgSlider);
  REDOUBT_FIELD(f, troopImage);
  REDOUBT_FIELD(f, sliderImage);
  REDOUBT_FIELD(f, upgTimeLeftText);
  REDOUBT_FIELD(f, troopMenuBtnUI);
  REDOUBT_FIELD(f, infoPanel);
  REDOUBT_FIELD(f, upgradePanel);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, messenger);
  REDOUBT_FIELD(f, achievementsManager);
  REDOUBT_FIELD(f, troopfactory);
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, troopLevels);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, healingLevel);
}

void TroopsUpgrades::Methods(engine::MethodList<TroopsUpgrades>& m) {
  REDOUBT_METHOD(m, InstantUpgradeWrapper);
  REDOUBT_METHOD(m, CancelUpgrade);
  REDOUBT_METHOD(m, InstantFinish);
  REDOUBT_METHOD(m, StopUpgradePermanently);
  REDOUBT_METHOD(m, BuyInstantUpgradePermanently);
  REDOUBT_METHOD(m, ResetPanel);
  REDOUBT_METHOD(m, CheckUpgrading);
  REDOUBT_METHOD(m, ButtonClicked);
  REDOUBT_METHOD(m, InfoButtonClicked);
  REDOUBT_METHOD(m, ResetUpgradePanel);
}

// ---- the tables ----

const std::vector<float>* TroopsUpgrades::UpgTimeTable(int troop) const {
  // The result points into this object's own vector, so changes to the table show through it; an
  // unknown kind gives nullptr.
  const KindTables* k = KindOf(troop);
  return k ? &(this->*(k->time)) : nullptr;
}
const std::vector<int>* TroopsUpgrades::UpgPriceTable(int troop) const {
  const KindTables* k = KindOf(troop);
  return k ? &(this->*(k->price)) : nullptr;
}
const std::vector<int>* TroopsUpgrades::UpgExpTable(int troop) const {
  const KindTables* k = KindOf(troop);
  return k ? &(this->*(k->exp)) : nullptr;
}
const std::vector<int>* TroopsUpgrades::InstantPriceTable(int troop) const {
  const KindTables* k = KindOf(troop);
  return k ? &(this->*(k->instant)) : nullptr;
}
const std::string* TroopsUpgrades::SpriteOf(int troop) const {
  const KindTables* k = KindOf(troop);
  return k ? &(this->*(k->sprite)) : nullptr;
}

// Kinds 1 to 5 keep their levels in troopLevels, 6 in artillery and 7 in healingLevel. An empty
// result means an unknown kind or that the holder is not set, which callers must keep apart from
// level 0.
std::optional<int> TroopsUpgrades::LevelOfKind(int troop) const {
  if (troop >= 1 && troop <= 5) {
    if (!troopLevels) return std::nullopt;
    return troopLevels->LevelOf(TROOP_TYPES(troop - 1));
  }
  if (troop == 6) return artillery ? std::optional<int>(artillery->artilleryBombLevel) : std::nullopt;
  if (troop == 7) return healingLevel ? std::optional<int>(healingLevel->healingLevel) : std::nullopt;
  return std::nullopt;
}

// Shifts from the numbering of upgrades, which starts at 1, to TROOP_TYPES, which starts at 0:
// kind 5 becomes 4. An unknown number is logged and treated as TROOP1, so callers that need a
// valid kind must test it themselves.
TROOP_TYPES TroopsUpgrades::ChangeTroopToTroopTypes(int troop) {
  if (troop >= 1 && troop <= kKinds) return TROOP_TYPES(troop - 1);
  engine::LogException(engine::GameError("4UTE0XJkX9 - Failed to change troop from int to TroopTypes."));
  return TROOP_TYPES::TROOP1;
}

int TroopsUpgrades::FinishNowPrice(float secondsLeft) const {
  if (secondsLeft <= 0) return 0;
  // A zero or negative setting would make finishing free; one second per cell instead.
  const float perCell = secondsPerDiamondPrice > 0 ? secondsPerDiamondPrice : 1;
  // Every begun cell counts in full: with 60 seconds per diamond, 61 seconds cost 2 and 60 seconds
  // cost 1.
  return int(std::ceil(secondsLeft / perCell));
}

// Takes a language key, not finished text; the lookup happens here.
void TroopsUpgrades::Warn(const std::string& key, int color) const {
  if (warningText) warningText->ShowWarning(LanguageManager::getString(key), color);
}

// ---- starting ----

engine::Routine TroopsUpgrades::StartTroopUpgrade(int troop, int /*currentLevel*/, int coinPrice, float upgradeTime,
                                                  std::optional<float> timeLeft, int expPoints, bool instantUpgrade) {
  // Serves three callers' cases: a new timed upgrade, the resume from Start, which passes the time
  // left, and the completed diamond purchase, which passes zero time. The checks come before the
  // payment, so a refused start costs nothing.
  ResetUpgradePanel();
  if (troopfactory && !troopfactory->CheckAvailableSpace(ChangeTroopToTroopTypes(troop))) {
    Warn("noAllowedUnitUpg", WarningText::kRed);
    co_return;
  }
  // A recorded upgrade that did not resume (the factory refused it) still holds the slot; only
  // its own resume, which comes with its time left, may take it.
  const bool recordedNotRunning = returnToUpgrade && troopThatIsUpgraded != 0 && !timeLeft;
  if (Busy() || recordedNotRunning) {
    Warn("oneUnitUpgOnly", WarningText::kRed);
    co_return;
  }
  // Marks the start while the wallet is awaited; troopBeingUpgraded is not set until the payment
  // has succeeded.
  startInProgress_ = true;
  // Without a wallet only a free start goes ahead. With one, its answer decides, even for a price
  // of 0.
  bool paid = coinPrice == 0;
  if (resourcesScript) {
    co_await resourcesScript->Check(-coinPrice, 0, 0, 0);
    // The wallet is tested again because it may have gone during the wait.
    paid = resourcesScript && resourcesScript->enoughCoins;
  }
  startInProgress_ = false;
  if (!paid) co_return;

  troopBeingUpgraded = true;
  // Requests made for an upgrade that has ended are not this one's.
  finishUpgradeImmediately = false;
  upgradeCanceled = false;
  // The points are stored so that Start can still credit them if the upgrade ends after a restart;
  // ResetVariables sets them back to 0.
  PlayerData::SetInt(player_data_keys::kTroopTempExpPoints, expPoints);
  if (troopUpgSlider) troopUpgSlider->SetActive(true);
  SetShown(upgTimeLeftText.get(), true);
  if (const std::string* sprite = SpriteOf(troop)) {
    if (troopImage) troopImage->sprite = *sprite;
  } else {
    engine::LogException(engine::GameError("ErrwVyfdEK - There is no such troop to upgrade!"));
  }
  // A new upgrade records its kind, start and full time. A resumed one keeps those records and
  // takes only the time left, so another restart still measures from the original start.
  if (!returnToUpgrade) {
    upgradeTimeLeft = upgradeTime;
    troopUpgStartTime = engine::Clock::Now();
    troopUpgTotalTime = upgradeTime;
    troopThatIsUpgraded = troop;
  } else if (timeLeft) {
    upgradeTimeLeft = *timeLeft;
  }
  // The menu shows the kind as upgrading at once, also while it is open.
  CheckUpgrading();
  // Waiting here keeps this routine alive until the upgrade completes or is cancelled.
  co_await Countdown(troop, upgradeTime, expPoints, instantUpgrade);
}

engine::Routine TroopsUpgrades::InstantUpgrade(int troop) {
  ResetUpgradePanel();
  if (troopfactory && !troopfactory->CheckAvailableSpace(ChangeTroopToTroopTypes(troop))) {
    Warn("noAllowedUnitUpg", WarningText::kRed);
    co_return;
  }
  if (Busy() || (returnToUpgrade && troopThatIsUpgraded != 0)) {
    Warn("oneUnitUpgOnly", WarningText::kRed);
    co_return;
  }
  const std::optional<int> level = LevelOfKind(troop);
  // Tested before any payment, so an unknown kind, or one whose level cannot be read, takes no
  // diamonds.
  if (!level || !KindOf(troop)) {
    engine::LogException(engine::GameError("aUOVcUyGIS - Trying to upgrade instantly troop that is not supported."));
    co_return;
  }
  // Holds the slot during the diamond payment, as the timed start does for coins.
  startInProgress_ = true;
  const int price = EntryAt(InstantPriceTable(troop), *level);
  bool paid = price == 0;
  if (resourcesScript) {
    co_await resourcesScript->Check(0, -price, 0, 0);
    paid = resourcesScript && resourcesScript->enoughDiamonds;
  }
  // The timed start below takes the slot again at once, before any other press can.
  startInProgress_ = false;
  if (!paid) co_return;
  // The level is read again because the payment may have taken several frames; the experience
  // points follow the level at this moment.
  const int levelNow = LevelOfKind(troop).value_or(*level);
  // The diamonds are already paid, so the coin price is 0. With a time of 0 the countdown's loop
  // is skipped and the upgrade completes without waiting for a frame.
  co_await StartTroopUpgrade(troop, levelNow, 0, 0, std::nullopt, EntryAt(UpgExpTable(troop), levelNow), true);
}

// Starts the routine for callers that cannot await one, such as a button.
void TroopsUpgrades::InstantUpgradeWrapper(int troop) { StartCoroutine(InstantUpgrade(troop)); }

// ---- the countdown ----

engine::Routine TroopsUpgrades::Countdown(int troop, float upgradeTime, int expPoints, bool instantUpgrade) {
  // One pass per frame: take off the frame's time, redraw, then handle a finish request and a
  // cancel request. The dialogs only set flags, so the upgrade's state is changed by this loop and
  // not by the button press.
  while (upgradeTimeLeft > 0) {
    upgradeTimeLeft -= engine::Time::deltaTime();
    // The fill is the share of time used: of 200 seconds with 50 left, (200 - 50) / 200 = 0.75.
    if (sliderImage) sliderImage->SetFillAmount(upgradeTime > 0 ? (upgradeTime - upgradeTimeLeft) / upgradeTime : 1);
    SetText(upgTimeLeftText, ConvertSecondsToString::SecToString(int32_t(std::ceil(upgradeTimeLeft))));
    diamondsUntillFin = FinishNowPrice(upgradeTimeLeft);
    // Only cards whose finish button is visible get the new price.
    for (const auto& card : troopMenuBtnUI)
      if (card && card->instantBtn && card->instantBtn->gameObject()->activeInHierarchy())
        SetText(card->instantFinPrice, std::to_string(diamondsUntillFin));
    if (finishUpgradeImmediately) {
      // Cleared before the payment is awaited, so one request leads to one charge; a refused
      // payment lets the countdown go on.
      finishUpgradeImmediately = false;
      // The price is fixed before the wait, at the figure just worked out for this frame.
      const int price = diamondsUntillFin;
      bool paid = price == 0;
      if (resourcesScript) {
        co_await resourcesScript->Check(0, -price, 0, 0);
        paid = resourcesScript && resourcesScript->enoughDiamonds;
      }
      if (paid) {
        // Setting the time to 0 ends the loop, so a bought finish goes through the same completion
        // as one whose time ran out.
        upgradeTimeLeft = 0;
        Warn("upgFinBought", WarningText::kGreen);
      }
    }
    if (upgradeCanceled) {
      upgradeCanceled = false;
      ResetVariables();
      Warn("upgCanceled", WarningText::kRed);
      // Leaving here skips Complete, so a cancelled upgrade raises no level and credits no points.
      co_return;
    }
    co_await engine::WaitForNextFrame();
  }
  // Time is up: the upgrade completes, whatever was asked meanwhile.
  Complete(troop, expPoints, instantUpgrade);
}

void TroopsUpgrades::RaiseLevel(int troop) {
  switch (troop) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      if (troopLevels) {
        // The pointers stand in kind order, so kind 5 picks entry 4, the drone's level. A new
        // entry must keep that order.
        int* levels[] = {&troopLevels->LevelOfTroop1, &troopLevels->LevelOfTroop2, &troopLevels->LevelOfTroop3,
                         &troopLevels->LevelOfTroop4, &troopLevels->LevelOfDron};
        ++*levels[troop - 1];
      }
      return;
    case 6:
      if (artillery) ++artillery->artilleryBombLevel;
      return;
    case 7:
      if (healingLevel) ++healingLevel->healingLevel;
      return;
    default:
      engine::LogException(engine::GameError("1j1zot0O3Y - No troop level incremented after upgrade was successful!"));
  }
}

void TroopsUpgrades::Complete(int troop, int expPoints, bool instantUpgrade) {
  // The level goes up first, because the message and the achievements below are given the new one.
  RaiseLevel(troop);
  const int newLevel = LevelOfKind(troop).value_or(0);
  // The slot is freed before points, messages and achievements are reported. Clearing the stored
  // points does no harm here, as expPoints was passed in.
  ResetVariables();
  if (expPointsManager) expPointsManager->UpdateExpPoints(expPoints);
  if (instantUpgrade) Warn("instUpg", WarningText::kGreen);
  if (messenger) messenger->ShowMessenger("TroopWarr", 6, troop, newLevel, 0, engine::Clock::Now(), "");
  // Looked up only when the field is not set, then kept for later completions.
  if (!achievementsManager) achievementsManager = engine::GameObject::FindObjectOfType<AchievementsManager>();
  if (achievementsManager) achievementsManager->OnTroopUpgradeFinish(newLevel);
}

void TroopsUpgrades::ResetVariables() {
  upgradeTimeLeft = 0;
  troopBeingUpgraded = false;
  returnToUpgrade = false;
  finishUpgradeImmediately = false;
  upgradeCanceled = false;
  if (troopUpgSlider) troopUpgSlider->SetActive(false);
  SetShown(upgTimeLeftText.get(), false);
  // The kind is cleared before CheckUpgrading runs, so the cards are redrawn with no upgrade under
  // way.
  troopThatIsUpgraded = 0;
  PlayerData::SetInt(player_data_keys::kTroopTempExpPoints, 0);
  // Runs last, once every field above has its idle value.
  CheckUpgrading();
}

// ---- the questions ----

void TroopsUpgrades::CancelUpgrade() {
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  // The reset comes before the texts and listeners are set, so what is added below belongs to this
  // question only.
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString("ciqPanCancelTit"));
  SetText(dialog->desc, LanguageManager::getString("ciqPanCancelDesc"));
  SetText(dialog->btn1Text, LanguageManager::getString("ciqPanStop"));
  // This question has a single button, which stops the upgrade; dismissing the dialog leaves the
  // upgrade running.
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  engine::Ref<TroopsUpgrades> self(this);
  auto reset = [self] {
    if (self) self->ResetPanel();
  };
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self] {
      if (self) self->StopUpgradePermanently();
    });
  dialog->OnDismiss(reset);
  dialog->ShowDialog(dialog_ids::kUpgrade);
}

void TroopsUpgrades::InstantFinish() {
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString("ciqPanInstantTit"));
  // The price shown is the one at opening and is not refreshed. The charge is worked out when the
  // countdown takes the request: at 60 seconds per diamond, 125 seconds left shows 3, but 10
  // seconds later 115 left costs 2.
  SetText(dialog->desc, LanguageManager::getString("ciqPanInstantDesc") + std::to_string(diamondsUntillFin) +
                            LanguageManager::getString("buyCoins3"));
  SetText(dialog->btn1Text, LanguageManager::getString("buyBaseBtn"));
  SetText(dialog->btn2Text, LanguageManager::getString("troopsMenCancBtn"));
  engine::Ref<TroopsUpgrades> self(this);
  auto reset = [self] {
    if (self) self->ResetPanel();
  };
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self] {
      if (self) self->BuyInstantUpgradePermanently();
    });
  // Declining and dismissing do the same: ResetPanel closes the dialog and sets no request.
  if (dialog->btn2) dialog->btn2->onClick.AddListener(reset);
  dialog->OnDismiss(reset);
  dialog->ShowDialog(dialog_ids::kUpgrade);
}

void TroopsUpgrades::StopUpgradePermanently() {
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kUpgrade);
  // Only a running countdown takes the request.
  if (troopBeingUpgraded) upgradeCanceled = true;
}

void TroopsUpgrades::BuyInstantUpgradePermanently() {
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kUpgrade);
  // A request is kept only while an upgrade runs; the countdown picks it up on its next pass and
  // asks the wallet then.
  if (troopBeingUpgraded) finishUpgradeImmediately = true;
}

void TroopsUpgrades::ResetPanel() {
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kUpgrade);
}

// ---- the scene's start and focus ----

void TroopsUpgrades::Start() {
  // The cards are drawn even when there is nothing to resume.
  CheckUpgrading();
  // The factory's Deserialize writes the saved kind into troopThatIsUpgraded, so it must have run
  // before this point for an upgrade to resume.
  if (troopThatIsUpgraded <= 0) {
    returnToUpgrade = false;
    return;
  }
  const double elapsed = (engine::Clock::Now() - troopUpgStartTime).TotalSeconds();
  std::optional<int> level = LevelOfKind(troopThatIsUpgraded);
  if (!level) {
    engine::LogException(engine::GameError("zVFBWLbYox - No such troop exists for being upgraded!"));
    // An unreadable level does not stop the resume; level 0 is then used for the fallback points
    // below.
    level = 0;
  }
  // Must be set before the start below, which would otherwise record a new start time and the full
  // duration.
  returnToUpgrade = true;
  // A clock set back (elapsed below 0) never lengthens the upgrade past its full time.
  const float total = troopUpgTotalTime > 0 ? troopUpgTotalTime : 0;
  // Of 600 seconds in total, 200 elapsed leave 400 and 900 elapsed leave 0, which completes at
  // once; an elapsed time of -50 gives the full 600.
  const float left = elapsed < 0 ? total : float(std::max(0.0, double(total) - elapsed));
  // If no points were stored, the level plus one stands in for them.
  const int expPoints = PlayerData::GetInt(player_data_keys::kTroopTempExpPoints, *level + 1);
  // The coin price is 0 because the upgrade was paid for when it first started.
  StartCoroutine(StartTroopUpgrade(troopThatIsUpgraded, *level, 0, troopUpgTotalTime, left, expPoints, false));
}

void TroopsUpgrades::OnApplicationFocus(bool hasFocus) {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  const engine::DateTime now = engine::Clock::Now();
  if (hasFocus) {
    const double away = (now - dateFocusOff).TotalSeconds();
    // Takes the time spent away off the countdown in one step. The result may fall below 0, which
    // simply ends the loop in Countdown.
    if (upgradeTimeLeft > 0 && away > 0) upgradeTimeLeft -= float(away);
  }
  // Updated on both gaining and losing focus, so two gains in a row do not credit the same span
  // twice.
  dateFocusOff = now;
}

}  // namespace game
