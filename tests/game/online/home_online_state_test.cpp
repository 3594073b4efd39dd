// The home scene's online state: AllowMultiplayer and its parking before the identity object is
// found, new players and offline games, the protection timer, the go-online restart, and the
// placement caches the frame duties fill from the territory's scenery.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/combat/paths/path.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::PlayerData;
using game::SaveLoadManager;
using game::UserInfoHolder;

// Checks how the home scene's manager turns the identity object, the cached connection flag and
// the player's kind into its online state and the signs on the canvas. Tests set the inputs, run a
// frame, and read the manager's fields and which objects are active, because the manager does this
// work in its frame duties. The same duties fill the path and grid caches from the loaded
// territory, which the last two tests follow through to a Mine that waits for them.
constexpr const char* kIdentity = R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";

class HomeOnlineStateTest : public core_home_test::HomeTest {
 protected:
  // The home scene of a player with a record and this identity; the identity's own poll is
  // stopped once it has answered, so the tests set the cached connectivity flag themselves.
  void StartHome(const std::string& userID, bool offlineGame, bool newPlayer = false) {
    WriteRecord(core_home_test::FullRecord());
    // Loaded before the scene is built, so the manager meets a new player from its first frame.
    if (newPlayer) PlayerData::LoadData("Unknown", "Missing", true, "Missing");
    MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
    identity = Get<UserInfoHolder>("DontDestroyUserIdHolderObj");
    // The id, name and offline flag must be in place before the first frame, since the manager
    // takes them over when it finds the identity object.
    identity->userID = userID;
    identity->playerNickName = "Ann";
    identity->offlineGame = offlineGame;
    Frames(2);
    identity->CancelInvoke();
    manager = Manager();
  }
  // The flag alone changes nothing; the frame makes the manager read it and pass it to
  // AllowMultiplayer.
  void Connected(bool connected) {
    PlayerData::isConnected = connected;
    Frames(1);
  }
  // Reads the object's own active flag, not that of its parents, so a child of a hidden panel can
  // still count as shown.
  bool Shown(const std::string& path) { return Get(path)->activeSelf(); }

  UserInfoHolder* identity = nullptr;
  SaveLoadManager* manager = nullptr;
};

TEST_F(HomeOnlineStateTest, OnlinePartStartsOnceTheIdentityIsFound) {
  StartHome("42", false);
  EXPECT_TRUE(manager->initializedUserID);
  EXPECT_EQ(manager->userID, "42");
  EXPECT_EQ(manager->multiName, "Ann");
  EXPECT_TRUE(Shown("Canvas/PlayerName"));
  EXPECT_EQ(Get<engine::Text>("Canvas/PlayerName")->text, "Ann");
  EXPECT_FALSE(manager->AllowMultiplayer());
  EXPECT_TRUE(Shown("Canvas/NoConnectionLogo"));

  Connected(true);
  EXPECT_TRUE(manager->AllowMultiplayer());
  EXPECT_FALSE(Shown("Canvas/NoConnectionLogo"));
  EXPECT_TRUE(manager->userIdSet);
  // The same value again does not run the change again.
  manager->userIdSet = false;
  // The marker was cleared by hand just before. Going online sets it, so finding it still false
  // shows that the repeated value was ignored.
  manager->AllowMultiplayer(true);
  EXPECT_FALSE(manager->userIdSet);
  Connected(false);
  EXPECT_FALSE(manager->AllowMultiplayer());
  EXPECT_TRUE(Shown("Canvas/NoConnectionLogo"));
}

TEST_F(HomeOnlineStateTest, ValuesGivenBeforeTheIdentityIsFoundAreParkedAndTheLastIsApplied) {
  WriteRecord(core_home_test::FullRecord());
  MakeHome();
  SaveLoadManager* home = Manager();
  home->AllowMultiplayer(true);
  home->AllowMultiplayer(false);
  // 0 stands for a parked false, so the later of the two calls has replaced the parked true. Once
  // a value has been applied the field goes back to -1, which means nothing is parked.
  EXPECT_EQ(home->idHolderNullConValue, 0);
  EXPECT_FALSE(home->AllowMultiplayer());
  Frames(1);
  EXPECT_FALSE(home->userIdHolder) << "a home scene without the identity object runs no online step";
  EXPECT_FALSE(home->initializedUserID);

  // Adds the identity object to a scene that is already running, so the next frame finds it and
  // applies what was parked.
  engine::SceneLoader::BuildObject(engine::ParseJson(kIdentity).value(), nullptr, "test");
  PlayerData::isConnected = true;  // the frame's own check is the last value given
  Frames(1);
  EXPECT_TRUE(home->userIdHolder);
  EXPECT_EQ(home->idHolderNullConValue, -1);
  EXPECT_TRUE(home->AllowMultiplayer());
}

