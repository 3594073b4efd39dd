#pragma once
// A clean engine (the online state, identity object, connectivity flag and sign-in included) with
// the game server on the loopback interface and an empty data folder of its own.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/game_services_sign_in.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/settings.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/net/game_server.h"
#include "game/online/user_info_holder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/test_paths.h"

namespace online_test {

class OnlineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", "ab12-cd34-ef5678");
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
    engine::Http::SetBaseUrl(server.baseUrl());
  }

  // Lets every request sent so far finish, then runs a frame, which hands the results over.
  void FinishRequests() {
    ASSERT_TRUE(engine::Http::WaitAllForTests(10000));
    Frames(1);
  }

  testing_support::LoopbackGameServer server;
  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
};

}  // namespace online_test
