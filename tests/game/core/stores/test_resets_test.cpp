// The registered test resets: one RunAll puts every static store of the engine and the game back to
// its start-up state, and the objects go first, so what their destroy calls leave in a store is
// cleared as well.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/local_notifications.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/http.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/random.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "tests/support/test_paths.h"

namespace {

using namespace engine;

// Leaves a section in the record being assembled when it is destroyed.
class SavesOnDestroy : public Component {
 public:
  // Writes to a static store during destruction, so the entry stays behind if SaveLoad is reset
  // before the objects are destroyed.
  void OnDestroy() override { game::SaveLoad::AddSaveList("LeftBehind", 1); }
};
REDOUBT_COMPONENT(SavesOnDestroy)

struct Store {
  const char* name;
  // Moves the store off its start-up state in a way that atStartUp can see.
  std::function<void()> change;
  // Reads back what change altered; it must be false after the change and true after a reset.
  std::function<bool()> atStartUp;
};

// Applies all the changes first and resets once, so a single RunAll has to restore the stores
// while all of them are altered.
TEST(TestResets, RunAllPutsEveryStoreBackToItsStartUpState) {
  // Static stores outlive a test, so whatever earlier tests in the same process left behind is
  // cleared before the start.
  TestResets::RunAll();
  // Scheduling a notification writes its file into the data folder: keep it out of the checkout.
  const testing_support::TempDir dataFolder;
  Application::SetPersistentDataPath(dataFolder.str());
  // Random's start-up state is the one seeded with 0. It is captured here for comparison, because
  // the generator has no single setting to read; the row below moves it away with seed 7.
  Random::InitState(0);
  const Random::State seeded = Random::GetState();
  // The lambdas capture nothing, except that Random's check refers to the seeded state, which is
  // declared earlier and so outlives the list. QualitySettings is checked only for having left
  // level 0, not for a certain level.
  const std::vector<Store> stores = {
      {"World", [] { GameObject::Create("Left"); }, [] { return GameObject::AllObjects(true).empty(); }},
      {"Time", [] { Time::timeScale = 0; }, [] { return Time::timeScale == 1; }},
      {"SceneManager", [] { SceneManager::LoadScene("Anywhere"); }, [] { return !SceneManager::HasPending(); }},
      {"LogBook", [] { Log("a line"); }, [] { return LogBook::Entries().empty(); }},
      {"Settings", [] { Settings::Set("serverUrl", "http://x"); },
       [] { return Settings::GetJson("serverUrl").is_null(); }},
      {"Prefs", [] { Prefs::SetString("LanguageSettings", "Czech"); },
       [] { return !Prefs::HasKey("LanguageSettings"); }},
      {"Clock", [] { Clock::SetFixed(DateTime(2010, 1, 1)); }, [] { return !Clock::IsFixed(); }},
      {"Random", [] { Random::InitState(7); }, [&] { return Random::GetState() == seeded; }},
      {"Http", [] { Http::SetBaseUrl("http://x"); }, [] { return Http::BaseUrl().empty(); }},
      {"Application", [] { Application::Quit(); }, [] { return !Application::quitRequested(); }},
      {"Input", [] { Input::SetMultiTouchEnabled(false); }, [] { return Input::multiTouchEnabled(); }},
      {"Physics", [] { Physics::queriesHitTriggers = false; }, [] { return Physics::queriesHitTriggers; }},
      {"Screen", [] { Screen::SetSize(10, 10); }, [] { return Screen::width() == 1280 && Screen::height() == 720; }},
      {"QualitySettings", [] { QualitySettings::SetQualityLevel(0); },
       [] { return QualitySettings::GetQualityLevel() != 0; }},
      {"AudioClips", [] { AudioClips::Register("extra", 1); }, [] { return AudioClips::Find("extra") == nullptr; }},
      {"AudioLog", [] { AudioLog::Add({}); }, [] { return AudioLog::entries().empty(); }},
      {"LocalNotifications",
       [] {
         LocalNotifications::Schedule({"t", "x", 60});
       },
       [] { return LocalNotifications::Scheduled().empty(); }},
      {"PlayerData", [] { game::PlayerData::playerNickName = "Ann"; },
       [] { return game::PlayerData::playerNickName.empty(); }},
      {"SaveLoad", [] { game::SaveLoad::AddSaveList("Gold", 5); }, [] { return game::SaveLoad::objectList.empty(); }},
      {"LanguageManager", [] { game::LanguageManager::Strings.emplace(); },
       [] { return !game::LanguageManager::Strings; }},
      {"MusicPlayer", [] { game::MusicPlayer::allowEffects = false; }, [] { return game::MusicPlayer::allowEffects; }},
  };
  for (const Store& store : stores) {
    store.change();
    // Guards the test itself: a check that stayed true after the change would also pass after the
    // reset and prove nothing. ASSERT ends the test at that store.
    ASSERT_FALSE(store.atStartUp()) << store.name << ": the change does not show";
  }
  TestResets::RunAll();
  // EXPECT and not ASSERT, so one run names each store that was not restored.
  for (const Store& store : stores) EXPECT_TRUE(store.atStartUp()) << store.name;
}

TEST(TestResets, ObjectsGoBeforeTheStoresTheirDestroyCallsWriteTo) {
  TestResets::RunAll();
  // The object is left alive on purpose, so that the next RunAll is what destroys it and sets off
  // its OnDestroy.
  GameObject::Create("Saver")->AddComponent<SavesOnDestroy>();
  TestResets::RunAll();
  // With the stores reset first, "LeftBehind" would still be listed here, and the dump would show
  // it.
  EXPECT_TRUE(game::SaveLoad::objectList.empty()) << game::SaveLoad::objectList.dump();
}

}  // namespace
