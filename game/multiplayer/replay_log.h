#pragma once
// The battle recorder of every battle scene and of the home scene, on "ReplayLogManager". It only
// collects: events stamped with the battle clock (game time, so it follows the game speed), the
// units registered by their senders and the buildings standing when the battle started. The battle's
// end writes the collection as a replay file and a battle history line (WriteToLog).
//
// Replay names: the hero "hero"; a soda can "SodaCan" and a counter from 0; any other troop "Troop"
// and the number of units registered before it (hero, troop, soda can, troop give "hero", "Troop1",
// "SodaCan0", "Troop3"); a building "Tower" and its index in the tower snapshot StartOfBattle takes.
// The registry keeps registration order, so a seeded battle writes the same file every time.
//
// Recording rules (these hold over older notes that call the destroy event ObjectDestroyed):
// - Events naming an actor or a target the recording does not know are dropped, never written with
//   an empty name.
// - Only newTargetAssinged, ObjectDestroyed, EndOfReplay, towerLookedUp, towerTargeting,
//   SynchronizeTroops, WarriorStopped and FlareActive wait for a battle in progress; the other
//   operations record whenever they are called (their callers call them during a battle), so damage
//   reported after EndOfReplay is still kept.
// - StartOfBattle begins from an empty recording; one recorder records several battles in turn.
//
// The lower subsystems record, and launch a replay, through BattleRecording
// (game/core/replay/battle_recording_links.h), which this class implements.
//
// The recorder, the battle history and the playback each define their own operations in a file of
// their own in this folder; this header is the one list of the class's fields and operations.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/routine.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "game/battle/battle_end_links.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/multiplayer/replay_records.h"

namespace engine {
class GameObject;
template <class T>
class FieldList;
template <class T>
class MethodList;
}  // namespace engine

namespace game {

class ArtilleryLevel;
class FadeScript;
class SaveLoadManager;

// What a replay file gives the player; every index it holds has been checked against the file.
struct ReplayData {
  int terrain = 0;
  int coinReward = 0, diamondReward = 0, partsReward = 0, titaniumReward = 0;
  std::vector<engine::Json> towersInfos;
  std::vector<std::pair<std::string, engine::Vector3>> towerNameRotation;
  std::vector<LogInfo> logInfos;
  std::vector<HeroInfo> heroInfos;
  HeroStats heroStats;
  std::vector<TroopInfo> troopInfos;  // in the file's order; names are unique
  std::optional<ArtilleryInfo> artilleryInfo;
};

class ReplayLog : public BattleRecording, public BattleRecordEnd {
 public:
  // Out of line: the lists of records need the whole JSON library to be made and destroyed.
  ReplayLog();
  ~ReplayLog() override;

  float timeOfBattle = 0;
  bool battleInProgress = false;
  bool defense = false;
  engine::DateTime dateOfStartBattle;
  std::vector<LogInfo> logInfos;
  std::vector<HeroInfo> heroInfo;
  HeroStats heroStats;
  // The registered units and the snapshot's buildings, each in the order they were entered.
  std::vector<std::pair<engine::Ref<engine::GameObject>, TroopInfo>> troopToTroopInfo;
  std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> towerNameGODic;
  std::vector<engine::Json> saveableItems;
  std::vector<std::pair<std::string, engine::Vector3>> towerNameRotationDic;
  std::vector<ArtilleryInfo> artilleryInfo;
  int sodaCanNum = 0;
  int coinReward = 0, diamondReward = 0, partsReward = 0, titaniumReward = 0;
  // The artillery whose tables give a bomb's damage; the scene's artillery when unset.
  engine::Ref<ArtilleryLevel> artillery;
  // The home scene's battle-history menu and replay launch. Each panel's rows are the children of
  // its row holder: an image and a button with the children "DateText", "FightType" and "Enemy".
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<FadeScript> fadeScript;
  engine::Ref<engine::GameObject> noAttackHistory, noDefenseHistory;  // the notices of an empty list
  engine::Ref<engine::GameObject> attackRows, defenseRows;            // the row holders
  std::string winSprite, lossSprite;

  static void Fields(engine::FieldList<ReplayLog>& f);
  static void Methods(engine::MethodList<ReplayLog>& m);

  // The clock runs while a battle is in progress.
  void Update() override;
  bool BattleInProgress() const override { return battleInProgress; }

