/*
 * Groups the replayed troops by the path they walk and tracks, per path, who has stopped.
 * Synchronize fills the groups and sets the flags on each troop; SynchronizingPosStop marks a
 * troop as stopped, and Update frees groups that need no such report. The vectors synchronized,
 * listOfActiveTroops and DicOfActiveTroops share one index, the key of pathNameToIndexDic, which
 * each grouped troop receives as synchronizingIndex. Until Synchronize has run there are no groups
 * for the other methods to work on.
 */
#include "game/multiplayer/replay_synchronize_troops.h"

#include <algorithm>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/multiplayer/replay_play.h"
#include "game/multiplayer/replay_show_actions.h"
#include "game/multiplayer/replay_warrior_script.h"

namespace game {

using engine::Vector3;

REDOUBT_COMPONENT(ReplaySynchronizeTroops)

void ReplaySynchronizeTroops::Fields(engine::FieldList<ReplaySynchronizeTroops>& f) {
  REDOUBT_FIELD(f, replayPlay);
  REDOUBT_FIELD(f, gapBtwnTroops);
}

namespace {

// The point a troop's mover walks to now.
Vector3 TargetPoint(const ReplayWarriorScript& troop) {
  // Without a valid waypoint the troop's own position is returned, which makes its distance 0 in
  // the sort and puts it ahead of farther troops with the same index.
  const WaypointsMover* mover = troop.waypointMover.get();
  if (!mover || !mover->Path) return troop.transform()->position();
  const Path& path = *mover->Path;
  const int index = mover->_targetIndex;
  if (index < 0 || index >= path.WaypointsCount() || !path.Waypoints[size_t(index)])
    return troop.transform()->position();
  return path.Waypoints[size_t(index)]->transform()->position();
}

}  // namespace

void ReplaySynchronizeTroops::Synchronize() {
  if (pathNameToIndexDic.empty()) {
    std::vector<Path*> all = engine::GameObject::FindObjectsOfType<Path>();
    // The player's own path list takes precedence over the scene search, and its order then fixes
    // the group indices.
    if (replayPlay && !replayPlay->paths.empty()) {
      all.clear();
      for (const engine::Ref<Path>& path : replayPlay->paths)
        if (path) all.push_back(path.get());
    }
    for (size_t k = 0; k < all.size(); ++k) pathNameToIndexDic[int(k)] = all[k]->gameObject()->name();
    synchronized.assign(all.size(), true);
    listOfActiveTroops.assign(all.size(), {});
    DicOfActiveTroops.assign(all.size(), {});
  }
  const std::vector<ReplayWarriorScript*> troops = engine::GameObject::FindObjectsOfType<ReplayWarriorScript>();
  for (size_t k = 0; k < synchronized.size(); ++k) {
    // A group still merging keeps its members and flags when another order arrives.
    if (!synchronized[k]) continue;
    synchronized[k] = false;
    std::vector<ReplayWarriorScript*> group;
    for (ReplayWarriorScript* troop : troops)
      if (troop->state == ReplayWarriorScript::STATES::FOLLOW_PATH && troop->waypointMover &&
          troop->waypointMover->Path && troop->waypointMover->Path->gameObject()->name() == pathNameToIndexDic[int(k)])
        group.push_back(troop);
    // A troop aiming at waypoint 6 comes before one aiming at 4; of two aiming at 6, one 1 unit
    // away comes before one 3 units away. Full ties keep the order of the search.
    std::stable_sort(group.begin(), group.end(), [](ReplayWarriorScript* a, ReplayWarriorScript* b) {
      const int ia = a->waypointMover->_targetIndex, ib = b->waypointMover->_targetIndex;
      if (ia != ib) return ia > ib;
      return Vector3::Distance(a->transform()->position(), TargetPoint(*a)) <
             Vector3::Distance(b->transform()->position(), TargetPoint(*b));
    });
    listOfActiveTroops[k].clear();
    DicOfActiveTroops[k].clear();
    for (ReplayWarriorScript* troop : group) {
      listOfActiveTroops[k].push_back(troop);
      DicOfActiveTroops[k].push_back({troop, false});
      troop->sychronize = true;
      troop->synchronizing = false;
      troop->synchronizingFirtWarr = false;
      troop->synchronizingIndex = int(k);
    }
    // The leader gives NearStoppedMember a first stopped troop to measure the others against. A
    // group of one is thereby complete, and the next Update frees it if its troop still exists, as
    // it does an empty group.
    if (!group.empty()) {
      group.front()->synchronizingFirtWarr = true;
      DicOfActiveTroops[k].front().stopped = true;
    }
  }
}

bool ReplaySynchronizeTroops::IsFree(int path) const {
  return path < 0 || size_t(path) >= synchronized.size() || synchronized[size_t(path)];
}

bool ReplaySynchronizeTroops::NearStoppedMember(int path, const ReplayWarriorScript& troop) const {
  if (path < 0 || size_t(path) >= DicOfActiveTroops.size()) return false;
  // The troop itself is left out, or its distance of 0 would pass once it had stopped; a distance
  // equal to gapBtwnTroops still counts as near.
  for (const Member& member : DicOfActiveTroops[size_t(path)])
    if (member.stopped && member.troop && member.troop.get() != &troop &&
        Vector3::Distance(member.troop->transform()->position(), troop.transform()->position()) <= gapBtwnTroops)
      return true;
  return false;
}

void ReplaySynchronizeTroops::SynchronizingPosStop(int path, ReplayWarriorScript* troop) {
  if (path < 0 || size_t(path) >= DicOfActiveTroops.size()) return;
  std::vector<Member>& group = DicOfActiveTroops[size_t(path)];
  for (Member& member : group)
    if (member.troop.get() == troop) member.stopped = true;
  if (std::all_of(group.begin(), group.end(), [](const Member& m) { return m.stopped; })) FreeAndMaybeHideIcon(path);
}

void ReplaySynchronizeTroops::FreeAndMaybeHideIcon(int path) {
  // The caller must have checked the range of path. With three groups, freeing the second while
  // the third still merges leaves the icon; the last one freed starts its fade.
  synchronized[size_t(path)] = true;
  if (std::all_of(synchronized.begin(), synchronized.end(), [](bool free) { return free; }) && replayPlay &&
      replayPlay->replayShowActions)
    replayPlay->replayShowActions->HideAction(ReplayShowActions::ActionsToShow::SynchroniseTroops);
}

void ReplaySynchronizeTroops::Update() {
  // A member destroyed before it stopped holds its group: its waiting members stay paused.
  for (size_t k = 0; k < synchronized.size(); ++k) {
    if (synchronized[k]) continue;
    const std::vector<Member>& group = DicOfActiveTroops[k];
    if (std::all_of(group.begin(), group.end(), [](const Member& m) { return m.stopped && m.troop; }))
      FreeAndMaybeHideIcon(int(k));
  }
}

}  // namespace game
