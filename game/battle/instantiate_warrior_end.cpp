// The attack controller's end of a battle: closing the bookkeeping, which may run several times,
// and the defeat screen.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "game/battle/battle_end_links.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/healing_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/pickable_in_battle.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/map/event_stage_manager.h"

namespace game {

void InstantiateWarrior::EndOfAttack() {
  // Closing a battle in "EnemyScene" also completes lesson 2. It goes through the tutorial
  // controller when there is one, and is recorded directly otherwise.
  if (attack_scene::Enemy() && !TutorialProgress::IsDone(2)) {
    if (!tutorialController) tutorialController = TutorialController::InScene();
    if (tutorialController)
      tutorialController->SavePlayerDataWhenTutorialDone(2);
    else
      TutorialProgress::Record(2);
  }
  if (PickableInBattle* picking = Picking(); picking && picking->flareActive) picking->ChangeFlareState();

  // These counts cover only the losses since the last close, so they start from zero. TROOP1,
  // TROOP1 and DRON in the list give {2, 0, 0, 0, 1, 0}; a kind beyond the array is ignored.
  destroyedTroopsOfType.fill(0);
  for (TROOP_TYPES lost : destroyedWarriors)
    if (size_t(lost) < destroyedTroopsOfType.size()) ++destroyedTroopsOfType[size_t(lost)];

  // Every healing charge joins the ability count once, however often the close runs.
  const int charges = healingScript ? healingScript->ChargesSpent() : 0;
  // ChargesSpent is a running total, so only its growth is added. If the first close sees 2 and
  // the next sees 3, abilityUsedCount rises by 2 and then by 1.
  if (charges > healingChargesCounted_) {
    abilityUsedCount += charges - healingChargesCounted_;
    healingChargesCounted_ = charges;
  }

  // The totals carry over between closes: 2 lost before the first and 1 before the second store 3.
  for (size_t i = 0; i < totalDestroyedTroops.size(); ++i) totalDestroyedTroops[i] += destroyedTroopsOfType[i];
  PlayerData::SetInt(player_data_keys::kDestroyedTroops1, totalDestroyedTroops[0]);
  PlayerData::SetInt(player_data_keys::kDestroyedTroops2, totalDestroyedTroops[1]);
  PlayerData::SetInt(player_data_keys::kDestroyedTroops3, totalDestroyedTroops[2]);
  PlayerData::SetInt(player_data_keys::kDestroyedTroops4, totalDestroyedTroops[3]);
  PlayerData::SetInt(player_data_keys::kDestroyedDron, totalDestroyedTroops[4]);
  // The drone's key sits between the troops' keys, so index 5, where TROOP5 entries are counted,
  // belongs to "DestroyedTroops5".
  PlayerData::SetInt(player_data_keys::kDestroyedTroops5, totalDestroyedTroops[5]);
  // The charges are already a total and are written as they are, not summed like the losses.
  PlayerData::SetInt(player_data_keys::kDestroyedTroops6, charges);
  PlayerData::SetInt(player_data_keys::kAbilityUsedCount, abilityUsedCount);
  // The size is kept before the list is emptied, because ShowEndBattlePanel reads it afterwards.
  // Emptying the list is what stops a second close from counting the same units again.
  numOfDestWarrs = int(destroyedWarriors.size());
  destroyedWarriors.clear();
}

void InstantiateWarrior::ShowEndBattlePanel() {
  if (attackEndPanelShowed) return;
  // Update keeps calling this every frame once the delay has passed, so the flag must be set for
  // the screen to appear once.
  attackEndPanelShowed = true;
  // This has to come first: it writes the loss keys the screen reads below and sets numOfDestWarrs
  // for the replay test.
  EndOfAttack();
  const bool eventBase = attack_scene::Enemy() && EventBase();
  if (eventBase) EventStageManager::eventAttackEnd = true;

  // Without a hero selectedHero is -1, which would turn into a huge index; it is raised to 0
  // first.
  const size_t heroIndex = size_t(std::max(selectedHero, 0));
  const std::string heroPicture = heroIndex < heroRenders.size() ? heroRenders[heroIndex] : std::string();
  const bool multiplayer = attack_scene::Multiplayer();
  auto* opponent = multiplayer ? engine::GameObject::FindObjectOfType<MultiplayerAttackEnd>() : nullptr;
  std::string fightReplay;
  // A replay is written only if a unit or the hero was lost. Otherwise fightReplay stays empty and
  // is still handed to the opponent below.
  if (multiplayer && (numOfDestWarrs > 0 || heroDead)) {
    if (auto* recorder = engine::GameObject::FindObjectOfType<BattleRecordEnd>()) {
      recorder->EndOfReplay();
      fightReplay = recorder->WriteToLog(false, opponent ? opponent->AttackedTerr() : -1,
                                         PlayerData::GetInt(player_data_keys::kTakeBack, 1) == 1,
                                         opponent ? opponent->DisplayEnemyName() : std::string());
    }
  }

  std::function<void()> onButton;
  // The button may be pressed after this controller is destroyed, so the actions hold a handle
  // they can test instead of a plain pointer.
  engine::Ref<InstantiateWarrior> self(this);
  if (multiplayer) {
    // The opponent is looked up again at the press, not kept from now.
    onButton = [] {
      if (auto* found = engine::GameObject::FindObjectOfType<MultiplayerAttackEnd>()) found->GoHome();
    };
  } else if (eventBase) {
    onButton = [self] {
      HomeReturn* home =
          self && self->loadHomeScene ? self->loadHomeScene.get() : engine::GameObject::FindObjectOfType<HomeReturn>();
      if (home) home->GoHomeWrapper();
    };
  } else {
    onButton = [self] {
      if (self && self->enemyFinishZone) self->enemyFinishZone->LoseOfAttack();
    };
  }
  if (victoryDefeatUI)
    victoryDefeatUI->VictoryDefeatScreenConstructor(
        false, onButton, PlayerData::GetInt(player_data_keys::kDestroyedTroops1, 0),
        PlayerData::GetInt(player_data_keys::kDestroyedTroops2, 0),
        PlayerData::GetInt(player_data_keys::kDestroyedTroops3, 0),
        PlayerData::GetInt(player_data_keys::kDestroyedTroops4, 0),
        PlayerData::GetInt(player_data_keys::kDestroyedDron, 0), HeroDeadInt(), heroPicture, 0, 0, 0, 0);
  if (opponent) opponent->MultiBattleLostVoid(fightReplay);
}

}  // namespace game
