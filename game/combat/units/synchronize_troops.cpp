/*
 * Closes up the troops that march on the same path. Synchronize makes the groups on the first
 * order, marks each free one busy and lets Gather sort its walkers and set the merge flags on
 * them. The troops then ask StoppedMemberNear when to halt and report it through
 * SynchronizingPosStop, until Free ends the merge, which they notice through IsFree. Update frees
 * the groups that destroyed members would hold up. The containers share the group index and must
 * grow together.
 */
#include "game/combat/units/synchronize_troops.h"

#include <algorithm>

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/units/warrior.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::Vector3;

void SynchronizeTroops::Fields(engine::FieldList<SynchronizeTroops>& f) {
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, gapBtwnTroops);
}

void SynchronizeTroops::Methods(engine::MethodList<SynchronizeTroops>& m) { REDOUBT_METHOD(m, Synchronize); }

SynchronizeTroops* SynchronizeTroops::InScene() {
  static engine::FoundOnce<SynchronizeTroops> found;
  return found.Get([] { return engine::GameObject::FindObjectOfType<SynchronizeTroops>(); });
}

namespace {

// Where a troop stands in its column: the waypoint its mover aims at and its distance to that
// waypoint's point, captured anew.
struct SortKey {
  int targetIndex = 0;
  float distance = 0;
};

SortKey KeyOf(Warrior& troop) {
  WaypointsMover* mover = troop.waypointMover.get();
  // Without a mover or path the key is {0, 0}, behind every troop that aims at a higher waypoint.
  // Gather never gets here with such a troop, since WalksPath has already dropped it.
  if (!mover || !mover->Path) return {};
  const int index = mover->_targetIndex;
  const Vector3 point = mover->Path->CapturePosition(*mover, index);
  return {index, Vector3::Distance(troop.transform()->position(), point)};
}

int Compare(const SortKey& a, const SortKey& b) {
  // The waypoint outranks the distance: a troop aiming at waypoint 5 from 9 units away goes before
  // one aiming at waypoint 4 from 1 unit away.
  if (a.targetIndex != b.targetIndex) return a.targetIndex > b.targetIndex ? -1 : 1;
  if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
  return 0;
}

// A member destroyed this frame still exists until the frame ends; it counts as gone at once.
bool Gone(const SynchronizeTroops::Member& m) { return !m.troop || m.troop->destroyed; }

// The path is matched by its object's name, so path objects of the same name count as one path.
// Troops that are fighting or returning to the path are left out.
bool WalksPath(const Warrior& troop, const std::string& pathName) {
  const WaypointsMover* mover = troop.waypointMover.get();
  return troop.State() == Warrior::STATES::FOLLOW_PATH && mover && mover->Path &&
         mover->Path->gameObject()->name() == pathName;
}

}  // namespace

int SynchronizeTroops::SortWarrs(Warrior& a, Warrior& b) { return Compare(KeyOf(a), KeyOf(b)); }

bool SynchronizeTroops::IsFree(int group) const {
  // An index out of range reads as free, so a troop waiting on it walks on and doesn't wait
  // forever.
  return group < 0 || group >= int(synchronized.size()) || synchronized[size_t(group)];
}

// ---- the merge order ----

void SynchronizeTroops::Synchronize() {
  AttackTroops* controller =
      instantiateWarrior ? dynamic_cast<AttackTroops*>(instantiateWarrior.get()) : AttackTroops::InScene();
  if (!controller) return;
  if (synchronized.empty()) MakeGroups(*controller);
  for (int i = 0; i < int(synchronized.size()); ++i) {
    if (!synchronized[size_t(i)]) continue;
    // Marked busy before gathering; Gather sets it free again only when the members already stand
    // close enough.
    synchronized[size_t(i)] = false;
    if (BattleRecording* recorder = controller->Recorder()) recorder->SynchronizeTroops();
    Gather(i, *controller);
  }
}

void SynchronizeTroops::MakeGroups(const AttackTroops& controller) {
  const std::vector<std::string> paths = controller.MarchingPathNames();
  for (size_t i = 0; i < paths.size(); ++i) {
    pathNameToIndexDic[int(i)] = paths[i];
    // Groups start free, so the order that creates them also handles them.
    synchronized.push_back(true);
    listOfActiveTroops.emplace_back();
    DicOfActiveTroops.emplace_back();
  }
}

