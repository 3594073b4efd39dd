// The map's part in multiplayer: the opponent and colony buttons, the leaderboard entry, the
// opponent panel with its price, countdown and search, and the launch of the multiplayer attack.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/towers/tower_strength.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/colony_coins_manager.h"
#include "game/map/enemy_controller.h"
#include "game/map/exp_points_manager.h"
#include "game/map/map_opponent_links.h"
#include "game/map/multiplayer_panel_ui.h"
#include "game/map/territory_script.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"

namespace game {
namespace {

// Wires the map's opponent and colony buttons and carries an opponent search from tap to result.
// CheckForMultiplayerBattles sets the listeners; ShowCurrentEnemyPanel shows the stored opponent,
// fixes the price and starts the countdown. FindNewMultiEnemy settles the means of payment through
// CheckAvailableResources, then AssignCurrentMultiEnemy charges the wallet, asks the server and
// passes the reply to SearchAnswered, which stores the opponent or refunds. These steps share
// findNewPlayerResourcesAvailable, so they rely on their order and on one search running at a
// time. LoadMultiplayerEnemyScene saves and starts the attack.
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
const engine::Color kWhite(1, 1, 1, 1);
constexpr double kFreeSearchHours = 24;
// How often the open panel refreshes its countdown.
constexpr float kCountdownSeconds = 0.5f;
constexpr int kSearchReplyItems = 5;  // name, id, experience, position, territories available

std::string Text(const char* key) { return LanguageManager::getString(key); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Accepts the text only if the whole of it is one number in range for Int: "12" gives 12, while
// "", "12a", " 12", "+12" and an overflowing number give nothing.
template <class Int>
std::optional<Int> Whole(std::string_view text) {
  Int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

MapOpponentRecord* OpponentRecord() { return engine::GameObject::FindObjectOfType<MapOpponentRecord>(true); }

// Without a record in the scene, callers get a default MapOpponent, so they need no null test.
MapOpponent CurrentOpponent() {
  const MapOpponentRecord* record = OpponentRecord();
  return record ? record->CurrentOpponent() : MapOpponent{};
}

// Time to the free search: 24 h after the last search, or already past for a protected opponent.
double SecondsToFreeSearch(const MapOpponent& opponent) {
  // A negative result means the search is free. A search 20 hours ago leaves 86400 - 72000 = 14400
  // seconds; one 25 hours ago gives -3600.
  if (opponent.underProtection) return -1;
  const engine::TimeSpan since = engine::Clock::Now() - opponent.enemySearchedTime;
  return kFreeSearchHours * 3600 - since.TotalSeconds();
}

void ShowPanelOpponent(MultiplayerPanelUI& panel, const MapOpponent& opponent) {
  SetText(panel.playerNameVal, opponent.enemyMultiName);
  SetText(panel.expVal, opponent.enemyExp);
  SetText(panel.pointsVal, opponent.enemyPosition);
  SetText(panel.playerStrengthVal, opponent.enemyStrength);
  SetText(panel.basesCountVal, opponent.enemyTerrAvailable);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
  if (button) button->interactable = value;
}

// Built outside the search routine, so no temporary lives across its wait.
ServerCall PostSearch(const std::string& userID, int32_t enemyID, engine::DateTime searched) {
  return GameServer::Post(GameServer::kFindNewMultiEnemy,
                          {{"userID", userID},
                           {"enemyID", std::to_string(enemyID)},
                           {"randomNumber", GameServer::Real(double(engine::Random::Range(0.0f, 0.999f)))},
                           {"timeOfSearch", searched.ToString()}});
}

}  // namespace

// ---- the map buttons and the leaderboard entry ----

void TerritoryScript::SetColor(const engine::Color& color, engine::Button* button) {
  if (!button) return;
  // Both button states and the image itself get the colour, so hovering does not bring the old one
  // back.
  button->colors.normalColor = color;
  button->colors.highlightedColor = color;
  if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
}

void TerritoryScript::CallWarning(const std::string& text) {
  if (SaveLoadManager* manager = Manager(); manager && manager->warningText)
    manager->warningText->ShowWarning(text, WarningText::kRed);
}

// Rebuilds both buttons from scratch: old listeners go, the colour turns grey, and then the
// present state decides what a tap does. This makes repeated calls harmless, such as the one
// ColorStatusChange makes for each territory it recolours. Nothing happens while the map panel is
// switched off.
void TerritoryScript::CheckForMultiplayerBattles() {
  if (!mapHolderPanel || !mapHolderPanel->activeSelf()) return;
  engine::Button* opponentButton = onlinePlayerMapBtn ? onlinePlayerMapBtn->GetComponent<engine::Button>() : nullptr;
  engine::Button* colonies = colonyButton ? colonyButton->GetComponent<engine::Button>() : nullptr;
  SetActive(onlinePlayerMapBtn, true);
  SetActive(colonyButton, true);
  for (engine::Button* button : {opponentButton, colonies}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    // Grey is just a look: the buttons stay clickable, so that a tap can explain through a warning
    // why the feature is closed.
    SetColor(kGrey, button);
  }

  SaveLoadManager* manager = Manager();
  const bool allowed = manager && manager->AllowMultiplayer();
  engine::Ref<TerritoryScript> self(this);
  if (allowed && colonies) {
    SetColor(kWhite, colonies);
    colonies->onClick.AddListener([self] {
      if (!self) return;
      self->AssignColonyPanel();
      SetActive(self->colonyPanel, true);
    });
  }
  if (opponentButton) {
    // Three cases: allowed with findMultiActive opens the opponent panel, allowed without it warns
    // about the territories owned, and not allowed warns that a network is required.
    if (allowed && findMultiActive) {
      SetColor(kWhite, opponentButton);
      opponentButton->onClick.AddListener([self] {
        if (self) self->ShowCurrentEnemyPanel();
      });
    } else {
      const char* warning = allowed ? "ownMoreThan50Warn" : "netRequiredMapWarn";
      // The pointer is captured by value and refers to a string literal, so it remains valid after
      // this method returns.
      opponentButton->onClick.AddListener([self, warning] {
        if (self) self->CallWarning(Text(warning));
      });
    }
  }
  if (!allowed && colonies)
    colonies->onClick.AddListener([self] {
      if (self) self->CallWarning(Text("netRequiredMapWarn"));
    });

  // multiLeaderboardPlaying keeps further calls of this method from posting the entry again. It is
  // set only once a connection was found, so a call made offline leaves the next one free to try.
  if (!multiLeaderboardPlaying && manager && PlayerData::CheckConnection(true)) {
    StartCoroutine(AssignToMultiLeaderBoard(manager->userID, manager->multiName));
    multiLeaderboardPlaying = true;
  }
}

// The strings are taken by value so that they live as long as the routine. The reply is awaited
// but not read.
engine::Routine TerritoryScript::AssignToMultiLeaderBoard(std::string userID, std::string multiName) {
  ServerCall call =
      GameServer::Post(GameServer::kAssignToMultiLeaderboard, {{"userID", userID}, {"multiName", multiName}});
  co_await call;
}

// ---- the panel ----

int TerritoryScript::SearchPrice(const MultiplayerPanelUI& panel) const {
  const SaveLoadManager* manager = Manager();
  const auto* points = manager ? engine::ComponentCast<ExpPointsManager>(manager->expPointsManager.get()) : nullptr;
  const ColonyCoinsManager* colonies =
      colonyCoinsManager ? colonyCoinsManager.get() : engine::GameObject::FindObjectOfType<ColonyCoinsManager>(true);
  const double maxExp = colonies ? double(colonies->MaxExp) : 0;
  // The player's share of MaxExp, or 0 when either source is absent or MaxExp is not positive,
  // which yields the minimum price. It is not capped, so experience above MaxExp leads to a price
  // above the maximum.
  const double share = maxExp > 0 && points ? double(points->expPoints) / maxExp : 0;
  // Interpolates between minimum and maximum: from 2000 to 10000 with a share of 0.3 gives 0.3 *
  // 8000 + 2000 = 4400, which is rounded to 4000 below.
  const double price =
      share * double(panel.findNewPlayerMaxPrice - panel.findNewPlayerMinPrice) + double(panel.findNewPlayerMinPrice);
  // nearbyint rounds a half to the even neighbour.
  const double thousands = std::nearbyint(price / 1000);
  // A value that would overflow int when multiplied back by 1000, or that is not finite, gives a
  // price of 0.
  if (!std::isfinite(thousands) || std::abs(thousands) > double(std::numeric_limits<int>::max() / 1000)) return 0;
  return int(thousands) * 1000;
}

void TerritoryScript::ShowCurrentEnemyPanel() {
  if (!multiplayerPanelUI) return;
  MultiplayerPanelUI& panel = *multiplayerPanelUI;
  // Stored on the panel because FindNewMultiEnemy charges this same field: the player pays the
  // price shown, even if the experience changes while the panel is open.
  panel.currentPrice = SearchPrice(panel);
  const MapOpponent opponent = CurrentOpponent();
  ShowPanelOpponent(panel, opponent);
  SetText(panel.priceText, N0(panel.currentPrice));
  // Must precede the start of CurrentEnemyNewSearchTime, whose loop ends as soon as it finds
  // mainPanel inactive.
  SetActive(panel.mainPanel, true);

  engine::Ref<TerritoryScript> self(this);
  if (panel.attackButton) {
    // The panel is reused, so without this a second opening would add a second listener and one
    // tap would launch twice.
    panel.attackButton->onClick.RemoveAllListeners();
    panel.attackButton->onClick.AddListener([self] {
      if (self) self->LoadMultiplayerEnemyScene();
    });
    // A negative enemyPlayerID stands for no opponent to attack.
    panel.attackButton->gameObject()->SetActive(opponent.enemyPlayerID >= 0 && !opponent.underProtection);
  }
  if (panel.playerUnderProtection) {
    panel.playerUnderProtection->gameObject()->SetActive(opponent.underProtection);
    if (opponent.underProtection) panel.playerUnderProtection->text = Text("mpUnderProtection");
  }
  engine::Ref<MultiplayerPanelUI> shown = multiplayerPanelUI;
  StartCoroutine(CurrentEnemyNewSearchTime(shown));
  if (panel.findNewPlayer) {
    panel.findNewPlayer->onClick.RemoveAllListeners();
    panel.findNewPlayer->onClick.AddListener([self, shown] {
      if (self) self->StartCoroutine(self->FindNewMultiEnemy(shown));
    });
  }
}

engine::Routine TerritoryScript::CurrentEnemyNewSearchTime(engine::Ref<MultiplayerPanelUI> panel) {
  // Closing the panel ends the routine; opening it again starts a new one.
  while (panel && panel->mainPanel && panel->mainPanel->activeSelf()) {
    // The opponent is read anew on each pass, so after a successful search the countdown picks up
    // the new search time by itself.
    const double left = SecondsToFreeSearch(CurrentOpponent());
    if (left < 0) {
      SetActive(panel->priceInfoObj, false);
      SetText(panel->timeText, Text("mpFreeSearchAvail"));
    } else {
      SetActive(panel->priceInfoObj, true);
      // Rounded up, so 59.2 seconds left reads as 60 and the display does not reach zero early.
      SetText(panel->timeText, Text("mpFreeIn") + ConvertSecondsToString::SecToString(int32_t(std::ceil(left))));
    }
    co_await engine::WaitForSeconds(kCountdownSeconds);
  }
}

// ---- the search ----

engine::Routine TerritoryScript::FindNewMultiEnemy(engine::Ref<MultiplayerPanelUI> panel) {
  if (!panel) co_return;
  // Locks the button for the whole search, because a second one would overwrite the shared
  // findNewPlayerResourcesAvailable. Every way out has to unlock it again: the refusal below, the
  // failed charge in AssignCurrentMultiEnemy and both outcomes in SearchAnswered.
  SetInteractable(panel->findNewPlayer, false);
  if (SecondsToFreeSearch(CurrentOpponent()) > 0) {
    co_await CheckAvailableResources(-panel->currentPrice);
    // -1 means there is no agreed payment: the player cancelled, or the wallet or dialog was
    // missing. The panel is tested again because it may have gone during the wait.
    if (findNewPlayerResourcesAvailable[0] == -1) {
      if (panel) SetInteractable(panel->findNewPlayer, true);
      co_return;
    }
  } else {
    // Two zeros mark a free search, for which AssignCurrentMultiEnemy skips the charge and
    // SearchAnswered the refund.
    findNewPlayerResourcesAvailable[0] = findNewPlayerResourcesAvailable[1] = 0;
  }
  SaveLoadManager* manager = Manager();
  const std::string user = manager ? manager->userID : "-1";
  co_await AssignCurrentMultiEnemy(user, panel);
}

// Works out how a price can be paid and leaves the answer in findNewPlayerResourcesAvailable:
// coins first, power cells second. It takes nothing from the wallet; coinChange is negative for a
// cost.
engine::Routine TerritoryScript::CheckAvailableResources(int coinChange) {
  // Refusal is the starting value, so the early exits and a cancelled dialog need not write
  // anything.
  findNewPlayerResourcesAvailable[0] = findNewPlayerResourcesAvailable[1] = -1;
  findNewPlayerResourcesAvailableButtPressed = false;
  SaveLoadManager* manager = Manager();
  engine::Ref<ResourcesScript> wallet = manager ? manager->resourcesScript : engine::Ref<ResourcesScript>();
  engine::Ref<ModalDialogUI> dialog = manager ? manager->modalDialog : engine::Ref<ModalDialogUI>();
  if (!wallet) co_return;
  // Widened to 64 bits so that the sum cannot overflow. With 5000 coins and a change of -3000,
  // 2000 remain and the answer is 3000 coins and 0 cells.
  const int64_t after = int64_t(wallet->coins) + coinChange;
  if (after >= 0) {
    findNewPlayerResourcesAvailable[0] = -coinChange;
    findNewPlayerResourcesAvailable[1] = 0;
    co_return;
  }
  if (!dialog) co_return;
  const int64_t missing = -after;
  // One power cell stands in for up to 1000 missing coins, rounded up: 500 coins against a price
  // of 3000 leave 2500 missing, hence 3 cells. At least one cell results, so this answer cannot be
  // mistaken for the two zeros of a free search.
  const int powerCells = int((missing + 999) / 1000);
  dialog->ResetDialog();
  SetText(dialog->title, Text("buyCoinsTit"));
  SetText(dialog->desc,
          Text("buyCoins1") + "\n" + N0(missing) + Text("buyCoins2") + std::to_string(powerCells) + Text("buyCoins3"));
  SetText(dialog->btn1Text, Text("buyCapacBtn"));
  SetText(dialog->btn2Text, Text("troopsMenCancBtn"));
  engine::Ref<TerritoryScript> self(this);
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, wallet, dialog, powerCells] {
      if (!self) return;
      // Uses up the coins held at the moment of the tap, with the cells covering the rest. The
      // amounts are written before the flag below, because the waiting routine reads them once the
      // flag is set.
      self->findNewPlayerResourcesAvailable[0] = wallet ? wallet->coins : 0;
      self->findNewPlayerResourcesAvailable[1] = powerCells;
      if (dialog) dialog->CloseDialog(dialog_ids::kCoins);
      self->findNewPlayerResourcesAvailableButtPressed = true;
    });
  // Serves both the cancel button and a dismissal. It leaves the amounts at -1 but must still
  // raise the flag, or the wait below would not end and the search button would stay locked.
  auto close = [self, dialog] {
    if (dialog) dialog->CloseDialog(dialog_ids::kCoins);
    if (self) self->findNewPlayerResourcesAvailableButtPressed = true;
  };
  if (dialog->btn2) dialog->btn2->onClick.AddListener(close);
  dialog->OnDismiss(close);
  dialog->ShowDialog(dialog_ids::kCoins);
  co_await engine::WaitUntil([self] { return !self || self->findNewPlayerResourcesAvailableButtPressed; });
}

int TerritoryScript::GetTwTypeStrength(int towerType) const {
  // Without an EnemyController the tower type counts as strength 0.
  const EnemyController* table =
      enemyController ? enemyController.get() : engine::GameObject::FindObjectOfType<EnemyController>(true);
  return table ? table->StrongEquivalentOf(towerType) : 0;
}

int64_t TerritoryScript::CalculateMultiEnemyStrength(const std::string& towerItem) const {
  // An item needs at least two fields, the tower type and its level; further fields are ignored. A
  // bad item is logged and adds 0, so it does not spoil the rest of the opponent's strength.
  const std::vector<std::string> fields =
      ServerReply::Split(towerItem, ServerReply::kFieldSeparator).value_or(std::vector<std::string>{});
  const std::optional<int> kind = fields.size() >= 2 ? Whole<int>(fields[0]) : std::nullopt;
  const std::optional<int64_t> level = fields.size() >= 2 ? Whole<int64_t>(fields[1]) : std::nullopt;
  if (!kind || !IsTowerType(*kind) || !level || *level < 0) {
    engine::LogException(
        engine::GameError("Mq4VbT8zRn - A tower item of the opponent search does not parse; it counts 0."));
    return 0;
  }
  const EnemyController* table =
      enemyController ? enemyController.get() : engine::GameObject::FindObjectOfType<EnemyController>(true);
  return tower_strength::Raised(GetTwTypeStrength(*kind), *level, table ? table->levelStrongEquivalent : 0);
}

engine::Routine TerritoryScript::AssignCurrentMultiEnemy(std::string userID, engine::Ref<MultiplayerPanelUI> panel) {
  SaveLoadManager* manager = Manager();
  engine::Ref<ResourcesScript> wallet = manager ? manager->resourcesScript : engine::Ref<ResourcesScript>();
  const int coins = findNewPlayerResourcesAvailable[0], powerCells = findNewPlayerResourcesAvailable[1];
  // The price is taken before the server is asked, so no opponent comes without payment.
  bool charged = coins == 0 && powerCells == 0;
  // Both balances must cover their part before anything is taken, so a payment is not split by one
  // of them falling short.
  if (!charged && wallet && wallet->coins >= coins && wallet->diamonds >= powerCells) {
    const int coinsBefore = wallet->coins, cellsBefore = wallet->diamonds;
    wallet->Add(-coins, -powerCells, 0, 0, false);
    // The charge counts only if both balances fell by exactly the amounts asked for; otherwise the
    // server is not contacted.
    charged = wallet->coins == coinsBefore - coins && wallet->diamonds == cellsBefore - powerCells;
  }
  if (!charged) {
    if (wallet && wallet->diamonds < powerCells) wallet->Add(0, -powerCells, 0, 0, false);  // its "noPowercells"
    if (panel) SetInteractable(panel->findNewPlayer, true);
    co_return;
  }

  // Taken once, so that the server and the stored opponent carry the same instant, from which the
  // 24 hours run.
  const engine::DateTime searched = engine::Clock::Now();
  ServerCall call = PostSearch(userID, CurrentOpponent().enemyPlayerID, searched);
  co_await call;

  // SearchAnswered looks up the manager and wallet itself, because the scene may have changed
  // while the server was answering.
  SearchAnswered(call.Text(), searched, panel);
}

void TerritoryScript::SearchAnswered(const std::string& reply, engine::DateTime searched,
                                     engine::Ref<MultiplayerPanelUI> panel) {
  SaveLoadManager* manager = Manager();
  ResourcesScript* wallet = manager ? manager->resourcesScript.get() : nullptr;
  // Still the amounts charged before the request, since the locked button keeps another search
  // from changing them.
  const int coins = findNewPlayerResourcesAvailable[0], powerCells = findNewPlayerResourcesAvailable[1];
  const std::vector<std::string> items = ServerReply::List(reply).value_or(std::vector<std::string>{});
  // The id must be a whole 32-bit number and the five leading items must be present. Otherwise, or
  // with an empty name, the reply is treated as no opponent found.
  const std::optional<int32_t> id = items.size() >= kSearchReplyItems ? Whole<int32_t>(items[1]) : std::nullopt;
  if (items.empty() || items[0].empty() || !id) {
    // Gives back what AssignCurrentMultiEnemy took; after a free search there is nothing to
    // return.
    if (wallet && !(coins == 0 && powerCells == 0)) wallet->Add(coins, powerCells, 0, 0, true);
    if (manager && manager->modalDialog) {
      ModalDialogUI& dialog = *manager->modalDialog;
      dialog.ResetDialog();
      SetText(dialog.title, Text("noPlayerMultiTit"));
      SetText(dialog.desc, Text("noPlayerMultiDesc"));
      SetText(dialog.btn1Text, Text("ok"));
      if (dialog.btn2) dialog.btn2->gameObject()->SetActive(false);
      if (dialog.closeBtn) dialog.closeBtn->gameObject()->SetActive(false);
      engine::Ref<ModalDialogUI> shown = manager->modalDialog;
      if (dialog.btn1)
        dialog.btn1->onClick.AddListener([shown] {
          if (shown) shown->CloseDialog(dialog_ids::kNotice);
        });
      dialog.ShowDialog(dialog_ids::kNotice);
    }
    if (panel) SetInteractable(panel->findNewPlayer, true);
    return;
  }

  int64_t strength = 0;
  // Tower entries come in pairs after the five leading items: the word "Tower" at index 5 and its
  // data at index 6, which the inner ++i consumes. Other items are skipped, and the bound keeps a
  // trailing "Tower" without data from reading past the end.
  for (size_t i = kSearchReplyItems; i + 1 < items.size(); ++i)
    if (items[i] == "Tower") {
      const int64_t one = CalculateMultiEnemyStrength(items[++i]);
      // The sum stops at the largest 64-bit value instead of overflowing.
      strength =
          one > std::numeric_limits<int64_t>::max() - strength ? std::numeric_limits<int64_t>::max() : strength + one;
    }
  MapOpponent found;
  found.enemyMultiName = items[0];
  found.enemyPlayerID = *id;
  found.enemyExp = items[2];
  found.enemyPosition = items[3];
  found.enemyTerrAvailable = items[4];
  found.enemySearchedTime = searched;
  found.underProtection = false;
  found.enemyStrength = std::to_string(strength);
  // Stored before the panel is tested, so an opponent that was paid for is kept even if the panel
  // has gone. The new search time also restarts the countdown.
  if (MapOpponentRecord* record = OpponentRecord()) record->SetCurrentOpponent(found);
  if (!panel) return;
  ShowPanelOpponent(*panel, found);
  if (panel->attackButton) panel->attackButton->gameObject()->SetActive(true);
  if (panel->playerUnderProtection) panel->playerUnderProtection->gameObject()->SetActive(false);
  SetInteractable(panel->findNewPlayer, true);
}

// ---- the launch ----

void TerritoryScript::LoadMultiplayerEnemyScene() {
  SaveLoadManager* manager = Manager();
  const TroopFactory* factory = manager ? engine::ComponentCast<TroopFactory>(manager->troopFactory.get()) : nullptr;
  const int capacity = factory ? factory->maxLoadCapacity : 0, brought = factory ? factory->OutTroopCount() : 0;
  // Saved before the question is asked, so the state is written whether the player launches or
  // turns back.
  if (manager) manager->SaveScene();
  PlayerData::SetInt(player_data_keys::kTakeBack, 0);
  // Captures nothing, so it can run at once or serve as a button listener after this method has
  // returned. The towers are deactivated before the scene is replaced.
  auto launch = [] {
    if (auto* pool = engine::GameObject::FindObjectOfType<TowerModelManager>(true)) pool->DeactivateAllTowers();
    engine::SceneManager::LoadScene(scene_names::kMultiplayerEnemy);
  };
  ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  // Asks only if more places are empty than tolerated: with a capacity of 20 and a tolerance of 2,
  // 18 troops launch at once and 10 bring up the question. Without a dialog to ask with, the
  // attack launches straight away.
  if (tolerateOutTroopsCount >= capacity - brought || !dialog) {
    launch();
    return;
  }
  dialog->ResetDialog();
  SetText(dialog->title, Text("sneakTitleWarning"));
  SetText(dialog->desc, Text("sneakDescNotFull1") + std::to_string(brought) + Text("sneakDescNotFull2") +
                            std::to_string(capacity) + Text("sneakDescNotFull3"));
  SetText(dialog->btn1Text, Text("sneakBtn"));
  SetText(dialog->btn2Text, Text("tfSwitchFaBtn"));
  engine::Ref<TerritoryScript> self(this);
  if (dialog->btn1) dialog->btn1->onClick.AddListener(launch);
  if (dialog->btn2)
    dialog->btn2->onClick.AddListener([self] {
      if (!self) return;
      self->CloseAndResetSneakQuestionPanel();
      if (self->homeButton) self->homeButton->gameObject()->SetActive(false);
      SetActive(self->mapHolderPanel, false);
      SetActive(self->troopFactoryPanel, true);
      if (self->multiplayerPanelUI) SetActive(self->multiplayerPanelUI->mainPanel, false);
      self->ReturnToSingleHideButtons();
    });
  // Dismissing the question puts it away without launching or leaving the opponent panel.
  dialog->OnDismiss([self] {
    if (self) self->CloseAndResetSneakQuestionPanel();
  });
  dialog->ShowDialog(dialog_ids::kAttackQuestion);
}

}  // namespace game
