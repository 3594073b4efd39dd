#pragma once
// The attack button of "EnemyScene", which switches the scene from viewing the base to fighting.
//
// Attack: with no troop or drone brought, the red notice "oneTroopCon" and nothing else. An enemy
// base goes to battle at once (GetToTheAttack). The event base's first stage asks first (dialog
// 14: "stEventAttackTit", the three "stEventAttackDesc" texts, "stEventAttackBtn1" closes it,
// "stEventAttackBtn2" goes to battle and closes it); a later stage hides the attack button and
// starts the next stage.
//
// The retreat button stays usable while the battle runs, whatever the base, so no battle can trap
// the player.
//
// GetToTheAttack: on the event base the total reward panel shows; then the send widgets are refreshed, the reward
// shown, the path-start markers placed and the battle music played; the scenery's deer hide, the attack and home
// buttons hide, and the retreat, stop, merge and flare buttons show.
//
// The back key (Escape; back_key.h: never while a scene loads or a fade runs) closes an open
// dialog through its own close action; with none open and the retreat button shown and
// pressable, it asks to retreat: the event base's retreat button gives its own give-up question
// (dialog 15), an enemy base the retreat question, dialog 16 ("retreatTit", "retreatDesc";
// "retreatBtn1" keeps fighting, "retreatBtn2" presses the retreat button). Nothing while the
// result screen is shown.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class InstantiateWarrior;
class LanguageManager;
class ModalDialogUI;
class SetUpEnemyScene;
class WarningText;

class AttackScript : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<WarningText> warningText;
  engine::Ref<engine::GameObject> attackButton, mergeTroopsBtn, flareBtn, homeButton, rescueButton, stopWarrButton;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  engine::Ref<SetUpEnemyScene> setUpEnemyScene;
  engine::Ref<ModalDialogUI> modalDialog;

  static void Fields(engine::FieldList<AttackScript>& f);
  static void Methods(engine::MethodList<AttackScript>& m);

  void Attack();
  void GetToTheAttack();

  void Update() override;
  // One press of the back key, the checks of the key itself done.
  void BackKeyPressed();

 private:
  bool EventBase() const;
  void AskBeforeEventAttack();
  void AskToRetreat();
};

}  // namespace game
