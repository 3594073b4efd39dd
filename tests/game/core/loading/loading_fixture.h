#pragma once
// The real "LoadingScene" with the game server on the loopback interface: a clean engine, empty
// data folder and device preferences, the shipped language files, and helpers to run the start-up
// frame by frame and to lay out local save files.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/platform/game_services_sign_in.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/settings.h"
#include "engine/ui/event_system.h"
#include "game/core/language/language_manager.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/loading/loading_script.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/net/game_server.h"
#include "game/online/user_info_holder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/test_paths.h"

namespace loading_test {

inline constexpr const char* kPassPhrase = "ab12-cd34-ef5678";
inline constexpr const char* kStorePage = "https://store.example.com/redoubt";
// A token in the usual three-part dotted form, and its account.
inline constexpr const char* kToken = "head.body.signature";
inline constexpr const char* kEmail = "ann@example.com";
inline constexpr const char* kGoogleID = "g-4711";
inline constexpr const char* kOfflineLine = "Starting the offline game.";

class LoadingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", kPassPhrase);
    engine::Settings::Set("probeTimeoutSeconds", 3);
    engine::Settings::Set("storePageUrl", kStorePage);
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
    engine::Application::SetStreamingAssetsPath((testing_support::AssetsDir() / "streaming").string());
    engine::Application::SetVersion("1.0.0");
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string()));
    engine::Http::SetBaseUrl(server.baseUrl());
  }

  // The player's game-services account, known to the server, as the sign-in hands it over.
  void SignInAs(const std::string& token = kToken) {
    engine::GameServicesSignIn::ScriptForTests({true, kEmail, token, 1});
    server.AddAccount({token, kGoogleID, kEmail});
  }

  void StartLoadingScene() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("LoadingScene")); }
  // A server that wants a newer version: the start-up stops at the update dialog for good, a
  // stable loading scene to work in.
  void StopAtUpdateDialog() {
    server.SetServerVersion("99.0");
    StartLoadingScene();
    ASSERT_TRUE(RunUntil([] { return Script() && Script()->modalDialog->indexPanelIdentifier == 0; }));
  }

  // Runs frames until the condition holds, at most maxFrames. Before each frame the requests in
  // flight are let finish, so a reply is handed over in the next frame, as in the game.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::Http::WaitAllForTests(10000);
      Frames(1);
    }
    return done();
  }
  bool RunUntilScene(const std::string& name, int maxFrames = 300) {
    return RunUntil([&] { return ActiveScene() == name; }, maxFrames);
  }
  // Runs n frames, answering requests between them.
  void RunFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      engine::Http::WaitAllForTests(10000);
      Frames(1, dt);
    }
  }

  static std::string ActiveScene() {
    engine::Scene* scene = engine::World::activeScene();
    return scene ? scene->name() : "";
  }
  static game::LoadingScript* Script() { return engine::GameObject::FindObjectOfType<game::LoadingScript>(true); }
  static game::UserInfoHolder* Identity() { return game::UserInfoHolder::instance.get(); }
  static int OfflineStarts() {
    int n = 0;
    for (const engine::LogEntry& e : engine::LogBook::Entries()) n += e.message == kOfflineLine;
    return n;
  }

  // ---- local files ----
  std::string PathOf(const std::string& name) const { return dataPath + "/" + name; }
  bool Has(const std::string& name) const { return engine::Files::Exists(PathOf(name)); }
  void WriteSave(const std::string& name, const engine::Json& record) const {
    ASSERT_TRUE(engine::Files::WriteText(PathOf(name), game::SaveLoad::Encrypt(engine::DumpJson(record))));
  }
  // A game-state record of the player; "Missing" makes it an unbound save.
  void WriteRecord(const std::string& fileName, const std::string& nickname, const std::string& email) const {
    WriteSave(fileName, engine::Json{{"PlayerNickName", nickname}, {"PlayerMultiEmail", email}});
  }
  void WriteRaw(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteText(PathOf(name), text));
  }

  testing_support::LoopbackGameServer server;
  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
};

}  // namespace loading_test
