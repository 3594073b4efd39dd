#pragma once
// An attack scene for the picking tests: the attack controller, the shipped artillery and tower
// pool with the move arrows and plate, flat ground (a Terrain at height 0 and a box on layer 8 for ground taps), a
// castle and a straight path for the troops, the main camera with the touch camera and its picking (no focus flight, so
// taps land where the test aims), a canvas with the warning line and the flare button, and the picking component of the
// kind asked for on "Picking". Frames are 1/50 s; the English texts of the keys used are loaded.
#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/pickable_in_battle.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/warning_text.h"
#include "tests/game/battle_artillery/battle_fixture.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace picking_test {

using battle_test::kFrame;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class PickingTest : public battle_test::BattleTest {
 protected:
  void BuildPickingScene(const std::string& kind) {
    game::PlayerData::intList["Tutorial2Done"] = 1;
    game::LanguageManager::Strings = game::LanguageManager::Table{
        {"lvl", "Lvl "}, {"health", "Health: "}, {"damage", "Damage: "}, {"flareWarning", "Tap an enemy tower."}};
    Build("EnemyScene", R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "template": "balance/TowerModelManager", "name": "TowerModelManager",
        "components": [ { "type": "TowerModelManager", "arrows": { "ref": "MoveArrows" },
                          "desk": { "ref": "MoveArrows/Desk", "component": "SpriteRenderer" } } ] },
      { "template": "picking/MoveArrows", "name": "MoveArrows" },
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] },
      { "template": "balance/Artillery", "name": "ArtilleryManager", "transform": { "position": [0, 2, 0] } },
      { "name": "Terrain", "transform": { "position": [-50, -5, -50] },
        "components": [ { "type": "Terrain", "size": [100, 10, 100], "resolution": 51, "flatHeight": 0.5 } ] },
      { "name": "Ground", "layer": 8, "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
      { "name": "Castle", "tag": "Castle", "transform": { "position": [-40, 0, 0] } },
      )" + combat_test::PathObject("Route", {{{40, 0, -30}}, {{-40, 0, -30}}}).dump() +
                            R"(,
      { "name": "Main Camera", "tag": "MainCamera",
        "transform": { "position": [0, 30, -25], "euler": [50, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 },
                        { "type": "MobileTouchCamera", "boundaryMin": [-40, -40], "boundaryMax": [40, 40] },
                        { "type": "TouchInputController" },
                        { "type": "MobilePickingController", "pickableTags": ["Defense", "Pub"],
                          "snapUnitSize": 4, "focusOnSelect": false } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
        "children": [ { "template": "ui/WarningText" },
                      { "name": "FlareButton", "rect": { "anchor": "top-right", "size": [80, 80], "pos": [-50, -50] },
                        "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
      { "name": "Picking",
        "components": [ { "type": ")" +
                            kind + R"(",
                          "warningText": { "ref": "Canvas/WarningText", "component": "WarningText" },
                          "flareBtn": { "ref": "Canvas/FlareButton", "component": "Button" },
                          "attackMarker": { "template": "effects/TowerMarker" } } ] } ] })");
    pool = Get<game::TowerModelManager>("TowerModelManager");
    controller = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    artillery = Get<game::Artillery>("ArtilleryManager");
    picking = GameObject::Find("Picking")->GetComponent<game::PickableInBattle>();
    warning = Get<game::WarningText>("Canvas/WarningText");
    Frames(2, kFrame);
  }

  // A building of the kind and level at `at`, named as the home scene names it.
  GameObject* Building(game::TOWER_TYPES kind, int level, Vector3 at, const std::string& name) {
    game::Tower* tower = Place(kind, at);
    tower->SetLevel(level);
    tower->gameObject()->SetName(name);
    return tower->gameObject();
  }
  static Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A tap on the building's body; the picking's events have run when it returns, nothing later.
  void Tap(GameObject* b) { TapAt(ScreenOf(b->transform()->position() + Vector3{0, 1.5f, 0})); }
  void TapGround(Vector3 at) { TapAt(ScreenOf(at)); }
  void TapAt(Vector2 p) {
    engine::InputFeed::Tap(p.x, p.y);
    Frames(2, kFrame);
  }
  // A troop of the template on the path, standing at `at`, that chooses no target of its own.
  game::Warrior* Troop(const std::string& templateName, Vector3 at, int maxNumOfAttackers) {
    game::Warrior* troop = controller->SpawnTroop(templateName, Get<game::Path>("Route"), 0);
    troop->waypointMover->SetSpeed(0);
    troop->transform()->SetPosition(at);
    troop->fightIsOver = true;
    troop->warriorAttackViewRange = 100;
    troop->maxNumOfAttackers = maxNumOfAttackers;
    return troop;
  }
  bool WarningShown() const {
    return warning->canvasGroup->alpha == 1 && warning->textComponent->text == "Tap an enemy tower.";
  }

  game::PickableInBattle* picking = nullptr;
  game::WarningText* warning = nullptr;
};

}  // namespace picking_test
