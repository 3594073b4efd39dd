// The troop's target choice: candidates, attack points on a circle around a building, the Shield
// Generator's pull and stop, the redirect, and the attacker counters that follow every change.
#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::Vector3;

namespace {

constexpr int kShieldGeneratorAttackers = 1000;

bool HasCounter(TROOP_TYPES type) { return type >= TROOP_TYPES::TROOP1 && type <= TROOP_TYPES::TROOP4; }

bool IsShieldGenerator(const Tower* building) { return building && building->towerType == TOWER_TYPES::TOWER9; }

}  // namespace

int Warrior::AttackerLimit(Tower* building) const {
  return IsShieldGenerator(building) ? kShieldGeneratorAttackers : maxNumOfAttackers;
}

// ---- counters and assignment ----

void Warrior::MoveCounters(Tower* from, Tower* to, const char* incrementErrorId) {
  // The drone has no counter: the Shield Generator that stops it counts nothing.
  if (from == to || troopType == TROOP_TYPES::DRON) return;
  if (from) {
    if (int* counter = from->AttackersOf(troopType))
      --*counter;
    else
      engine::LogException(engine::GameError("KMJOEhv4XA - Can't decrement such a TROOP_TYPE!"));
  }
  if (to) {
    if (int* counter = to->AttackersOf(troopType))
      ++*counter;
    else
      engine::LogException(engine::GameError(std::string(incrementErrorId) + " - Can't increment such a TROOP_TYPE!"));
  }
}

void Warrior::Assign(Tower* building, Vector3 point, const char* incrementErrorId) {
  nearestPoint = point;
  if (replayLog) replayLog->newPickPosition(gameObject(), point);
  MoveCounters(target.get(), building, incrementErrorId);
  target = building;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), building->gameObject());
}

void Warrior::ReleaseTarget() {
  MoveCounters(target.get(), nullptr, "");
  target.reset();
}

// ---- target choice ----

void Warrior::CheckTargets() {
  if (fightIsOver || (target && state == STATES::ATTACK)) return;
  if (!target) changingTarget = false;
  const Vector3 here = transform()->position();
  std::vector<Tower*> inView;
  NearCircle candidates;
  if (HasCounter(troopType)) {
    for (const auto& ref : targets) {
      Tower* building = ref.get();
      if (!building || building == target.get()) continue;
      const float distance =
          Vector3::Distance(here, building->transform()->position()) - ShieldGenScript::RadiusOf(*building);
      if (distance > warriorAttackViewRange) continue;
      if (*building->AttackersOf(troopType) >= AttackerLimit(building)) continue;
      inView.push_back(building);
    }
    // The search changes nothing, so what can refuse a point is gathered once: what stands within
    // reach of every circle tried (a building's distance, its circle's radius, and the margin).
    if (!inView.empty()) {
      float reach = 0;
      for (Tower* building : inView) {
        const float d = Vector3::Distance(here, building->transform()->position());
        const float range = attackRange + std::trunc(ShieldGenScript::RadiusOf(*building));
        reach = std::max(reach, d + std::max(std::fabs(range), d) + 3);
      }
      candidates = Near(here, reach);
    }
  } else if (troopType != TROOP_TYPES::DRON) {
    engine::LogException(engine::GameError("gteA6HaLq6 - Can't increment such a TROOP_TYPE!"));
  }
  const std::optional<Option> chosen = ChooseAmong(here, inView, candidates);
  if (chosen && (!target || changingTarget || chosen->building != target.get()))
    Assign(chosen->building, chosen->point, "gteA6HaLq6");
  if (!target) isOnTarget = false;
  UpdateState();
}

std::optional<Warrior::Option> Warrior::ChooseAmong(Vector3 here, const std::vector<Tower*>& inView,
                                                    const NearCircle& candidates) {
  // The present target's point counts after every building in view.
  for (Tower* building : inView)
    if (IsShieldGenerator(building))
      if (std::optional<Vector3> point = CheckIfTargetCanBeAssigned(building, candidates))
        return Option{building, *point};
  if (target && IsShieldGenerator(target.get())) return Option{target.get(), nearestPoint};
  // The nearest point, the earlier listed on equal distances. A building's points lie 0.99 of its
  // circle's radius from its centre, so none lies nearer than the gap between the two: the
  // buildings are tried from the least gap up, until it passes the best distance found.
  struct Bound {
    float least;
    size_t order;
  };
  std::vector<Bound> bounds;
  for (size_t i = 0; i < inView.size(); ++i)
    if (!IsShieldGenerator(inView[i])) bounds.push_back({LeastDistance(here, *inView[i]), i});
  std::sort(bounds.begin(), bounds.end(), [](const Bound& a, const Bound& b) {
    return a.least < b.least || (a.least == b.least && a.order < b.order);
  });
  std::optional<Option> best;
  float bestDistance = INFINITY;
  size_t bestOrder = inView.size();
  if (target) {
    if (const float d = Vector3::Distance(here, nearestPoint); d < bestDistance) {
      best = Option{target.get(), nearestPoint};
      bestDistance = d;
    }
  }
  for (const Bound& b : bounds) {
    if (b.least > bestDistance) break;
    std::optional<Vector3> point = CheckIfTargetCanBeAssigned(inView[b.order], candidates);
    if (!point) continue;
    const float d = Vector3::Distance(here, *point);
    if (d < bestDistance || (best && d == bestDistance && b.order < bestOrder)) {
      best = Option{inView[b.order], *point};
      bestDistance = d;
      bestOrder = b.order;
    }
  }
  return best;
}

