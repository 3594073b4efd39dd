/*
 * Turns the amounts a battle ended with into a filled result screen. The constructor stores them
 * in casulties and rewards, then ShowCasualties and ShowOutcome switch the item panels on or off
 * and append the shown ones to menuItemObjs. That order matters: casualty items must be listed
 * before reward items, and the list must be complete before the pop-up animation gets it. Scene
 * references and list entries are checked before use, so a scene that leaves some unset shows less
 * instead of failing.
 */
#include "game/battle/victory_defeat_ui.h"

#include <algorithm>

#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/anim/ui_dialog_animation.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"

namespace game {

// The amounts, menuItemObjs and castleWin_ are left out because they belong to one opening of the
// screen, not to its setup.
void VictoryDefeatUI::Fields(engine::FieldList<VictoryDefeatUI>& f) {
  REDOUBT_FIELD(f, uiDialogAnim);
  REDOUBT_FIELD(f, menuPopUpAnim);
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, unitsHolder);
  REDOUBT_FIELD(f, rewardHolder);
  REDOUBT_FIELD(f, unitsPanels);
  REDOUBT_FIELD(f, rewardPanels);
  REDOUBT_FIELD(f, unitsCountText);
  REDOUBT_FIELD(f, rewardCountText);
  REDOUBT_FIELD(f, rewDesc);
  REDOUBT_FIELD(f, bcgImage);
  REDOUBT_FIELD(f, button);
  REDOUBT_FIELD(f, btnText);
  REDOUBT_FIELD(f, mainTitle);
  REDOUBT_FIELD(f, unitsTitle);
  REDOUBT_FIELD(f, unitsDesc);
  REDOUBT_FIELD(f, heroImg);
  REDOUBT_FIELD(f, victoryColor);
  REDOUBT_FIELD(f, defeatColor);
}

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// A component is shown or hidden through the whole game object it sits on, so anything else on
// that object goes with it.
template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The entry i of a scene-set list, or none when the scene data lists fewer.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void VictoryDefeatUI::VictoryDefeatScreenConstructor(bool isHBA, std::function<void()> btnListener, int troop1Casulties,
                                                     int troop2Casulties, int troop3Casulties, int troop4Casulties,
                                                     int troop5Casulties, int heroCasulties,
                                                     const std::string& heroSprite, int coinRew, int titRew,
                                                     int partsRew, int pcRew) {
  // Listeners left from the last opening would otherwise run again on the next press, including
  // the callback of an earlier battle.
  if (button) button->onClick.RemoveAllListeners();
  menuItemObjs.clear();
  casultiesExists = false;
  rewardExists = false;
  // The position in this list is the unit kind, and it is the only link between an amount and its
  // panel and label.
  casulties = {troop1Casulties, troop2Casulties, troop3Casulties, troop4Casulties, troop5Casulties, heroCasulties};
  rewards = {coinRew, titRew, partsRew, pcRew};

  ShowCasualties(isHBA, heroSprite);
  ShowOutcome(isHBA);
  // Cleared only after ShowOutcome has read it; a mark left standing would turn the next defeat
  // into a victory.
  castleWin_ = false;

  if (button) {
    // The listener captures the dialog reference instead of this component, so a press does not
    // touch this object.
    engine::Ref<UIAnimation::UIDialogAnimation> dialog = uiDialogAnim;
    button->onClick.AddListener([dialog] {
      if (dialog) dialog->Hide();
    });
    // Calling an empty std::function throws, so one is never added. The argument is moved from
    // here and must not be used afterwards.
    if (btnListener) button->onClick.AddListener(std::move(btnListener));
  }

  Show(mainPanel, true);
  if (menuPopUpAnim) {
    menuPopUpAnim->objs = menuItemObjs;
    menuPopUpAnim->ShowVictoryDefeatItem();
  }
}

void VictoryDefeatUI::ShowCasualties(bool isHBA, const std::string& heroSprite) {
  casultiesExists = std::any_of(casulties.begin(), casulties.end(), [](int n) { return n != 0; });
  if (!casultiesExists) {
    Show(unitsTitle, false);
    Show(unitsHolder, false);
    SetText(unitsDesc, LanguageManager::getString("vdNoCasulties"));
    Show(unitsDesc, true);
    return;
  }
  Show(unitsDesc, false);
  SetText(unitsTitle, LanguageManager::getString(isHBA ? "vdUnitsDest" : "vdUnitsLost"));
  Show(unitsTitle, true);
  Show(unitsHolder, true);
  // Casualties of 3, 0, 0, 0, 0, 1 show panels 0 and 5 with the texts "3" and "1" and hide the
  // four between. A label is filled even when its panel is unset.
  for (size_t kind = 0; kind < casulties.size(); ++kind) {
    engine::GameObject* item = At(unitsPanels, kind);
    const bool shown = casulties[kind] >= 1;
    if (item) item->SetActive(shown);
    if (!shown) continue;
    if (item) menuItemObjs.push_back(item);
    if (engine::Text* count = At(unitsCountText, kind)) count->text = std::to_string(casulties[kind]);
  }
  // Reached only when there are casualties; the early return above leaves the hero picture as it
  // was.
  if (!heroSprite.empty() && heroImg) heroImg->sprite = heroSprite;
}

void VictoryDefeatUI::ShowOutcome(bool isHBA) {
  // Losses come in as negative amounts, so only 1 or more counts as a reward. Coins of -20 on the
  // home base give a defeat that still lists the -20, while coins of 50 give a victory with the
  // "vdBtnCollect" button.
  rewardExists = std::any_of(rewards.begin(), rewards.end(), [](int n) { return n >= 1; });
  const bool victory = rewardExists || castleWin_;
  if (rewardExists) {
    DisplayReward();
    Show(rewardHolder, true);
    Show(rewDesc, false);
  } else if (isHBA) {
    DisplayReward();
    Show(rewardHolder, true);
    Show(rewDesc, false);
  } else {
    Show(rewardHolder, false);
    // A castle win that earned nothing is no failure: the "try again" text stays away.
    SetText(rewDesc, victory ? std::string() : LanguageManager::getString("vdRewDesc"));
    Show(rewDesc, !victory);
  }
  TakeColor(victory ? victoryColor : defeatColor);
  SetText(mainTitle, LanguageManager::getString(victory ? "vdVictory" : "vdDefeat"));
  SetText(btnText, LanguageManager::getString(rewardExists ? "vdBtnCollect" : "vdBtnContinue"));
}

void VictoryDefeatUI::DisplayReward() {
  for (size_t kind = 0; kind < rewards.size(); ++kind) {
    engine::GameObject* item = At(rewardPanels, kind);
    // Tests for non-zero, not for 1 or more, so that the negative amounts of a home base attack
    // are listed too.
    const bool shown = rewards[kind] != 0;
    if (item) item->SetActive(shown);
    if (!shown) continue;
    if (item) menuItemObjs.push_back(item);
    if (engine::Text* count = At(rewardCountText, kind)) count->text = N0(rewards[kind]);
  }
}

void VictoryDefeatUI::TakeColor(const std::string& text) {
  // A text that does not parse as a colour leaves the background in the colour it had.
  if (!engine::TryParseHtmlString(text, newColor)) return;
  if (bcgImage) bcgImage->color = newColor;
}

REDOUBT_COMPONENT(VictoryDefeatUI)

}  // namespace game
