// The attack waves' set-up, timers, chance, announcement and choice of the group.
#include "game/battle/base_attacks.h"

#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/picking/demo_controller.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(BaseAttacks)

void BaseAttacks::Fields(engine::FieldList<BaseAttacks>& f) {
  REDOUBT_FIELD(f, baseAttackPercentage);
  REDOUBT_FIELD(f, increamentPrcntAttackPercentage);
  REDOUBT_FIELD(f, attckPercentage);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, enemyAttackInterval);
  REDOUBT_FIELD(f, numberOfPassedAttChecks);
  REDOUBT_FIELD(f, intervalBetweenEachTroop);
  REDOUBT_FIELD(f, underAttack);
  REDOUBT_FIELD(f, underAttackOnlineupdate);
  REDOUBT_FIELD(f, switchUnitsExpLimit);
  REDOUBT_FIELD(f, coinAwardByExpLimit);
  REDOUBT_FIELD(f, titAwardByExpLimit);
  REDOUBT_FIELD(f, partsAwardByExpLimit);
  REDOUBT_FIELD(f, diamondAwardByExpLimit);
  REDOUBT_FIELD(f, eventualCoinReward);
  REDOUBT_FIELD(f, eventualTitReward);
  REDOUBT_FIELD(f, eventualPartsReward);
  REDOUBT_FIELD(f, eventualDiamondReward);
  REDOUBT_FIELD(f, destroyedEnemies);
  REDOUBT_FIELD(f, activeGroup);
  REDOUBT_FIELD(f, activeGroupIndex);
  REDOUBT_FIELD(f, currentStrategy);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, enemyFinishZone);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, troop1Template);
  REDOUBT_FIELD(f, troop2Template);
  REDOUBT_FIELD(f, troop3Template);
  REDOUBT_FIELD(f, troop4Template);
  REDOUBT_FIELD(f, dronTemplate);
  REDOUBT_FIELD(f, attackersGroup);
  REDOUBT_FIELD(f, tutorialGroup);
  REDOUBT_FIELD(f, tutorialAttack);
  REDOUBT_FIELD(f, battledThisLoad);
  REDOUBT_FIELD(f, gameSpeedPanel);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, buildMenu);
  REDOUBT_FIELD(f, troopsMenu);
  REDOUBT_FIELD(f, infoPanel);
  REDOUBT_FIELD(f, overviewPanel);
  REDOUBT_FIELD(f, upgradePanel);
  REDOUBT_FIELD(f, mapButton);
  REDOUBT_FIELD(f, troopsButton);
  REDOUBT_FIELD(f, troopFactoryButton);
  REDOUBT_FIELD(f, buildButton);
  REDOUBT_FIELD(f, placeButton);
  REDOUBT_FIELD(f, overviewButton);
  REDOUBT_FIELD(f, logButton);
  REDOUBT_FIELD(f, logMenu);
  REDOUBT_FIELD(f, colonyButton);
  REDOUBT_FIELD(f, multiplayerAttackButton);
  REDOUBT_FIELD(f, achievementsBtn);
  REDOUBT_FIELD(f, settingsBtn);
  REDOUBT_FIELD(f, outTroopsSlider);
  REDOUBT_FIELD(f, regularSupplyBtn);
}

void BaseAttacks::Methods(engine::MethodList<BaseAttacks>& m) {
  REDOUBT_METHOD(m, WatchButtonClicked);
  REDOUBT_METHOD(m, SendTutorialAttackingGroup);
}

