#pragma once
// A battle scene for the attack controller's tests: the battle's end (result screen, controller,
// finish flag at the origin), a camera looking down on the two send widgets, a scenery holder with two attack paths
// away from it (the second one's buttons in a column), a Sniper, a Mine, a Teleport and a Gold Stock far down the
// field, the attack button with its notice line, five heal buttons and the stop button's picture. Units are the shipped
// troop templates; frames are 1/50 s.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/attack_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/core/ui/warning_text.h"
#include "tests/game/battle_end/battle_end_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_attack_test {

constexpr float kFrame = 0.02f;

inline constexpr const char* kAttackScene = R"(,
  { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [110, 25, -25], "euler": [45, 0, 0] },
    "components": [ { "type": "Camera" } ] },
  { "name": "PathA", "components": [ { "type": "Path", "Waypoints": [ { "ref": "PathA/W0" }, { "ref": "PathA/W1" } ] } ],
    "children": [ { "name": "W0", "transform": { "position": [100, 0, 0] } },
                  { "name": "W1", "transform": { "position": [100, 0, 40] } } ] },
  { "name": "PathB", "components": [ { "type": "Path", "Waypoints": [ { "ref": "PathB/W0" }, { "ref": "PathB/W1" } ] } ],
    "children": [ { "name": "W0", "transform": { "position": [120, 0, 0] } },
                  { "name": "W1", "transform": { "position": [120, 0, 40] } } ] },
  { "name": "SendWarrObjManager",
    "components": [ { "type": "SendWarrObjManager", "sendWarrObjTemplate": "battle/SendWarrObj",
                      "paths": [ { "ref": "PathA", "component": "Path" }, { "ref": "PathB", "component": "Path" } ],
                      "buttonsVerticallyForPath": [0, 1] } ] },
  { "name": "Tower 1", "transform": { "position": [0, 0, 200] }, "components": [ { "type": "Tower", "towerType": 0 } ] },
  { "name": "Tower 8", "transform": { "position": [5, 0, 200] }, "components": [ { "type": "Tower", "towerType": 8 } ] },
  { "name": "Teleport", "transform": { "position": [10, 0, 200] }, "components": [ { "type": "Tower", "towerType": 6 } ] },
  { "name": "Gold Stock", "transform": { "position": [15, 0, 200] }, "components": [ { "type": "Tower", "towerType": 9 } ] },
  { "name": "Warning", "components": [ { "type": "Text" }, { "type": "CanvasGroup" },
      { "type": "WarningText", "textComponent": { "ref": "Warning", "component": "Text" },
        "canvasGroup": { "ref": "Warning", "component": "CanvasGroup" } } ] },
  { "name": "AttackButton" },
  { "name": "StopButton", "components": [ { "type": "Image" } ] },
  { "name": "HealButtons", "children": [
      { "name": "H0", "active": false, "components": [ { "type": "Button" } ] },
      { "name": "H1", "active": false, "components": [ { "type": "Button" } ] },
      { "name": "H2", "active": false, "components": [ { "type": "Button" } ] },
      { "name": "H3", "active": false, "components": [ { "type": "Button" } ] },
      { "name": "H4", "active": false, "components": [ { "type": "Button" } ] } ] },
  { "name": "AttackScript", "components": [ { "type": "AttackScript",
      "warningText": { "ref": "Warning", "component": "WarningText" },
      "attackButton": { "ref": "AttackButton" },
      "instantiateWarrior": { "ref": "InstantiateWarriorManager", "component": "InstantiateWarrior" } } ] })";

class AttackTest : public battle_end_test::BattleEndTest {
 protected:
  void SetUp() override {
    BattleEndTest::SetUp();
    game::LanguageManager::Strings->emplace("oneTroopCon", "Bring at least one troop.");
  }

  // The scene `sceneName` with the units in `loaded` brought (TROOP_TYPES values); the
  // controller has not started yet.
  void Make(const std::string& sceneName, const std::vector<int>& loaded, const std::string& extra = "") {
    MakeScene(sceneName, std::string(kAttackScene) + extra);
    attack = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    attack->GetOutTroops(engine::Json{{"outTroops", loaded}});
    attack->troop1Template = {"troops/Robot"};
    attack->troop2Template = {"troops/Scorpspider"};
    attack->troop3Template = {"troops/Tank"};
    attack->troop4Template = {"troops/Heavy"};
    attack->dronTemplate = {"troops/Dron"};
    attack->waypointIndicatorTemplate = {"battle/PathStartMarker"};
    attack->warningText = Get<game::WarningText>("Warning");
    attack->stopWarrImg = "stop";
    attack->goWarrImg = "go";
    attack->stopWarrImgChange = Get<engine::Image>("StopButton");
    for (const char* heal : {"H0", "H1", "H2", "H3", "H4"})
      attack->healBtns.push_back(Get<engine::Button>(std::string("HealButtons/") + heal));
    for (const char* name : {"Tower 1", "Tower 8", "Teleport", "Gold Stock"})
      attack->towersInScene.push_back(Get<game::Tower>(name));
    attackScript = Get<game::AttackScript>("AttackScript");
  }

  // The scenery's send widget of path i (0 or 1), once the scenery has handed them over.
  game::SendWarrObj* Widget(size_t i) const { return attack->sendWarrObj.at(i).get(); }
  // The troop kinds' send buttons of a widget, TROOP1..TROOP4 then DRON.
  static std::vector<engine::Button*> SendButtons(const game::SendWarrObj& w) {
    return {w.sendTroopBtn1.get(), w.sendTroopBtn2.get(), w.sendTroopBtn3.get(), w.sendTroopBtn4.get(),
            w.sendTroopBtn5.get()};
  }
  // The live units of a kind.
  std::vector<game::Warrior*> Units(game::TROOP_TYPES kind) const {
    std::vector<game::Warrior*> units;
    for (const auto& unit : attack->troopsInPlay[kind])
      if (auto* troop = dynamic_cast<game::Warrior*>(unit.get())) units.push_back(troop);
    return units;
  }
  bool ResultShown() { return Get("Canvas/ResultScreen/MainPanel")->activeSelf(); }
  void PressResultButton() {
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/ResultScreen/MainPanel/Dialog/Button"));
  }
  // Game time in whole frames of kFrame.
  void Seconds(float seconds) { Frames(int(seconds / kFrame + 0.5f), kFrame); }

  game::InstantiateWarrior* attack = nullptr;
  game::AttackScript* attackScript = nullptr;
};

}  // namespace battle_attack_test