TEST_F(HomeOnlineStateTest, NewPlayerStaysOfflineWithoutTheNoConnectionSign) {
  StartHome("-1", false, true);
  // Goes through both directions of change and then online again, so that neither a lost nor a
  // regained connection brings up the sign or starts the online part.
  for (bool connected : {true, false, true}) {
    SCOPED_TRACE(connected);
    Connected(connected);
    EXPECT_FALSE(manager->AllowMultiplayer());
    EXPECT_FALSE(Shown("Canvas/NoConnectionLogo"));
    EXPECT_FALSE(manager->initializedUserID);
    EXPECT_FALSE(Shown("Canvas/PlayerName"));
  }
}

TEST_F(HomeOnlineStateTest, OfflineGameOffersTheRestartWhenTheConnectionReturns) {
  StartHome("42", true);
  Connected(false);
  EXPECT_FALSE(Shown("Canvas/GoOnlineButton"));
  EXPECT_TRUE(Shown("Canvas/NoConnectionLogo"));
  // For an offline game a returning connection only swaps the no-connection sign for the button;
  // multiplayer stays off.
  Connected(true);
  EXPECT_FALSE(manager->AllowMultiplayer()) << "only a restart takes the game online";
  EXPECT_TRUE(Shown("Canvas/GoOnlineButton"));
  EXPECT_FALSE(Shown("Canvas/NoConnectionLogo"));

  auto* dialog = Get<game::ModalDialogUI>("Canvas/ModalDialog");
  const std::string panel = "Canvas/ModalDialog/MainPanel/Dialog/";
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/GoOnlineButton"));
  ASSERT_EQ(dialog->indexPanelIdentifier, 17);
  EXPECT_EQ(Get<engine::Text>(panel + "Title")->text, "Go online");
  EXPECT_EQ(Get<engine::Text>(panel + "Btn1/Text")->text, "Yes");
  EXPECT_EQ(Get<engine::Text>(panel + "Btn2/Text")->text, "No");
  EXPECT_TRUE(Shown(panel + "CloseBtn"));
  // Answering No closes the dialog and stays in MainScene, so the same button can be clicked again
  // below for the Yes path.
  ASSERT_TRUE(engine::EventSystem::Click(panel + "Btn2"));
  EXPECT_EQ(dialog->indexPanelIdentifier, game::ModalDialogUI::kNoDialog);
  EXPECT_EQ(engine::World::activeScene()->name(), "MainScene");

  // Registers the identity as an object that survives scene changes. This gives the final check
  // something that the restart has to remove.
  game::DontDestroyOnLoadManager::DontDestroyOnLoad(identity->gameObject());
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/GoOnlineButton"));
  ASSERT_TRUE(engine::EventSystem::Click(panel + "Btn1"));
  // Allows up to 60 frames of 0.1 s, six seconds of game time, for the fade, and stops as soon as
  // the loading scene is active.
  for (int i = 0; i < 60 && engine::World::activeScene()->name() != "LoadingScene"; ++i) Frames(1, 0.1f);
  EXPECT_EQ(engine::World::activeScene()->name(), "LoadingScene") << "after the fade";
  EXPECT_TRUE(game::DontDestroyOnLoadManager::_ddolObjects.empty()) << "the identity object went with the survivors";
}

TEST_F(HomeOnlineStateTest, ProtectionTimerShowsWhatIsLeftOfTwelveHours) {
  // The local clock stands at 09:00 while the server time is 12:00, so a timer that compared the
  // start with local time would be three hours out.
  engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 9, 0, 0));
  StartHome("42", false);
  struct Row {
    double agoSeconds;  // the protection's start, on the server clock
    bool shown;
    const char* text;
  };
  // Twelve hours are 43200 s. The first row began 43170 s ago and leaves 30 s, the second leaves
  // 39600 s or eleven hours, and the third leaves exactly zero, which already hides the timer.
  const Row rows[] = {{11 * 3600 + 59 * 60 + 30, true, "00:00:30"}, {3600, true, "11:00:00"}, {12 * 3600, false, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.agoSeconds);
    identity->serverTime = *engine::DateTime::Create(2024, 6, 1, 12, 0, 0);
    identity->userProtectionStart = identity->serverTime.AddSeconds(-row.agoSeconds);
    // The local moment at which serverTime held. The two belong together and are set as a pair,
    // with serverDateSet marking them as usable.
    identity->userTime = engine::Clock::Now();
    identity->serverDateSet = true;
    // A frame of zero length refreshes the timer without using up any of the time left.
    Frames(1, 0);
    EXPECT_EQ(Shown("Canvas/ProtectionTimer"), row.shown);
    if (row.shown) {
      EXPECT_EQ(Get<engine::Text>("Canvas/ProtectionTimer")->text, row.text);
    }
  }
}

