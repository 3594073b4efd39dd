#pragma once
// Tapping a rebuilt building in a replay shows its panel: the display name, "lvl" and the level + 1,
// "health" and the maximum health, "damage" and the damage, with its state panel and range
// indicators; tapping it again leaves the panel as it is. Deselecting hides them again.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class MobilePickingController;
}  // namespace engine

namespace game {

class LanguageManager;

class PickableOnReplayTerritory : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<engine::MobilePickingController> pickingController;  // the main camera's when unset
  engine::Ref<engine::GameObject> selectedPickableTransform;

  static void Fields(engine::FieldList<PickableOnReplayTerritory>& f);

  void OnPickableTransformSelectedEnemy(engine::GameObject* pickableTransform);
  void OnPickableTransformDeselectedEnemy(engine::GameObject* pickableTransform);

  void Start() override;
};

}  // namespace game
