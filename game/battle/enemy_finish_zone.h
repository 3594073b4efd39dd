#pragma once
// The castle's finish zone of every battle scene, on the object "FinishFlag": a trigger on the last
// waypoint of the scenery's castle path (the path whose name contains "MainPath"). The first troop
// (tag "Warrior") that enters ends the battle once, in the way of the active scene: the event
// base ends its stage, an enemy base is won (rewards, casualties, result screen, replay, home
// territory), an attack wave on the home base is lost, a multiplayer base is won. Every later
// entry is ignored until the scene loads again or, in the home scene, the next wave re-arms the
// zone (BaseAttacks clears `once` with `winOnMainScene`). The same component carries the attack scenes'
// give-up and defeat continuation (LoseOfAttack) and the win rewards of each territory.
//
// The attacked scene's set-up, the attack waves, the multiplayer opponent, the recorder's closing
// steps and the return home are reached through the interfaces of battle_end_links.h; a step is
// skipped while none is loaded (no set-up: no event base, rewards of 0).
//
// In the event base every entry marks the stage manager's castleEntered (the sixth stage ends only
// there) and the zone stays armed for the next stage; leaving it by SaveAndGoHome ends the event
// (EventStageManager.eventAttackEnd).
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Collider;
}

namespace game {

class FadeScript;
class InstantiateWarrior;
class ModalDialogUI;
class Path;

class EnemyFinishZone : public engine::Component {
 public:
  bool winOnMainScene = false;                         // an attacker of a home-base wave reached the castle
  std::string enemySceneEnemy;                         // the attacked enemy base in "EnemyScene"
  engine::Ref<InstantiateWarrior> instantiateWarrior;  // when unset, the one of the scene
  engine::Ref<FadeScript> fadeScript;
  engine::Ref<ModalDialogUI> modalDialog;
  // Full rewards by territory 0..59; coins and titanium are scaled by the destroyed share.
  std::vector<int> coinWinPriceByTerr;
  std::vector<int> titaniumWinPriceByTerr;
  std::vector<int> partsWinPriceByTerr;
  std::vector<int> diamondWinPriceByTerr;
  engine::Ref<Path> path;  // the castle path; none until found
  bool once = false;       // the battle has ended at the castle
  std::string heroSprite;  // the picture of the hero that took part

  static void Fields(engine::FieldList<EnemyFinishZone>& f);
  static void Methods(engine::MethodList<EnemyFinishZone>& m);

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Takes the last path named "...MainPath..." of the loaded scenes, moves the zone onto its last
  // waypoint and starts clearing the screen.
  void Initialize();
  // The castle entry: nothing unless `unit` is tagged "Warrior" and the zone is still armed.
  void CastleEntered(engine::GameObject* unit);
  // Give-up and defeat: a replay when something was lost, then home (in the event base after the
  // question of dialog 15).
  void LoseOfAttack();
  void WriteToReplayLog();
  void SaveAndGoHome();

 private:
  void StopAttackers(bool keepThem);
  void WinEnemyBase();
  void WinMultiplayer();
  void LoseHomeBase();
  // The event base's stage manager learns that a troop reached the castle.
  void MarkCastleEntered();
  void OpenResultScreen(int coins, int titanium, int parts, int powerCells, bool goHome);
};

}  // namespace game
