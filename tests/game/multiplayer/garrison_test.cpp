// The garrison of a won multiplayer attack in the shipped attack scene over territory 7's scenery:
// the place menu's buttons by what the home holds and what already stands, the spacing of the
// places taken, place-all short of room, the re-placement of the opponent's towers on a changed
// grid, and the victory upload's form.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/http.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/towers/free_place_search.h"
#include "game/combat/towers/tower.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/enemy_base_files.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "game/net/game_server.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/press_on_screen.h"

namespace {

using core_home_test::TowerRecord;
using engine::Json;
using engine::Vector3;
using game::FindMultiplayerEnemy;
using game::PlayerData;

// One number plays several parts: the scenery scene to load, the index into the manager's enemies,
// the first item of each uploaded tower text and the defTerr field.
constexpr int kTerritory = 7;
constexpr int kSniper = 0, kCannon = 1, kTeleport = 6, kMine = 8;
constexpr const char* kUserID = "1001";
constexpr const char* kNickname = "Ann";
constexpr int kOpponentID = 77;

// Drives the real attack scene through button presses and, where a press would not reach a case,
// through direct calls on the manager. OpenScene comes first in each test, alone or through
// WinAttack; OpenMenu needs the place button that WinAttack leaves showing. Results are read from
// the manager's helperTowers, its dialog and the loopback server's log.
class GarrisonTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // The base URL is turned to the loopback server before a scene is built, so each upload lands
    // in its log.
    engine::Http::SetBaseUrl(server.baseUrl());
  }

  // The shipped attack scene, with the tower pool the home scene keeps across loads, started on a
  // record whose home holds `homeTowers`; territory 7's scenery is loaded and its grid collected.
  void OpenScene(const Json& homeTowers) {
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"][0]["towers"] = homeTowers;
    // The record and both settings are written before Build, so they are in place when the scene's
    // objects start.
    WriteRecord(record);
    PlayerData::SetInt("homeTerr", 0);
    PlayerData::SetInt("TakeBack", 0);
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("MultiplayerEnemyScene"), nullptr).value();
    // The pool goes in front of the scene's own objects, so it is there before the objects that
    // follow it in the list.
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene["objects"]) objects.push_back(object);
    Build("MultiplayerEnemyScene", engine::DumpJson(Json{{"objects", objects}}));
    Frames(2);
    manager = engine::GameObject::FindObjectOfType<FindMultiplayerEnemy>(true);
    // ASSERT macros leave by a plain return, so a helper that uses them must be void. The helpers
    // that return a value use EXPECT or check nothing.
    ASSERT_TRUE(manager);
    // These values are set by hand because no opponent was searched for; the upload test expects
    // the same ones back in the form.
    manager->userID = kUserID;
    manager->multiName = kNickname;
    manager->multiEnemyID = kOpponentID;
    manager->attackedTerr = kTerritory;
    manager->mapHolderPanel->SetActive(false);
    // Loaded additively, so the attack scene and the manager found above stay alive beside the
    // scenery.
    engine::SceneManager::LoadScene(kTerritory + FindMultiplayerEnemy::kSceneryOffset, engine::LoadSceneMode::Additive);
    // The two lists fill some frames after the load. The wait stops at 30 frames, so scenery that
    // never delivers them fails the asserts below instead of hanging the run.
    for (int i = 0; i < 30 && (manager->grids.empty() || manager->helpListPathPoints.empty()); ++i) Frames(1);
    ASSERT_FALSE(manager->grids.empty());
    ASSERT_FALSE(manager->helpListPathPoints.empty());
  }

  // As the castle's finish zone leaves a won normal attack: the place button shown.
  void WinAttack(const Json& homeTowers) {
    OpenScene(homeTowers);
    manager->EndOfAttack("");
    Frames(30);
    ASSERT_TRUE(manager->placeButton->activeSelf());
  }

  // The place menu opened from its button, its buttons up.
  std::vector<engine::GameObject*> OpenMenu() {
    testing_support::PressOnScreen(manager->placeButton->GetComponent<engine::Button>());
    Frames(60);
    std::vector<engine::GameObject*> buttons;
    // Buttons of an earlier opening may still hang under the panel while they wait for
    // destruction. Counting them would spoil the tests that open the menu more than once.
    for (engine::Transform* child : manager->placeShopPanel->transform()->children())
      if (!child->gameObject()->isDestroying()) buttons.push_back(child->gameObject());
    return buttons;
  }
  static std::string Label(engine::GameObject* button, const char* child) {
    engine::Transform* t = button->transform()->Find(child);
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  // The garrison standing, by kind.
  std::vector<game::Tower*> Placed(int kind) const {
    std::vector<game::Tower*> placed;
    // Keeps the order of helperTowers, so back() is the latest of its kind. Empty references and
    // objects without a Tower are skipped.
    for (const auto& b : manager->helperTowers)
      if (auto* t = b ? b->GetComponent<game::Tower>() : nullptr; t && int(t->towerType) == kind) placed.push_back(t);
    return placed;
  }
  int DialogShown() const { return manager->modalDialog->indexPanelIdentifier; }

  // The point of the ground in the middle of the view, where the search starts.
  Vector3 ViewCentre() const {
    const engine::Collider* ground = manager->terrain ? manager->terrain->GetComponent<engine::Collider>() : nullptr;
    std::optional<Vector3> centre = game::free_place_search::ViewCentreOnGround(ground);
    EXPECT_TRUE(centre) << "the view's middle meets the scenery's ground";
    // EXPECT records the failure but goes on, so a zero vector is returned in place of reading an
    // empty optional.
    return centre.value_or(Vector3{});
  }
  // The scenery's grid replaced by cells at these offsets from the view centre.
  void GridAt(const std::vector<Vector3>& offsets) {
    const Vector3 centre = ViewCentre();
    // Just the manager's list is replaced. A copy of the list taken beforehand can be put back
    // later, as the place-all test does.
    manager->grids.clear();
    for (Vector3 offset : offsets) {
      engine::GameObject* cell = engine::SceneLoader::Instantiate("scenery/GridCell");
      cell->transform()->SetPosition({centre.x + offset.x, 0, centre.z + offset.z});
      manager->grids.emplace_back(cell);
    }
  }

  testing_support::LoopbackGameServer server;
  FindMultiplayerEnemy* manager = nullptr;
};

