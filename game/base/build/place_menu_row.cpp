/*
 * Builds the place menu's row in three steps that share the panel and a running width.
 * Constructing a Row clears the panel's old children, each Add then makes and fills a button, and
 * Open sizes the panel, rewinds the scroll and shows the menu. Open comes last, because it reads
 * the final width and gives away the list of buttons.
 */
#include "game/base/build/place_menu_row.h"

#include "engine/object/transform.h"
#include "engine/platform/touch_camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/my_event_trigger.h"

namespace game::place_menu_row {

namespace {

// The width starts at 70 and grows by 300 per Add: six calls give 1870, which fits in 1920, and a
// seventh gives 2170, which makes Open widen the panel.
constexpr float kPanelWidth = 1920, kPanelHeight = 492, kButtonStep = 300, kPanelStart = 70;

void SetChildText(engine::GameObject* button, const char* child, const std::string& text) {
  engine::Transform* t = button->transform()->Find(child);
  if (engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

Row::Row(engine::GameObject* shopPanel) : shopPanel_(shopPanel), width_(kPanelStart) {
  if (!shopPanel_) return;
  if (auto* panel = engine::RectTransform::Of(shopPanel_)) panel->SetSizeDelta({kPanelWidth, kPanelHeight});
  for (engine::Transform* child : shopPanel_->transform()->children()) engine::Destroy(child->gameObject());
}

void Row::Add(const std::string& buttonTemplate, int kind, int level, const std::string& sprite,
              engine::TouchInputController* touch, const std::vector<std::function<void()>>& onPress) {
  width_ += kButtonStep;
  engine::GameObject* button = !buttonTemplate.empty() && shopPanel_
                                   ? engine::SceneLoader::Instantiate(buttonTemplate, shopPanel_->transform())
                                   : nullptr;
  if (!button) return;
  made_.emplace_back(button);
  SetChildText(button, "Name", SaveLoadManager::TowerToName(kind));
  // Levels count from 0 in the code and from 1 on screen, so level 0 reads as 1.
  SetChildText(button, "Level", LanguageManager::getString("level") + std::to_string(level + 1));
  if (engine::Transform* image = button->transform()->Find("Image"))
    if (auto* picture = image->gameObject()->GetComponent<engine::Image>()) picture->sprite = sprite;
  if (auto* trigger = button->GetComponent<MyEventTrigger>()) trigger->touchInputController = touch;
  auto* press = button->GetComponent<engine::Button>();
  if (!press) return;
  // Listeners already on the new button are dropped, so a press runs the caller's steps alone.
  press->onClick.RemoveAllListeners();
  for (const std::function<void()>& step : onPress) press->onClick.AddListener(step);
}

void Row::Open(engine::GameObject* placeMenu) {
  if (shopPanel_ && width_ > kPanelWidth)
    if (auto* panel = engine::RectTransform::Of(shopPanel_)) panel->SetSizeDelta({width_, kPanelHeight});
  if (!placeMenu) return;
  if (auto* scroll = placeMenu->GetComponentInChildren<engine::ScrollRect>(true))
    scroll->SetHorizontalNormalizedPosition(0);
  if (auto* popUp = placeMenu->GetComponent<UIAnimation::MenuPopUpAnimation>()) {
    // The buttons are handed over before ShowMenu is called. The move leaves this Row without its
    // list, so a Row serves one opening.
    popUp->objs = std::move(made_);
    popUp->ShowMenu();
  } else {
    placeMenu->SetActive(true);
  }
}

}  // namespace game::place_menu_row
