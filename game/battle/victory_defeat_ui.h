#pragma once
// The one result screen of every battle: the casualties of the five unit kinds and the hero, the
// four rewards (or, after an attack wave on the home base, the losses), a victory or defeat title
// and one button. Every call of the constructor starts from a clean state, so the screen can be
// opened any number of times in one scene.
//
// A call with a reward of 1 or more is a victory; any other is a defeat, unless the caller first
// marked the call as a win at the castle (MarkCastleWin): a castle win that earned nothing still
// reads "vdVictory", with the reward row hidden and the "vdBtnContinue" button.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/game_object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

namespace UIAnimation {
class MenuPopUpAnimation;
class UIDialogAnimation;
}  // namespace UIAnimation

class VictoryDefeatUI : public engine::Component {
 public:
  engine::Ref<UIAnimation::UIDialogAnimation> uiDialogAnim;  // its hide step closes the screen
  engine::Ref<UIAnimation::MenuPopUpAnimation> menuPopUpAnim;
  engine::Ref<engine::GameObject> mainPanel, unitsHolder, rewardHolder;
  // One item per unit kind: TROOP1, TROOP2, TROOP3, TROOP4, DRON, hero; and per reward: coins,
  // titanium, parts, power cells. The count labels follow the same orders.
  std::vector<engine::Ref<engine::GameObject>> unitsPanels, rewardPanels;
  std::vector<engine::Ref<engine::Text>> unitsCountText, rewardCountText;
  engine::Ref<engine::Text> rewDesc;
  engine::Ref<engine::Image> bcgImage;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> btnText, mainTitle, unitsTitle, unitsDesc;
  engine::Ref<engine::Image> heroImg;  // the picture in the hero item
  // The items to pop in: casualty items, then reward items, each in kind order.
  std::vector<engine::Ref<engine::GameObject>> menuItemObjs;
  std::vector<int> casulties = std::vector<int>(6, 0);
  std::vector<int> rewards = std::vector<int>(4, 0);
  bool casultiesExists = false;
  bool rewardExists = false;
  std::string victoryColor = "#01ffff";
  std::string defeatColor = "#ee1856";
  engine::Color newColor;

  static void Fields(engine::FieldList<VictoryDefeatUI>& f);

  // The next constructor call ends a battle won at the castle; the call clears the mark.
  void MarkCastleWin() { castleWin_ = true; }

  // Fills and opens the screen. `isHBA`: an attack wave on the home base (amounts are losses, given
  // negative). `btnListener` runs after the screen starts to close. `troop5Casulties` counts drones,
  // `heroCasulties` is 1 when the hero died; an empty `heroSprite` keeps the hero picture.
  void VictoryDefeatScreenConstructor(bool isHBA, std::function<void()> btnListener, int troop1Casulties,
                                      int troop2Casulties, int troop3Casulties, int troop4Casulties,
                                      int troop5Casulties, int heroCasulties, const std::string& heroSprite,
                                      int coinRew, int titRew, int partsRew, int pcRew);
  // Lists and shows the non-zero amounts in the "n0" form; hides the zero ones.
  void DisplayReward();

 private:
  void ShowCasualties(bool isHBA, const std::string& heroSprite);
  void ShowOutcome(bool isHBA);
  void TakeColor(const std::string& text);
  bool castleWin_ = false;
};

}  // namespace game