  // ---- recording (event numbers as stored in the replay file) ----
  // Starts an empty recording with the clock at 0 and takes the tower snapshot: every active
  // building in scene order as "Tower<i>", its object found by exact position among the objects
  // tagged "Defense", then "Teleport" (none: logged "UkBixHjbQQ", the record stays unnamed), and
  // the world angles of each named building's idle turret.
  void StartOfBattle(bool isDefense) override;
  // Registers a troop (event 0 with the spawn point), a soda can, or the hero (hero event 0 and the
  // line-up); an object with any other tag is ignored.
  void newTroopSend(engine::GameObject* unit, engine::Vector3 spawnPoint) override;
  // 1: a troop's new attack point.
  void newPickPosition(engine::GameObject* troop, engine::Vector3 point) override;
  // 2: one shot; a unit attacker names the building it shot, a building the unit.
  void newAttack(engine::GameObject* attacker, engine::GameObject* attacked) override;
  // 3: a target chosen, "null" when cleared.
  void newTargetAssinged(engine::GameObject* chooser, engine::GameObject* target) override;
  // 4: a troop or a building destroyed; nothing for a missing object.
  void ObjectDestroyed(engine::GameObject* destroyed) override;
  // 5, then the clock stops.
  void EndOfReplay() override;
  // 6: a troop healed by that amount.
  void newHeal(engine::GameObject* troop, float amount) override;
  // 14 (the impact point) then 7 (the launch velocity); the first shot also makes the battle's
  // ArtilleryInfo from the bomb's position and the artillery's bomb damage.
  void newArtillery(engine::GameObject* bomb, engine::Vector3 velocity, engine::Vector3 target) override;
  // 8: the building returned to its idle pose. 9: it started aiming.
  void towerLookedUp(engine::GameObject* tower) override;
  void towerTargeting(engine::GameObject* tower) override;
  // 10: the troop heads back to its path at that point.
  void newClosestPoint(engine::GameObject* troop, engine::Vector3 point) override;
  // 11: damage taken by a unit (through the registry) or a building (through the snapshot).
  void newDamage(engine::GameObject* victim, float amount) override;
  // 12: a merge order of the marching troops.
  void SynchronizeTroops() override;
  // 13: the building's idle turret turns to these Euler angles.
  void newTowerRotation(engine::GameObject* building, engine::Vector3 eulerAngles) override;
  // 15: the player halted the troops (true) or let them go on. 16: the flare switched.
  void WarriorStopped(bool stopped) override;
  void FlareActive(bool active) override;
  // The hero's events: 1 its new state, 6 the ground point of a tap, 9 its new turn target, 10 its
  // new straight-walk target, 11 the path index of its new next waypoint, 12 the index where its
  // path walk ends; 4 its new tower target ("null" when dropped), 5 the marker on a tapped tower, 2
  // ability 1 at a tower, 3 ability 2 at a ground point, 7 a shot, 8 a reload. A building the
  // snapshot does not know drops the event.
  void newHeroInsertState(int state) override;
  void newHeroWayPointMarker(engine::Vector3 point) override;
  void newHeroRotateTarget(engine::Vector3 point) override;
  void newHeroPosToMove(engine::Vector3 point) override;
  void newHeroNextWayPoint(int index) override;
  void newHeroWayPointToReach(int index) override;
  void newHeroTowerToAttack(engine::GameObject* tower) override;
  void newHeroTowerMarkerInstance(engine::GameObject* tower) override;
  void newHeroAb1(engine::GameObject* tower) override;
  void newHeroAb2(engine::Vector3 point) override;
  void newHeroShoot() override;
  void newHeroReload() override;

  // ---- the replay file and the battle history ----
  // The rewards the replay shows at its end: coins, titanium, parts, power cells (diamonds).
  void SetRewards(int coins, int titanium, int parts, int powerCells) override;
  // Writes the recording as "Attack_" or "Defense_" + the start "yyyy-MM-dd-hh-mm-ss-tt" + ".dat" in
  // the persistent data folder, adds the history line ("HBD" for a defence, else "BA" or "CA" by
  // baseAttack) and returns the file's text. While a replay file of that kind and start already
  // exists, the start moves on a second (in the name and the history line alike), so two battles
  // starting in one second never share a file.
  std::string WriteToLog(bool win, int terrNumber, bool baseAttack, const std::string& enemyName) override;
  // The replay file's JSON text of the current recording for that territory and result.
  std::string ReplayText(bool win, int terrNumber) const;
  // Reads a replay file's text; nothing (and *error says why) when it is not a replay whose every
  // index is sound. Out-of-range tower records and troop entries are skipped with a logged id.
  static std::optional<ReplayData> ReadReplay(std::string_view text, std::string* error);

  // ---- playback ----
  // Fills the history menu: every row hidden; without a history both notices; else for "Defense"
  // and "Attack" the list's notice when it is empty, or one row per line, newest first (date
  // "dd.MM hh:mm tt", the type's label, the opponent or "Enemy", the win sprite when the player won
  // (an attack won, a defence the attackers lost), and a button that saves and plays the replay
  // while its file is kept, else not interactable). Both panels have as many rows as the defence's.
  void ApplyLogHistory();
  // Launches the replay of the battle that started at `dateTime` from the battle history list
  // `type` ("Attack" or "Defense"; the two names a replay file can carry, any other is refused).
  // A routine the caller starts: it covers the screen, marks the battle as the one to play in the
  // history file, saves the game and loads "ReplayScene".
  engine::Routine PlayReplay(engine::DateTime dateTime, std::string type) override;

 private:
  void Record(int action, std::string go, std::variant<std::string, engine::Vector3> payload);
  void RecordHero(int action, std::variant<std::monostate, engine::Vector3, std::string, int> payload,
                  int state = HeroInfo::kNoState);
  const std::string* UnitName(const engine::GameObject* unit) const;
  const std::string* BuildingName(const engine::GameObject* building) const;
};

}  // namespace game
