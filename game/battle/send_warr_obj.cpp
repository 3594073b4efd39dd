#include "game/battle/send_warr_obj.h"

#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/path.h"

namespace game {

REDOUBT_COMPONENT(SendWarrObj)

void SendWarrObj::Fields(engine::FieldList<SendWarrObj>& f) {
  REDOUBT_FIELD(f, createPivot);
  REDOUBT_FIELD(f, path);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, sendTroopBtn1);
  REDOUBT_FIELD(f, sendTroopBtn2);
  REDOUBT_FIELD(f, sendTroopBtn3);
  REDOUBT_FIELD(f, sendTroopBtn4);
  REDOUBT_FIELD(f, sendTroopBtn5);
  REDOUBT_FIELD(f, sendHero);
  REDOUBT_FIELD(f, sendTroopBtn1Text);
  REDOUBT_FIELD(f, sendTroopBtn2Text);
  REDOUBT_FIELD(f, sendTroopBtn3Text);
  REDOUBT_FIELD(f, sendTroopBtn4Text);
  REDOUBT_FIELD(f, sendTroopBtn5Text);
  REDOUBT_FIELD(f, sendHeroText);
  REDOUBT_FIELD(f, sendHeroImg);
}

}  // namespace game
