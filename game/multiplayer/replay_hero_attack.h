#pragma once
// The combat puppet of the hero in "ReplayScene". It replaces the hero template's live combat
// component HeroAttack and does only what the replay player's hero events tell it: it chooses no
// target, takes no orders and records nothing. The replay player adds it beside ReplayHeroMovement
// at the hero's sending (hero action 0), links the two and itself (replayPlay, a ReplayHeroPlayer),
// calls SetVariables and then removes the live components.
//
// SetVariables (the template's live HeroAttack L, the recorded line-up S), once:
// - the hero index, the three ability classes of the hero object and the tower marker template
//   are taken from L; Vodo Zod's class gets this puppet's movement (for every hero);
// - the model L.heroModels[index] is made a child of the hero object, placed as the live hero
//   places it, and the health bar is taken from L;
// - for hero 0, 1 or 2 (any other index ends the set-up here): the health and damage tables of the
//   hero, the unit level S.level - 1 with full health, and abValues from the three ability tables at
//   the ability levels. A level outside 1 to its table's size is logged ("tJ4mQw8ZrN") and brought
//   into the table; an empty table gives 0;
// - the selected class gets its values, the troops in play (the player's, by type), the muzzle of
//   the model's HeroModelRefHolder and, for Zad Ara and Zuzo Dadiva, the towers found on the
//   player's buildings (in a replay they are puppets, so as a rule none); Zuzo Dadiva's class gets
//   the movement puppet; the slots Attack1, Attack2, heroUpdate and classicShot are bound to it.
//
// Health: the replay player's damage events for "hero" (Damage) lower it; the tower puppets' shots
// at the hero only show their hit. At 0 or less the movement puppet plays the death, once.
//
// Every frame while the hero is not dead: the heroUpdate slot (passive, pending abilities, thaw
// timers).
#include <array>
#include <functional>

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/hero_battle_links.h"
#include "game/multiplayer/replay_records.h"

namespace engine {
class GameObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class HeroAttack;
class IceAceAttacks;
class MissHitAttacks;
class ReplayHeroMovement;
class ReplayHeroPlayer;
class SandCastleAttacks;

class ReplayHeroAttack : public BaseOfUnit {
 public:
  int selectedHero = -1;
  engine::Ref<engine::GameObject> heroModel;
  engine::TemplateRef towerAttackMarkerTemplate;
  engine::Ref<engine::GameObject> markerInstance;
  engine::Ref<MissHitAttacks> missHitAttacks;
  engine::Ref<IceAceAttacks> iceAceAttacks;
  engine::Ref<SandCastleAttacks> sandCastleAttacks;
  std::array<int, 3> abValues{};
  // The building the hero aims at (hero action 4); a destroyed one counts as none.
  engine::Ref<engine::GameObject> towerToAttack;
  bool reloading = false;  // from a reload until the next shot

  // The selected hero's ability class, bound by SetVariables; empty slots do nothing.
  std::function<void(engine::GameObject*)> Attack1;
  std::function<void(engine::Vector3)> Attack2;
  std::function<void()> heroUpdate;
  std::function<void(engine::GameObject*, int)> classicShot;

  engine::Ref<ReplayHeroMovement> replayHeroMovement;
  engine::Ref<engine::Component> replayPlay;  // the replay player (ReplayHeroPlayer)

  static void Fields(engine::FieldList<ReplayHeroAttack>& f);

  // Set-up at hero action 0, before the movement puppet's.
  void SetVariables(HeroAttack& live, const HeroStats& stats);
  // Hero action 5: the tower marker on the building for 2 s (the previous one removed).
  void NewTowerMarkerInstance(engine::GameObject* building);
  // Hero action 7: SHOT_READY and the hero's shot at towerToAttack with the damage at its level.
  void Shoot();
  // Hero action 8: RELOADING.
  void Reload();
  // Hero actions 2 and 3, after the player set the movement puppet's actAbill: the ability slots.
  void UseAb1(engine::GameObject* building);
  void UseAb2(engine::Vector3 point);
  // The replay player's troops by type; empty without a player.
  const TroopsInPlay& CurrentTroopsInPlay() const;

  void Update() override;

 private:
  ReplayHeroPlayer* Player() const;
  void BindAbilityClass();
};

}  // namespace game
