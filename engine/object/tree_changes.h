#pragma once
// Tells the UI layout which objects changed in a way a layout can depend on: their place in the
// tree, their activity, their components, or (for an object with a RectTransform) their local
// position. The layout lays out again only the canvases above such objects.
namespace engine {

class GameObject;

namespace tree_changes {

using Listener = void (*)(GameObject* changed);
// One listener (the canvases'); none by default.
void Listen(Listener listener);
void Tell(GameObject* changed);

}  // namespace tree_changes
}  // namespace engine
