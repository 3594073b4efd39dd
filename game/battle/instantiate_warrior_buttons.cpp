// The attack controller's widgets and buttons: the send widgets' refresh, the heal buttons, the
// path-start markers, the stop button, the hero's buttons and the event base's units bar.
#include <string>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/event_units_bar_ui.h"
#include "game/battle/healing_script.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/battle/pickable_in_battle.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/hero_attack.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

namespace {

// An unset reference is passed over, so callers need not test optional scene parts first.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Shows a kind's send button with its waiting count, or, once none waits, leaves it showing "0"
// and not interactable.
void ShowSendButton(engine::Button* button, engine::Text* label, int waiting) {
  if (!button) return;
  if (waiting > 0) {
    if (label) label->text = std::to_string(waiting);
    button->gameObject()->SetActive(true);
  } else if (button->gameObject()->activeSelf()) {
    // A hidden button is left hidden, so a kind that was not brought does not turn up as a "0";
    // only one already showing is dimmed.
    if (label) label->text = "0";
    button->interactable = false;
  }
}

}  // namespace

void InstantiateWarrior::CheckButtonStatus() {
  // Index k means the same kind in waiting, buttons, labels and healBtns: TROOP1 to TROOP4, then
  // DRON. Keep the four in step.
  const int waiting[5] = {outTroops1, outTroops2, outTroops3, outTroops4, outDrons};
  for (const auto& widget : sendWarrObj) {
    if (!widget) continue;
    engine::Button* buttons[5] = {widget->sendTroopBtn1.get(), widget->sendTroopBtn2.get(), widget->sendTroopBtn3.get(),
                                  widget->sendTroopBtn4.get(), widget->sendTroopBtn5.get()};
    engine::Text* labels[5] = {widget->sendTroopBtn1Text.get(), widget->sendTroopBtn2Text.get(),
                               widget->sendTroopBtn3Text.get(), widget->sendTroopBtn4Text.get(),
                               widget->sendTroopBtn5Text.get()};
    for (size_t k = 0; k < 5; ++k) {
      ShowSendButton(buttons[k], labels[k], waiting[k]);
      // This only makes the heal button visible, and nothing here hides it again once the last
      // unit is sent. Whether it can be pressed is decided by CheckHealButtonsStatus.
      if (waiting[k] > 0 && healingOutCount > 0 && k < healBtns.size() && healBtns[k])
        healBtns[k]->gameObject()->SetActive(true);
    }
    if (engine::Button* hero = widget->sendHero.get()) {
      // outHero is true once the hero has been sent, so the button is spent; before that it is
      // offered only if a hero was brought (selectedHero 0 or above).
      if (outHero) {
        if (hero->gameObject()->activeSelf()) {
          hero->interactable = false;
          if (widget->sendHeroText) widget->sendHeroText->text = "0";
        }
      } else if (selectedHero >= 0) {
        hero->gameObject()->SetActive(true);
        hero->interactable = true;
        if (widget->sendHeroText) widget->sendHeroText->text = "1";
        if (widget->sendHeroImg && size_t(selectedHero) < heroRenders.size())
          widget->sendHeroImg->sprite = heroRenders[size_t(selectedHero)];
      }
    }
  }
  // The healing and artillery buttons are the same for every widget: refreshed once, also while
  // the scenery has no widget.
  if (totalOutTroopsCount > 0 && healingOutCount > 0 && healingScript) Show(healingScript->healingAbilityBtn, true);
  // Three bombs left read "3x". With bombs but no troops brought, neither this branch nor the next
  // one applies and the panel stays as it is.
  if (totalOutTroopsCount > 0 && artilleryBombOutCount > 0) {
    Show(artilleryObj, true);
    if (artilleryBtnText) artilleryBtnText->text = std::to_string(artilleryBombOutCount) + "x";
    if (artilleryBtn) {
      artilleryBtn->interactable = true;
      artilleryBtn->gameObject()->SetActive(true);
    }
  } else if (artilleryBombOutCount == 0 && artilleryBtn && artilleryBtn->gameObject()->activeSelf()) {
    if (artilleryBtnText) artilleryBtnText->text = "0x";
    artilleryBtn->interactable = false;
    // Artillery mode and the current selection are both dropped here, so that neither outlasts the
    // last bomb.
    if (artillery) artillery->artilleryOn = false;
    if (PickableInBattle* picking = Picking(); picking && picking->selectedPickableTransform)
      picking->OnPickableTransformDeselectedEnemy(picking->selectedPickableTransform.get());
  }
  // The marker test compares troopsOnPlace with remainingTroops, so callers should update both
  // counts before they refresh the buttons.
  CheckToDestroyWaypointIndicators();
}

void InstantiateWarrior::CheckHealButtonsStatus() {
  // The loop stops at the shorter list, so a scene may have fewer buttons than kinds. With
  // troopsOnPlace {2, 0, 0, 0, 1}, buttons 0 and 4 can be pressed.
  for (size_t i = 0; i < healBtns.size() && i < troopsOnPlace.size(); ++i)
    if (healBtns[i]) healBtns[i]->interactable = troopsOnPlace[i] > 0;
}

void InstantiateWarrior::InstantiateWaypointIndicators() {
  auto* scenery = engine::GameObject::FindObjectOfType<SendWarrObjManager>();
  if (!scenery || !waypointIndicatorTemplate) return;
  for (const auto& path : scenery->paths) {
    // A path without a first waypoint has no start to mark and is skipped.
    if (!path || path->WaypointsCount() == 0 || !path->Waypoints[0]) continue;
    const engine::Vector3 at = path->Waypoints[0]->transform()->position();
    // The markers are kept in waypointIndicatorInstances, since CheckToDestroyWaypointIndicators
    // can only remove what is listed there.
    if (engine::GameObject* marker =
            engine::SceneLoader::Instantiate(waypointIndicatorTemplate.name, at, engine::Quaternion::identity()))
      waypointIndicatorInstances.push_back(marker);
  }
}

