// The place menu's buttons for recorded defence buildings the scene lacks, the guard against more
// buildings in the scene than in the record, and the base strength.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/named_fields.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"
#include "tests/game/base/build/build_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using base_build_test::BuildTest;
using base_build_test::TowerRecord;

// Loads a made-up record into the home scene, then makes record and scene disagree, either by
// dropping buildings from the manager's helperTowers list or by erasing an entry from the
// territory record. The manager is asked for its view of the difference, and the results are read
// back from the buttons under placeShopPanel, the returned level differences and the strength
// text. One test goes on to press a button and follows it to the placed tower. The strength test
// writes its own weights first, so its sum rests on no shipped data.
constexpr int kSniper = 0, kCannon = 1, kTeleport = 6, kTaunt = 7;

class PlaceMenuTest : public BuildTest {
 protected:
  // Keeps in the scene's building list only `keep` of the loaded buildings of each kind listed.
  static void KeepInScene(int kind, std::vector<int> levels) {
    // Only the list is edited: the objects left out are not destroyed here, and neither the record
    // nor towersCount changes.
    auto& list = Manager()->helperTowers;
    std::vector<engine::Ref<engine::GameObject>> kept;
    for (auto& b : list) {
      const auto* t = b ? b->GetComponent<game::Tower>() : nullptr;
      if (!t) continue;
      if (int(t->towerType) != kind) {
        kept.push_back(b);
        continue;
      }
      auto it = std::find(levels.begin(), levels.end(), t->Level());
      if (it == levels.end()) continue;
      // Each wanted level is used up by one building, so {2} keeps one of three Taunt Towers at
      // level 2 and an empty list keeps none of that kind.
      levels.erase(it);
      kept.push_back(b);
    }
    list = kept;
  }
  static std::vector<std::string> ButtonLevels() {
    std::vector<std::string> levels;
    for (engine::Transform* button : Manager()->placeShopPanel->transform()->children()) {
      // A button marked for destruction can still be among the children; counting it would mix an
      // earlier menu into the result.
      if (button->gameObject()->isDestroying()) continue;
      engine::Transform* level = button->Find("Level");
      // A button without a "Level" child yields a text no expectation contains, so the comparison
      // fails instead of a null pointer being followed.
      levels.push_back(level ? level->gameObject()->GetComponent<engine::Text>()->text : "<none>");
    }
    return levels;
  }
  static float PanelWidth() { return Manager()->placeShopPanel->GetComponent<engine::RectTransform>()->sizeDelta().x; }
};

TEST_F(PlaceMenuTest, OneButtonPerRecordedBuildingTheSceneLacksByKindAndLevel) {
  engine::Json towers = engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)});
  // Levels are recorded from 0 but shown from 1. With one level 2 tower kept, levels 2, 2 and 0
  // are missing, which the buttons show as 3, 3 and 1.
  for (int level : {2, 2, 2, 0}) towers.push_back(TowerRecord(kTaunt, level, 0, 0));
  StartHome(RecordWith(towers, {}));
  // Everything recorded stands: an empty menu without the random button.
  Manager()->ApplyPlaceTowerButtons();
  EXPECT_TRUE(ButtonLevels().empty());
  EXPECT_FALSE(Manager()->setTowersRandomBtn->activeSelf());

  KeepInScene(kTaunt, {2});  // the shown territory has one Taunt Tower at level 2
  Manager()->ApplyPlaceTowerButtons();
  const std::string level = game::LanguageManager::getString("level");
  EXPECT_EQ(ButtonLevels(), (std::vector<std::string>{level + "3", level + "3", level + "1"}));
  EXPECT_TRUE(Manager()->setTowersRandomBtn->activeSelf());
  EXPECT_FLOAT_EQ(PanelWidth(), 1920);
  EXPECT_TRUE(Manager()->placeMenu->activeSelf());

  // A press places the recorded tower free at its level, closes the menu and recounts the strength;
  // the player presses once the menu has popped up.
  Frames(60);
  // KeepInScene leaves this count alone, so it is set by hand to match the single Taunt Tower
  // still listed.
  Manager()->towersCount[kTaunt] = 1;  // as counted on the shown territory
  const int titanium = Wallet()->titanium;
  const size_t standing = Manager()->helperTowers.size();
  // A text no recount would write, so any other value after the press proves that the strength was
  // calculated again.
  Manager()->currentTerrStrength->text = "stale";
  // The first button shows 3, which is recorded level 2, the level expected of the placed tower
  // below.
  engine::Transform* first = Manager()->placeShopPanel->transform()->children().front();
  testing_support::PressOnScreen(first->gameObject()->GetComponent<engine::Button>());
  // No frame runs between the press and these two checks, so closing the menu and recounting must
  // happen within the press itself.
  EXPECT_FALSE(Manager()->placeMenu->activeSelf());
  EXPECT_NE(Manager()->currentTerrStrength->text, "stale");
  Frames(60);
  // Stops the test if nothing was added, since back() would then be some other building.
  ASSERT_EQ(Manager()->helperTowers.size(), standing + 1);
  const auto* placed = Manager()->helperTowers.back()->GetComponent<game::Tower>();
  EXPECT_EQ(int(placed->towerType), kTaunt);
  EXPECT_EQ(placed->Level(), 2);
  EXPECT_EQ(Wallet()->titanium, titanium);
}

