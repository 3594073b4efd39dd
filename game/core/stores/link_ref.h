#pragma once
// A handle to a component reached through a link interface it implements: it resolves to nothing
// once the component is destroyed, like engine::Ref, without a type test on every use.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace game {

template <class Link>
class LinkRef {
 public:
  LinkRef() = default;
  LinkRef(Link* link) : link_(link), component_(dynamic_cast<engine::Component*>(link)) {}

  Link* get() const { return component_ ? link_ : nullptr; }
  Link* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Link* link_ = nullptr;
  engine::Ref<engine::Component> component_;
};

}  // namespace game
