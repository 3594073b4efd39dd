// Binds the selected hero's ability class into the combat's slots.
#include "engine/object/game_object.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/hero_model_ref_holder.h"

namespace game {

void HeroAttack::BindAbilityClass(engine::GameObject* model) {
  HeroModelRefHolder* holder = model ? model->GetComponentInChildren<HeroModelRefHolder>(true) : nullptr;
  (void)holder;
}

}  // namespace game
