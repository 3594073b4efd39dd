#pragma once
// The upgrade panel shared by the buildings and the troops: the values now and the gain of the
// next level in eight rows, the experience, the price with its picture, the duration and the
// instant price, and the start and instant buttons. PrepareUpgradePanel shows exactly the rows a
// kind has and picks the price picture; its owner writes the texts and binds the buttons.
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UpgradePanelUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> image, upgPriceImg;
  std::string upgTitImg, upgCoinImg;  // the price picture's sprites: titanium and coins
  // The rows, in PrepareUpgradePanel's order.
  engine::Ref<engine::GameObject> healthHolder, damageHolder, interestRateHolder, producePriceHolder, titHoldsMaxHolder,
      produceTimeHolder, storageCapacHolder, expHolder;
  engine::Ref<engine::Text> currentHealthText, futureHealthText, currentDamageText, futureDamageText,
      currentInterestRateText, futureInterestRateText, producePriceText, futureProducePriceText, currentTitHoldsMaxText,
      futureTitHoldsMaxText, produceTimeText, futureProduceTimeText, storageCapacText, futureStorageCapacText,
      expPointsText;
  engine::Ref<engine::Button> startUpgradeBtn, instantUpgButton;
  engine::Ref<engine::Text> upgradePriceText, upgradeTimeText, instantUpgPriceText;

  static void Fields(engine::FieldList<UpgradePanelUI>& f);

  // Shows or hides the eight rows; the price picture becomes upgTitImg with titImg, else upgCoinImg.
  void PrepareUpgradePanel(bool health, bool damage, bool interestRate, bool producePrice, bool titHoldsMax,
                           bool produceTime, bool storageCapac, bool exp, bool titImg);
};

}  // namespace game
