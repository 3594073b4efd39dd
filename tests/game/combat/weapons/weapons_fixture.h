#pragma once
// A battle scene for the weapon tests: "EnemyScene" with the sound player, the wrecks' container
// and the shipped tower pool, which outside the home scene hands out fresh buildings with their
// models (so gun towers have the part that turns and the muzzle). Dummy units stand where a test
// puts them; frames are 1/8 s.
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/weapons/tower_shooting.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace combat_test {

class WeaponsTest : public testing_support::EngineTest {
 protected:
  void BuildWeaponsScene(const std::string& sceneName = "EnemyScene") {
    Build(sceneName, R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "template": "balance/TowerModelManager" } ] })");
    pool = Get<game::TowerModelManager>("TowerModelManager");
  }
  // A building of the kind at level 0, standing at `at`.
  game::Tower* Place(game::TOWER_TYPES kind, engine::Vector3 at) {
    engine::GameObject* go = pool->InstantiateTowerWithProperModel(kind, 0, -1);
    if (!go) return nullptr;
    go->transform()->SetPosition(at);
    game::Tower* tower = go->GetComponent<game::Tower>();
    tower->SetLevel(0);
    return tower;
  }
  game::BaseOfUnit* Unit(const std::string& name, engine::Vector3 at, const std::string& tag = "Warrior") {
    engine::GameObject* go = engine::SceneLoader::BuildObject(DummyUnit(name, tag), nullptr, "weapons test");
    go->transform()->SetPosition(at);
    game::BaseOfUnit* unit = go->GetComponent<game::BaseOfUnit>();
    unit->SetLevel(0);
    return unit;
  }

  game::TowerModelManager* pool = nullptr;
};

}  // namespace combat_test
