// The place menu's preset and random buttons on a conquered territory: where the home's missing
// defence buildings land, one drop at a time, what happens without room, what the strength line
// shows afterwards, and that no Teleport, stock or Titanium Mine is ever placed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/enemy_base_files.h"
#include "game/map/enemy_controller.h"
#include "game/map/territory_script.h"
#include "tests/game/base/build/build_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using base_build_test::BuildTest;
using base_build_test::TowerRecord;
using engine::Json;
using engine::Vector3;

constexpr int kSniper = 0, kCannon = 1, kTeleport = 6, kMine = 8, kGoldStock = 9, kTitaniumStock = 10,
              kTitaniumMine = 11;
constexpr int kVisited = 2;  // the conquered territory the tests place on

// Far from the build grid, so the stored positions never take a cell the free placements want.
const Vector3 kP1{-300, 0, 300}, kP2{-310, 0, 300};

Json PresetRecord(int kind, int level, Vector3 at) { return TowerRecord(kind, level, at.x, at.z); }

class PlaceAllTest : public BuildTest {
 protected:
  static game::TerritoryScript* Map() {
    return engine::ComponentCast<game::TerritoryScript>(Manager()->territoryScript.get());
  }

  // The home holds a Teleport and `homeTowers`; the player's copy of the conquered territory's
  // base file stores `presetTowers` (none when null). The scene shows that territory, reached from
  // the map, with nothing of the player's standing there yet.
  void VisitConquered(const Json& homeTowers, const Json& presetTowers) {
    Json towers = Json::array({TowerRecord(kTeleport, 0, 10, 10)});
    for (const Json& t : homeTowers) towers.push_back(t);
    Json record = RecordWith(towers, {kVisited});
    record["Map"]["territoryInfo"][kVisited]["status"] = 2;
    const std::string name = record["Map"]["territoryInfo"][kVisited]["enemy"];
    ASSERT_TRUE(engine::Files::CreateDirectory(game::enemy_base_files::PlayerFolder()));
    Json base = engine::ReadJsonFile(game::enemy_base_files::ShippedPath(name), nullptr).value_or(Json::object());
    if (!presetTowers.is_null()) base["presetTowers"] = presetTowers;
    ASSERT_TRUE(engine::Files::WriteText(game::enemy_base_files::PlayerCopyPath(name), base.dump()));
    StartHome(record);
    Map()->OnMapActivate();
    testing_support::PressOnScreen(Map()->territoryButton[kVisited]);
    Frames(90);
    ASSERT_EQ(Map()->currentTerritory, kVisited);
    ASSERT_TRUE(Manager()->helperTowers.empty());
  }

  // Opens the place menu from its button and presses one of its place-all buttons once it is up.
  void PressPlaceAll(const engine::Ref<engine::GameObject>& button) {
    std::string whyNot;
    ASSERT_TRUE(engine::EventSystem::Click("Canvas/PlaceButton", &whyNot)) << whyNot;
    Frames(60);
    ASSERT_TRUE(button && button->activeInHierarchy()) << "the button is offered";
    testing_support::PressOnScreen(button->GetComponent<engine::Button>());
  }

  // Runs frames until the routine has dropped everything, checking that at most one of the
  // player's buildings is in the air at a time.
  void RunDrops(int frames = 240) {
    for (int i = 0; i < frames; ++i) {
      int falling = 0;
      for (auto* tower : engine::GameObject::FindObjectsOfType<game::Tower>())
        falling += tower->transform()->position().y > 0.001f;
      ASSERT_LE(falling, 1) << "frame " << i;
      Frames(1);
    }
  }

  static std::vector<game::Tower*> Placed(int kind) {
    std::vector<game::Tower*> placed;
    for (const auto& b : Manager()->helperTowers)
      if (auto* t = b ? b->GetComponent<game::Tower>() : nullptr; t && int(t->towerType) == kind) placed.push_back(t);
    return placed;
  }
  static bool OnGridCell(Vector3 p) {
    for (const auto& cell : Manager()->grids)
      if (cell && Vector3::Distance(cell->transform()->position(), p) < 1e-3f) return true;
    return false;
  }
  static int DialogShown() { return Manager()->modalDialog->indexPanelIdentifier; }
  static int PoolSet(int kind) {
    int n = 0;
    for (const auto& [object, entry] : game::TowerModelManager::i->PlayersTowerDic)
      n += int(entry.TowerType) == kind && entry.isSet;
    return n;
  }
};

