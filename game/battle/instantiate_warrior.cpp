// The attack controller's fields, its start and what the troops read of it.
#include "game/battle/instantiate_warrior.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/event_units_bar_ui.h"
#include "game/battle/healing_script.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/pickable_on_enemy_territory.h"
#include "game/battle/pickable_on_multi_enemy_territory.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/healing_level.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/synchronize_troops.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/warning_text.h"

namespace game {

REDOUBT_COMPONENT(InstantiateWarrior)

void InstantiateWarrior::Fields(engine::FieldList<InstantiateWarrior>& f) {
  // The lists outTroops and troopsInPlay, which Start and the unit queries below work on, are not
  // among these fields, while the counts that Start derives from outTroops are.
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, synchronizeTroops);
  REDOUBT_FIELD(f, loadHomeScene);
  REDOUBT_FIELD(f, victoryDefeatUI);
  REDOUBT_FIELD(f, eventUnitsBarUI);
  REDOUBT_FIELD(f, setUpEnemyScene);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, pickableOnEnemyTerritory);
  REDOUBT_FIELD(f, pickableOnMultiEnemyTerritory);
  REDOUBT_FIELD(f, waypointIndicatorTemplate);
  REDOUBT_FIELD(f, waypointIndicatorInstances);
  REDOUBT_FIELD(f, LevelOfTroop1);
  REDOUBT_FIELD(f, LevelOfTroop2);
  REDOUBT_FIELD(f, LevelOfTroop3);
  REDOUBT_FIELD(f, LevelOfTroop4);
  REDOUBT_FIELD(f, LevelOfDron);
  REDOUBT_FIELD(f, totalOutTroopsCount);
  // Start sets this to the same number as totalOutTroopsCount, so a value given earlier does not
  // survive it.
  REDOUBT_FIELD(f, remainingTroops);
  REDOUBT_FIELD(f, timeToShowEndBattlePanelOnEnemy);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, tutorialOverlay);
  REDOUBT_FIELD(f, tutorialController);
  REDOUBT_FIELD(f, failInTutorial);
  REDOUBT_FIELD(f, sendWarrObj);
  REDOUBT_FIELD(f, towersInScene);
  REDOUBT_FIELD(f, troop1Template);
  REDOUBT_FIELD(f, troop2Template);
  REDOUBT_FIELD(f, troop3Template);
  REDOUBT_FIELD(f, troop4Template);
  REDOUBT_FIELD(f, dronTemplate);
  REDOUBT_FIELD(f, heroTemplate);
  REDOUBT_FIELD(f, heroInst);
  REDOUBT_FIELD(f, selectHeroButton);
  REDOUBT_FIELD(f, heroMovement);
  REDOUBT_FIELD(f, heroAttack);
  REDOUBT_FIELD(f, heroRenders);
  REDOUBT_FIELD(f, selectedHero);
  REDOUBT_FIELD(f, heroLevel);
  REDOUBT_FIELD(f, heroAb1Level);
  REDOUBT_FIELD(f, heroAb2Level);
  REDOUBT_FIELD(f, heroAb3Level);
  REDOUBT_FIELD(f, heroAttackAb1);
  REDOUBT_FIELD(f, heroAttackAb2);
  REDOUBT_FIELD(f, heroSelectPanel);
  REDOUBT_FIELD(f, heroDeselectPanel);
  REDOUBT_FIELD(f, heroManaPointsText);
  REDOUBT_FIELD(f, heroManaCost1Text);
  REDOUBT_FIELD(f, heroManaCost2Text);
  REDOUBT_FIELD(f, joystickObj);
  REDOUBT_FIELD(f, artilleryObj);
  REDOUBT_FIELD(f, artilleryBtn);
  REDOUBT_FIELD(f, artilleryBtnText);
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, healingScript);
  REDOUBT_FIELD(f, healBtns);
  REDOUBT_FIELD(f, troopsOnPlace);
  // Start overwrites this count, its siblings for the other troop kinds and drones, and the bomb
  // and healing counts below with what it finds in outTroops. To change how many units an attack
  // has, change that list before Start runs.
  REDOUBT_FIELD(f, outTroops1);
  REDOUBT_FIELD(f, outTroops2);
  REDOUBT_FIELD(f, outTroops3);
  REDOUBT_FIELD(f, outTroops4);
  REDOUBT_FIELD(f, outDrons);
  REDOUBT_FIELD(f, outHero);
  REDOUBT_FIELD(f, artilleryBombOutCount);
  REDOUBT_FIELD(f, healingOutCount);
  REDOUBT_FIELD(f, numOfDestWarrs);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, findMultiplayerEnemy);
  // In a battle scene Start replaces this with the zone on the FinishFlag object, or with null
  // when there is no such object. In other scenes the value set here stays.
  REDOUBT_FIELD(f, enemyFinishZone);
  REDOUBT_FIELD(f, attackEndPanelShowed);
  REDOUBT_FIELD(f, abilityUsedCount);
  REDOUBT_FIELD(f, firstSend);
  REDOUBT_FIELD(f, destroyedTroopsOfType);
  REDOUBT_FIELD(f, totalDestroyedTroops);
  REDOUBT_FIELD(f, stopWarriors);
  REDOUBT_FIELD(f, stopWarrImg);
  REDOUBT_FIELD(f, goWarrImg);
  REDOUBT_FIELD(f, stopWarrImgChange);
  REDOUBT_FIELD(f, heroDead);
  REDOUBT_FIELD(f, heroDeathWaitSec);
  REDOUBT_FIELD(f, heroDeathWaitSecInt);
  REDOUBT_FIELD(f, towersFreezed);
  REDOUBT_FIELD(f, heroSelectForFlareArti);
}

