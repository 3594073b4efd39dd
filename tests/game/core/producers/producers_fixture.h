#pragma once
// A small scene for the coin and titanium producers: the sound player, the shipped tower pool,
// the shipped producers' tables, a wallet whose coin and titanium capacities are both 1,000, the
// warning line, the language table and the time manager. The map is an inactive object whose
// territory records a test fills in. The clock is fixed; frames are 1/60 s.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace core_producers_test {

inline const engine::DateTime kNow(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Local);

class ProducersTest : public core_ui_test::CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    engine::Clock::SetFixed(kNow);
    Build("EnemyScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"(
        { "template": "ui/WarningText", "name": "WarningText" })") +
                            R"(,
        { "template": "core/MusicPlayer" },
        { "name": "Container", "tag": "Container" },
        { "template": "balance/TowerModelManager" },
        { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
        { "name": "TimeManager", "components": [ { "type": "TimeManager" } ] },
        { "name": "TerritoryScript", "active": false, "components": [ { "type": "TerritoryScript" } ] },
        { "template": "balance/TeleportManager", "name": "TeleportManager" },
        { "template": "balance/TitaniumMineScript", "name": "TitaniumMineManager" },
        { "name": "Wallet", "components": [ { "type": "ResourcesScript",
            "warningText": { "ref": "Canvas/WarningText", "component": "WarningText" },
            "teleportManager": { "ref": "TeleportManager", "component": "TeleportManager" },
            "titaniumMineScript": { "ref": "TitaniumMineManager", "component": "TitaniumMineScript" } } ] } ] })");
    pool = Get<game::TowerModelManager>("TowerModelManager");
    teleportManager = Get<game::TeleportManager>("TeleportManager");
    mine = Get<game::TitaniumMineScript>("TitaniumMineManager");
    wallet = Get<game::ResourcesScript>("Wallet");
    timeManager = Get<game::TimeManager>("TimeManager");
    map = Get<game::TerritoryScript>("TerritoryScript");
    teleportManager->territoryScript = map;
    // Capacities of 1,000 whatever the producers' levels.
    teleportManager->teleportStorageCapacity = {1000};
    mine->titMineStorageCapacity = {1000};
    timeManager->quitTime = kNow;
  }

  // Territory records with these statuses (3 is the home, 2 conquered).
  void Territories(std::initializer_list<int> statuses) {
    map->territoryInfo.clear();
    for (int status : statuses) {
      game::Values values;
      values.Status = status;
      map->territoryInfo.emplace_back("Territory" + std::to_string(map->territoryInfo.size()), values);
    }
  }

  // A building of the kind at `level`, under `name`.
  game::Tower* Place(game::TOWER_TYPES kind, const std::string& name, int level = 0) {
    engine::GameObject* go = pool->InstantiateTowerWithProperModel(kind, level, -1);
    if (!go) return nullptr;
    go->SetName(name);
    game::Tower* tower = go->GetComponent<game::Tower>();
    tower->SetLevel(level);
    return tower;
  }

  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }

  game::TowerModelManager* pool = nullptr;
  game::TeleportManager* teleportManager = nullptr;
  game::TitaniumMineScript* mine = nullptr;
  game::ResourcesScript* wallet = nullptr;
  game::TimeManager* timeManager = nullptr;
  game::TerritoryScript* map = nullptr;
};

}  // namespace core_producers_test
