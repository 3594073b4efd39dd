// Binds the selected hero's ability class into the combat's slots: Vodo Zod's MissHitAttacks,
// Zad Ara's IceAceAttacks, Zuzo Dadiva's SandCastleAttacks, each a component of the hero object.
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/log.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/hero_model_ref_holder.h"
#include "game/combat/units/hero_steering_links.h"

namespace game {

namespace {

// What every class gets: the movement, the units in play, the muzzle; then its values and slots.
template <class Abilities>
void Bind(HeroAttack& attack, Abilities& abilities, engine::Transform* muzzle) {
  // Looked up on the hero object itself, so heroMovement is null when that object has no movement
  // component.
  abilities.heroMovement = HeroSteering::On(attack.gameObject());
  engine::Ref<HeroAttack> self(&attack);
  // A getter instead of a stored map: each call asks the attack again, so the ability class sees
  // the troops in play at that moment. It returns a reference, so the fallback for a destroyed
  // HeroAttack has to be a static empty map; a local one would dangle.
  abilities.troopsInPlay = [self]() -> const TroopsInPlay& {
    static const TroopsInPlay kNone;
    return self ? self->CurrentTroopsInPlay() : kNone;
  };
  abilities.SetAbValues(attack.abValues);
  abilities.shotSpawn = muzzle;
  engine::Ref<Abilities> ref(&abilities);
  // The slot holds a handle, not the raw pointer, so a shot fired after the ability component was
  // destroyed does nothing. The Attack1, Attack2 and heroUpdate slots below follow the same rule.
  attack.classicShot = [ref](Tower* tower, int damage) {
    if (ref) ref->ClassicShot(tower, damage);
  };
}

}  // namespace

// Picks the ability component by selectedHero (0, 1 or 2), runs the shared Bind on it and then
// fills the three slots that differ by class. A successful case returns; a missing component
// breaks out to the log at the end and leaves the slots as they were. The muzzle may be null, when
// there is no model, no holder on it or no shotSpawn set.
void HeroAttack::BindAbilityClass(engine::GameObject* model) {
  HeroModelRefHolder* holder = model ? model->GetComponentInChildren<HeroModelRefHolder>(true) : nullptr;
  engine::Transform* muzzle = holder ? holder->shotSpawn.get() : nullptr;
  switch (selectedHero) {
    case 0:
      if (auto* a = gameObject()->GetComponent<MissHitAttacks>()) {
        Bind(*this, *a, muzzle);
        engine::Ref<MissHitAttacks> ref(a);
        Attack1 = [ref](Tower* tower) {
          if (ref) ref->PreciseShot_Attack1(tower);
        };
        Attack2 = [ref](engine::Vector3 point) {
          if (ref) ref->SodaCan_Attack2(point);
        };
        heroUpdate = [ref] {
          if (ref) ref->MissHitUpdate();
        };
        return;
      }
      break;
    case 1:
      if (auto* a = gameObject()->GetComponent<IceAceAttacks>()) {
        Bind(*this, *a, muzzle);
        // Without a battle in the scene towersInScene keeps its former value.
        if (HeroBattle* battle = Battle()) a->towersInScene = battle->TowersInScene();
        engine::Ref<IceAceAttacks> ref(a);
        Attack1 = [ref](Tower* tower) {
          if (ref) ref->IceDron_Attack1(tower);
        };
        Attack2 = [ref](engine::Vector3 point) {
          if (ref) ref->FrostyNapalm_Attack2(point);
        };
        heroUpdate = [ref] {
          if (ref) ref->iceAceUpdate();
        };
        return;
      }
      break;
    case 2:
      if (auto* a = gameObject()->GetComponent<SandCastleAttacks>()) {
        Bind(*this, *a, muzzle);
        if (HeroBattle* battle = Battle()) a->towersInScene = battle->TowersInScene();
        engine::Ref<SandCastleAttacks> ref(a);
        Attack1 = [ref](Tower* tower) {
          if (ref) ref->Ram_Attack1(tower);
        };
        Attack2 = [ref](engine::Vector3 point) {
          if (ref) ref->QuickSand_Attack2(point);
        };
        heroUpdate = [ref] {
          if (ref) ref->SandCastleUpdate();
        };
        return;
      }
      break;
    // An unknown hero number leaves quietly; only a known hero without its component is logged.
    default: return;
  }
  engine::LogException(engine::GameError("Ku6DfY3sWq - Hero " + std::to_string(selectedHero) +
                                         " has no ability class on its object; its abilities do nothing."));
}

}  // namespace game
