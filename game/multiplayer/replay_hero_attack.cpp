/*
 * Plays a recorded hero's attacks by driving the same ability classes a live hero uses.
 * SetVariables must run first: it takes the model, tables and level from the live hero's data and
 * the replay's stats, then binds one ability class to the function members Attack1, Attack2,
 * heroUpdate and classicShot. Shoot, UseAb1, UseAb2 and Update only call those members, so an
 * unbound hero does nothing. Troops and buildings come from the replay player, reached through
 * replayPlay.
 */
#include "game/multiplayer/replay_hero_attack.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/hero_model_ref_holder.h"
#include "game/multiplayer/replay_hero_movement.h"
#include "game/multiplayer/replay_hero_player.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(ReplayHeroAttack, BaseOfUnit)

namespace {

constexpr float kMarkerSeconds = 2;

// The index of a level from 1 in a table of `size` levels (above 0). A replay is other players'
// data too: a level outside 1 to size is logged and brought into the table.
size_t LevelIndex(size_t size, int levelFrom1, const char* what) {
  // In a table of 10, level 3 gives index 2. Level 0 is logged and gives index 0; level 12 is
  // logged and gives index 9, played as level 10.
  if (levelFrom1 >= 1 && size_t(levelFrom1) <= size) return size_t(levelFrom1 - 1);
  const size_t kept = levelFrom1 < 1 ? 0 : size - 1;
  engine::LogException(engine::GameError("tJ4mQw8ZrN - The replay's " + std::string(what) + " level " +
                                         std::to_string(levelFrom1) + " lies outside 1 to " + std::to_string(size) +
                                         "; level " + std::to_string(kept + 1) + " is played."));
  return kept;
}

// The table's entry at a level from 1; 0 without a table.
int EntryAtLevel(const std::vector<int>& table, int levelFrom1, const char* what) {
  // The empty table is caught here because LevelIndex needs a size above 0: with 0, size - 1 would
  // wrap to a huge index.
  return table.empty() ? 0 : table[LevelIndex(table.size(), levelFrom1, what)];
}

// Null entries and buildings without a Tower are left out, so the result can be shorter than the
// input.
std::vector<engine::Ref<Tower>> TowersOn(const std::vector<engine::GameObject*>& buildings) {
  std::vector<engine::Ref<Tower>> towers;
  for (engine::GameObject* building : buildings)
    if (Tower* tower = building ? building->GetComponent<Tower>() : nullptr) towers.push_back(tower);
  return towers;
}

}  // namespace

void ReplayHeroAttack::Fields(engine::FieldList<ReplayHeroAttack>& f) {
  REDOUBT_FIELD(f, selectedHero);
  REDOUBT_FIELD(f, heroModel);
  REDOUBT_FIELD(f, towerAttackMarkerTemplate);
  REDOUBT_FIELD(f, abValues);
  REDOUBT_FIELD(f, towerToAttack);
  REDOUBT_FIELD(f, reloading);
  REDOUBT_FIELD(f, replayHeroMovement);
  REDOUBT_FIELD(f, replayPlay);
}

// replayHeroMovement and replayPlay must be set before this call, since both are read while
// binding.
void ReplayHeroAttack::SetVariables(HeroAttack& live, const HeroStats& stats) {
  selectedHero = stats.selectedInd;
  missHitAttacks = gameObject()->GetComponent<MissHitAttacks>();
  iceAceAttacks = gameObject()->GetComponent<IceAceAttacks>();
  sandCastleAttacks = gameObject()->GetComponent<SandCastleAttacks>();
  if (missHitAttacks) missHitAttacks->replayHeroMovement = replayHeroMovement.get();
  towerAttackMarkerTemplate = live.towerMarkerTemplate;

  // The hero's number comes from the replay, so it is checked against the model list before use.
  // Without a model the hero is still set up, only with no muzzle to shoot from.
  if (selectedHero >= 0 && size_t(selectedHero) < live.heroModels.size() && live.heroModels[size_t(selectedHero)])
    heroModel = engine::SceneLoader::Instantiate(live.heroModels[size_t(selectedHero)].name, transform());
  healthSlider = live.healthSlider;
  healthSliderFillImg = live.healthSliderFillImg;

  const std::optional<HeroTables> tables = live.TablesOf(selectedHero);
  // A hero without tables ends here with nothing bound: shots and abilities then have no effect.
  if (!tables) return;
  healthByLevel = tables->healthByLvl;
  damageByLevel = tables->damageByLvl;
  // The replay counts levels from 1 while SetLevel is given the index from 0.
  if (!healthByLevel.empty()) SetLevel(int(LevelIndex(healthByLevel.size(), stats.level, "hero")));
  abValues = {EntryAtLevel(tables->abilityPropValue[0], stats.ab1Level, "ability 1"),
              EntryAtLevel(tables->abilityPropValue[1], stats.ab2Level, "ability 2"),
              EntryAtLevel(tables->abilityPropValue[2], stats.ab3Level, "passive")};
  // Last, because binding hands over abValues and looks for the muzzle inside heroModel, both made
  // above.
  BindAbilityClass();
}