TEST_F(PlaceMenuTest, SevenButtonsWidenThePanelPastSix) {
  engine::Json towers = engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)});
  for (int i = 0; i < 7; ++i) towers.push_back(TowerRecord(kCannon, 0, 0, 0));
  StartHome(RecordWith(towers, {}));
  KeepInScene(kCannon, {});
  Manager()->ApplyPlaceTowerButtons();
  EXPECT_EQ(ButtonLevels().size(), 7u);
  // Six buttons would need 70 + 6 x 300 = 1870, still within the 1920 expected for the short menu;
  // the seventh brings it to 2170.
  EXPECT_FLOAT_EQ(PanelWidth(), 70 + 7 * 300);
}

TEST_F(PlaceMenuTest, SurplusBuildingIsDestroyedAndTheGameRestarts) {
  engine::Json towers = engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)});
  for (int i = 0; i < 3; ++i) towers.push_back(TowerRecord(kSniper, 1, 4.0 * i, 20));
  StartHome(RecordWith(towers, {}));
  // Entry 0 is the Teleport, so erasing entry 1 removes the first Sniper from the record while all
  // three stay in the scene.
  engine::ComponentCast<game::TerritoryScript>(Manager()->territoryScript.get())
      ->Record(0)
      ->towers.erase(1);  // the record now holds 2 Snipers
  // Each pair is a level and recorded minus standing: 2 - 3 gives -1 at level 1. The call also
  // acts on the surplus, so the log, the list and the scene are checked after it.
  EXPECT_EQ(Manager()->newTowerLevelAvail(kSniper), (std::vector<std::pair<int, int>>{{1, -1}}));
  EXPECT_TRUE(engine::LogBook::HasId("FRFrmNwBeG"));
  int snipers = 0;
  // The list may hold an empty reference where a building was destroyed, hence the test of b
  // before its component is read.
  for (const auto& b : Manager()->helperTowers)
    snipers += b && b->GetComponent<game::Tower>()->towerType == game::TOWER_TYPES::TOWER1;
  EXPECT_EQ(snipers, 2);
  Frames(1);
  ASSERT_TRUE(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingScene");
}

TEST_F(PlaceMenuTest, StrengthSumsKindEquivalentsAndLevels) {
  StartHome(RecordWith(engine::Json::array({TowerRecord(kTeleport, 0, 10, 10), TowerRecord(kSniper, 0, 0, 0),
                                            TowerRecord(kSniper, 2, 6, 0)}),
                       {}));
  engine::Component* equivalents = game::named_fields::FindOn(Manager()->enemyController.get(), "EnemyController");
  ASSERT_TRUE(equivalents);
  // The write must succeed before the sum means anything, so a field name that is not found ends
  // the test here.
  ASSERT_TRUE(game::named_fields::Write(equivalents, "TwType0StrongEquivalent", 10));
  ASSERT_TRUE(game::named_fields::Write(equivalents, "levelStrongEquivalent", 1));
  Manager()->CalculateCurrentTerrStrength();
  // 10 + (10 + 2 x 1 x 10); the Teleport counts nothing.
  EXPECT_EQ(Manager()->currentTerrStrength->text, "40");
  EXPECT_EQ(Manager()->GetTwTypeStrength(kTeleport), 0);
  // A number that matches no kind gets 0 as well.
  EXPECT_EQ(Manager()->GetTwTypeStrength(99), 0);
}

}  // namespace
