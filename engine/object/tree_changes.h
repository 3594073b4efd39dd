#pragma once
// Tells the UI layout which objects changed in a way a layout can depend on: their place in the
// tree, their activity, their components, or (for an object with a RectTransform) their local
// position. The layout lays out again only the canvases above such objects.
namespace engine {

class Component;
class GameObject;

namespace tree_changes {

using Listener = void (*)(GameObject* changed);
// One listener (the canvases'); none by default.
void Listen(Listener listener);
void Tell(GameObject* changed);

// Tells the UI's look-ups up the tree (a rect's parent rect, the canvas above it) that what they
// found may no longer hold: `changed` moved in the tree or is going away (`component` null), or
// `component` was added to `changed` or is about to go away from it.
using StructureListener = void (*)(GameObject* changed, const Component* component);
// One listener (the rects'); none by default.
void ListenStructure(StructureListener listener);
void TellStructure(GameObject* changed, const Component* component);

}  // namespace tree_changes
}  // namespace engine