// The scene's language manager fills its own table only: every caption of the battle HUD is in it;
// once the battle's reward shows, each reward row is named.
TEST_F(GarrisonTest, TheSceneFillsTheBattleHudsCaptions) {
  OpenScene(Json::array({TowerRecord(kTeleport, 0, 10, 10)}));
  // Called directly, since no battle is fought here and the reward rows get their names when the
  // reward is updated.
  manager->UpdateReward();
  const std::pair<const char*, const char*> captions[] = {
      {"SpeedPanel/Title", "gameSpeedPanTit"},      {"AttackButton/Text", "enemAttackUI"},
      {"RewardPanel/Coins/Title", "coinRewTit"},    {"RewardPanel/Parts/Title", "partsRewTit"},
      {"RewardPanel/PowerCells/Title", "pcRewTit"}, {"HeroPanels/HeroDeselectPanel/EnergyTitle", "energy"}};
  engine::GameObject* hud = engine::GameObject::Find("Canvas/BattleHud");
  ASSERT_TRUE(hud);
  for (const auto& [path, key] : captions) {
    SCOPED_TRACE(path);
    engine::Transform* label = hud->transform()->Find(path);  // the hero panels wait unseen
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, game::LanguageManager::getString(key));
    // Guards the comparison above: with a missing table entry both sides could be empty and still
    // be equal.
    EXPECT_FALSE(game::LanguageManager::getString(key).empty());
  }
}

