/*
 * Holds one listener for each of the two kinds of report and calls it directly, before Tell or
 * TellStructure returns; setting another replaces it, and a null listener or a null object makes
 * the report do nothing.
 */
#include "engine/object/tree_changes.h"

#include "engine/object/transform.h"

namespace engine {
namespace {

tree_changes::Listener listener = nullptr;
tree_changes::StructureListener structureListener = nullptr;

}  // namespace

void tree_changes::Listen(Listener l) { listener = l; }

void tree_changes::Tell(GameObject* changed) {
  if (listener && changed) listener(changed);
}

void tree_changes::ListenStructure(StructureListener l) { structureListener = l; }

void tree_changes::TellStructure(GameObject* changed, const Component* component) {
  if (structureListener && changed) structureListener(changed, component);
}

void Transform::TellLaidOutMoved() { tree_changes::Tell(gameObject()); }

}  // namespace engine
