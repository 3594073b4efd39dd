// The wallet's pay step: a price paid from the stock, or by the whole stock and power cells, or
// not at all.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The shortfall when paying `price` (negative) from `stock`; 0 when the stock covers it.
int Missing(int stock, int price) {
  // The sum is taken in 64 bits, so a large negative price cannot wrap. A stock of 300 and a price
  // of -1000 leave a rest of -700 and so a shortfall of 700; a gain on a stock of 0 or more gives
  // 0 and takes the paid branch.
  const int64_t rest = int64_t(stock) + price;
  return rest < 0 ? int(-rest) : 0;
}

}  // namespace

// Positive amounts are gains and negative ones prices, handled in the order coins, power cells,
// titanium, parts. Each shortfall is awaited before the next resource is looked at, so the dialogs
// of one call come one after another and the enough flags are settled one by one.
engine::Routine ResourcesScript::Check(int coinsGained, int diamondsGaind, int titaniumGained, int partsGained) {
  buttonPressed = false;
  enoughCoins = enoughDiamonds = enoughTitanium = enoughParts = false;

  // Coins, titanium and parts: paid from the stock when it covers the price, else offered.
  if (coinsGained == 0) {
    enoughCoins = true;
  } else if (int missing = Missing(coins, coinsGained); missing == 0) {
    enoughCoins = true;
    coins += coinsGained;
  } else {
    // One power cell buys up to 1000 missing coins, rounded up: 1500 missing cost 2.
    const int price = int(std::ceil(missing / 1000.0));
    co_await Shortfall(dialog_ids::kCoins, "buyCoinsTit", "buyCoins2", missing, price,
                       [this, price] { Add(-coins, -price, 0, 0, false); });
    // Shortfall has left its answer in canceled by now; a cancel, or a missing dialog, leaves the
    // coin price unpaid.
    enoughCoins = !canceled && enoughDiamonds;
  }

  if (diamondsGaind == 0) {
    enoughDiamonds = true;
  } else if (int64_t(diamonds) + diamondsGaind < 0) {
    // Power cells have no substitute to offer, so a shortfall gives only the notice and leaves
    // their count alone.
    enoughDiamonds = false;
    if (warningText) warningText->ShowWarning(LanguageManager::getString("noPowercells"), WarningText::kRed);
  } else {
    enoughDiamonds = true;
    diamonds += diamondsGaind;
  }

  if (titaniumGained == 0) {
    enoughTitanium = true;
  } else if (int missing = Missing(titanium, titaniumGained); missing == 0) {
    enoughTitanium = true;
    titanium += titaniumGained;
  } else {
    // Titanium costs one cell per started 500: 501 missing cost 2.
    const int price = int(std::ceil(missing / 500.0));
    co_await Shortfall(dialog_ids::kTitaniumOrParts, "buyTitanTit", "buyCoins4", missing, price,
                       [this, price] { Add(0, -price, -titanium, 0, false); });
    enoughTitanium = !canceled && enoughDiamonds;
  }

  if (partsGained == 0) {
    enoughParts = true;
  } else if (int missing = Missing(parts, partsGained); missing == 0) {
    enoughParts = true;
    parts += partsGained;
  } else {
    // Two parts cost one cell, rounded up: 3 missing cost 2.
    const int price = int(std::ceil(missing * 0.5));
    co_await Shortfall(dialog_ids::kTitaniumOrParts, "buyPartsTit", "buyCoins5", missing, price,
                       [this, price] { Add(0, -price, 0, -parts, false); });
    enoughParts = !canceled && enoughDiamonds;
  }

  UpdateResorces();
  RefreshUpgradeMarks();
}

engine::Routine ResourcesScript::Shortfall(int dialogId, const std::string& titleKey, const std::string& amountKey,
                                           int missing, int powerCellPrice, std::function<void()> buy) {
  // Cleared for each dialog; an answer left from the one before would end the wait below at once.
  buttonPressed = false;
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) {
    // Nobody can answer: the price stays unpaid.
    buttonPressed = canceled = true;
    co_return;
  }
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString(titleKey));
  SetText(dialog->desc, LanguageManager::getString("buyCoins1") + "\n" + N0(missing) +
                            LanguageManager::getString(amountKey) + std::to_string(powerCellPrice) +
                            LanguageManager::getString("buyCoins3"));
  SetText(dialog->btn1Text, LanguageManager::getString("buyCapacBtn"));
  SetText(dialog->btn2Text, LanguageManager::getString("troopsMenCancBtn"));

  // The listeners run later, from the dialog, so they hold references and test them before use.
  engine::Ref<ResourcesScript> self(this);
  engine::Ref<ModalDialogUI> shown(dialog);
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, shown, dialogId, buy] {
      if (!self) return;
      self->buttonPressed = true;
      self->canceled = false;
      // The purchase reads the stock at the moment of the click.
      buy();
      if (shown) shown->CloseDialog(dialogId);
    });
  auto cancel = [self, shown, dialogId] {
    if (shown) shown->CloseDialog(dialogId);
    if (!self) return;
    self->buttonPressed = true;
    self->canceled = true;
  };
  if (dialog->btn2) dialog->btn2->onClick.AddListener(cancel);
  // A dismissal counts as a cancel. Without this, closing the dialog by other means than its
  // buttons would leave the wait below without an answer.
  dialog->OnDismiss(cancel);
  dialog->ShowDialog(dialogId);

  co_await engine::WaitUntil([this] { return buttonPressed; });
}

}  // namespace game