TEST_F(HomeOnlineStateTest, UserIdThatIsNoPositiveNumberNeverAllowsUpdates) {
  // "7x" shows that leading digits are not enough and "0" that the number must be above zero. "42"
  // is the one valid id, which proves that the marker can be set at all.
  for (const char* userID : {"-1", "0", "abc", "", "7x", "42"}) {
    SCOPED_TRACE(userID);
    // Restarts before each id, so that a marker set for one cannot carry over to the next.
    Restart();
    StartHome(userID, false);
    Connected(true);
    EXPECT_EQ(manager->userIdSet, std::string(userID) == "42");
  }
}

TEST_F(HomeOnlineStateTest, FrameDutiesFillThePlacementCachesFromTheScenery) {
  StartHome("42", false);
  engine::GameObject* scenery = engine::GameObject::Find("SendWarrObjManager");
  ASSERT_TRUE(scenery) << "Territory0 is loaded";
  auto* holder = scenery->GetComponent<game::SendWarrObjManager>();
  ASSERT_TRUE(holder->grid);
  EXPECT_EQ(manager->grids.size(), size_t(holder->grid->transform()->childCount()));
  EXPECT_FALSE(holder->grid->activeSelf()) << "the grid shows only while a building is moved";
  EXPECT_EQ(manager->realGrid.get(), holder->grid.get());
  ASSERT_EQ(manager->pathPoints.size(), holder->paths.size());
  size_t all = 0;
  for (size_t i = 0; i < holder->paths.size(); ++i) {
    // A path of ten waypoints gives eight points. The two are added on the left because
    // subtracting them from an unsigned size would wrap round for a shorter path.
    EXPECT_EQ(manager->pathPoints[i].size() + 2, holder->paths[i]->Waypoints.size()) << "all but the last two";
    all += manager->pathPoints[i].size();
  }
  // This list holds the points of all paths in one row, so its size is the sum of the separate
  // lists.
  EXPECT_EQ(manager->helpListPathPoints.size(), all);
  EXPECT_TRUE(manager->terrain);

  // Starting the home scene again empties the caches, and the next frame reads them from the same
  // scenery.
  manager->StartHomeScene();
  EXPECT_TRUE(manager->grids.empty());
  Frames(1);
  EXPECT_EQ(manager->grids.size(), size_t(holder->grid->transform()->childCount())) << "filled again";
}

// A Mine placed from the record before the scenery's paths are known waits for them, and takes
// them, for itself and its placement check, once the frame duties have read them.
TEST_F(HomeOnlineStateTest, AMineLoadedBeforeTheSceneryTakesItsPathsOnceTheyAreRead) {
  engine::Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"][0]["towers"] =
      engine::Json::array({core_home_test::TowerRecord(8, 0, 4, 4), core_home_test::TowerRecord(6, 0, 10, 10)});
  WriteRecord(record);
  MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
  manager = Manager();
  game::MineScript* mine = engine::GameObject::FindObjectOfType<game::MineScript>();
  ASSERT_TRUE(mine);
  // The Mine was built from the record inside MakeHome and no frame has run since, so the duties
  // have not read any paths yet.
  EXPECT_TRUE(mine->pathPoints.empty());
  Frames(2);
  ASSERT_FALSE(manager->pathPoints.empty());
  // Mines wait in this list until the paths are known; it must be empty once they have been handed
  // over.
  EXPECT_TRUE(manager->mineScripts.empty());
  ASSERT_EQ(mine->pathPoints.size(), manager->pathPoints.size());
  for (size_t i = 0; i < manager->pathPoints.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(mine->pathPoints[i].size(), manager->pathPoints[i].size());
    // The manager keeps the waypoint objects while the Mine keeps plain positions, so the
    // comparison goes through the transform.
    EXPECT_EQ(mine->pathPoints[i].front(), manager->pathPoints[i].front()->transform()->position());
  }
  EXPECT_EQ(mine->GetComponent<game::RayToGround>()->pathPoints, mine->pathPoints) << "its placement check's too";
}

}  // namespace