// What the preset button does with the stored records: each missing building takes the first
// stored position of its kind not within 1 of one already used; without one it gets a free
// placement on the cell nearest the view centre (started even while a paid first build is under
// way); the record's level is not used; damaged records are skipped and logged.
TEST_F(PlaceAllTest, PresetPutsEachMissingBuildingAtAStoredPositionOrElseOnTheNearestFreeCell) {
  struct Case {
    const char* what;
    Json home;                       // the home's defence buildings
    Json preset;                     // the stored records
    std::vector<Vector3> atRecords;  // the Snipers' expected stored positions, in drop order
    int onCells;                     // Snipers placed free
    int level;                       // every Sniper's level
    bool firstBuildUnderWay;
    bool damagedRecords;
  };
  const Json damaged =
      Json::array({Json("not a record"), Json{{"towerType", "0"}, {"position", {{"x", 1}}}}, Json{{"towerType", 0}},
                   Json{{"towerType", 0}, {"position", {{"x", 1}, {"y", 0}}}}});
  Json withDamaged = damaged;
  withDamaged.push_back(PresetRecord(kSniper, 0, kP1));
  withDamaged.push_back(PresetRecord(kSniper, 0, kP2));
  const Case cases[] = {
      {"two records, three Snipers missing",
       Json::array({TowerRecord(kSniper, 0, 0, 0), TowerRecord(kSniper, 0, 0, 0), TowerRecord(kSniper, 0, 0, 0)}),
       withDamaged,
       {kP1, kP2},
       1,
       0,
       false,
       true},
      {"records 0.5 apart: the second is taken",
       Json::array({TowerRecord(kSniper, 0, 0, 0), TowerRecord(kSniper, 0, 0, 0)}),
       Json::array({PresetRecord(kSniper, 0, kP1), PresetRecord(kSniper, 0, kP1 + Vector3{0.5f, 0, 0})}),
       {kP1},
       1,
       0,
       false,
       false},
      {"a level-3 record serves a level-1 Sniper",
       Json::array({TowerRecord(kSniper, 1, 0, 0)}),
       Json::array({PresetRecord(kSniper, 3, kP1)}),
       {kP1},
       0,
       1,
       false,
       false},
      {"no record of the kind, a paid first build under way",
       Json::array({TowerRecord(kSniper, 0, 0, 0)}),
       Json::array({PresetRecord(kCannon, 0, kP1)}),
       {},
       1,
       0,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    VisitConquered(c.home, c.preset);
    Manager()->firstBuildUnderWay = c.firstBuildUnderWay;
    // Nothing stands yet, so the nearest free cell is the one the first free placement takes.
    const Vector3 nearest = Manager()->newItemPos();
    Manager()->currentTerrStrength->text = "before";
    engine::LogBook::Clear();
    PressPlaceAll(Manager()->setTowersPresetBtn);
    RunDrops();

    const std::vector<game::Tower*> snipers = Placed(kSniper);
    ASSERT_EQ(snipers.size(), c.atRecords.size() + size_t(c.onCells));
    for (size_t i = 0; i < c.atRecords.size(); ++i)
      EXPECT_LT(Vector3::Distance(snipers[i]->transform()->position(), c.atRecords[i]), 1e-3f) << i;
    for (size_t i = c.atRecords.size(); i < snipers.size(); ++i) {
      EXPECT_TRUE(OnGridCell(snipers[i]->transform()->position())) << i;
      if (i == c.atRecords.size()) {
        EXPECT_LT(Vector3::Distance(snipers[i]->transform()->position(), nearest), 1e-3f) << "the nearest free cell";
      }
    }
    for (const game::Tower* sniper : snipers) {
      EXPECT_EQ(sniper->Level(), c.level);
      EXPECT_EQ(sniper->gameObject()->name(), "Tower 1");
    }
    EXPECT_EQ(Placed(kCannon).size(), 0u);
    EXPECT_EQ(Manager()->towersCount[kSniper], int(snipers.size()));
    EXPECT_EQ(Map()->Record(kVisited)->towers.size(), snipers.size()) << "the territory's records follow the scene";
    EXPECT_FALSE(Manager()->placeMenu->activeSelf());
    EXPECT_FALSE(Manager()->placeExclamation->activeSelf()) << "nothing is missing any more";
    EXPECT_EQ(Manager()->currentTerrStrength->text, "before") << "the preset leaves the strength shown";
    EXPECT_EQ(engine::LogBook::HasId("pR7sKe2VnQ"), c.damagedRecords);
  }
}

// Out of cells, the random button keeps what it placed, tells the player with dialog 13 and still
// rewrites the records, the place mark and the strength.
TEST_F(PlaceAllTest, RandomStopsWhenTheCellsRunOutAndTellsThePlayer) {
  Json home = Json::array();
  for (int i = 0; i < 4; ++i) home.push_back(TowerRecord(kSniper, 1, 8.0 * i, 30));
  VisitConquered(home, Json());
  // Two cells far apart: room for two buildings.
  auto& cells = Manager()->grids;
  std::vector<engine::Ref<engine::GameObject>> two{cells.front()};
  for (const auto& cell : cells)
    if (Vector3::Distance(cell->transform()->position(), two[0]->transform()->position()) > 10) {
      two.push_back(cell);
      break;
    }
  ASSERT_EQ(two.size(), 2u);
  cells = two;
  Manager()->currentTerrStrength->text = "before";
  PressPlaceAll(Manager()->setTowersRandomBtn);
  RunDrops();

  const std::vector<game::Tower*> snipers = Placed(kSniper);
  ASSERT_EQ(snipers.size(), 2u);
  for (const game::Tower* s : snipers) EXPECT_TRUE(OnGridCell(s->transform()->position()));
  EXPECT_EQ(DialogShown(), 13);
  EXPECT_EQ(Manager()->modalDialog->title->text, game::LanguageManager::getString("cannotPlaceTwsTit"));
  EXPECT_EQ(Map()->Record(kVisited)->towers.size(), 2u);
  EXPECT_TRUE(Manager()->placeExclamation->activeSelf()) << "two Snipers are still missing";
  // Two level-1 Snipers: each its kind's strength and one level's share of it.
  const int sniper = Manager()->GetTwTypeStrength(kSniper);
  const auto* equivalents = engine::GameObject::FindObjectOfType<game::EnemyController>(true);
  ASSERT_TRUE(equivalents);
  EXPECT_EQ(Manager()->currentTerrStrength->text,
            std::to_string(2 * (sniper + equivalents->levelStrongEquivalent * sniper)));
  testing_support::PressOnScreen(Manager()->modalDialog->btn1);
  EXPECT_EQ(DialogShown(), game::ModalDialogUI::kNoDialog);
}

// Neither button places a Teleport, a stock or the Titanium Mine, even with pool objects of those
// kinds unused here and records of them stored.
TEST_F(PlaceAllTest, NeitherButtonPlacesATeleportAStockOrTheTitaniumMine) {
  const Json home = Json::array({TowerRecord(kGoldStock, 0, 20, 0), TowerRecord(kTitaniumStock, 0, 30, 0),
                                 TowerRecord(kTitaniumMine, 0, 40, 0), TowerRecord(kSniper, 0, 0, 30)});
  const Json preset = Json::array({PresetRecord(kTeleport, 0, kP1), PresetRecord(kGoldStock, 0, kP2),
                                   PresetRecord(kTitaniumMine, 0, kP1 + Vector3{0, 0, 20}),
                                   PresetRecord(kSniper, 0, kP2 + Vector3{0, 0, 20})});
  for (bool preset_ : {true, false}) {
    SCOPED_TRACE(preset_ ? "preset" : "random");
    Restart();
    VisitConquered(home, preset);
    PressPlaceAll(preset_ ? Manager()->setTowersPresetBtn : Manager()->setTowersRandomBtn);
    RunDrops(120);
    EXPECT_EQ(Placed(kSniper).size(), 1u);
    EXPECT_EQ(Manager()->helperTowers.size(), 1u);
    for (int kind : {kTeleport, kGoldStock, kTitaniumStock, kTitaniumMine}) EXPECT_EQ(PoolSet(kind), 0) << kind;
  }
}

// A Mine with no free attack-path point is never put at the zero position: it stays in the pool
// and dialog 13 tells the player, from the random button and from the preset's free placement.
TEST_F(PlaceAllTest, MineWithoutAFreePathPointStaysInThePool) {
  const Json home = Json::array({TowerRecord(kMine, 0, 0, 30), TowerRecord(kSniper, 0, 0, 40)});
  for (bool preset : {true, false}) {
    SCOPED_TRACE(preset ? "preset" : "random");
    Restart();
    VisitConquered(home, Json::array({PresetRecord(kSniper, 0, kP1)}));
    Manager()->helpListPathPoints.clear();
    PressPlaceAll(preset ? Manager()->setTowersPresetBtn : Manager()->setTowersRandomBtn);
    RunDrops(120);
    EXPECT_EQ(Placed(kSniper).size(), 1u);
    EXPECT_EQ(Placed(kMine).size(), 0u);
    EXPECT_EQ(PoolSet(kMine), 0);
    EXPECT_EQ(Manager()->towersCount[kMine], 0);
    EXPECT_EQ(DialogShown(), 13);
  }
}

}  // namespace