namespace {

// A saved timer as the waves read it: a negative or not finite value is 0.
float SavedTimer(float value) { return std::isfinite(value) && value > 0 ? value : 0; }

// The checks a timer has passed; capped so that a huge timer stays a whole number.
int PassedChecks(float timer, float interval) {
  // Written as a negated test so that a NaN interval also ends here, before the division. With an
  // interval of 600, a timer of 1250 gives 2 passed checks.
  if (!(interval > 0)) return 0;
  const double n = std::floor(double(timer) / double(interval));
  return n >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

// A uniform whole number in [v, 2v); 0 for a base of 0 or less.
int RollReward(int v) {
  if (v <= 0) return 0;
  // Doubled as a long long because 2 * v no longer fits an int once v exceeds 1073741823; the
  // upper end is then capped instead. A base of 20 rolls 20 to 39.
  const long long top = 2LL * v;
  return top > std::numeric_limits<int>::max() ? engine::Random::Range(v, std::numeric_limits<int>::max())
                                               : engine::Random::Range(v, int(top));
}

// A missing table entry reads as 0, which RollReward turns into no reward of that kind.
int Entry(const std::vector<int>& table, size_t index) { return index < table.size() ? table[index] : 0; }

}  // namespace

// ---- start ----

void BaseAttacks::Start() {
  underAttack = false;
  underAttackOnlineupdate = false;
  battledThisLoad = false;
  // Copied before CheckSceneData, which inspects this list. Place j of the list is Group(j + 1),
  // the offset that SetRightGroup and the fault texts rely on.
  groups = attackersGroup.InOrder();
  CheckSceneData();

  auto* map = TerritoryScript::InScene();
  auto* manager = engine::GameObject::FindObjectOfType<SaveLoadManager>(true);
  TimeManager* times = manager ? manager->timeManager.get() : nullptr;
  const bool newGame = !SaveLoad::CanLoadGame();
  timer = newGame || !times ? 0 : SavedTimer(times->leftTimerOfBaseAttacks);
  // A failed check leaves the timer running, so n can be worked out from the timer alone and needs
  // no record of its own. With an interval of 600, a saved 1500 gives n = 2, and the next check
  // falls due at 1800.
  numberOfPassedAttChecks = PassedChecks(timer, enemyAttackInterval);
  attckPercentage = AttackChance(baseAttackPercentage, increamentPrcntAttackPercentage, numberOfPassedAttChecks);
  if (times) {
    // The record's "TimeManager" section carries this timer from now on.
    engine::Ref<BaseAttacks> self(this);
    // The getter outlives this call, so it holds a handle instead of the bare pointer: once the
    // component is gone it answers nullopt rather than reading a dead object.
    times->baseAttacksTimer.get = [self]() -> std::optional<float> {
      if (!self) return std::nullopt;
      return self->timer;
    };
  }
  if (map) map->StartLossTimer(newGame, newGame || !times ? 0 : SavedTimer(times->leftTimerOfTerritoryScript));
}

// Only the first fault found is kept and logged, since each later test is skipped once the text is
// filled. An empty tutorial group passes, but a faulty one that has items refuses the normal waves
// too.
void BaseAttacks::CheckSceneData() {
  std::string fault;
  // The negated comparison refuses NaN as well as 0 and negative intervals.
  if (!(enemyAttackInterval > 0)) fault = "the interval between checks is not above 0";
  if (fault.empty() && groups.size() < size_t(kAttackGroupCount)) fault = "fewer than ten groups";
  for (size_t g = 0; fault.empty() && g < groups.size(); ++g)
    if (std::string why = AttackingGroupFault(groups[g]); !why.empty())
      fault = "Group" + std::to_string(g + 1) + ": " + why;
  if (fault.empty() && !tutorialGroup.empty())
    if (std::string why = AttackingGroupFault(tutorialGroup); !why.empty()) fault = "the tutorial group: " + why;
  const std::vector<int>* tables[] = {&switchUnitsExpLimit, &coinAwardByExpLimit, &titAwardByExpLimit,
                                      &partsAwardByExpLimit, &diamondAwardByExpLimit};
  // SetRightGroup uses one index for the group, its limit and its four rewards, so each table
  // needs at least as many entries as there are groups.
  for (const std::vector<int>* table : tables)
    if (fault.empty() && table->size() < groups.size()) fault = "a limit or reward table is shorter than the groups";
  refused_ = !fault.empty();
  if (refused_)
    engine::LogException(
        engine::GameError("qW7tNb3xKe - The attack waves' scene data is refused (" + fault + "); no wave comes."));
}

// ---- every frame ----

void BaseAttacks::Update() {
  // The lookup and the hiding fall in different frames: a frame that has to search does not hide,
  // and the request stays in inventorToDisable until a later frame holds the object.
  if (!inventor) {
    inventor = engine::GameObject::Find("Inventor");
  } else if (inventorToDisable) {
    inventorToDisable = false;
    if (inventor->activeSelf()) {
      // BaseAttackSetUp runs while the object is still active; only then is it switched off. An
      // Inventor that is already hidden is left alone, and the request still counts as served.
      if (auto* movement = inventor->GetComponent<InventorMovement>()) movement->BaseAttackSetUp();
      inventor->SetActive(false);
    }
  }

  if (PlayerData::GetInt(player_data_keys::kTutorial6Done, 0) == 1) timer += engine::Time::deltaTime();
  auto* map = TerritoryScript::InScene();
  const float interval = enemyAttackInterval;
  // The timer counts on from the last wave, and the n intervals already checked are subtracted. At
  // an interval of 600, a timer of 1300 with n = 1 leaves 700, so a check is due; if it fails, n
  // becomes 2 and 100 is left.
  if (!refused_ && timer - interval * float(numberOfPassedAttChecks) >= interval) {
    const ModalDialogUI* dialog = modalDialog.get();
    const int shown = dialog ? dialog->indexPanelIdentifier : ModalDialogUI::kNoDialog;
    const bool home = map && map->currentTerritory == map->homeTerritory;
    // After a wave in this load, n stays 0 and each full interval is taken off the timer without a
    // draw, so no backlog of checks builds up.
    if (battledThisLoad)
      timer -= interval;
    else if (home && !underAttack && !underAttackOnlineupdate && shown != dialog_ids::kAttackWave &&
             shown != dialog_ids::kNotice)
      PossibleEnemyAttack();
  }
  if (map) map->LossTimerStep(underAttack || underAttackOnlineupdate);
}

// ---- the check ----

void BaseAttacks::PossibleEnemyAttack() {
  // The chance is worked out afresh from n before the draw, so the draw does not depend on what
  // the public field held.
  attckPercentage = AttackChance(baseAttackPercentage, increamentPrcntAttackPercentage, numberOfPassedAttChecks);
  if (engine::Random::value() < attckPercentage) return AnnounceWave();
  // The count stops at the largest int instead of overflowing.
  if (numberOfPassedAttChecks < std::numeric_limits<int>::max()) ++numberOfPassedAttChecks;
  attckPercentage = AttackChance(baseAttackPercentage, increamentPrcntAttackPercentage, numberOfPassedAttChecks);
}

// Prepares a wave without starting it: both attack flags stay as they are until the dialog's
// button calls WatchButtonClicked. The timer, the count and the chance go back to their start
// values here.
void BaseAttacks::AnnounceWave() {
  numberOfPassedAttChecks = 0;
  attckPercentage = baseAttackPercentage;
  timer = 0;
  // Set at the announcement, not at the button, so that while the dialog waits Update takes its
  // no-draw branch and cannot announce a second wave.
  battledThisLoad = true;
  destroyedEnemies = 0;
  // AttackerRemoved ignores removals while winOnMainScene is true. If it were left over from an
  // earlier defeat, the kills of this wave would not be counted and the wave could not be won.
  if (EnemyFinishZone* zone = FinishZone()) {
    zone->winOnMainScene = false;
    zone->once = false;
  }
  if (ModalDialogUI* dialog = modalDialog.get()) {
    dialog->ResetDialog();
    if (dialog->title) dialog->title->text = LanguageManager::getString("homeBaseAttPanTit");
    if (dialog->desc) dialog->desc->text = LanguageManager::getString("homeBaseAttPanDesc");
    if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("homeBaseAttPanBtn");
    // The second button and the close button are hidden, which leaves the button that starts the
    // wave.
    if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
    if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(false);
    // The listener stays on the button after this method returns, so it captures handles and tests
    // each one before use.
    engine::Ref<BaseAttacks> self(this);
    engine::Ref<ModalDialogUI> shown(dialog);
    if (dialog->btn1)
      dialog->btn1->onClick.AddListener([self, shown] {
        if (self) self->WatchButtonClicked();
        if (shown) shown->CloseDialog(dialog_ids::kAttackWave);
      });
    dialog->ShowDialog(dialog_ids::kAttackWave);
  }
  ShowWaveControls(true);
  // A building still picked is released, because the panels that belong to picking have just been
  // hidden.
  if (auto* picking = engine::GameObject::FindObjectOfType<DemoController>(true); picking && picking->isSelected)
    picking->OnPickableTransformDeselected(picking->go.get());
  PlayerData::SetInt(player_data_keys::kUnderAttack, 1);
}

// Showing is not the mirror of hiding. After a wave only the basic buttons come back; the menus
// and panels stay closed, and so do the home, place, colony and multiplayer attack buttons, which
// this method never shows again.
void BaseAttacks::ShowWaveControls(bool waveRuns) {
  Show(gameSpeedPanel, waveRuns);
  if (waveRuns) {
    for (auto* control : {&homeButton,
                          &mapHolderPanel,
                          &troopFactory,
                          &buildMenu,
                          &buildButton,
                          &troopsMenu,
                          &infoPanel,
                          &overviewPanel,
                          &upgradePanel,
                          &mapButton,
                          &troopFactoryButton,
                          &achievementsBtn,
                          &settingsBtn,
                          &outTroopsSlider,
                          &troopsButton,
                          &colonyButton,
                          &multiplayerAttackButton,
                          &overviewButton,
                          &logButton,
                          &logMenu,
                          &placeButton})
      Show(*control, false);
  } else {
    for (auto* control : {&mapButton, &troopFactoryButton, &achievementsBtn, &settingsBtn, &outTroopsSlider,
                          &troopsButton, &buildButton, &logButton, &overviewButton})
      Show(*control, true);
    // Undoes the hiding done by UnderAttack, or by Update when the Inventor had not been found in
    // time.
    Show(inventor, true);
  }
  // This button stays where it is and is only made unclickable during the wave.
  if (regularSupplyBtn) regularSupplyBtn->interactable = !waveRuns;
}

void BaseAttacks::WatchButtonClicked() {
  // Raised before the coroutine starts, because underAttack turns true only after the fade and a
  // possible change of scenery. Until then this flag alone blocks further checks and lets
  // EndOfAttack act.
  underAttackOnlineupdate = true;
  StartCoroutine(UnderAttack());
}

// ---- the group ----

void BaseAttacks::SetRightGroup() {
  // The tutorial group keeps these two defaults, so its strategy text and its rolls use place 0;
  // EndOfAttack does not pay those rolls.
  size_t rewardIndex = 0;
  std::string strategyKey = "groupStrategy0";
  if (tutorialAttack) {
    activeGroup = tutorialGroup;
    activeGroupIndex = 0;
  } else if (!groups.empty()) {
    const auto* experience = engine::GameObject::FindObjectOfType<ExpPointsManager>(true);
    const int e = experience ? experience->expPoints : 0;
    const std::vector<int>& limits = switchUnitsExpLimit;
    const size_t last = groups.size() - 1;
    // Experience above all the limits keeps the last group. The limits are inclusive: with 100,
    // 300, 700, an experience of 100 picks Group1, while 250 passes the first limit, meets 300 at
    // i = 1 and picks Group2 with "groupStrategy1".
    size_t j = last;
    if (limits.empty() || e <= limits.front()) {
      j = 0;
    } else {
      for (size_t i = 1; i < limits.size() && i <= last; ++i)
        if (e <= limits[i]) {
          j = i;
          break;
        }
    }
    activeGroup = groups[j];
    activeGroupIndex = int(j) + 1;
    strategyKey = "groupStrategy" + std::to_string(j);
    rewardIndex = j;
  }
  currentStrategy = LanguageManager::getString(strategyKey);
  eventualCoinReward = RollReward(Entry(coinAwardByExpLimit, rewardIndex));
  eventualTitReward = RollReward(Entry(titAwardByExpLimit, rewardIndex));
  eventualPartsReward = RollReward(Entry(partsAwardByExpLimit, rewardIndex));
  eventualDiamondReward = RollReward(Entry(diamondAwardByExpLimit, rewardIndex));
  for (size_t k = 0; k < troopOrder.size(); ++k) {
    // A missing or out-of-range entry leaves the block's former kind in place, so troopOrder holds
    // values that EnemyAttacking can use as an index.
    const int value = 10 + k < activeGroup.size() ? activeGroup[10 + k] : -1;
    if (value >= 0 && value <= 4) troopOrder[k] = TROOP_TYPES(value);
  }
}

int BaseAttacks::Level(TROOP_TYPES troopType) const {
  const int kind = int(troopType);
  // Levels lie five places after the counts: DRON, kind 4, reads item 9.
  if (kind < 0 || kind > 4 || size_t(5 + kind) >= activeGroup.size()) return 1;
  return activeGroup[size_t(5 + kind)];
}

// ---- counting ----

void BaseAttacks::AttackerRemoved() {
  // Once the castle has been reached the battle is decided, and later removals must not add up to
  // a win.
  if (const EnemyFinishZone* zone = FinishZone(); zone && zone->winOnMainScene) return;
  EnemyDestroyed();
}

void BaseAttacks::EnemyDestroyed() {
  if (!underAttack) return;
  ++destroyedEnemies;
  // The count is compared with the whole group, not with the units sent so far, so destroying the
  // first block before the second sets out does not end the wave. Counts of 3, 0, 2, 0, 1 end it
  // at the sixth removal.
  if (destroyedEnemies == UnitsOf(activeGroup)) EndOfAttack(true);
}

InstantiateWarrior* BaseAttacks::Attack() {
  // The scene is searched only while the handle is empty or its object is gone; later calls reuse
  // the result. FinishZone works the same way.
  if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
  return instantiateWarrior.get();
}

EnemyFinishZone* BaseAttacks::FinishZone() {
  if (!enemyFinishZone) enemyFinishZone = engine::GameObject::FindObjectOfType<EnemyFinishZone>(true);
  return enemyFinishZone.get();
}

}  // namespace game