float Warrior::LeastDistance(Vector3 here, const Tower& building) const {
  const float range = attackRange + std::trunc(ShieldGenScript::RadiusOf(building));
  const float distance = Vector3::Distance(here, building.transform()->position());
  // Already in reach the troop may take the spot where it stands.
  if (distance < range) return 0;
  // The margin covers the rounding of the points and of their distances.
  const float margin = 0.01f + 1e-3f * (distance + std::fabs(range));
  return std::max(0.0f, std::fabs(distance - 0.99f * std::fabs(range)) - margin);
}

std::optional<Vector3> Warrior::CheckIfTargetCanBeAssigned(Tower* building) {
  if (!building) return std::nullopt;
  return CheckIfTargetCanBeAssigned(building, Everything());
}

std::optional<Vector3> Warrior::CheckIfTargetCanBeAssigned(Tower* building, const NearCircle& candidates) {
  if (!building) return std::nullopt;
  const float range = attackRange + std::trunc(ShieldGenScript::RadiusOf(*building));
  const float distance = Vector3::Distance(transform()->position(), building->transform()->position());
  if (distance < 1) return std::nullopt;
  if (distance < range) {
    // Already in reach: a point at the present distance, or where the troop stands.
    return ReturnAttackPosition(building, distance, candidates).value_or(transform()->position());
  }
  return ReturnAttackPosition(building, range, candidates);
}

std::vector<const Warrior*> Warrior::TroopsInPlay() const {
  std::vector<const Warrior*> troops;
  if (instantiateWarrior)
    for (BaseOfUnit* unit : instantiateWarrior->LiveTroops())
      if (const auto* troop = engine::ComponentCast<Warrior>(unit)) troops.push_back(troop);
  return troops;
}

std::optional<Vector3> Warrior::ReturnAttackPosition(Tower* building, float radius, const NearCircle& candidates) {
  const Vector3 centre = building->transform()->position();
  const Vector3 toTroop = transform()->position() - centre;
  const Vector3 u = toTroop.normalized();
  const float step = IsShieldGenerator(building) ? 0.05f : 0.2f;
  // Every point tried lies within 0.99 * |radius| of the centre, so what stands within 1 of one
  // lies within |radius| + 1 of it; the margin beyond covers rounding.
  const NearCircle near = Within(centre, std::fabs(radius) + 2, candidates);
  // Angles 0, +s, -s, +2s, -2s, ... until a point is free or one lies 60 degrees or more away. A
  // circle of no radius has every candidate on the centre: the half turn bounds the search.
  for (int k = 0;; ++k) {
    const int turns = (k + 1) / 2;
    if (float(turns) * step > engine::Mathf::PI) return std::nullopt;
    const float a = (k % 2 == 1 ? 1.0f : -1.0f) * float(turns) * step;
    const Vector3 turned(u.x * std::cos(a) - u.z * std::sin(a), u.y, u.x * std::sin(a) + u.z * std::cos(a));
    const Vector3 candidate = centre + turned.normalized() * (0.99f * radius);
    const float angle = Vector3::Angle(candidate - centre, toTroop);
    if (IsFreeAttackPoint(candidate, building, near)) return candidate;
    if (!(angle < 60)) return std::nullopt;
  }
}

Warrior::NearCircle Warrior::Everything() const {
  NearCircle all{TroopsInPlay(), {}};
  for (const auto& other : targets)
    if (other) all.buildings.push_back(other.get());
  return all;
}

namespace {

bool Reaches(Vector3 at, Vector3 centre, float reach) { return Vector3::Distance(at, centre) <= reach; }

}  // namespace

bool Warrior::StandsOrAimsWithin(Vector3 centre, float reach) const {
  return (state == STATES::ATTACK && Reaches(transform()->position(), centre, reach)) ||
         Reaches(nearestPoint, centre, reach);
}

