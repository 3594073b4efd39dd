#pragma once
// The healing of a battle scene: the healing units brought become a pool of health that the player
// spends on one troop kind at a time, each kind cooling down after a press that healed someone.
// Heal button i (0 .. 4) serves TROOP1, TROOP2, TROOP3, TROOP4 and DRON.
//
// - Start (the controller has counted the healing units): healingPower = healingPowerAtStart =
//   healingOutCount × the health per unit at the level; healSliceForEachTroop = the most one troop
//   gets from one press; the pool's label shows it.
// - Heal(i): nothing while kind i cools down or the pool is below 1; an index outside 0 .. 4 logs
//   "kgKUiK3xX0 - Error while healing troop: " and i. Otherwise, in list order while the pool
//   lasts, every live unit of the kind below full health gets the smallest of its missing health,
//   the slice and the pool: a "+N" floats over it for 2 s (a copy of CBTtemplate under its child
//   "Canvas"), it heals, the heal is recorded, the pool shrinks and the kind's cooldown of
//   timeToRecover seconds starts. A press that finds nobody to heal costs nothing.
// - Every frame, each cooling kind shows its overlay and its label ("2.4S"), counting down on game
//   time; at 0 or below both are hidden and the kind can heal again.
// - ShowOrHideGridHolderPanel: the healing button; shows the heal buttons (the panel at (38, 0),
//   popped in) and hides them (slid out) by turns.
// - ChargesSpent: the healing units used up, ceil((healingPowerAtStart − healingPower) / p) with p
//   the health per unit; 0 when nothing was spent or p is not positive.
#include <array>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

namespace UIAnimation {
class MenuPopUpAnimation;
}
class BattleRecording;
class HealingLevel;
class InstantiateWarrior;

class HealingScript : public engine::Component {
 public:
  static constexpr int kButtons = 5;

  engine::Ref<HealingLevel> healingLevel;
  engine::Ref<InstantiateWarrior> instantiateWarriorScript;
  engine::Ref<UIAnimation::MenuPopUpAnimation> menuPopUpAnim;
  engine::TemplateRef CBTtemplate;
  engine::Ref<BattleRecording> replayLog;
  float timeToRecover = 3;  // seconds
  engine::Ref<engine::GameObject> healingAbilityBtn;
  engine::Ref<engine::GameObject> gridHolder;
  engine::Ref<engine::Text> healingPowerText;
  std::vector<engine::Ref<engine::Text>> btnTimers;
  std::vector<engine::Ref<engine::GameObject>> recoveryImgs;
  bool ableToHeal = false;
  bool gridHolderShowed = true;
  std::array<bool, kButtons> recoveringTroop{};
  std::array<float, kButtons> timer{};
  int healSliceForEachTroop = 0;
  int healingPower = 0;
  int healingPowerAtStart = 0;

  static void Fields(engine::FieldList<HealingScript>& f);
  static void Methods(engine::MethodList<HealingScript>& m);

  void Start() override;
  void Update() override;
  void Heal(int healTroop);
  void ShowOrHideGridHolderPanel();
  void UpdateText();
  int ChargesSpent() const;

 private:
  void ShowFloatingText(engine::GameObject* unit, int amount);
  void ShowCooldown(int i, bool shown);
};

}  // namespace game
