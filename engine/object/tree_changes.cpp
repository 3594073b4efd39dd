#include "engine/object/tree_changes.h"

#include "engine/object/transform.h"

namespace engine {
namespace {

tree_changes::Listener listener = nullptr;

}  // namespace

void tree_changes::Listen(Listener l) { listener = l; }

void tree_changes::Tell(GameObject* changed) {
  if (listener && changed) listener(changed);
}

void Transform::TellLaidOutMoved() { tree_changes::Tell(gameObject()); }

}  // namespace engine
