#pragma once
// The candidate table of the Howitzer, the Thunder Gun and the Laser Gun, and the two rules these
// weapons share with the gun towers (tower_shooting.h).
//
// The table lists every troop ("Warrior"), hero ("Hero", ignored in "MainScene") and decoy
// ("SodaCan") inside at least one of the tower's nested range rings, with the number of rings it
// is inside, in the order they came. A decoy enters once, with count 1, whatever ring it enters,
// and leaves at its first exit; `sodaCan` counts the decoys listed. Units are held by handles:
// one destroyed drops out of every answer at once (and out of the list at Purge), and an object
// that later takes its slot is a stranger to the table.
#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
}

namespace game {

class Tower;

class CandidateTable {
 public:
  struct Candidate {
    engine::Ref<engine::GameObject> unit;
    int rings = 0;
  };
  enum class Entry { Ignored, Added, CountRaised, DecoyAdded, DecoyAlreadyListed };

  std::vector<Candidate> entries;
  int sodaCan = 0;

  static bool IsDecoy(const engine::GameObject* unit);

  // A unit entered a ring: what happened to the table. `rings` receives the unit's new count.
  Entry Enter(engine::GameObject* unit, int& rings);
  // A unit left a ring; false when it was not listed. `rings` receives its count left (0: gone).
  bool Exit(engine::GameObject* unit, int& rings);
  // Drops the destroyed units.
  void Purge();

  // The unit's ring count; -1 when it is not listed (or destroyed).
  int RingsOf(const engine::GameObject* unit) const;
  bool Lists(const engine::GameObject* unit) const { return RingsOf(unit) >= 0; }
  bool empty() const { return entries.empty(); }
  // The living units listed, in table order: all, decoys only, or those at that ring count.
  std::vector<engine::GameObject*> Units() const;
  std::vector<engine::GameObject*> Decoys() const;
  std::vector<engine::GameObject*> AtCount(int rings) const;
  // The first living entry, or nullptr.
  const Candidate* First() const;

  // The shared random choice: a random listed decoy while sodaCan > 0 (sodaCan goes to 0 when it
  // counts decoys that are no longer there), else a random unit at count 1; nullptr with neither.
  engine::GameObject* PickRandom();
};

// The entering rule of the Thunder and Laser Guns: a new target is chosen when the current one
// moved into an inner ring, or when a decoy came in while the target is no decoy.
bool ChoosesAgainOnEntry(CandidateTable::Entry entry, const engine::GameObject* entered,
                         const engine::GameObject* target);

// The scene-start rule of every weapon: an upgrading building does not defend in "MainScene" or
// "MultiplayerEnemyScene".
bool StopsDefendingWhileUpgrading(const Tower* tower);

// When a weapon's tower goes: every listed troop that still stands (not a decoy, with a troop
// component) stops being on its target and chooses again, so troops that aimed at or walked to
// the tower move on. Walks a copy of the table.
void LetListedTroopsChooseAgain(const CandidateTable& table);

// An explosion at `at` (the Mine's and the Taunt Tower's): every listed unit that still stands
// takes damageAt(its distance), and a troop that survives stops being on its target and chooses
// again. Damage can destroy units and change the table, so it walks a copy.
void ExplodeOnListed(const CandidateTable& table, const engine::Vector3& at,
                     const std::function<int(float distance)>& damageAt);

}  // namespace game