void SynchronizeTroops::Gather(int group, const AttackTroops& controller) {
  auto& list = listOfActiveTroops[size_t(group)];
  auto& dic = DicOfActiveTroops[size_t(group)];
  list.clear();
  dic.clear();
  const std::string& pathName = pathNameToIndexDic[group];
  std::vector<std::pair<Warrior*, SortKey>> members;
  for (TROOP_TYPES kind : {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4}) {
    for (BaseOfUnit* unit : controller.UnitsInPlay(kind)) {
      Warrior* troop = dynamic_cast<Warrior*>(unit);
      if (troop && !troop->destroyed && WalksPath(*troop, pathName)) members.push_back({troop, {}});
    }
  }
  if (members.empty()) return;  // busy until the next release check frees it
  // Keys are taken once because a comparison that drew new random points could contradict itself,
  // which std::stable_sort does not allow.
  for (auto& [troop, key] : members) key = KeyOf(*troop);
  std::stable_sort(members.begin(), members.end(),
                   [](const auto& a, const auto& b) { return Compare(a.second, b.second) < 0; });
  for (const auto& [troop, key] : members) {
    list.push_back(troop);
    dic.push_back({troop, false});
  }
  // With a gap of 3, neighbours 3.5 apart still count as close, while 3.6 starts a merge.
  const float limit = gapBtwnTroops + 0.5f;
  for (size_t k = 0; k + 1 < members.size(); ++k) {
    const Vector3 here = members[k].first->transform()->position();
    if (Vector3::Distance(here, members[k + 1].first->transform()->position()) <= limit) continue;
    // One wide gap anywhere puts the whole group into the merge, so every member is flagged and
    // the search ends. The front troop is entered as stopped right away, before its own step halts
    // it, so the others can already close up on it.
    for (size_t m = 0; m < members.size(); ++m) {
      Warrior& troop = *members[m].first;
      troop.sychronize = true;
      troop.synchronizingIndex = group;
      troop.synchronizingFirtWarr = m == 0;
      // One still waiting for the last release (the order came in between) stands already.
      dic[m].stopped = m == 0 || troop.synchronizing;
    }
    return;
  }
  synchronized[size_t(group)] = true;  // already close together
}

// ---- stops and the release ----

void SynchronizeTroops::SynchronizingPosStop(int group, Warrior* troop) {
  if (group < 0 || group >= int(DicOfActiveTroops.size())) return;
  auto& dic = DicOfActiveTroops[size_t(group)];
  for (Member& m : dic)
    if (m.troop == troop) m.stopped = true;
  // A member destroyed before it stopped keeps this test false; the check in Update, which also
  // passes destroyed members, then frees the group.
  if (std::all_of(dic.begin(), dic.end(), [](const Member& m) { return m.stopped; })) Free(group);
}

bool SynchronizeTroops::StoppedMemberNear(int group, const Warrior& troop) const {
  if (group < 0 || group >= int(DicOfActiveTroops.size())) return false;
  for (const Member& m : DicOfActiveTroops[size_t(group)]) {
    if (!m.stopped) continue;
    // Distance 0 stands in for a destroyed member, whose transform must not be read.
    const float d = Gone(m) ? 0 : Vector3::Distance(m.troop->transform()->position(), troop.transform()->position());
    if (d <= gapBtwnTroops) return true;
  }
  return false;
}

void SynchronizeTroops::Update() {
  for (int i = 0; i < int(synchronized.size()); ++i) {
    if (synchronized[size_t(i)]) continue;
    const auto& dic = DicOfActiveTroops[size_t(i)];
    // all_of is true for an empty list, which is how a group without members becomes free again.
    if (std::all_of(dic.begin(), dic.end(), [](const Member& m) { return Gone(m) || m.stopped; })) Free(i);
  }
}

void SynchronizeTroops::Free(int group) {
  // The waiting troops are not told; each one polls IsFree in its own marching step and resumes
  // there.
  synchronized[size_t(group)] = true;
  std::erase_if(DicOfActiveTroops[size_t(group)], Gone);
  std::erase_if(listOfActiveTroops[size_t(group)], [](const engine::Ref<Warrior>& t) { return !t || t->destroyed; });
}

REDOUBT_COMPONENT(SynchronizeTroops)

}  // namespace game
