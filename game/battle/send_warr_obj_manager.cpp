/*
 * Places the send widgets on a territory's scenery as soon as the battle's attack controller can
 * be found. The per-frame call repeats the set-up until the controller reference is set. One pass
 * then walks the attack paths, and each usable path gets a widget that is filled in before its
 * buttons are bound. The finished list goes to the controller at the end.
 */
#include "game/battle/send_warr_obj_manager.h"

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/layout_group.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/paths/path.h"

namespace game {

REDOUBT_COMPONENT(SendWarrObjManager)

void SendWarrObjManager::Fields(engine::FieldList<SendWarrObjManager>& f) {
  REDOUBT_FIELD(f, grid);
  REDOUBT_FIELD(f, paths);
  REDOUBT_FIELD(f, buttonsVerticallyForPath);
  REDOUBT_FIELD(f, sendWarrObjTemplate);
  REDOUBT_FIELD(f, waterTopNormal);
  REDOUBT_FIELD(f, vegetationLow);
  REDOUBT_FIELD(f, vegetationHigh);
  REDOUBT_FIELD(f, pubLantern);
  REDOUBT_FIELD(f, birdBox);
  REDOUBT_FIELD(f, deers);
  REDOUBT_FIELD(f, fishRiverMan);
  REDOUBT_FIELD(f, fish);
  REDOUBT_FIELD(f, sendWarrObj);
  REDOUBT_FIELD(f, instantiateWarrior);
}

SendWarrObjManager* SendWarrObjManager::InScene() {
  static engine::FoundOnce<SendWarrObjManager> found;
  return found.Get([]() -> SendWarrObjManager* {
    engine::GameObject* holder = engine::GameObject::Find("SendWarrObjManager");
    return holder ? holder->GetComponent<SendWarrObjManager>() : nullptr;
  });
}

void SendWarrObjManager::Update() {
  // The controller reference doubles as the mark that the set-up has run.
  if (!instantiateWarrior) InitSendWarrObjs();
}

void SendWarrObjManager::InitSendWarrObjs() {
  InstantiateWarrior* controller = InstantiateWarrior::InScene();
  if (!controller) return;  // tried again next frame
  // Set before the loop, so a path or template that fails below is logged once and not tried again
  // every frame.
  instantiateWarrior = controller;
  sendWarrObj.clear();
  for (size_t i = 0; i < paths.size(); ++i) {
    Path* path = paths[i].get();
    if (!path || path->WaypointsCount() == 0 || !path->Waypoints[0]) {
      engine::LogException(engine::GameError("r2GzK8vQfe - Attack path " + std::to_string(i) +
                                             " has no first waypoint; it gets no send widget."));
      continue;
    }
    const engine::Vector3 createPivot = path->Waypoints[0]->transform()->position();
    engine::GameObject* made = engine::SceneLoader::Instantiate(sendWarrObjTemplate.name, createPivot,
                                                                engine::Quaternion::identity(), transform());
    SendWarrObj* widget = made ? made->GetComponent<SendWarrObj>() : nullptr;
    if (!widget) {
      engine::LogException(
          engine::GameError("Xw4sLd0TnB - The template " + sendWarrObjTemplate.name + " makes no send widget."));
      // An object without the widget component would otherwise stay in the scenery as a stray
      // child.
      if (made) engine::Destroy(made);
      continue;
    }
    // Skipped paths leave no gap: if path 1 of 0..2 is unusable, path 2's widget stands at index
    // 1.
    sendWarrObj.push_back(widget);
    widget->path = path;
    widget->createPivot = createPivot;
    // The flag list may be shorter than the path list; paths beyond its end keep the template's
    // layout.
    if (i < buttonsVerticallyForPath.size() && buttonsVerticallyForPath[i]) {
      std::vector<engine::GridLayoutGroup*> grids = GetComponentsInChildren<engine::GridLayoutGroup>(true);
      if (i < grids.size()) grids[i]->constraint = engine::GridConstraint::FixedRowCount;
    }
    widget->instantiateWarrior = controller;
    // Binding uses the widget's path and createPivot, so both must be set by now.
    widget->initiateButtons();
  }
  controller->sendWarrObj = sendWarrObj;
}

}  // namespace game
