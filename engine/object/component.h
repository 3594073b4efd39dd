#pragma once
// The base of every component. The runtime calls the life-cycle operations below; a component
// that is destroyed, disabled or whose object is inactive gets no per-frame calls.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// The per-frame and application calls the runtime visits only in the components whose type
// overrides them, so an object that does nothing per frame costs nothing per frame.
enum ComponentPhase : uint8_t {
  kFixedUpdatePhase = 1,
  kUpdatePhase = 2,
  kLateUpdatePhase = 4,
  kFocusPhase = 8,
  kPausePhase = 16,
  kQuitPhase = 32,
  kAllPhases = 63,
};

template <class C>
constexpr uint8_t PhasesOverriddenBy();

class Component : public Object {
 public:
  Component() = default;
  // Stops the routines it started, so none outlives it whatever way it goes.
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;
  // The registered type (name, fields, operations); nullptr for unregistered helper types.
  const TypeInfo* typeInfo() const { return typeInfo_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Components of the same object and its tree.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines and timed calls owned by this component.
  Coroutine StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
  void StopCoroutine(Coroutine c) { Routines::Stop(c); }
  void StopAllCoroutines() { Routines::StopAll(this); }
  // Calls the operation registered under `name` after `delay` seconds of game time.
  void Invoke(const std::string& name, float delay);
  void InvokeRepeating(const std::string& name, float delay, float rate);
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
  void CancelInvoke() { Routines::CancelInvoke(this, nullptr); }
  void CancelInvoke(const std::string& name) { Routines::CancelInvoke(this, &name); }
  bool IsInvoking() { return Routines::IsInvoking(this, nullptr); }
  bool IsInvoking(const std::string& name) { return Routines::IsInvoking(this, &name); }

  // Life cycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics callbacks.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class Routines;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  uint8_t phases_ = kAllPhases;  // the calls its type overrides, set when it is attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;    // OnEnable ran and OnDisable has not yet
  bool startedRoutines_ = false;  // some routine was started on it
  bool invoked_ = false;          // some timed call was filed under it
};

// A call is inherited unchanged when naming it on C still names Component's own. A call that
// cannot be named from here (declared private or protected, or ambiguous) counts as overridden.
namespace detail {
template <class Signature>
using ComponentCall = Signature Component::*;
}  // namespace detail
#define REDOUBT_INHERITS(C, Call, Signature) \
  requires { requires std::is_same_v<decltype(&C::Call), detail::ComponentCall<Signature>>; }

template <class C>
constexpr uint8_t PhasesOverriddenBy() {
  static_assert(std::is_base_of_v<Component, C>);
  uint8_t phases = 0;
  if constexpr (!REDOUBT_INHERITS(C, FixedUpdate, void())) phases |= kFixedUpdatePhase;
  if constexpr (!REDOUBT_INHERITS(C, Update, void())) phases |= kUpdatePhase;
  if constexpr (!REDOUBT_INHERITS(C, LateUpdate, void())) phases |= kLateUpdatePhase;
  if constexpr (!REDOUBT_INHERITS(C, OnApplicationFocus, void(bool))) phases |= kFocusPhase;
  if constexpr (!REDOUBT_INHERITS(C, OnApplicationPause, void(bool))) phases |= kPausePhase;
  if constexpr (!REDOUBT_INHERITS(C, OnApplicationQuit, void())) phases |= kQuitPhase;
  return phases;
}
#undef REDOUBT_INHERITS

}  // namespace engine