TEST_F(GarrisonTest, TheMenuOffersEachHomeTowerLeftAndOnceNoneIsLeftTheHomeButtonFinishes) {
  WinAttack(Json::array({TowerRecord(kTeleport, 0, 10, 10), TowerRecord(kSniper, 0, 20, 20),
                         TowerRecord(kSniper, 0, 30, 20), TowerRecord(kSniper, 0, 40, 20)}));
  // With three Snipers at home, the rounds offer 3, 2 and 1 buttons and leave 4 - 3 = 1, then 2,
  // then 3 standing. The menu is opened anew each round because a pick closes it.
  for (size_t offered : {3u, 2u, 1u}) {
    SCOPED_TRACE(offered);
    std::vector<engine::GameObject*> buttons = OpenMenu();
    ASSERT_EQ(buttons.size(), offered);
    for (engine::GameObject* button : buttons) EXPECT_EQ(Label(button, "Name"), "Sniper");
    testing_support::PressOnScreen(buttons[0]->GetComponent<engine::Button>());
    Frames(2);
    EXPECT_FALSE(manager->placeMenu->activeSelf());
    EXPECT_EQ(Placed(kSniper).size(), 4 - offered);
    // The two buttons exclude each other: at offered 3 and 2 the place button stays, at 1 the home
    // button takes over.
    EXPECT_EQ(manager->placeButton->activeSelf(), offered > 1) << "the place button goes with the last tower";
    EXPECT_EQ(manager->homeButton->activeSelf(), offered == 1);
  }
  EXPECT_TRUE(Placed(kTeleport).empty()) << "the Teleport is never garrisoned";
}

TEST_F(GarrisonTest, EachLevelOfAKindIsItsOwnEntryInTheOrderTheLevelsFirstAppearAtHome) {
  WinAttack(
      Json::array({TowerRecord(kCannon, 1, 0, 0), TowerRecord(kSniper, 2, 20, 20), TowerRecord(kSniper, 0, 30, 20),
                   TowerRecord(kMine, 0, 40, 20), TowerRecord(kSniper, 2, 50, 20)}));
  struct Entry {
    const char* name;
    int shownLevel;
  };
  // Kinds come in ascending number: Sniper 0, Cannon 1, Mine 8, though the Cannon is first in the
  // record. Within the Snipers, stored level 2 appears before level 0, so both level 2 towers
  // lead. The shown level is the stored one plus 1, so 2 reads as 3.
  const Entry expected[] = {{"Sniper", 3}, {"Sniper", 3}, {"Sniper", 1}, {"Cannon", 2}, {"Mine", 1}};
  std::vector<engine::GameObject*> buttons = OpenMenu();
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Label(buttons[i], "Name"), expected[i].name);
    EXPECT_EQ(Label(buttons[i], "Level"),
              game::LanguageManager::getString("level") + std::to_string(expected[i].shownLevel));
  }
}

TEST_F(GarrisonTest, APlaceIsTakenOnlyWhenNoTowerButAMineStandsCloserThan3Point5InBothXAndZ) {
  WinAttack(Json::array({TowerRecord(kSniper, 0, 20, 20)}));
  // Nearest the view centre first: the centre, a cell 3.4 off in x and z, one 3.4 off in x and 3.5
  // in z.
  GridAt({{0, 0, 0}, {3.4f, 0, 3.4f}, {3.4f, 0, -3.5f}});
  const Vector3 centre = ViewCentre();

  // AssignRightTypeVoid is called past the menu, so what the home holds sets no limit: one Sniper
  // is recorded there, yet two get built below.
  manager->AssignRightTypeVoid(kMine, 0);
  ASSERT_EQ(Placed(kMine).size(), 1u);
  game::Tower* mine = Placed(kMine)[0];
  EXPECT_FLOAT_EQ(mine->transform()->position().y, 0.01f) << "a mine goes to a path point";
  // Moved by hand, since the search would not put a mine on a grid cell. The next Sniper can then
  // show that the mine does not block.
  mine->transform()->SetPosition({centre.x, 0.01f, centre.z});  // on the nearest cell

  struct Step {
    const char* what;
    Vector3 offset;
  };
  // The order matters: the Sniper of the first step stands on the centre and is what blocks the
  // 3.4 by 3.4 cell in the second.
  for (const Step& step : {Step{"a mine on the nearest cell does not block it", {0, 0, 0}},
                           Step{"3.4 in x and z blocks; 3.5 in z alone does not", {3.4f, 0, -3.5f}}}) {
    SCOPED_TRACE(step.what);
    manager->AssignRightTypeVoid(kSniper, 0);
    game::Tower* sniper = Placed(kSniper).back();
    EXPECT_NEAR(sniper->transform()->position().x, centre.x + step.offset.x, 1e-3f);
    EXPECT_NEAR(sniper->transform()->position().z, centre.z + step.offset.z, 1e-3f);
  }
  EXPECT_EQ(DialogShown(), game::ModalDialogUI::kNoDialog);
  // The third try finds the centre and the last cell occupied, and the middle one within 3.5 of
  // the centre Sniper in both x and z.
  manager->AssignRightTypeVoid(kSniper, 0);
  EXPECT_EQ(Placed(kSniper).size(), 2u) << "no cell left: nothing built";
  EXPECT_EQ(DialogShown(), game::dialog_ids::kNoRoom);
}

