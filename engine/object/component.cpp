/*
 * Connects a component to its object, its registered type, the world and the routine scheduler.
 * Accessors forward to the owning object and have a fallback while there is none. Timed calls by
 * name are checked against the type first, then filed with Routines along with those that bring
 * their own function.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/services/log.h"

namespace engine {

namespace {
// The accessors return references, so the fallback must be a string that outlives the call.
const std::string kEmpty;
}

Component::~Component() {
  if (startedRoutines_) Routines::StopAll(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kEmpty; }
const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

const std::string& Component::typeName() const {
  static const std::string unregistered = "Component";
  return typeInfo_ ? typeInfo_->name : unregistered;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // The flag is stored before World is told, so isActiveAndEnabled already gives the new answer
  // during the notification.
  enabled_ = value;
  World::EnableChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// A rate of -1 marks a call that does not repeat.
void Component::Invoke(const std::string& name, float delay) { InvokeRepeating(name, delay, -1.0f); }

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
  if (!typeInfo_ || !typeInfo_->FindMethod(name)) {
    LogError("Trying to Invoke method: " + typeName() + "." + name + " couldn't be called.");
    return;
  }
  // The component is looked up again when the call falls due, and the call is skipped if it is
  // gone.
  Ref<Component> self(this);
  Routines::Invoke(this, name, delay, rate, [self, name] {
    if (Component* c = self.get()) TypeRegistry::CallMethod(c, name);
  });
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  Routines::Invoke(this, name, delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
  Routines::Invoke(this, name, delay, rate, std::move(call));
}

}  // namespace engine
