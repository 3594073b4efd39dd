#pragma once
// What the end of a battle asks of parts of the game that are built elsewhere: the attacked
// scene's set-up, the attack waves' end on the home base, the multiplayer scene's opponent, the recorder's closing
// steps and the return home. Each is a small interface that the owning component implements beside its other bases; the
// finish zone finds the one of the loaded scenes by type (FindObjectOfType), so this subsystem names no higher one.
// While no component implements an interface its steps are skipped (a replay text is then empty).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The set-up of the attacked enemy scene: the event base or an enemy base, and its rewards.
class EnemySceneSetUp {
 public:
  virtual ~EnemySceneSetUp() = default;
  virtual bool IsEventBase() const = 0;
  // The coin and titanium rewards earned so far (the full ones scaled by the destroyed share).
  virtual double CoinReward() const = 0;
  virtual double TitReward() const = 0;
  virtual int TerritoryNum() const = 0;
};

// The attack-wave controller of the home base.
class HomeWaveEnd {
 public:
  virtual ~HomeWaveEnd() = default;
  // Ends the running wave; `win` is true when the defence held.
  virtual void EndOfAttack(bool win) = 0;
};

// The multiplayer scene's opponent and its uploads.
class MultiplayerAttackEnd {
 public:
  virtual ~MultiplayerAttackEnd() = default;
  // The rewards earned in this battle: coins, titanium, parts, power cells.
  virtual float RealReward(int kind) const = 0;
  // Keeps the whole rewards the result uploads report, in the same order.
  virtual void SetWinPrices(int coins, int titanium, int parts, int powerCells) = 0;
  virtual int AttackedTerr() const = 0;
  virtual std::string DisplayEnemyName() const = 0;
  // Starts the garrison placement or the take-back upload with the won battle's replay text.
  virtual void EndOfAttack(const std::string& fightReplay) = 0;
  virtual void GoHome() = 0;
  // The attacked base's tower objects, once built; none by default.
  virtual std::vector<engine::GameObject*> TowersInScene() const { return {}; }
  // Uploads a lost battle with its replay text (empty when nothing was lost); nothing by default.
  virtual void MultiBattleLostVoid(const std::string& /*fightReplay*/) {}
};

// The recorder's steps that close a battle.
class BattleRecordEnd {
 public:
  virtual ~BattleRecordEnd() = default;
  virtual void EndOfReplay() = 0;
  // The four rewards the replay shows: coins, titanium, parts, power cells.
  virtual void SetRewards(int coins, int titanium, int parts, int powerCells) = 0;
  // Writes the replay file and the history line; returns the replay's JSON text.
  virtual std::string WriteToLog(bool win, int terrNumber, bool baseAttack, const std::string& enemyName) = 0;
};

// The attack scenes' return to the home scene (fade, then load).
class HomeReturn {
 public:
  virtual ~HomeReturn() = default;
  virtual void GoHomeWrapper() = 0;
};

}  // namespace game
