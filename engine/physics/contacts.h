#pragma once
// The physics step's contact bookkeeping: which pairs of colliders touch, and the enter and exit
// calls when that changes. Internal to physics; game code uses the component callbacks.
namespace engine {

class Collider;

class Contacts {
 public:
  // Finds the pairs touching now and sends exits for ended pairs, then enters for new ones, each
  // in the order of the pair's instance ids.
  static void Step();
  // Ends every contact of a collider that is leaving (disabled, deactivated or destroyed) at once.
  static void ColliderLeft(Collider* collider);
  // Drops a vanishing collider's contacts without calls (its exits went out when it left).
  static void Forget(int colliderId);
  // Forgets every contact without calls.
  static void Clear();
};

}  // namespace engine
