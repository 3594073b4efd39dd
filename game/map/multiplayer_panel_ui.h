#pragma once
// The widgets of the map's opponent panel, set in the scene data: the panel, its price line, the
// shown opponent's labels, the countdown and protection lines, the search and attack buttons, and
// the search price at experience 0 and at the maximum. TerritoryScript fills and drives it
// (territory_script_multiplayer.cpp); currentPrice is the price it last computed.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MultiplayerPanelUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainPanel, priceInfoObj;
  engine::Ref<engine::Text> playerNameVal, expVal, pointsVal, playerStrengthVal, basesCountVal, priceText, timeText,
      playerUnderProtection;
  engine::Ref<engine::Button> findNewPlayer, attackButton;
  int findNewPlayerMinPrice = 0, findNewPlayerMaxPrice = 0;
  int currentPrice = 0;

  static void Fields(engine::FieldList<MultiplayerPanelUI>& f);
};

}  // namespace game
