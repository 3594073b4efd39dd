/*
 * Combines group settings by walking from an object up through its parents: alphas multiply, and
 * one refusing group is enough to turn a flag off. A null object has no groups, so it gets alpha 1
 * and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/exact_component.h"

namespace engine {
namespace {

// Calls `f` for each enabled group from the object up, until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (Component* c : t->gameObject()->components()) {
      // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
      // either.
      if (!IsExactly<CanvasGroup>(c) || !c->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(c);
      f(*g);
      // Tested after the call, so the group that ends the walk still counts itself.
      if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  // Alpha 0.5 under a parent of 0.5 gives 0.25.
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

void CanvasGroup::Fields(FieldList<CanvasGroup>& f) {
  REDOUBT_FIELD(f, alpha);
  REDOUBT_FIELD(f, interactable);
  REDOUBT_FIELD(f, blocksRaycasts);
  REDOUBT_FIELD(f, ignoreParentGroups);
}

REDOUBT_COMPONENT(CanvasGroup)

}  // namespace engine