TEST_F(GarrisonTest, PlaceAllShortOfRoomPlacesWhatFitsShowsOneNoticeAndStillOffersTheRest) {
  WinAttack(Json::array({TowerRecord(kSniper, 0, 20, 20), TowerRecord(kSniper, 0, 30, 20),
                         TowerRecord(kSniper, 0, 40, 20), TowerRecord(kCannon, 0, 50, 20)}));
  // Copied before GridAt empties the manager's list, to give the room back at the end.
  const std::vector<engine::Ref<engine::GameObject>> wholeGrid = manager->grids;
  // Two cells 4 apart are clear of each other, so there is room for two of the four towers. The
  // Snipers go first and use it up.
  GridAt({{0, 0, 0}, {4, 0, 0}});
  OpenMenu();
  testing_support::PressOnScreen(manager->setTowersRandomBtn->GetComponent<engine::Button>());
  Frames(2);
  EXPECT_EQ(Placed(kSniper).size(), 2u);
  EXPECT_TRUE(Placed(kCannon).empty());
  ASSERT_EQ(DialogShown(), game::dialog_ids::kNoRoom);
  EXPECT_EQ(manager->modalDialog->desc->text, game::LanguageManager::getString("cannotPlaceTwsDesc"));
  // Two towers found no place, so a notice for each would leave a dialog standing after this
  // single press.
  testing_support::PressOnScreen(manager->modalDialog->btn1);
  EXPECT_EQ(DialogShown(), game::ModalDialogUI::kNoDialog) << "one notice, closed by one press";
  EXPECT_TRUE(manager->placeButton->activeSelf());
  EXPECT_FALSE(manager->homeButton->activeSelf());

  manager->grids = wholeGrid;
  std::vector<engine::GameObject*> left = OpenMenu();
  // One Sniper of three and the Cannon remain, which shows that the failed placements were not
  // counted as garrisoned.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(Label(left[0], "Name"), "Sniper");
  EXPECT_EQ(Label(left[1], "Name"), "Cannon");
}

