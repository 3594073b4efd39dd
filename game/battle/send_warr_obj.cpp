/*
 * Ties the send buttons of one spot to the attack control. Each tap calls the matching send method
 * of InstantiateWarrior with this object's createPivot and path, so the same control can serve
 * several spots. initiateButtons has to run before the buttons do anything.
 */
#include "game/battle/send_warr_obj.h"

#include <utility>

#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/paths/path.h"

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

namespace game {

// Adds listeners without removing earlier ones, so it is meant to run once per object.
void SendWarrObj::initiateButtons() {
  using Send = void (InstantiateWarrior::*)(engine::Vector3, Path*);
  // Pairs each button with a member function of the same signature, which lets one loop bind them
  // all. The fifth troop button goes to SendDron.
  const std::pair<engine::Button*, Send> bindings[] = {
      {sendTroopBtn1.get(), &InstantiateWarrior::SendTroop1}, {sendTroopBtn2.get(), &InstantiateWarrior::SendTroop2},
      {sendTroopBtn3.get(), &InstantiateWarrior::SendTroop3}, {sendTroopBtn4.get(), &InstantiateWarrior::SendTroop4},
      {sendTroopBtn5.get(), &InstantiateWarrior::SendDron},   {sendHero.get(), &InstantiateWarrior::SendHero}};
  engine::Ref<SendWarrObj> self(this);
  for (const auto& [button, send] : bindings)
    if (button)
      button->onClick.AddListener([self, send = send] {
        // The control, pivot and path are read at the tap, not at binding, so later changes to
        // them take effect.
        if (self && self->instantiateWarrior)
          (self->instantiateWarrior.get()->*send)(self->createPivot, self->path.get());
      });
}

}  // namespace game
