#pragma once
// A battle scene for the artillery and healing tests: "EnemyScene" with the shipped tower pool, the
// attack controller on "InstantiateWarriorManager", the shipped artillery on "ArtilleryManager" 2
// units above the origin, and flat ground named "Terrain" on layer 8 with its top at y = 0.
// Attackers are dummy units listed in the controller's troopsInPlay; frames are 1/50 s.
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "tests/game/combat/weapons/weapons_fixture.h"

namespace battle_test {

constexpr float kFrame = 0.02f;

class BattleTest : public combat_test::WeaponsTest {
 protected:
  void BuildBattleScene() {
    Build("EnemyScene", R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "template": "balance/TowerModelManager" },
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] },
      { "template": "balance/Artillery", "name": "ArtilleryManager",
        "transform": { "position": [0, 2, 0] } },
      { "name": "Terrain", "layer": 8, "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] } ] })");
    pool = Get<game::TowerModelManager>("TowerModelManager");
    controller = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    artillery = Get<game::Artillery>("ArtilleryManager");
  }
  // A dummy attacker of the kind at `at`, listed in troopsInPlay.
  game::BaseOfUnit* Attacker(game::TROOP_TYPES kind, engine::Vector3 at, const std::string& tag = "Warrior") {
    game::BaseOfUnit* unit = Unit("Attacker", at, tag);
    controller->troopsInPlay[kind].push_back(unit);
    return unit;
  }

  game::InstantiateWarrior* controller = nullptr;
  game::Artillery* artillery = nullptr;
};

}  // namespace battle_test
