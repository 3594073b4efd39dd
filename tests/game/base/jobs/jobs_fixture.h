#pragma once
// The real home scene with a saved record, a fixed device clock and a full wallet, for building
// jobs: buildings come from the tower pool as the build routines take them, the job runs on the
// scene's Upgrades, and frames are a quarter second.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace base_jobs_test {

inline const engine::DateTime kNow(2024, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Local);

// A tower record as the game writes it.
inline engine::Json TowerRecord(const std::string& name, int type, int level, bool upgrading = false) {
  return engine::Json{{"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                      {"Id", 1},
                      {"level", level},
                      {"name", name},
                      {"Upgrading", upgrading},
                      {"upgStartTime", kNow.ToString()},
                      {"UpgTotalTime", upgrading ? 600 : 0},
                      {"UpgfirstBuild", false},
                      {"towerType", type}};
}

class JobsTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    engine::Clock::SetFixed(kNow);
  }

  // The home scene from `record` (the full record of the home tests when none), started.
  void StartHome(std::optional<engine::Json> record = std::nullopt) {
    WriteRecord(record ? *record : core_home_test::FullRecord());
    MakeHome("");
    Frames(1, 0.25f);
    game::ResourcesScript* wallet = Wallet();
    wallet->titanium = 5000;
    wallet->diamonds = 100;
  }

  static game::Upgrades* Jobs() { return engine::GameObject::FindObjectOfType<game::Upgrades>(true); }
  static game::TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<game::TerritoryScript>(true); }
  static game::ModalDialogUI* Dialog() { return engine::GameObject::FindObjectOfType<game::ModalDialogUI>(true); }
  static engine::Json& HomeTowers() { return Map()->Record(Map()->homeTerritory)->towers; }
  static game::Tower* TowerOf(engine::GameObject* building) { return building->GetComponent<game::Tower>(); }

  // A building from the pool, as a build routine takes one; `recorded` writes it into the
  // territory's records as a standing building.
  engine::GameObject* Take(game::TOWER_TYPES kind, int level, bool recorded) {
    engine::GameObject* building = game::TowerModelManager::i->InstantiateTowerWithProperModel(kind, level, -1);
    EXPECT_TRUE(building);
    if (!building) return nullptr;
    building->SetName(Manager()->towerNames[size_t(kind)]);  // as the build routines name it
    TowerOf(building)->SetLevel(level);
    if (recorded) Map()->ActualizationOfTerritoryInfo();
    return building;
  }

  void StartJob(engine::GameObject* building, float seconds, bool firstBuild, int titanium = 0) {
    game::Upgrades* jobs = Jobs();
    jobs->StartCoroutine(jobs->StartUpgrade(building, seconds, std::nullopt, titanium, 0, 7, false, firstBuild));
  }

  // Runs frames of a quarter second (the engine cuts a frame's time at a third of a second).
  void Seconds(float seconds) { Frames(int(seconds * 4 + 0.5f), 0.25f); }

  // Runs quarter-second frames while the job counts and time is left; the job has then reached 0
  // but not yet been completed (that is its next step).
  void RunUntilTimeIsOut() {
    for (int i = 0; i < 100000 && Jobs()->upgradeRoutineRunning && Jobs()->upgradeTimeLeft > 0; ++i) Frames(1, 0.25f);
  }

  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }
  static std::string Say(const std::string& key) { return game::LanguageManager::getString(key); }
};

}  // namespace base_jobs_test
