// The home scene's periodic upload through the loopback server, on the virtual clock: when it
// goes, what it carries, what a failed call leaves behind, and that one request is under way at
// a time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/net/game_server.h"
#include "game/online/user_info_holder.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/online/upload_fixture.h"
#include "tests/support/game_server.h"

namespace {

using game::PlayerData;
using testing_support::LoopbackGameServer;
using testing_support::RecordedRequest;

constexpr const char* kIdentity = R"({ "template": "online/UserInfoHolder", "name": "DontDestroyUserIdHolderObj" })";
const std::string kProgressPath(game::GameServer::kUpdateProgressHeroV1);

class PeriodicUploadTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    engine::Http::SetBaseUrl(server.baseUrl());
    server.Speak(kProgressPath, "POST", online_test::kProgressFields,
                 [](const RecordedRequest&) { return LoopbackGameServer::Status(200, "!!!!"); });
  }

  // The home scene of a registered player, bound while connected (which uploads at once); the online copy is the record
  // after that first upload. The identity's own poll is stopped, so the test decides the
  // connection.
  void StartHome() {
    engine::Json record = online_test::RecordWithFullMap();
    // No attack wave within the test's minutes.
    record["TimeManager"]["LeftTimerOfBaseAttacks"] = 100000;
    WriteRecord(record);
    ASSERT_TRUE(engine::Files::WriteText(OnlineCopyPath(), game::SaveLoad::Encrypt(engine::DumpJson(record))));
    PlayerData::SetInt("DatabaseLoaded", 1);
    PlayerData::isConnected = true;
    MakeHome(std::string(core_home_test::kBuilding) + "," + kIdentity);
    auto* identity = Get<game::UserInfoHolder>("DontDestroyUserIdHolderObj");
    identity->userID = "42";
    identity->playerNickName = "Ann";
    Frames(2);
    identity->CancelInvoke();
    identity->StopAllCoroutines();
    manager = Manager();
    ASSERT_TRUE(manager);
    Settle();
    ASSERT_EQ(Sent(), 1u) << "binding while connected uploads at once";
    ASSERT_EQ(OnlineCopy(), RecordFileText()) << "the answered upload made the record the online copy";
    server.ClearLog();
  }

  // Lets the requests sent so far finish and their replies be read.
  void Settle() {
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(2);
  }
  static void DumpLog() {
    for (const engine::LogEntry& e : engine::LogBook::Entries()) std::printf("LOG %s\n", e.message.c_str());
  }
  size_t Sent() const { return server.RequestsTo(kProgressPath).size(); }
  std::string LastField(const char* name) const {
    return server.RequestsTo(kProgressPath).back().Field(name).value_or("<none>");
  }
  // Seconds of game time, in the longest frames the clock takes (a third of a second).
  void Seconds(int seconds) { Frames(seconds * 3, 1.0f / 3.0f); }

  // The wallet gets more coins and the record is saved.
  void SaveCoins(int coins) {
    game::ResourcesScript* wallet = Wallet();
    wallet->Add(coins - wallet->coins, 0, 0, 0, true);
    manager->SaveScene();
  }

  std::string OnlineCopyPath() const { return PathOf("UnknownSavedGameOnline.dat"); }
  std::string OnlineCopy() const { return engine::Files::ReadText(OnlineCopyPath()).value_or("<none>"); }
  std::string RecordFileText() const {
    return engine::Files::ReadText(PathOf(core_home_test::kRecordFile)).value_or("<none>");
  }

  LoopbackGameServer server;
  game::SaveLoadManager* manager = nullptr;
};

TEST_F(PeriodicUploadTest, GoesThirtySecondsAfterBindingThenEveryThirty) {
  StartHome();
  Seconds(28);
  Settle();
  EXPECT_EQ(Sent(), 0u);
  Seconds(2);
  Settle();
  ASSERT_EQ(Sent(), 1u) << "30 s after binding";
  EXPECT_EQ(LastField("Resources"), "NULL") << "nothing changed since the last upload";
  Seconds(27);
  Settle();
  EXPECT_EQ(Sent(), 1u);
  Seconds(3);
  Settle();
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(PeriodicUploadTest, OwedBehindADialogAndSentOnceItCloses) {
  StartHome();
  auto* dialog = engine::GameObject::FindObjectOfType<game::ModalDialogUI>(true);
  ASSERT_TRUE(dialog);
  dialog->ShowDialog(12);
  Seconds(31);
  Settle();
  EXPECT_EQ(Sent(), 0u);
  EXPECT_TRUE(manager->instantOnlineUpdate);
  dialog->CloseDialog(12);
  Frames(1);
  Settle();
  EXPECT_EQ(Sent(), 1u) << "in the first frame in which it may";
  EXPECT_FALSE(manager->instantOnlineUpdate);
}

TEST_F(PeriodicUploadTest, AHeldRequestIsNeverDoubledAndASaveMadeMeanwhileGoesNext) {
  StartHome();
  SaveCoins(1000);
  server.Hold(kProgressPath);
  manager->UpdateOnlineDataRepeating();
  ASSERT_TRUE(server.WaitForRequests(kProgressPath, 1));
  const std::string compared = RecordFileText();
  SaveCoins(1200);
  // Focus loss and the timer while the request is held.
  manager->OnApplicationFocus(false);
  Seconds(31);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_TRUE(manager->instantOnlineUpdate);

  server.Release(kProgressPath);
  Settle();
  Settle();
  // The first request's reply made the compared record the online copy, then the owed one went.
  const std::vector<RecordedRequest> sent = server.RequestsTo(kProgressPath);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Field("Resources"), "coins = '1000'");
  EXPECT_EQ(sent[1].Field("Resources"), "coins = '1200'");
  EXPECT_NE(compared, RecordFileText());
  EXPECT_EQ(OnlineCopy(), RecordFileText());
}

TEST_F(PeriodicUploadTest, AFailedCallKeepsTheOnlineCopyAndTheNextSendsAgain) {
  struct Fault {
    const char* name;
    std::function<void(LoopbackGameServer&)> script;
  };
  const Fault faults[] = {
      {"HTTP 500", [](LoopbackGameServer& s) { s.Script(kProgressPath, LoopbackGameServer::Status(500, "!!!!"), 1); }},
      {"dropped", [](LoopbackGameServer& s) { s.Script(kProgressPath, LoopbackGameServer::Dropped(), 1); }},
      {"time-out", [](LoopbackGameServer& s) { s.Delay(kProgressPath, 3000, 1); }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    Restart();
    server.ClearLog();
    engine::Http::SetBaseUrl(server.baseUrl());
    // 25 s of time-out in a quarter of a second of real time.
    game::GameServer::ScaleTimeoutsForTests(0.01);
    StartHome();
    const std::string before = OnlineCopy();
    SaveCoins(1000);
    fault.script(server);
    manager->UpdateOnlineDataRepeating();
    Settle();
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(OnlineCopy(), before);

    SaveCoins(1100);
    manager->UpdateOnlineDataRepeating();
    Settle();
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(LastField("Resources"), "coins = '1100'");
    EXPECT_EQ(OnlineCopy(), RecordFileText());
  }
}

TEST_F(PeriodicUploadTest, AMissingOnlineCopyIsDownloadedAgain) {
  StartHome();
  ASSERT_TRUE(engine::Files::Delete(OnlineCopyPath()));
  manager->UpdateOnlineDataRepeating();
  Settle();
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(server.RequestsTo("/getSavedDataHeroV1").size(), 1u);
}

}  // namespace
