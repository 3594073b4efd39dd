#pragma once
// The real home scene with a record whose home territory (0) holds given tower records and whose
// listed territories are owned, run until its scenery is shown and its placement caches are
// filled. The territory records carry the shipped enemy names, so no base file is refused.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/ui/warning_text.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_build_test {

using core_home_test::kObjectNames;
using core_home_test::TowerRecord;

class BuildTest : public core_home_test::HomeTest {
 protected:
  // The full record with a map of `territories` records: Territory0 the home with `homeTowers`,
  // the others held by the enemy; those in `owned` (and the home) owned.
  static engine::Json RecordWith(const engine::Json& homeTowers, const std::set<int>& owned, int territories = 60) {
    engine::Json record = core_home_test::FullRecord();
    const engine::Json* names = nullptr;
    const engine::Json* balance = engine::SceneLoader::Template("balance/TerritoryScript");
    for (const engine::Json& c : balance->at("components"))
      if (c.value("type", "") == "TerritoryScript") names = &c.at("terrNames");
    engine::Json list = engine::Json::array();
    for (int n = 0; n < territories; ++n)
      list.push_back(core_home_test::TerritoryRecord(n, n == 0 ? 3 : 1, (*names)[size_t(n)],
                                                     n == 0 || owned.count(n) > 0, "P",
                                                     n == 0 ? homeTowers : engine::Json::array()));
    record["Map"] = {{"territoryInfo", list}};
    return record;
  }

  // Writes the record, makes the home scene and runs it until the placement caches are filled.
  void StartHome(const engine::Json& record, const std::string& extraObjects = "") {
    WriteRecord(record);
    MakeHome(extraObjects);
    for (int i = 0; i < 10 && Manager()->grids.empty(); ++i) Frames(1);
    ASSERT_FALSE(Manager()->grids.empty()) << "the scenery's build grid was not cached";
  }

  // The building objects of the kind standing in the scene.
  static int Standing(int kind) {
    int n = 0;
    for (auto* tower : engine::GameObject::FindObjectsOfType<game::Tower>())
      if (int(tower->towerType) == kind && tower->gameObject()->transform()->position().y > -1) ++n;
    return n;
  }

  static std::string RowLabel(int row, const char* child) {
    engine::GameObject* go = engine::GameObject::Find("Canvas/BuildMenuHolder/BuildMenu/Dialog/Rows/Row" +
                                                      std::to_string(row) + "/" + child);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  static engine::Button* Row(int row) {
    engine::GameObject* go =
        engine::GameObject::Find("Canvas/BuildMenuHolder/BuildMenu/Dialog/Rows/Row" + std::to_string(row));
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  // Opens the build menu as its button does.
  static void OpenBuildMenu() {
    std::string whyNot;
    ASSERT_TRUE(engine::EventSystem::Click("Canvas/BuildButton", &whyNot)) << whyNot;
  }
  static void Press(int row) { testing_support::PressOnScreen(Row(row)); }
  static std::string Warning() {
    auto* warning = engine::GameObject::FindObjectOfType<game::WarningText>(true);
    return warning && warning->textComponent ? warning->textComponent->text : "<none>";
  }
};

}  // namespace base_build_test
