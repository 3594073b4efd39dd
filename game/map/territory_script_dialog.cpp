// The territory click and what it opens: the out-of-reach notice and the purchase offer in the
// map dialogue, the attack question (dialog 3), buying a territory and starting an attack.
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_picking.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "game/map/map_button_lists.h"
#include "game/map/map_dialogue_ui.h"
#include "game/map/multiplayer_panel_ui.h"
#include "game/map/territory_script.h"

namespace game {

using map_buttons::kEventBase;

namespace {

std::string Text(const char* key) { return LanguageManager::getString(key); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// An index outside the table reads as 0, so a table shorter than the others needs no check at the
// call. A territory without an entry in unlockTerrExpLimit, for example, has a limit of 0 points.
int At(const std::vector<int>& table, int n) { return n >= 0 && size_t(n) < table.size() ? table[size_t(n)] : 0; }

// An index without a name gives an empty string, so the texts built around it still form.
std::string NameOf(const std::vector<std::string>& names, int n) {
  return n >= 0 && size_t(n) < names.size() ? names[size_t(n)] : std::string();
}

}  // namespace

void TerritoryScript::DialogFields(engine::FieldList<TerritoryScript>& f) {
  REDOUBT_FIELD(f, mapDialogueUI);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, onlinePlayerMapBtn);
  REDOUBT_FIELD(f, colonyButton);
  REDOUBT_FIELD(f, multiplayerPanelUI);
  REDOUBT_FIELD(f, troopFactoryPanel);
  REDOUBT_FIELD(f, shownTerritoryName);
}

void TerritoryScript::Methods(engine::MethodList<TerritoryScript>& m) {
  REDOUBT_METHOD(m, OnMapActivate);
  REDOUBT_METHOD(m, ButtonClickedWraper);
  REDOUBT_METHOD(m, BuyTerritoryWrapper);
  REDOUBT_METHOD(m, CloseAndResetSneakQuestionPanel);
  REDOUBT_METHOD(m, GoToHomeTerritoryWraper);
  REDOUBT_METHOD(m, ChangeHomeTerritoryWrapper);
  REDOUBT_METHOD(m, MultiplayerNeedsNetwork);
  REDOUBT_METHOD(m, ShowCurrentEnemyPanel);
  REDOUBT_METHOD(m, LoadMultiplayerEnemyScene);
  REDOUBT_METHOD(m, ReturnToSingleHideButtons);
  CampaignMethods(m);  // losses and colonies (territory_script_losses.cpp)
}

// ---- opening the map ----

void TerritoryScript::OnMapActivate() {
  SetActive(mapHolderPanel, true);
  if (auto* picking = engine::GameObject::FindObjectOfType<engine::MobilePickingController>(true)) picking->DeSelect();
  if (homeButton) homeButton->gameObject()->SetActive(true);
  CheckMapStatus();
  CheckForMultiplayerBattles();
}

// Gives nullptr for an index outside the list, an empty slot or a button without an Image, so
// callers must test the result.
engine::Image* TerritoryScript::TerritoryButtonImage(int territory) {
  if (territory < 0 || size_t(territory) >= territoryButton.size() || !territoryButton[size_t(territory)])
    return nullptr;
  return territoryButton[size_t(territory)]->GetComponent<engine::Image>();
}

void TerritoryScript::ReturnToSingleHideButtons() {
  SetActive(onlinePlayerMapBtn, false);
  SetActive(colonyButton, false);
}

void TerritoryScript::ShowTerritoryName() {
  if (!shownTerritoryName) return;
  // The text is set even when the label is about to be hidden, so it already names
  // currentTerritory when it is next shown.
  shownTerritoryName->text = NameOf(terrNames, currentTerritory);
  shownTerritoryName->gameObject()->SetActive(!onHomeBase);
}

void TerritoryScript::MultiplayerNeedsNetwork() {
  if (SaveLoadManager* manager = Manager(); manager && manager->warningText)
    manager->warningText->ShowWarning(Text("netRequiredMapWarn"), WarningText::kRed);
}

// Takes an index without a button quietly, and writes the flag only when it differs from the
// present one.
void TerritoryScript::HandleMapBtnInteractability(int index, bool status) {
  if (index < 0 || size_t(index) >= territoryButton.size() || !territoryButton[size_t(index)]) return;
  engine::Button* button = territoryButton[size_t(index)].get();
  if (button->interactable != status) button->interactable = status;
}

// ---- the territory click ----

void TerritoryScript::BindTerritoryButtons() {
  // Each listener carries its own copy of n, the index that all the territory tables share, and
  // tests the reference before using it. Nothing is removed here first, so this is meant to run
  // once per set of buttons.
  engine::Ref<TerritoryScript> self(this);
  for (size_t n = 0; n < territoryButton.size(); ++n)
    if (territoryButton[n])
      territoryButton[n]->onClick.AddListener([self, n] {
        if (self) self->ButtonClickedWraper(int(n));
      });
}

// Button listeners are plain calls, while ButtonClicked may wait on a move between territories, so
// it is started as a coroutine.
void TerritoryScript::ButtonClickedWraper(int index) { StartCoroutine(ButtonClicked(index)); }

engine::Routine TerritoryScript::ButtonClicked(int index) {
  // A tap during a colour change is only remembered, not handled. There is one slot, so a later
  // tap replaces an earlier one.
  if (colorChangeInProgress) {
    buttClickedDurColorChange = index;
    co_return;
  }
  // The length of the price table decides which territories exist; the checks below rely on the
  // index having passed this.
  if (index < 0 || size_t(index) >= territoryPrice.size()) {
    engine::LogException(
        engine::GameError("qkonRadd8X - No such territory exists! Please check buttons on map and its index."));
    co_return;
  }
  // A tap that reaches the locked event base anyway (one queued during a colour change).
  if (EventBaseLocked(index)) co_return;
  SaveLoadManager* manager = Manager();
  const int expPoints = manager ? manager->expPoints() : 0;
  // Reach is judged before status. With a limit of 30, a player with 29 points gets the notice
  // whatever the territory's status, and one with 30 goes on to the sale or status checks.
  const bool outOfReach = expPoints < At(unlockTerrExpLimit, index);
  if (outOfReach || (size_t(index) < gameSessionTerritory.size() &&
                     gameSessionTerritory[size_t(index)] == int(TerritoryStatus::ForSale))) {
    ShowMapDialogue(index, outOfReach);
    co_return;
  }
  // The session table may be shorter than the price table; -1 marks a territory that has no entry
  // in it.
  const int status = size_t(index) < gameSessionTerritory.size() ? gameSessionTerritory[size_t(index)] : -1;
  switch (TerritoryStatus(status)) {
    // The question only opens here and its buttons carry on later, whereas the two moves below are
    // awaited until they finish.
    case TerritoryStatus::EnemyHeld: ShowAttackQuestion(index); break;
    case TerritoryStatus::Conquered:
    case TerritoryStatus::Home: co_await MoveToOwnTerritory(index); break;
    case TerritoryStatus::TakenByPlayer: co_await TakeBack(index); break;
    default: break;
  }
}

// The out-of-reach notice and the purchase offer share the dialogue.
void TerritoryScript::ShowMapDialogue(int index, bool outOfReach) {
  MapDialogueUI* dialogue = mapDialogueUI.get();
  if (!dialogue) return;
  // The same dialogue serves every territory, so the old listener must go first. Otherwise the
  // button of an out-of-reach notice could still buy the territory offered before it.
  if (dialogue->button) dialogue->button->onClick.RemoveAllListeners();
  const std::string name = NameOf(terrNames, index);
  engine::Ref<TerritoryScript> self(this);
  // The listeners outlive this call, so they hold references and test them when pressed rather
  // than keeping the raw pointer.
  engine::Ref<MapDialogueUI> view(dialogue);
  if (outOfReach) {
    SetText(dialogue->title, name + Text("mapDialOutOfReach"));
    SetText(dialogue->desc, Text("mapDialLowExp1") + N0(At(unlockTerrExpLimit, index)) + Text("mapDialLowExp2") + name +
                                Text("mapDialLowExp3"));
    SetText(dialogue->BtnText, Text("ok"));
    if (dialogue->button)
      dialogue->button->onClick.AddListener([view] {
        if (view) view->CloseAndResetDialogue();
      });
  } else {
    SetText(dialogue->title, Text("mapDialBuyBase1") + name + Text("mapDialBuyBase2"));
    // The price shown comes from the same table entry that BuyTerritoryWrapper reads when the
    // button is pressed, so the offer and the charge agree.
    SetText(dialogue->desc, Text("mapDialDescBuy1") + name + Text("mapDialDescBuy2") + N0(At(territoryPrice, index)) +
                                Text("mapDialDescBuy3"));
    SetText(dialogue->BtnText, Text("buyBaseBtn"));
    if (dialogue->button)
      dialogue->button->onClick.AddListener([self, index] {
        if (self) self->BuyTerritoryWrapper(index);
      });
  }
  auto close = [view] {
    if (view) view->CloseAndResetDialogue();
  };
  // The close button and the area outside do the same thing in both uses of the dialogue, and they
  // too are cleared first so that listeners don't pile up with each opening.
  for (const engine::Ref<engine::Button>* b : {&dialogue->closeBtn, &dialogue->outsideArea})
    if (*b) {
      (*b)->onClick.RemoveAllListeners();
      (*b)->onClick.AddListener(close);
    }
  // Strength and rewards are filled in for the notice as well as the offer; a missing table entry
  // shows as zero.
  SetText(dialogue->strengthVal, std::to_string(At(baseMinStrength, index)));
  SetText(dialogue->crystalRewVal, "N/A");
  SetText(dialogue->coinReward, N0(At(coinWinPriceByTerr, index)));
  SetText(dialogue->titaniumReward, N0(At(titaniumWinPriceByTerr, index)));
  SetText(dialogue->partsReward, N0(At(partsWinPriceByTerr, index)));
  SetText(dialogue->pcReward, N0(At(diamondWinPriceByTerr, index)));
  HandleNewWeaponHolder(index);
  // Shown last, once every text is replaced, so the previous territory's details don't appear.
  SetActive(dialogue->mainPanel, true);
}

// ---- the attack question ----

void TerritoryScript::ShowAttackQuestion(int index) {
  SaveLoadManager* manager = Manager();
  ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  if (!dialog) return;
  // The dialog belongs to the manager and is not only for this question, so it is reset before any
  // text or listener is put on it.
  dialog->ResetDialog();
  // If the factory is missing or of another type, both counts are 0 and there are no free places
  // to warn about.
  const TroopFactory* factory = engine::ComponentCast<TroopFactory>(manager->troopFactory.get());
  const int loaded = factory ? factory->OutTroopCount() : 0, capacity = factory ? factory->maxLoadCapacity : 0;
  engine::Ref<TerritoryScript> self(this);
  if (dialog->btn1Text) dialog->btn1Text->text = Text("sneakBtn");
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, index] {
      if (self) self->StartCoroutine(self->VisitTerritory(index));
    });
  // Warns when more places are free than tolerated. With a capacity of 20 and a tolerance of 3, 16
  // loaded troops leave 4 free and give the warning; 17 leave 3 and give the plain question.
  // Attacking stays possible either way, through the first button.
  if (capacity - loaded > tolerateOutTroopsCount) {
    SetText(dialog->title, Text("sneakTitleWarning"));
    SetText(dialog->desc, Text("sneakDescNotFull1") + std::to_string(loaded) + Text("sneakDescNotFull2") +
                              std::to_string(capacity) + Text("sneakDescNotFull3"));
    SetText(dialog->btn2Text, Text("tfSwitchFaBtn"));
    // Leads to the troop factory instead of the attack: the question closes, then the map and its
    // buttons are hidden and the factory panel is shown.
    if (dialog->btn2)
      dialog->btn2->onClick.AddListener([self] {
        if (!self) return;
        self->CloseAndResetSneakQuestionPanel();
        if (self->homeButton) self->homeButton->gameObject()->SetActive(false);
        SetActive(self->mapHolderPanel, false);
        SetActive(self->troopFactoryPanel, true);
        self->ReturnToSingleHideButtons();
      });
  } else {
    SetText(dialog->title, Text("sneakTitleVisit"));
    SetText(dialog->desc, Text("sneakDescOkToSneak"));
    // The plain question has one answer besides dismissing it, so the second button is hidden.
    if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  }
  auto close = [self] {
    if (self) self->CloseAndResetSneakQuestionPanel();
  };
  dialog->OnDismiss(close);
  dialog->ShowDialog(dialog_ids::kAttackQuestion);
}