void InstantiateWarrior::Methods(engine::MethodList<InstantiateWarrior>& m) {
  REDOUBT_METHOD(m, FirstTroopSend);
  REDOUBT_METHOD(m, CheckButtonStatus);
  REDOUBT_METHOD(m, CheckHealButtonsStatus);
  REDOUBT_METHOD(m, EndOfAttack);
  REDOUBT_METHOD(m, ShowEndBattlePanel);
  REDOUBT_METHOD(m, CalculateEventUnitsBar);
  REDOUBT_METHOD(m, InstantiateWaypointIndicators);
  REDOUBT_METHOD(m, HideSendWarrObjects);
  REDOUBT_METHOD(m, StopWarrBtnPushed);
  REDOUBT_METHOD(m, SwitchHeroSelectedBool);
  REDOUBT_METHOD(m, heroInput);
  REDOUBT_METHOD(m, HeroAbButtonPushed);
}

InstantiateWarrior* InstantiateWarrior::InScene() {
  // The lookup goes by the object's name, so renaming that object in a scene makes this return
  // null, as does an object without the component. Callers have to test the result.
  engine::GameObject* manager = engine::GameObject::Find("InstantiateWarriorManager");
  return manager ? manager->GetComponentInChildren<InstantiateWarrior>() : nullptr;
}

void InstantiateWarrior::Start() {
  // This has to come before the event bar is set up at the end of Start, because EventBase answers
  // false as long as enemyFinishZone is null.
  if (attack_scene::Battle()) {
    engine::GameObject* flag = engine::GameObject::Find("FinishFlag");
    enemyFinishZone = flag ? flag->GetComponent<EnemyFinishZone>() : nullptr;
  }
  outTroops1 = GetOutCount(TROOP_TYPES::TROOP1);
  outTroops2 = GetOutCount(TROOP_TYPES::TROOP2);
  outTroops3 = GetOutCount(TROOP_TYPES::TROOP3);
  outTroops4 = GetOutCount(TROOP_TYPES::TROOP4);
  outDrons = GetOutCount(TROOP_TYPES::DRON);
  // TROOP5 and TROOP6 entries are stored as bombs and healings, not as units, and so stay out of
  // the total below. An outTroops of TROOP1, TROOP1, DRON, TROOP5 gives outTroops1 = 2, outDrons =
  // 1, artilleryBombOutCount = 1 and a total of 3.
  artilleryBombOutCount = GetOutCount(TROOP_TYPES::TROOP5);
  healingOutCount = GetOutCount(TROOP_TYPES::TROOP6);
  totalOutTroopsCount = remainingTroops = outTroops1 + outTroops2 + outTroops3 + outTroops4 + outDrons;
  // Indexing creates an empty list for a kind that has none and leaves a filled one alone, so
  // these six kinds have an entry from here on. TROOP5 and TROOP6 get none here.
  for (TROOP_TYPES kind : {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4,
                           TROOP_TYPES::DRON, TROOP_TYPES::HERO})
    troopsInPlay[kind];  // attackers listed before the start (the attack waves, the tests) stay
  CheckHealButtonsStatus();
  // On an event base the bar shows its description in place of the unit holder. Each part of the
  // bar is optional and tested by itself, so a bar without one of them still shows the rest.
  if (attack_scene::Enemy() && EventBase() && eventUnitsBarUI) {
    EventUnitsBarUI& bar = *eventUnitsBarUI;
    if (bar.unitHolder) bar.unitHolder->SetActive(false);
    if (bar.descText) {
      bar.descText->text = LanguageManager::getString("stEventUnitsBarDesc");
      bar.descText->gameObject()->SetActive(true);
    }
    if (bar.mainPanel) bar.mainPanel->SetActive(true);
  }
}