TEST_F(GarrisonTest, AChangedGridVersionMovesEveryOpponentTowerOnceToTheNearestFreePlace) {
  OpenScene(Json::array());
  const std::string base = manager->enemies[kTerritory];
  game::enemy_base_files::MakeFirstCopies({base});
  // A copy is sorted, so the manager's own list keeps its order and the expected places are worked
  // out apart from it.
  std::vector<engine::Ref<engine::GameObject>> cells = manager->grids;
  game::free_place_search::SortByDistance(cells, ViewCentre());
  // All stored on the cell nearest the view centre: the places they leave do not stand in the way.
  const Vector3 nearest = cells[0]->transform()->position();
  const Vector3 stored{nearest.x, 0, nearest.z};
  // Version "1" is the control: the stored places must be kept. Version "2" differs from the grid
  // in use, so the same record must lead to new places.
  for (const char* gridVersion : {"1", "2"}) {
    SCOPED_TRACE(gridVersion);
    const bool moved = std::string(gridVersion) != "1";
    // CreateScene(0) below reads the opponent's territory at index 0, so the array holds just this
    // one entry.
    manager->territoryInfo = Json::array({Json{
        {"towers", Json::array({TowerRecord(kSniper, 0, stored.x, stored.z), TowerRecord(kMine, 0, stored.x, stored.z),
                                TowerRecord(kCannon, 1, stored.x, stored.z)})},
        {"TGVersion", base + ".1." + gridVersion}}});
    // Clears the towers of the round before, so that the count of 3 below is made up of new ones.
    for (const auto& tower : manager->towersInScene) engine::Destroy(tower.get());
    manager->StartCoroutine(manager->CreateScene(0));
    Frames(3);
    ASSERT_EQ(manager->towersInScene.size(), 3u);
    std::vector<Vector3> places;
    // The places follow the order of the record: 0 is the Sniper, 1 the mine, 2 the Cannon.
    for (const auto& tower : manager->towersInScene) places.push_back(tower->transform()->position());

    if (!moved) {
      for (Vector3 p : places) EXPECT_EQ(Vector3(p.x, 0, p.z), stored);
      continue;
    }
    // The Sniper takes the cell nearest the view centre; the Cannon the nearest one clear of it
    // (the grid is 4 apart, so the next); the mine the nearest path point.
    EXPECT_EQ(places[0], cells[0]->transform()->position());
    EXPECT_EQ(places[2], cells[1]->transform()->position());
    std::vector<engine::Ref<engine::GameObject>> points = manager->helpListPathPoints;
    game::free_place_search::SortByDistance(points, ViewCentre());
    const Vector3 point = points[0]->transform()->position();
    EXPECT_EQ(places[1], Vector3(point.x, 0.01f, point.z));
    // A search that ran again would shift the towers during these extra frames.
    Frames(30);
    for (size_t i = 0; i < places.size(); ++i)
      EXPECT_EQ(manager->towersInScene[i]->transform()->position(), places[i]) << "moved once";
  }
}

