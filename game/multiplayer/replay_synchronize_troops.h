#pragma once
// The replayed merge order (event 12). On its first call every path of the scene becomes a group,
// free. Each call gathers, for every free group, the troop puppets walking that path in FOLLOW_PATH,
// the one aiming at the higher waypoint first (the nearer to it on equal ones); the first leads and
// counts as stopped at once. A group is free again once every member has stopped; every frame a
// group whose members have all stopped and all still exist (or that has none) is freed too, so a
// member destroyed before it stopped keeps its group waiting. When every group is free the merge
// icon fades.
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class ReplayPlay;
class ReplayWarriorScript;

class ReplaySynchronizeTroops : public engine::Component {
 public:
  struct Member {
    engine::Ref<ReplayWarriorScript> troop;
    bool stopped = false;
  };

  engine::Ref<ReplayPlay> replayPlay;
  float gapBtwnTroops = 0;
  std::vector<bool> synchronized;  // by path: true = free
  std::vector<std::vector<engine::Ref<ReplayWarriorScript>>> listOfActiveTroops;
  std::vector<std::vector<Member>> DicOfActiveTroops;
  std::map<int, std::string> pathNameToIndexDic;

  static void Fields(engine::FieldList<ReplaySynchronizeTroops>& f);

  void Synchronize();
  void SynchronizingPosStop(int path, ReplayWarriorScript* troop);
  // True for a free path and for an index without a group.
  bool IsFree(int path) const;
  // True when the troop of group `path` is within gapBtwnTroops of a member that has stopped.
  bool NearStoppedMember(int path, const ReplayWarriorScript& troop) const;

  void Update() override;

 private:
  void FreeAndMaybeHideIcon(int path);
};

}  // namespace game
