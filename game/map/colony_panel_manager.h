#pragma once
// The colony panel: it slides in from above when its object is enabled and out again on
// HidePanel, at panelScrollSpeed layout units a second; a close asked for while it still slides in
// is dropped when it arrives. The first time it is shown the list area takes the height of the rows
// in use (colonyItemPanCount, set by TerritoryScript.AssignColonyPanel; "wBgHRMfpWS" when it was
// never set). ColonyCoinsManager writes the summary labels.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ColonyPanelManager : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> colonyParentRT, colonyMainPanelRT, colonyGridPanelRT;
  engine::Ref<engine::GridLayoutGroup> scrollPanGridLayoutGroup;
  float panelScrollSpeed = 3000;
  engine::Ref<engine::Text> colonyCount, coinsPerHour, titPerHour, storedCoins, storedTit;
  engine::Ref<engine::GameObject> collectColButton;
  int colonyItemPanCount = -1;
  float cellSizeY = 140;
  bool showPanel = false, hidePanel = false, panelShowed = false;

  static void Fields(engine::FieldList<ColonyPanelManager>& f);
  static void Methods(engine::MethodList<ColonyPanelManager>& m);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void HidePanel();
};

}  // namespace game
