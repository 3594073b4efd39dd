/*
 * Turns ring entry and exit events into a list of candidate targets and answers the weapons'
 * questions about it. Enter and Exit keep entries and sodaCan in step, while a unit's destruction
 * only empties its handle, so each query skips empty handles until Purge removes them. Purge
 * leaves sodaCan alone; a count that has outlived its decoys is corrected when a choice finds
 * none. The free functions at the end apply rules on top of the table, and the two that act on
 * units loop over a copy.
 */
#include "game/combat/weapons/candidate_table.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/random.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"

namespace game {

using engine::GameObject;

namespace {

// The empty list is answered first because there would be no index to draw.
GameObject* AnyOf(const std::vector<GameObject*>& units) {
  return units.empty() ? nullptr : units[size_t(engine::Random::Range(0, int(units.size())))];
}

}  // namespace

bool CandidateTable::IsDecoy(const GameObject* unit) { return unit && unit->CompareTag("SodaCan"); }

CandidateTable::Entry CandidateTable::Enter(GameObject* unit, int& rings) {
  rings = 0;
  if (!unit) return Entry::Ignored;
  // This iterator is used only before the push_back calls below, which may invalidate it.
  const auto listed = std::find_if(entries.begin(), entries.end(), [&](const Candidate& c) { return c.unit == unit; });
  if (IsDecoy(unit)) {
    rings = 1;
    if (listed != entries.end()) return Entry::DecoyAlreadyListed;
    entries.push_back({unit, 1});
    ++sodaCan;
    return Entry::DecoyAdded;
  }
  const bool hero = unit->CompareTag("Hero");
  if (!unit->CompareTag("Warrior") && !hero) return Entry::Ignored;
  // No entry is made, so the hero's later Exit finds nothing and returns false.
  if (hero && engine::SceneManager::GetActiveSceneName() == "MainScene") return Entry::Ignored;
  if (listed != entries.end()) {
    // A troop crossing two nested rings goes 1, then 2; its exits bring it to 1 and then remove
    // it.
    rings = ++listed->rings;
    return Entry::CountRaised;
  }
  entries.push_back({unit, 1});
  rings = 1;
  return Entry::Added;
}

// A count of 0 in rings can mean removed or not listed; only the return value tells them apart.
bool CandidateTable::Exit(GameObject* unit, int& rings) {
  rings = 0;
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const Candidate& c) { return c.unit == unit; });
  // The null test stands beside the search result, so a null unit can't erase an entry whose
  // handle is empty.
  if (!unit || it == entries.end()) return false;
  if (IsDecoy(unit)) {
    entries.erase(it);
    --sodaCan;
  } else if (it->rings <= 1) {
    entries.erase(it);
  } else {
    rings = --it->rings;
  }
  return true;
}

void CandidateTable::Purge() {
  // A destroyed decoy leaves the list here but stays counted in sodaCan.
  std::erase_if(entries, [](const Candidate& c) { return !c.unit; });
}

int CandidateTable::RingsOf(const GameObject* unit) const {
  if (!unit) return -1;
  for (const Candidate& c : entries)
    if (c.unit == unit) return c.rings;
  return -1;
}

std::vector<GameObject*> CandidateTable::Units() const {
  std::vector<GameObject*> out;
  for (const Candidate& c : entries)
    if (GameObject* unit = c.unit.get()) out.push_back(unit);
  return out;
}

std::vector<GameObject*> CandidateTable::Decoys() const {
  std::vector<GameObject*> out;
  for (const Candidate& c : entries)
    if (GameObject* unit = c.unit.get(); unit && IsDecoy(unit)) out.push_back(unit);
  return out;
}

std::vector<GameObject*> CandidateTable::AtCount(int rings) const {
  std::vector<GameObject*> out;
  for (const Candidate& c : entries)
    if (GameObject* unit = c.unit.get(); unit && c.rings == rings) out.push_back(unit);
  return out;
}

const CandidateTable::Candidate* CandidateTable::First() const {
  for (const Candidate& c : entries)
    if (c.unit) return &c;
  return nullptr;
}

// With sodaCan at 1 and its decoy destroyed, Decoys() is empty, the count drops to 0 and the draw
// falls to units at count 1. Troops deeper in are not drawn, so the result can be null while the
// table still has entries.
GameObject* CandidateTable::PickRandom() {
  if (sodaCan > 0) {
    if (GameObject* decoy = AnyOf(Decoys())) return decoy;
    sodaCan = 0;
  }
  return AnyOf(AtCount(1));
}

// With no target yet both rules answer false, which leaves the first choice to the weapon's own
// frame loop.
bool ChoosesAgainOnEntry(CandidateTable::Entry entry, const GameObject* entered, const GameObject* target) {
  switch (entry) {
    case CandidateTable::Entry::CountRaised: return target == entered;
    case CandidateTable::Entry::DecoyAdded: return target && !CandidateTable::IsDecoy(target);
    default: return false;
  }
}

bool StopsDefendingWhileUpgrading(const Tower* tower) {
  if (!tower || !tower->upgrading) return false;
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  return scene == "MainScene" || scene == "MultiplayerEnemyScene";
}

void LetListedTroopsChooseAgain(const CandidateTable& table) {
  const std::vector<CandidateTable::Candidate> listed = table.entries;
  for (const CandidateTable::Candidate& c : listed) {
    GameObject* unit = c.unit.get();
    if (!unit || CandidateTable::IsDecoy(unit) || unit->isDestroying()) continue;
    Warrior* troop = unit->GetComponent<Warrior>();
    if (!troop || !troop->isActiveAndEnabled() || troop->destroyed) continue;
    troop->isOnTarget = false;
    troop->CheckTargets();
    troop->UpdateState();
  }
}

void ExplodeOnListed(const CandidateTable& table, const engine::Vector3& at,
                     const std::function<int(float distance)>& damageAt) {
  const std::vector<CandidateTable::Candidate> listed = table.entries;
  for (const CandidateTable::Candidate& c : listed) {
    GameObject* unit = c.unit.get();
    if (!unit) continue;
    BaseOfUnit* body = unit->GetComponent<BaseOfUnit>();
    // A unit killed earlier in this same loop may still have a handle, hence the destroyed test.
    if (!body || body->destroyed) continue;
    body->Damage(damageAt(engine::Vector3::Distance(at, unit->transform()->position())));
    Warrior* troop = dynamic_cast<Warrior*>(body);
    // The second destroyed test follows Damage, which may have just killed the troop. A body that
    // is no Warrior takes the damage and has no target to choose.
    if (!troop || troop->destroyed) continue;
    troop->isOnTarget = false;
    troop->CheckTargets();
    troop->UpdateState();
  }
}

}  // namespace game