void InstantiateWarrior::CheckToDestroyWaypointIndicators() {
  if (!attack_scene::Battle()) return;
  int onField = 0;
  for (int count : troopsOnPlace)
    if (count > 0) onField += count;
  // remainingTroops covers waiting units as well as those on the field, so the two are equal only
  // when none waits. With 10 brought and 4 sent, 4 differs from 10 and the markers stay; with all
  // sent and 2 lost, 8 equals 8 and they go. The hero is in neither count.
  if (onField != remainingTroops) return;
  for (const auto& marker : waypointIndicatorInstances)
    if (marker) engine::Destroy(marker.get());
  // Emptying the list makes later calls harmless, as the condition usually goes on holding after
  // the last unit is sent.
  waypointIndicatorInstances.clear();
}

void InstantiateWarrior::HideSendWarrObjects() {
  // The widgets stay in sendWarrObj, so CheckButtonStatus still updates the buttons of a hidden
  // one.
  for (const auto& widget : sendWarrObj)
    if (widget) widget->gameObject()->SetActive(false);
}

void InstantiateWarrior::StopWarrBtnPushed() {
  stopWarriors = !stopWarriors;
  // The picture shows what the next press will do: "go" while the troops are halted, "stop" while
  // they march.
  if (stopWarrImgChange) stopWarrImgChange->sprite = stopWarriors ? goWarrImg : stopWarrImg;
  if (replayLog) replayLog->WarriorStopped(stopWarriors);
}

void InstantiateWarrior::SwitchHeroSelectedBool(bool selected) {
  // The flag changes at once but the movement's selected flag only a frame later, so the two can
  // disagree for one frame.
  heroSelectForFlareArti = selected;
  StartCoroutine(ShowHeroPanelsNextFrame(selected));
}

engine::Routine InstantiateWarrior::ShowHeroPanelsNextFrame(bool selected) {
  co_await engine::WaitForNextFrame();
  // Tested after the wait, so a hero sent in the meantime still gets its flag and panels.
  if (!outHero) co_return;
  if (heroMovement) heroMovement->selected = selected;
  Show(heroDeselectPanel, selected);
  Show(heroSelectPanel, !selected);
}

void InstantiateWarrior::heroInput() {
  if (!heroMovement || !heroAttack || heroMovement->State() == HeroMovement::STATES::ATTACKING) return;
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit ground;
  // The tap must land on the terrain collider; one that misses it gives no order at all.
  if (!camera || !heroMovement->terrainCollider ||
      !heroMovement->terrainCollider->Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), ground,
                                              engine::Physics::Infinity))
    return;
  const engine::Vector3 point = ground.point;
  const engine::Vector3 above{0, 100, 0};
  Tower* tower = nullptr;
  engine::RaycastHit hit;
  // The ray is as long as the distance from its start to the ground point, so a tower beyond that
  // point is not picked. For a point at (30, 0, 40) that is about 111.8.
  if (engine::Physics::Raycast(above, (point - above).normalized(), hit, engine::Vector3::Distance(above, point),
                               engine::Layers::GetMask({"Tower"})) &&
      hit.rigidbody)
    tower = hit.rigidbody->gameObject()->GetComponent<Tower>();
  // TOWER8, the Mine, is no target. A tap on one makes the hero walk there when no ability is
  // armed, and does nothing when ability 1 is armed.
  const bool attackable = tower && tower->towerType != TOWER_TYPES::TOWER8;
  switch (heroAttack->activeAb) {
    // Ability 2 needs no tower; it takes the spot with its height flattened to 0.
    case 2: heroAttack->UseAbillity2({point.x, 0, point.z}); break;
    case 1:
      if (attackable) heroAttack->UseAbillity1(tower);
      break;
    // -1 means that no ability is armed. Values other than 1, 2 and -1 make the tap do nothing.
    case -1:
      if (attackable)
        heroAttack->InputHandler(tower);
      else
        heroMovement->InputHandler(point, false);
      break;
    default: break;
  }
}

void InstantiateWarrior::HeroAbButtonPushed(int buttonIndex) {
  if (heroAttack) heroAttack->AbillityActivated(buttonIndex);
}

void InstantiateWarrior::CalculateEventUnitsBar() {
  if (!EventBase() || !eventUnitsBarUI) return;
  EventUnitsBarUI& bar = *eventUnitsBarUI;
  if (bar.descText) bar.descText->gameObject()->SetActive(false);
  const int waiting[5] = {outTroops1, outTroops2, outTroops3, outTroops4, outDrons};
  engine::Text* labels[5] = {bar.troop1Val.get(), bar.troop2Val.get(), bar.troop3Val.get(), bar.troop4Val.get(),
                             bar.troop5Val.get()};
  for (size_t k = 0; k < 5; ++k) {
    int inPlay = 0;
    // Entries of units already destroyed test false, so the list's size cannot stand in for this
    // count. With 3 waiting and 2 alive the label reads "5".
    for (const auto& unit : troopsInPlay[TROOP_TYPES(k)])
      if (unit) ++inPlay;
    if (labels[k]) labels[k]->text = std::to_string(waiting[k] + inPlay);
  }
  Show(bar.unitHolder, true);
}

}  // namespace game
