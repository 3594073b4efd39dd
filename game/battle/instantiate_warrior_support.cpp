// What the artillery and the healing use of the attack controller: the counts of bombs and healing
// units, the recording's start and the support part of the widget refresh.
#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/healing_script.h"
#include "game/battle/instantiate_warrior.h"

namespace game {

int InstantiateWarrior::GetOutCount(TROOP_TYPES kind) const {
  return int(std::count(outTroops.begin(), outTroops.end(), kind));
}

void InstantiateWarrior::FirstTroopSend() { firstSend = true; }

void InstantiateWarrior::CheckButtonStatus() {
  if (healingOutCount > 0 && healingScript && healingScript->healingAbilityBtn)
    healingScript->healingAbilityBtn->SetActive(true);
  if (artilleryBombOutCount > 0) {
    if (artilleryObj) artilleryObj->SetActive(true);
    if (artilleryBtnText) artilleryBtnText->text = std::to_string(artilleryBombOutCount) + "x";
    if (artilleryBtn) {
      artilleryBtn->interactable = true;
      artilleryBtn->gameObject()->SetActive(true);
    }
  } else if (artilleryBtn && artilleryBtn->gameObject()->activeSelf()) {
    if (artilleryBtnText) artilleryBtnText->text = "0x";
    artilleryBtn->interactable = false;
    if (artillery) artillery->artilleryOn = false;
  }
}

void InstantiateWarrior::SwitchHeroSelectedBool(bool selected) { heroSelectForFlareArti = selected; }

}  // namespace game
