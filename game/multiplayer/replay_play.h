#pragma once
// The replay player of "ReplayScene". At start it reads the replay named by the battle history's
// "ToReplay" (a missing or unreadable file: a one-button notice whose button takes the player home),
// rebuilds the recorded buildings from the tower pool as tower puppets (live weapons and producers
// removed; the Energy Booster kept and set once), shows the upgrades running at the battle's date,
// sets the recorded turret angles and loads the territory's scenery on top.
//
// Every frame: the scenery's deer, build grid and Inventor are hidden (the first grid found starts
// the fade back to the scene), its paths collected; the countdown shows 3, 2, 1, 0 from 2.99 s and
// ends below -0.5 s; then the hero events and, after them, the battle events whose time is within
// 0.1 s of the playback clock are played from the front of their lists in file order, and the clock
// moves on by the game time. Turret turns go on until within 0.1 of their angles.
//
// Nothing decides on its own: units are made when their send event comes (the path whose first
// waypoint lies closer than 2.0 to the spawn point, else the template's own), destroyed only by
// their destroy event; a building's destruction sends the troops that targeted it back to their
// paths. Events naming a unit or building the replay does not hold are skipped (shots, targets,
// destructions and damage with a logged id). Recorded damage is the only damage: a replayed bomb
// only explodes, and the puppets' shots only play their hits. The end event stops every troop, puts
// the hero to sleep and shows the reward panel.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "engine/ui/text.h"
#include "game/combat/units/hero_battle_links.h"
#include "game/combat/units/troop_types.h"
#include "game/multiplayer/replay_hero_player.h"
#include "game/multiplayer/replay_records.h"

namespace engine {
class FocusCameraOnItem;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EnergyBoosterScript;
class FadeScript;
class LoadHomeScene;
class ModalDialogUI;
class Path;
class ReplayShowActions;
class ReplaySynchronizeTroops;
class TowerModelManager;
struct ReplayData;

class ReplayPlay : public engine::Component, public ReplayHeroPlayer {
 public:
  int territoryNum = 0;
  int coinReward = 0, diamondReward = 0, partsReward = 0, titaniumReward = 0;
  std::deque<LogInfo> logInfos;    // still to play, in file order
  std::deque<HeroInfo> heroInfos;  // still to play, in file order
  HeroStats heroStats;
  std::map<std::string, TroopInfo> troopInfos;
  ArtilleryInfo artilleryInfo;
  std::map<std::string, engine::Ref<engine::GameObject>> towersInPlay;
  std::map<std::string, engine::Ref<engine::Transform>> towersInPlayRandomRotation;
  std::map<std::string, engine::Vector3> towersInPlayToRotate;
  // Units made so far by replay name; destroyed ones stay as empty handles.
  std::map<std::string, engine::Ref<engine::GameObject>> troopsInPlay;
  std::map<TROOP_TYPES, std::vector<engine::Ref<engine::GameObject>>> troopsInPlayToSend;
  std::vector<engine::Ref<Path>> paths;
  std::deque<engine::Ref<engine::GameObject>> artilleryMarkers;  // oldest first
  float startCountdown = 2.99f;
  bool countingToStart = true;
  float battleTime = 0;
  bool stopWarriors = false;
  int sodaCanNum = 0;
  bool cameraFocused = false;
  bool ended = false;  // the end event was played
  engine::Ref<EnergyBoosterScript> energyBoosterScript;
  engine::Ref<engine::Component> replayHeroAttack, replayHeroMovement;
  engine::Ref<engine::GameObject> aciveHero;

  // Scene data.
  engine::Ref<TowerModelManager> towerModelManager;  // the object "TowerModelManager" when unset
  engine::Ref<ReplaySynchronizeTroops> replaySynchronizeTroops;
  engine::Ref<ReplayShowActions> replayShowActions;
  engine::Ref<engine::FocusCameraOnItem> cameraFocus;
  engine::TemplateRef troop1Template, troop2Template, troop3Template, troop4Template, dronTemplate, heroTemplate;
  engine::TemplateRef combatTextTemplate, artilleryBombTemplate, artilleryMarkerTemplate;
  engine::Ref<FadeScript> fadeScript;
  engine::Ref<engine::Text> gameSpeedPanTit, countdownText;
  engine::Ref<engine::GameObject> rewardPanel, rewardGroup;
  engine::Ref<engine::Text> rewardTitle, rewardDesc, coinText, titaniumText, partsText, powerCellText, rewardBtnText;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<LoadHomeScene> loadHomeScene;

  static void Fields(engine::FieldList<ReplayPlay>& f);

  void Start() override;
  void Update() override;

  // Prepares the replay from what a replay file gives; `battleDate` dates its upgrades.
  void Prepare(const ReplayData& data, engine::DateTime battleDate);
  // Registers a soda can thrown during playback under the next name the recording gave one.
  void SendSodaCan(engine::GameObject* sodaCan) override;
  // What the replayed hero reads: the buildings, and the units by type as the abilities see them
  // (the hero's combat puppet; troop puppets are no units of the live kind).
  std::vector<engine::GameObject*> BuildingsInPlay() const override;
  const TroopsInPlay& TroopsInPlayToSend() const override { return unitsForHero; }

  // The unit or building of that replay name, or nullptr (never made, or destroyed).
  engine::GameObject* UnitNamed(const std::string& name) const;
  engine::GameObject* BuildingNamed(const std::string& name) const;
  // Destroys the oldest artillery marker still listed; none left: nothing.
  void RemoveOldestArtilleryMarker();
  // The path whose first waypoint lies closer than 2.0 to the point, else nullptr.
  Path* PathStartingNear(engine::Vector3 point) const;

 private:
  TroopsInPlay unitsForHero;
  bool fadeStarted = false;
  bool inventorHidden = false;

  void PlayDueEvents();
  void PlayHeroEvent(const HeroInfo& info);
  void PlayEvent(const LogInfo& info);
  void CleanUpScenery();
  void CountDown();
  void TurnTurrets();
  void RebuildTower(const engine::Json& record, engine::DateTime battleDate);
  void ShowUpgrade(const engine::Json& record, engine::GameObject* building, engine::DateTime battleDate);
  void ShowUnreadable(const std::string& why);
  void Focus(engine::GameObject* target);

  // Battle event handlers (replay_play_events.cpp).
  void SendNewTroop(const LogInfo& info);
  void DestroyGO(const std::string& name);
  void HealTroop(engine::GameObject* troop, float amount);
  void Artillery(engine::Vector3 velocity);
  void ArtilleryMarker(engine::Vector3 point);
  void RotateTower(const std::string& name, engine::Vector3 angles);
  void EndOfReplay();
  // Hero event handlers (replay_play_hero.cpp).
  void SendNewHero(engine::Vector3 point);
  engine::GameObject* HeroTarget(const HeroInfo& info) const;
};

}  // namespace game