namespace {

// What every class gets: no live movement, its values, the units in play, the muzzle, the shot.
template <class Abilities>
void Bind(ReplayHeroAttack& puppet, Abilities& abilities) {
  abilities.heroMovement = nullptr;
  abilities.SetAbValues(puppet.abValues);
  engine::Ref<ReplayHeroAttack> self(&puppet);
  // The return type is spelled out so that a reference is handed on, not a copy. The fallback is
  // static because a reference to a local would dangle.
  abilities.troopsInPlay = [self]() -> const TroopsInPlay& {
    static const TroopsInPlay kNone;
    return self ? self->CurrentTroopsInPlay() : kNone;
  };
  // The true asks for inactive children as well, so the muzzle is found on a model part that is
  // still hidden.
  const HeroModelRefHolder* holder =
      puppet.heroModel ? puppet.heroModel->GetComponentInChildren<HeroModelRefHolder>(true) : nullptr;
  abilities.shotSpawn = holder ? holder->shotSpawn : engine::Ref<engine::Transform>();
  engine::Ref<Abilities> ref(&abilities);
  // Bound through a reference to the ability class itself, so Shoot needs no knowledge of which
  // hero it plays.
  puppet.classicShot = [ref](engine::GameObject* building, int damage) {
    if (ref) ref->ClassicShot(building, damage);
  };
}

}  // namespace

// A class is bound only if the hero's number and the component on the object agree; any other
// pairing is logged and leaves the functions unset.
void ReplayHeroAttack::BindAbilityClass() {
  const ReplayHeroPlayer* player = Player();
  const std::vector<engine::GameObject*> buildings =
      player ? player->BuildingsInPlay() : std::vector<engine::GameObject*>();
  if (selectedHero == 0 && missHitAttacks) {
    Bind(*this, *missHitAttacks);
    engine::Ref<MissHitAttacks> ref = missHitAttacks;
    Attack1 = [ref](engine::GameObject* building) {
      if (ref) ref->PreciseShot_Attack1(building);
    };
    Attack2 = [ref](engine::Vector3 point) {
      if (ref) ref->SodaCan_Attack2(point);
    };
    heroUpdate = [ref] {
      if (ref) ref->MissHitUpdate();
    };
  } else if (selectedHero == 1 && iceAceAttacks) {
    Bind(*this, *iceAceAttacks);
    // Taken once, at binding; the list is not refreshed here when buildings change later.
    iceAceAttacks->towersInScene = TowersOn(buildings);
    engine::Ref<IceAceAttacks> ref = iceAceAttacks;
    Attack1 = [ref](engine::GameObject* building) {
      if (ref) ref->IceDron_Attack1(building);
    };
    Attack2 = [ref](engine::Vector3 point) {
      if (ref) ref->FrostyNapalm_Attack2(point);
    };
    heroUpdate = [ref] {
      if (ref) ref->iceAceUpdate();
    };
  } else if (selectedHero == 2 && sandCastleAttacks) {
    Bind(*this, *sandCastleAttacks);
    sandCastleAttacks->towersInScene = TowersOn(buildings);
    // This class works with the replay's movement, since Bind has just set its live one to null.
    sandCastleAttacks->repHeroMovement = replayHeroMovement.get();
    engine::Ref<SandCastleAttacks> ref = sandCastleAttacks;
    Attack1 = [ref](engine::GameObject* building) {
      if (ref) ref->Ram_Attack1(building);
    };
    Attack2 = [ref](engine::Vector3 point) {
      if (ref) ref->QuickSand_Attack2(point);
    };
    heroUpdate = [ref] {
      if (ref) ref->SandCastleUpdate();
    };
  } else {
    engine::LogException(engine::GameError("Vb3sXq8LmT - The replayed hero " + std::to_string(selectedHero) +
                                           " has no ability class on its object; its abilities do nothing."));
  }
}

void ReplayHeroAttack::NewTowerMarkerInstance(engine::GameObject* building) {
  // The old marker goes first, even when no new one follows, so at most one is shown. Passing null
  // therefore just clears it.
  if (markerInstance) engine::Destroy(markerInstance.get());
  markerInstance = nullptr;
  if (!building || !towerAttackMarkerTemplate) return;
  if (engine::GameObject* marker =
          engine::SceneLoader::Instantiate(towerAttackMarkerTemplate.name, building->transform())) {
    markerInstance = marker;
    // The marker removes itself after 2 seconds. It hangs under the building's transform, so it
    // moves along with it.
    engine::Destroy(marker, kMarkerSeconds);
  }
}

void ReplayHeroAttack::Shoot() {
  // Ends the reload that Reload began; the flag and the movement's state are changed together in
  // both methods.
  reloading = false;
  if (replayHeroMovement) replayHeroMovement->SetState(hero::STATES::SHOT_READY);
  if (classicShot) classicShot(towerToAttack.get(), DamageAtLevel());
}

void ReplayHeroAttack::Reload() {
  if (replayHeroMovement) replayHeroMovement->SetState(hero::STATES::RELOADING);
  reloading = true;
}

void ReplayHeroAttack::UseAb1(engine::GameObject* building) {
  if (Attack1) Attack1(building);
}

void ReplayHeroAttack::UseAb2(engine::Vector3 point) {
  if (Attack2) Attack2(point);
}

// Asked anew at each call, so the abilities see the troops of that moment. Without a player, an
// empty set that outlives the call is returned.
const TroopsInPlay& ReplayHeroAttack::CurrentTroopsInPlay() const {
  static const TroopsInPlay kNone;
  const ReplayHeroPlayer* player = Player();
  return player ? player->TroopsInPlayToSend() : kNone;
}

void ReplayHeroAttack::Update() {
  // A dead hero's abilities stop being updated. With no movement set, the hero counts as alive.
  if (replayHeroMovement && replayHeroMovement->heroDead) return;
  if (heroUpdate) heroUpdate();
}

// Null when replayPlay is unset or is another kind of player, so callers test the result.
ReplayHeroPlayer* ReplayHeroAttack::Player() const { return dynamic_cast<ReplayHeroPlayer*>(replayPlay.get()); }

}  // namespace game