bool InstantiateWarrior::EventBase() const {
  // All three must hold, so a missing zone or a missing setUpEnemyScene counts as an ordinary base
  // and the event flag is never read through a null reference.
  return enemyFinishZone && setUpEnemyScene && setUpEnemyScene->isEventBase;
}

// The enemy scene is asked about first, then the multiplayer one; in any other scene the answer is
// null. A reference set in the fields wins over searching the scene. A found object is not stored,
// as the method is const, so with an empty field each call searches again.
PickableInBattle* InstantiateWarrior::Picking() const {
  if (attack_scene::Enemy())
    return pickableOnEnemyTerritory ? pickableOnEnemyTerritory.get()
                                    : engine::GameObject::FindObjectOfType<PickableOnEnemyTerritory>();
  if (attack_scene::Multiplayer())
    return pickableOnMultiEnemyTerritory ? pickableOnMultiEnemyTerritory.get()
                                         : engine::GameObject::FindObjectOfType<PickableOnMultiEnemyTerritory>();
  return nullptr;
}

// Leaves the hero out, unlike AllUnitsInPlay, and skips references that are empty. The result is a
// new list of plain pointers made at the time of the call, so units added to troopsInPlay later do
// not appear in it.
std::vector<BaseOfUnit*> InstantiateWarrior::LiveTroops() const {
  std::vector<BaseOfUnit*> live;
  for (const auto& [type, units] : troopsInPlay) {
    if (type == TROOP_TYPES::HERO) continue;
    for (const auto& unit : units)
      if (unit) live.push_back(unit.get());
  }
  return live;
}

std::vector<BaseOfUnit*> InstantiateWarrior::UnitsInPlay(TROOP_TYPES kind) const {
  std::vector<BaseOfUnit*> units;
  // Uses find because indexing would insert a missing kind, which a const method cannot do. A kind
  // without an entry gives an empty list, the same as one whose units are all gone.
  if (const auto it = troopsInPlay.find(kind); it != troopsInPlay.end())
    for (const auto& unit : it->second)
      if (unit) units.push_back(unit.get());
  return units;
}

// Heroes are included here; use LiveTroops for the troops alone.
std::vector<BaseOfUnit*> InstantiateWarrior::AllUnitsInPlay() const {
  std::vector<BaseOfUnit*> units;
  for (const auto& [kind, listed] : troopsInPlay)
    for (const auto& unit : listed)
      if (unit) units.push_back(unit.get());
  return units;
}

std::vector<std::string> InstantiateWarrior::MarchingPathNames() const {
  std::vector<std::string> names;
  for (const engine::Ref<SendWarrObj>& widget : sendWarrObj) {
    const Path* path = widget ? widget->path.get() : nullptr;
    // A widget that is missing or has no path still adds an empty name, so entry i belongs to
    // sendWarrObj[i]. Three widgets with no path on the second give a name, an empty string and a
    // name.
    names.push_back(path ? path->gameObject()->name() : std::string());
  }
  return names;
}

// Null when replayLog is not set.
BattleRecording* InstantiateWarrior::Recorder() const { return replayLog.get(); }

int InstantiateWarrior::GetOutCount(TROOP_TYPES kind) const {
  // Each entry of outTroops is one unit, so repeated kinds add up and a kind that is not listed
  // gives 0.
  return int(std::count(outTroops.begin(), outTroops.end(), kind));
}

}  // namespace game
