// The attack controller's booking of lost units: troops and drones, exploded bombs, the hero.
#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/battle/artillery_bomb.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/instantiate_warrior_scenes.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/warrior.h"

namespace game {

void InstantiateWarrior::WarriorDestroyed(engine::GameObject* unit) {
  if (!unit) return;
  if (unit->CompareTag("Warrior")) {
    Warrior* troop = unit->GetComponent<Warrior>();
    if (!troop) {
      engine::LogException(engine::GameError("YKWkiQ4Ekx - Warrior component is null!"));
      return;
    }
    BookLostTroop(*troop);
  } else if (unit->CompareTag("Artillery")) {
    ArtilleryBomb* bomb = unit->GetComponent<ArtilleryBomb>();
    if (!bomb) {
      engine::LogException(engine::GameError("SkymRTYp6D - Artillery Bomb component is null!"));
      return;
    }
    destroyedWarriors.push_back(bomb->troopType);
  } else if (unit->CompareTag("Hero")) {
    heroDead = true;
    heroDeathWaitSecInt = heroDeathWaitSec;
    // The wait only counts down from a positive value; without one the battle ends at once
    // instead of never.
    if (heroDeathWaitSec <= 0) remainingTroops = 0;
    FreezeTowers();
    for (BaseOfUnit* live : LiveTroops())
      if (auto* troop = dynamic_cast<Warrior*>(live)) {
        troop->fightIsOver = true;
        troop->SetState(Warrior::STATES::SLEEPING);
      }
  }
  if (attack_scene::Enemy()) CalculateEventUnitsBar();
}

void InstantiateWarrior::BookLostTroop(Warrior& troop) {
  auto& units = troopsInPlay[troop.troopType];
  units.erase(std::remove_if(units.begin(), units.end(), [&troop](const auto& u) { return u.get() == &troop; }),
              units.end());
  // The home base's attack waves count their own attackers; only the battles count losses.
  if (!attack_scene::Battle()) return;
  destroyedWarriors.push_back(troop.troopType);
  --remainingTroops;
}

void InstantiateWarrior::CheckTroops(engine::GameObject* troop) {
  if (const Warrior* unit = troop ? troop->GetComponent<Warrior>() : nullptr) LeftField(unit->troopType);
  CheckHealButtonsStatus();
}

void InstantiateWarrior::LeftField(TROOP_TYPES kind) {
  if (attack_scene::Battle() && size_t(kind) < troopsOnPlace.size()) --troopsOnPlace[size_t(kind)];
}

void InstantiateWarrior::FreezeTowers() {
  if (towersFreezed) return;
  towersFreezed = true;
  for (const auto& tower : towersInScene)
    if (tower) tower->isTowerFreezed = true;
}

}  // namespace game