TEST_F(GarrisonTest, TheVictoryUploadSendsTheGarrisonAsTowerTextsWithTheOpponentAndTheTerritory) {
  struct Row {
    const char* what;
    Json home;
    int garrison;  // towers the place-all puts up
    int status;    // the server's answer; its body is not read
    int lost;      // units lost in the battle
  };
  const Json twoSnipers = Json::array({TowerRecord(kSniper, 0, 20, 20), TowerRecord(kSniper, 1, 30, 20)});
  // The lost counts differ from row to row, so a value left over from the row before cannot pass
  // for the right one.
  const Row rows[] = {
      {"two Snipers", twoSnipers, 2, 200, 0},
      {"nothing at home to copy", Json::array({TowerRecord(kTeleport, 0, 10, 10)}), 0, 200, 2},
      {"the upload fails", twoSnipers, 2, 500, 1},
  };
  const std::string path(game::GameServer::kMultiEnemyDefeatedFileUploadTGversionCurrentEnemy);
  // Month, day and hour may have one digit or two; minutes and seconds have two.
  const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs a fresh start: the failing row expects both counters unset, although the rows
    // before it have written them.
    Restart();
    server.ClearLog();
    // The answer is set up before the attack begins, so it is ready when the home button sends the
    // upload.
    server.Script(path, testing_support::LoopbackGameServer::Status(row.status, "whatever"), 1);
    WinAttack(row.home);
    OpenMenu();
    // With just a Teleport at home there is nothing to place, and closing the menu is what brings
    // up the home button.
    if (row.garrison > 0)
      testing_support::PressOnScreen(manager->setTowersRandomBtn->GetComponent<engine::Button>());
    else
      testing_support::PressOnScreen(
          manager->placeMenu->transform()->Find("Dialog/CloseButton")->gameObject()->GetComponent<engine::Button>());
    Frames(2);
    ASSERT_TRUE(manager->homeButton->activeSelf()) << "nothing left to place";
    // Built while the garrison still stands, before the home button is pressed. A level 1 Sniper
    // reads "7,x,z,1,False,<now>,0,False,0", with x and z as GameServer::Real writes them.
    std::vector<std::string> expectedTowers;
    for (const auto& building : manager->helperTowers) {
      const game::Tower* tower = building->GetComponent<game::Tower>();
      const Vector3 at = tower->transform()->position();
      expectedTowers.push_back(std::to_string(kTerritory) + "," + game::GameServer::Real(at.x) + "," +
                               game::GameServer::Real(at.z) + "," + std::to_string(tower->Level()) +
                               ",False,<now>,0,False," + std::to_string(int(tower->towerType)));
    }
    ASSERT_EQ(expectedTowers.size(), size_t(row.garrison));

    // Set directly, as no units fight here; the value must reach the player's data once the upload
    // succeeds.
    manager->instantiateWarrior->numOfDestWarrs = row.lost;  // as the battle's end counted them
    testing_support::PressOnScreen(manager->homeButton->GetComponent<engine::Button>());
    ASSERT_TRUE(server.WaitForRequests(path, 1));
    const auto sent = server.RequestsTo(path);
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : sent[0].fields) names.push_back(name);
    // The names are compared as a list, so a missing, extra or reordered field fails.
    EXPECT_EQ(names, (std::vector<std::string>{"userID", "userName", "enemyID", "defTerr", "TGversion", "towerInfo",
                                               "timeOfOrigin", "figthReplay", "typeOfBattle"}));
    EXPECT_EQ(sent[0].Field("userID"), kUserID);
    EXPECT_EQ(sent[0].Field("userName"), kNickname);
    EXPECT_EQ(sent[0].Field("enemyID"), std::to_string(kOpponentID));
    EXPECT_EQ(sent[0].Field("defTerr"), std::to_string(kTerritory));
    EXPECT_EQ(sent[0].Field("TGversion"), manager->enemies[kTerritory] + ".1.1");
    EXPECT_TRUE(std::regex_match(sent[0].Field("timeOfOrigin").value_or(""), date));
    EXPECT_EQ(sent[0].Field("figthReplay"), "");
    EXPECT_EQ(sent[0].Field("typeOfBattle"), "CA");
    // Each tower's time is the moment of the upload: compared apart from the rest of its text.
    std::string towerInfo = sent[0].Field("towerInfo").value_or("");
    if (row.garrison == 0) {
      EXPECT_EQ(towerInfo, "NULL");
    } else {
      std::vector<std::string> towers;
      // The last text has no bar after it, so its end is the string's size. For "a|b" the bar is
      // 1, then 3; start becomes 4, past the size, and the loop ends.
      for (size_t start = 0, bar; start <= towerInfo.size(); start = bar + 1) {
        bar = towerInfo.find('|', start);
        if (bar == std::string::npos) bar = towerInfo.size();
        std::string text = towerInfo.substr(start, bar - start);
        std::smatch when;
        ASSERT_TRUE(std::regex_search(text, when, date)) << text;
        towers.push_back(text.replace(size_t(when.position()), size_t(when.length()), "<now>"));
      }
      EXPECT_EQ(towers, expectedTowers);
    }
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    // The answer has arrived, but the manager acts on it during frames.
    Frames(3);
    const bool through = row.status == 200;
    EXPECT_EQ(PlayerData::GetInt("WinInMulti", 0), through ? 1 : 0) << "counted once the upload went through";
    // The default -1 tells "never written" from a stored 0, which is what the first row expects.
    EXPECT_EQ(PlayerData::GetInt("DestroydTroopDurMultiAttack", -1), through ? row.lost : -1);
    if (!through) {
      EXPECT_EQ(DialogShown(), game::dialog_ids::kNotice) << "the no-connection dialog";
      EXPECT_EQ(manager->noIntError, 4) << "its retry repeats the victory upload";
    }
  }
}

}  // namespace
