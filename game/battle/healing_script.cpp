/*
 * Spends a shared pool of healing on damaged units and blocks each button for a while after use.
 * Start sizes the pool from the controller's count, so that count has to be final by then. Heal
 * draws on the pool and marks the button's slot in recoveringTroop and timer; Update runs the slot
 * down and opens it again. Those two arrays have a slot for every button, while the UI lists may
 * be shorter or hold empty entries and are tested at each use.
 */
#include "game/battle/healing_script.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/healing_level.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

REDOUBT_COMPONENT(HealingScript)

namespace {

// The order is the button order. A missing entry would be filled with the enum's zero value
// without a compile error, so a new button needs its kind added here.
constexpr TROOP_TYPES kKindOfButton[HealingScript::kButtons] = {
    TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4, TROOP_TYPES::DRON};
constexpr float kFloatingTextSeconds = 2;

}  // namespace

void HealingScript::Fields(engine::FieldList<HealingScript>& f) {
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, instantiateWarriorScript);
  REDOUBT_FIELD(f, menuPopUpAnim);
  REDOUBT_FIELD(f, CBTtemplate);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, timeToRecover);
  REDOUBT_FIELD(f, healingAbilityBtn);
  REDOUBT_FIELD(f, gridHolder);
  REDOUBT_FIELD(f, healingPowerText);
  REDOUBT_FIELD(f, btnTimers);
  REDOUBT_FIELD(f, recoveryImgs);
  REDOUBT_FIELD(f, gridHolderShowed);
}

void HealingScript::Methods(engine::MethodList<HealingScript>& m) {
  REDOUBT_METHOD(m, Heal);
  REDOUBT_METHOD(m, ShowOrHideGridHolderPanel);
}

// ---- the pool ----

void HealingScript::Start() {
  const int64_t units = instantiateWarriorScript ? instantiateWarriorScript->healingOutCount : 0;
  const int64_t perUnit = healingLevel ? healingLevel->PowerPerUnit() : 0;
  // The product is taken in 64 bits and clamped before narrowing: a huge count stops at INT32_MAX
  // and a negative product gives an empty pool.
  healingPower = healingPowerAtStart = int(std::clamp<int64_t>(units * perUnit, 0, INT32_MAX));
  healSliceForEachTroop = healingLevel ? healingLevel->HealSlice() : 0;
  UpdateText();
}

void HealingScript::UpdateText() {
  if (healingPowerText) healingPowerText->text = std::to_string(healingPower);
}

int HealingScript::ChargesSpent() const {
  const int64_t perUnit = healingLevel ? healingLevel->PowerPerUnit() : 0;
  const int64_t spent = int64_t(healingPowerAtStart) - healingPower;
  if (perUnit <= 0 || spent <= 0) return 0;
  // Rounds up, since a partly used unit counts as used: with 100 per unit and 250 spent, (250 +
  // 99) / 100 = 3.
  return int((spent + perUnit - 1) / perUnit);
}

// ---- healing ----

void HealingScript::Heal(int healTroop) {
  if (healTroop >= 0 && healTroop < kButtons) {
    ableToHeal = !recoveringTroop[size_t(healTroop)];
    if (!ableToHeal) return;
  } else {
    engine::LogException(engine::GameError("kgKUiK3xX0 - Error while healing troop: " + std::to_string(healTroop)));
    return;
  }
  if (healingPower < 1 || !instantiateWarriorScript) return;
  const size_t i = size_t(healTroop);
  // A copy: the list is the controller's and may change while the floating texts are made.
  const auto units = instantiateWarriorScript->troopsInPlay[kKindOfButton[i]];
  for (const engine::Ref<BaseOfUnit>& unit : units) {
    if (healingPower <= 0) break;
    if (!unit || unit->health >= unit->MaxHealth) continue;
    // With 30 health missing, a slice of 50 and 20 left in the pool, the unit gets 20 and the loop
    // ends at the next unit.
    const int amount = std::min({unit->MaxHealth - unit->health, healSliceForEachTroop, healingPower});
    if (amount <= 0) continue;  // a slice of 0 heals nobody and costs nothing
    ShowFloatingText(unit->gameObject(), amount);
    unit->Heal(amount);
    if (replayLog) replayLog->newHeal(unit->gameObject(), amount);
    healingPower -= amount;
    // Written again for each unit healed, always with the same value, so one press gives one
    // cooldown however many units it reached.
    timer[i] = timeToRecover;
    recoveringTroop[i] = true;
    if (i < btnTimers.size() && btnTimers[i]) btnTimers[i]->text = fmt::format("{}", timeToRecover);
    UpdateText();
  }
}

void HealingScript::ShowFloatingText(engine::GameObject* unit, int amount) {
  if (!CBTtemplate) return;
  engine::Transform* canvas = unit->transform()->Find("Canvas");
  // A unit without this child gets no floating text but is still healed by the caller.
  if (!canvas) return;
  engine::GameObject* text = engine::SceneLoader::Instantiate(CBTtemplate.name, canvas);
  if (!text) return;
  if (engine::Text* label = text->GetComponentInChildren<engine::Text>()) label->text = "+" + std::to_string(amount);
  engine::Destroy(text, kFloatingTextSeconds);
}

// ---- cooldowns ----

void HealingScript::ShowCooldown(int i, bool shown) {
  const size_t k = size_t(i);
  if (k < btnTimers.size() && btnTimers[k]) btnTimers[k]->gameObject()->SetActive(shown);
  if (k < recoveryImgs.size() && recoveryImgs[k]) recoveryImgs[k]->SetActive(shown);
}

void HealingScript::Update() {
  for (int i = 0; i < kButtons; ++i) {
    const size_t k = size_t(i);
    if (!recoveringTroop[k]) continue;
    // Shown anew on each cooling frame, so Heal only has to mark the slot and never touches the
    // overlay.
    ShowCooldown(i, true);
    timer[k] -= engine::Time::deltaTime();
    if (k < btnTimers.size() && btnTimers[k]) btnTimers[k]->text = fmt::format("{:.1f}S", timer[k]);
    if (timer[k] <= 0) {
      recoveringTroop[k] = false;
      ShowCooldown(i, false);
    }
  }
}

// ---- the panel of heal buttons ----

void HealingScript::ShowOrHideGridHolderPanel() {
  // The flag tells what this press will do, not what is on screen: true leads to showing, so with
  // the default of true the first press opens the panel.
  if (gridHolderShowed) {
    if (gridHolder)
      if (auto* rect = gridHolder->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({38, 0});
    if (menuPopUpAnim) menuPopUpAnim->ShowHealingBtns();
  } else if (menuPopUpAnim) {
    menuPopUpAnim->HideHealingBtns();
  }
  gridHolderShowed = !gridHolderShowed;
}

}  // namespace game
