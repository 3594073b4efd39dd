#pragma once
// The information panel shared by the buildings and the troops: a title, a description, a picture,
// ten value rows, a level line with two arrows. PrepareInfoPanel shows exactly the rows a kind has;
// its owner writes the texts and binds the arrows.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class InfoPanelUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title, description;
  engine::Ref<engine::Image> image;
  // The rows, in PrepareInfoPanel's order.
  engine::Ref<engine::GameObject> healthHolder, damageHolder, interestRateHolder, shotIntervalHolder, dpsHolder,
      producePriceHolder, titHoldsMaxHolder, produceTimeHolder, coinsPerHourHolder, storageCapacHolder;
  engine::Ref<engine::Text> healthText, damageText, damageBoostText, shotIntervalText, dpsText, dpsBoostText,
      producePriceText, titHoldsMaxText, produceTimeText, coinsPerHourText, storageCapacText, interestRateText, level;
  engine::Ref<engine::Button> scrollLeftBtn, scrollRightBtn;

  static void Fields(engine::FieldList<InfoPanelUI>& f);

  // Shows each row whose flag is set and hides the others.
  void PrepareInfoPanel(bool health, bool damage, bool interestRate, bool shotInterval, bool dps, bool producePrice,
                        bool titHoldsMax, bool produceTime, bool coinsPerHour, bool storageCapac);
};

}  // namespace game
