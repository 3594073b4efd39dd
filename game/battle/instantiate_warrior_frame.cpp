// The attack controller's every frame in the battle scenes: the defeat countdown, the gathering of
// the attacked towers and the wait after the hero's death; and the booking on quit.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/time/time.h"
#include "game/battle/battle_end_links.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/combat/towers/tower.h"
#include "game/core/stores/tutorial_progress.h"

namespace game {

namespace {
constexpr int kFailedAttackTutorial = 1;  // its place in the battle tutorials
}  // namespace

engine::TutorialManager* InstantiateWarrior::Tutorials() {
  // Both lookups repeat on each call until they succeed. An overlay set in the scene wins over the
  // controller's.
  if (!tutorialController) tutorialController = TutorialController::InScene();
  if (!tutorialOverlay && tutorialController) tutorialOverlay = tutorialController->tmManager;
  return tutorialOverlay.get();
}

void InstantiateWarrior::Update() {
  if (!attack_scene::Battle()) return;
  // Without the first test, a scene with no troops brought would count as lost on its first frame,
  // since both counts are 0.
  if (totalOutTroopsCount > 0 && remainingTroops == 0) {
    FreezeTowers();
    if (heroMovement) {
      // The queued states go first, so that none of them follows and ends the sleep.
      heroMovement->ClearNextStates();
      heroMovement->SetState(HeroMovement::STATES::SLEEPING);
      heroMovement->heroDead = true;
    }
    // Only "EnemyScene" has battle tutorials; elsewhere the null overlay leads straight to the
    // countdown.
    engine::TutorialManager* overlay = attack_scene::Enemy() ? Tutorials() : nullptr;
    if (overlay && overlay->IsPlaying()) {
      if (!failInTutorial) {
        failInTutorial = true;
        overlay->StopTutorial();
        overlay->StartTutorial(kFailedAttackTutorial);
      }
    } else if (!failInTutorial) {
      timer += engine::Time::deltaTime();
      // The comparison is strict: with frames of 0.5 s the timer reads 2.0 after four, and the
      // screen comes on the fifth.
      if (timer > float(timeToShowEndBattlePanelOnEnemy)) ShowEndBattlePanel();
    }
  }
  GatherTowers();
  CountDownHeroDeath();
}

void InstantiateWarrior::GatherTowers() {
  // An empty list is tried again next frame, so towers that appear late are still found.
  if (!towersInScene.empty()) return;
  std::vector<engine::GameObject*> objects;
  if (attack_scene::Enemy() && setUpEnemyScene) {
    for (const auto& object : setUpEnemyScene->towersInScene)
      if (object) objects.push_back(object.get());
  } else if (attack_scene::Multiplayer()) {
    if (auto* opponent = engine::GameObject::FindObjectOfType<MultiplayerAttackEnd>())
      objects = opponent->TowersInScene();
  }
  for (engine::GameObject* object : objects)
    if (Tower* tower = object ? object->GetComponent<Tower>() : nullptr) towersInScene.push_back(tower);
}

void InstantiateWarrior::CountDownHeroDeath() {
  // Both -1 (no wait running) and a finished wait stop here, so remainingTroops is zeroed once per
  // wait. As this runs after the defeat test in Update, the defeat starts on the next frame.
  if (heroDeathWaitSecInt <= 0) return;
  heroDeathWaitSecInt -= engine::Time::deltaTime();
  if (heroDeathWaitSecInt <= 0) remainingTroops = 0;
}

void InstantiateWarrior::OnApplicationQuit() {
  const bool lessonDone = TutorialProgress::IsDone(2);
  // EndOfAttack itself marks lesson 2 as done, so quitting in the middle of that lesson must not
  // call it.
  if ((attack_scene::Enemy() && lessonDone) || attack_scene::Multiplayer()) EndOfAttack();
}

}  // namespace game