Warrior::NearCircle Warrior::Within(Vector3 centre, float reach, const NearCircle& from) {
  NearCircle found;
  for (const Warrior* troop : from.troops)
    if (troop->StandsOrAimsWithin(centre, reach)) found.troops.push_back(troop);
  for (const Tower* other : from.buildings)
    if (Reaches(other->transform()->position(), centre, reach)) found.buildings.push_back(other);
  return found;
}

Warrior::NearCircle Warrior::Near(Vector3 centre, float reach) const {
  NearCircle found;
  if (instantiateWarrior)
    for (BaseOfUnit* unit : instantiateWarrior->LiveTroops())
      if (const auto* troop = engine::ComponentCast<Warrior>(unit); troop && troop->StandsOrAimsWithin(centre, reach))
        found.troops.push_back(troop);
  for (const auto& other : targets)
    if (other && Reaches(other->transform()->position(), centre, reach)) found.buildings.push_back(other.get());
  return found;
}

bool Warrior::IsFreeAttackPoint(Vector3 point, Tower* building, const NearCircle& near) const {
  for (const Warrior* troop : near.troops) {
    if (troop->state == STATES::ATTACK && Vector3::Distance(troop->transform()->position(), point) < 1) return false;
    if (Vector3::Distance(troop->nearestPoint, point) < 1) return false;
  }
  for (const Tower* other : near.buildings)
    if (Vector3::Distance(other->transform()->position(), point) < 1) return false;
  if (!activeTerrain || activeTerrain->SampleHeight(point) != heightOfTerrain) return false;
  return CanWalkToPoint(point, building->transform()->position()) && CanWalkToPoint(point, transform()->position());
}

bool Warrior::CanWalkToPoint(Vector3 point, Vector3 from) const {
  Vector3 at = from;
  while (Vector3::Distance(at, point) > 0.4f) {
    if (!activeTerrain) return false;
    const float ground = activeTerrain->GetPosition().y + activeTerrain->SampleHeight(at);
    if (std::fabs(ground - from.y) > 0.1f) return false;
    at = at + (point - at).normalized() * 0.4f;
  }
  return true;
}

// ---- the Shield Generator ----

Tower* Warrior::ShieldGenerator() const {
  if (!firstShield_ || firstShield_ == target.get()) return nullptr;
  return firstShield_.get();
}

void Warrior::ShieldGeneratorPull() {
  // The drone is not drawn from afar; only walking into the shield stops it.
  Tower* shield = troopType == TROOP_TYPES::DRON ? nullptr : ShieldGenerator();
  if (!shield) return;
  const float x = engine::Random::Range(0.5f, 1.5f);
  const float distance = Vector3::Distance(transform()->position(), shield->transform()->position());
  if (ShieldGenScript::RadiusOf(*shield) < x + (distance - attackRange)) return;
  if (std::optional<Vector3> point = CheckIfTargetCanBeAssigned(shield)) {
    Assign(shield, *point, "gteA6HaLq6");
    UpdateState();
  }
}

bool Warrior::ShieldGeneratorStop() {
  Tower* shield = ShieldGenerator();
  if (!shield) return false;
  const float distance = Vector3::Distance(transform()->position(), shield->transform()->position());
  if (distance > ShieldGenScript::RadiusOf(*shield) + 1) return false;
  std::optional<Vector3> point = CheckIfTargetCanBeAssigned(shield);
  if (!point) return false;
  Assign(shield, *point, "gteA6HaLq6");
  return true;
}

// ---- the redirect ----

void Warrior::ReturnNearestPointAndChangeTarget(Tower* building) {
  if (!building || building == target.get()) return;
  if (!(Vector3::Distance(transform()->position(), building->transform()->position()) < warriorAttackViewRange)) return;
  if (!HasCounter(troopType)) {
    engine::LogException(engine::GameError("AM0JNJIy3v - Can't increment such a TROOP_TYPE!"));
    return;
  }
  if (*building->AttackersOf(troopType) >= AttackerLimit(building)) return;
  std::optional<Vector3> point = CheckIfTargetCanBeAssigned(building);
  if (!point) return;
  nearestPoint = *point;
  if (replayLog) replayLog->newPickPosition(gameObject(), *point);
  for (auto it = targets.begin(); it != targets.end(); ++it)
    if (*it == building) {
      targets.erase(it);
      break;
    }
  targets.insert(targets.begin(), building);
  if (IsShieldGenerator(building)) firstShield_ = building;
  MoveCounters(target.get(), building, "AM0JNJIy3v");
  target = building;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), building->gameObject());
  isOnTarget = false;
  SetState(STATES::GO_TO_TOWER);
  changingTarget = true;
}

}  // namespace game