// Closes by the same id that ShowAttackQuestion opened with, so the two must be changed together.
void TerritoryScript::CloseAndResetSneakQuestionPanel() {
  if (SaveLoadManager* manager = Manager(); manager && manager->modalDialog)
    manager->modalDialog->CloseDialog(dialog_ids::kAttackQuestion);
}

// ---- buying ----

void TerritoryScript::BuyTerritoryWrapper(int index) { StartCoroutine(BuyTerritory(At(territoryPrice, index), index)); }

engine::Routine TerritoryScript::BuyTerritory(int amount, int index) {
  // Checked before anything is paid: a number outside the tables or a territory no longer for
  // sale (bought meanwhile, or its offer tapped twice) costs nothing.
  if (buyInProgress) co_return;
  // Set before the first wait, so a second tap during that frame or during the wallet's check ends
  // at once. Every way out below has to clear it, or no later purchase could start.
  buyInProgress = true;
  co_await engine::WaitForNextFrame();
  if (mapDialogueUI) mapDialogueUI->CloseAndResetDialogue();
  // Read after the wait, so the status tested below is the current one and not that of the moment
  // of the tap.
  Values* record = Record(index);
  if (index < 0 || size_t(index) >= territoryPrice.size()) {
    engine::LogException(
        engine::GameError("VVpwE2dRSG - Error in calling BuyTerritory function while buying territory."));
    buyInProgress = false;
    co_return;
  }
  if (!record || record->Status != int(TerritoryStatus::ForSale)) {
    engine::LogWarning("Rq3ZkT8vLm - Territory " + std::to_string(index) + " is not for sale; nothing is paid.");
    buyInProgress = false;
    co_return;
  }
  SaveLoadManager* manager = Manager();
  // Held as a reference because it is used again after a wait, where it is tested once more.
  engine::Ref<ResourcesScript> wallet = manager ? manager->resourcesScript : engine::Ref<ResourcesScript>();
  if (!wallet) {
    buyInProgress = false;
    co_return;
  }
  // A cost goes in as a negative amount: a price of 500 is passed as -500, with 0 for the other
  // three resources. The answer is read from enoughCoins afterwards.
  co_await wallet->Check(-amount, 0, 0, 0);
  // Cleared before the answer is looked at, so a player short of coins can try again later.
  buyInProgress = false;
  if (!wallet || !wallet->enoughCoins) co_return;
  // The point is given only after the wallet has agreed; without a points manager the purchase
  // still goes through.
  if (ExpPointsManager* points =
          manager ? engine::ComponentCast<ExpPointsManager>(manager->expPointsManager.get()) : nullptr)
    points->UpdateExpPoints(1);
  // The record is looked up again because the table may have changed during the wallet's wait,
  // which would leave the earlier pointer stale.
  if (Values* bought = Record(index)) {
    // Buying doesn't hand the territory over: it becomes enemy-held, so the next tap leads to the
    // attack question. For the event base the window's date is also set back. With 100 seconds
    // locked and 40 open, it lies 120 seconds in the past, inside the open span from 100 to 140.
    bought->Status = int(TerritoryStatus::EnemyHeld);
    // The stage event's window opens at once, halfway through its open phase.
    if (index == kEventBase && manager && manager->timeManager)
      manager->timeManager->eventBasePurchaseDate.Give(
          engine::Clock::Now().AddSeconds(-(double(eventAppearIntervalInSec) + 0.5 * double(eventActiveTimeInSec))));
  }
  // Runs after the status is written, so the map is checked against the new state.
  CheckMapStatus();
}

// ---- starting an attack ----

engine::Routine TerritoryScript::VisitTerritory(int index) {
  // Closed first, so the question goes away even when the attack is refused below.
  CloseAndResetSneakQuestionPanel();
  const Values* record = Record(index);
  if (!record) co_return;
  // Checked again because the status may have changed while the question stood open.
  if (record->Status != int(TerritoryStatus::EnemyHeld)) {
    engine::LogException(engine::GameError("BxkNMmBG35 - Problem with territory status."));
    co_return;
  }
  if (!canLoadTerrAdditive) co_return;  // another scene change runs
  // Taken before the fade, so a second start during the fade stops at the check above. This
  // routine doesn't give the flag back, as it ends by loading another scene.
  canLoadTerrAdditive = false;
  // Written once the checks have passed, so a refused attack leaves the shown territory named.
  PlayerData::SetInt(player_data_keys::kTerritoryNum, index);
  // The screen is fully covered before the map is left, and LeaveForScene has to come before the
  // load replaces the scene.
  co_await FadeToOpaque();
  LeaveForScene();
  engine::SceneManager::LoadScene(scene_names::kEnemyBuildIndex);
}

}  // namespace game
