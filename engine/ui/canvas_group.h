#pragma once
// Settings for a whole UI subtree: its alpha multiplies down the tree, and it can make every
// control below it non-interactable or let the pointer pass through it.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up the tree: groups above this one do not apply below it.
  bool ignoreParentGroups = false;

  static void Fields(FieldList<CanvasGroup>& f);

  // Over the enabled groups on the object and above it.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool BlocksRaycasts(const GameObject* go);
};

}  // namespace engine
