#pragma once
// The marching groups of a battle scene: on the merge order the troops walking each attack path
// close ranks. One group belongs to each send widget of the attack controller (made on the first
// order, in the widgets' order), holding the troops of TROOP1 to TROOP4 (never the drone) that
// walk that widget's path in FOLLOW_PATH when the order comes, front-most first.
//
// Synchronize, for every free group: reports the order to the controller's recorder (once per
// free group, members or not), gathers the members and sorts them (SortWarrs). When two
// neighbours stand more than gapBtwnTroops + 0.5 apart the merge starts: the front-most member
// stops, and every other one walks on until it is within gapBtwnTroops of a stopped member
// (Warrior's marching step). Otherwise the group is free again at once; a group without members
// stays busy until the next release check. A group still merging is left alone.
//
// Release check, every frame: a group whose living members have all stopped is free, and its
// waiting members walk on in their next step. Members are held as handles: a destroyed one never
// holds the others back, and a walker counts a destroyed member that had stopped as right beside
// it (so stops at once). Destroyed members are dropped when their group is freed.
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class InstantiateWarrior;
class Warrior;

class SynchronizeTroops : public engine::Component {
 public:
  struct Member {
    engine::Ref<Warrior> troop;
    bool stopped = false;
  };

  engine::Ref<InstantiateWarrior> instantiateWarrior;  // the scene's controller when not set
  float gapBtwnTroops = 0;
  std::vector<bool> synchronized;  // by group: true = free
  std::vector<std::vector<engine::Ref<Warrior>>> listOfActiveTroops;
  std::vector<std::vector<Member>> DicOfActiveTroops;
  std::map<int, std::string> pathNameToIndexDic;  // group index -> name of its path object

  static void Fields(engine::FieldList<SynchronizeTroops>& f);
  static void Methods(engine::MethodList<SynchronizeTroops>& m);

  // The one in the loaded scenes, or nullptr.
  static SynchronizeTroops* InScene();

  // The merge order (the battle screen's merge button).
  void Synchronize();
  // Marks the troop as stopped in the group; the group is free once every member is marked.
  void SynchronizingPosStop(int group, Warrior* troop);
  // Negative when a goes before b: the troop whose mover aims at the higher waypoint first, at the
  // same waypoint the one nearer to its point. Each call captures the points anew (a random
  // waypoint draws a new one), so Synchronize takes each member's point once before sorting.
  static int SortWarrs(Warrior& a, Warrior& b);

  // True for a free group and for an index without a group.
  bool IsFree(int group) const;
  // Whether a walking member of the group should stop: a stopped member lies within gapBtwnTroops
  // of it, or a stopped member was destroyed.
  bool StoppedMemberNear(int group, const Warrior& troop) const;

  void Update() override;

 private:
  void MakeGroups(const InstantiateWarrior& controller);
  void Gather(int group, const InstantiateWarrior& controller);
  void Free(int group);
};

}  // namespace game
