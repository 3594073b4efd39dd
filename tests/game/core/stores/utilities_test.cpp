// The small shared utilities: duration texts, positions in JSON, Unix time, the effects container
// and the registry of objects that outlive scene loads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/json_extension.h"
#include "game/core/stores/time_convert_extension.h"
#include "game/core/ui/container_cleaner.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using engine::Json;
using game::TimeConvertExtension;

// Checks small helpers against fixed pairs of input and output, then two helpers that work on live
// objects. Duration texts, positions in JSON and Unix time need no scene, so they run as plain
// tests; the time test sets the global clock and hands it back at its end. The object tests run on
// the engine fixture and step it with Frames, because destruction and LoadScene take effect as a
// frame runs.
TEST(SecToStringTest, TwoLargestUnits) {
  // The two largest units are cut, not rounded: 176461 is 2 days, 1 hour, 1 minute and 1 second
  // and gives "2D 1H". A second unit of zero is left out but its blank stays, as in "1M ".
  // Negative values stay plain seconds. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0S"},
      {59, "59S"},
      {60, "1M "},
      {61, "1M 1S"},
      {3599, "59M 59S"},
      {3600, "1H "},
      {3661, "1H 1M"},
      {86399, "23H 59M"},
      {86400, "1D "},
      {90000, "1D 1H"},
      {176461, "2D 1H"},
      {-5, "-5S"},
      {-100000, "-100000S"},
      {2147483647, "24855D 3H"},
      {-2147483647 - 1, "-2147483648S"},
  };
  for (const auto& [sec, text] : cases) EXPECT_EQ(game::ConvertSecondsToString::SecToString(sec), text) << sec;
}

TEST(JsonExtensionTest, PositionsRoundTripAsOrderedSinglePrecisionNumbers) {
  const Json dic = game::JSONExtension::Vector3ToDictioanry({1.5f, 0, -2});
  EXPECT_EQ(engine::DumpJson(dic), R"({"x":1.5,"y":0,"z":-2})");
  // Numbers are written in the shortest form that fits a float; widened to a double first, 0.1f
  // would show many more digits.
  EXPECT_EQ(engine::DumpJson(game::JSONExtension::Vector3ToDictioanry({0.1f, 1e-7f, 12345.678f})),
            R"({"x":0.1,"y":1e-07,"z":12345.678})");

  // Read back as a parser hands it over: doubles (and integers) in file order.
  const std::optional<Json> parsed = engine::ParseJson(R"({"z":-2.0,"x":1.5,"y":0})");
  ASSERT_TRUE(parsed);
  // Parts are found by key, not by place: z stands first in the text and still ends up last in the
  // vector.
  EXPECT_EQ(game::JSONExtension::DictionaryToVector3(*parsed), engine::Vector3(1.5f, 0, -2));
  EXPECT_EQ(game::JSONExtension::DictionaryToVector3(*engine::ParseJson(R"({"x":0.1,"y":0,"z":0})"))->x, 0.1f);

  engine::LogBook::Clear();
  // A missing part, a number given as text, an array and null: each yields no vector at all, not
  // one filled in halfway.
  for (const char* bad : {R"({"x":1,"y":2})", R"({"x":1,"y":"2","z":3})", "[1,2,3]", "null"}) {
    EXPECT_EQ(game::JSONExtension::DictionaryToVector3(*engine::ParseJson(bad)), std::nullopt) << bad;
  }
  EXPECT_TRUE(engine::LogBook::HasId("aNHYqAvWX0"));
}

TEST(TimeConvertExtensionTest, UnixTimeFromAndToTheEpoch) {
  const DateTime oneAndAHalf = TimeConvertExtension::MillisecondToUtcTime(1500);
  EXPECT_EQ(oneAndAHalf, DateTime(1970, 1, 1, 0, 0, 1, 500));
  EXPECT_EQ(oneAndAHalf.Kind(), DateTimeKind::Utc);
  // Negative values count back from the epoch: 86400000 ms is one day.
  EXPECT_EQ(TimeConvertExtension::MillisecondToUtcTime(-86400000.0), DateTime(1969, 12, 31));

  // 10957 days of 86400 seconds lie between 1970 and 2000, which makes 946684800 seconds.
  EXPECT_EQ(TimeConvertExtension::UtcDateTimeToMillisecond(DateTime(2000, 1, 1)), 946684800000.0);
  EXPECT_EQ(TimeConvertExtension::UtcDateTimeToMillisecond(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)),
            946684800000.0)
      << "a local time counts by its ticks as they stand";
  // A tick is 100 ns, so 5 ticks are 0.0005 ms: the result keeps fractions of a millisecond.
  EXPECT_EQ(TimeConvertExtension::UtcDateTimeToMillisecond(DateTime(1970, 1, 1).AddTicks(5)), 0.0005);

  // A two-hour offset sets local time apart from UTC. The check on the hour proves that it is in
  // force; without it, code that used local time by mistake could pass.
  engine::Clock::SetUtcOffset(engine::TimeSpan::FromHours(2));
  engine::Clock::SetFixed(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc));
  ASSERT_EQ(engine::Clock::Now().Hour(), 2);
  EXPECT_EQ(TimeConvertExtension::CurrentUTCTimeToMillisecond(), 1999);
  EXPECT_EQ(TimeConvertExtension::CurrentUTCTimeToSecond(), 1) << "cut toward zero, on UTC, not local time";
  engine::Clock::SetFixed(DateTime(2024, 2, 29, 12, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(TimeConvertExtension::CurrentUTCTimeToSecond(), 1709208000);
  // This test has no fixture to undo the fixed time, so it goes back to the system clock itself.
  engine::Clock::UseSystem();
}

class SceneUtilitiesTest : public testing_support::EngineTest {};

TEST_F(SceneUtilitiesTest, CleanDestroysTheChildrenAtTheEndOfTheFrame) {
  GameObject* container = GameObject::Create("EffectsContainer");
  auto* cleaner = container->AddComponent<game::ContainerCleaner>();
  // Ref handles turn false once their object is destroyed, so they can be tested afterwards, where
  // raw pointers would dangle.
  std::vector<engine::Ref<GameObject>> children;
  for (const char* name : {"Smoke", "Sparks", "Flash"})
    children.emplace_back(GameObject::Create(name, container->transform()));
  // Clean is about the container's children; this object has to go along with its parent.
  engine::Ref<GameObject> grandchild = GameObject::Create("Trail", children[0]->transform());
  GameObject::Create("Elsewhere");

  cleaner->Clean();
  // The count is 3 because the grandchild belongs to "Smoke" and not to the container.
  EXPECT_EQ(container->transform()->childCount(), 3) << "still there until the frame ends";
  Frames(1);
  EXPECT_EQ(container->transform()->childCount(), 0);
  for (const auto& child : children) EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_NE(GameObject::Find("EffectsContainer"), nullptr);
  EXPECT_NE(GameObject::Find("Elsewhere"), nullptr);

  cleaner->Clean();  // an empty container
  Frames(1);
  EXPECT_NE(GameObject::Find("EffectsContainer"), nullptr);
}

TEST_F(SceneUtilitiesTest, SurvivorsLiveAcrossLoadsUntilDestroyAllBeforeTheLoadingSceneReloads) {
  using game::DontDestroyOnLoadManager;
  // ASSERT, because without the loading scene the steps below have nothing to work on.
  ASSERT_TRUE(engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string()));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("LoadingScene"));

  GameObject* identity = GameObject::Create("UserInfoHolder");
  GameObject* pool = GameObject::Create("TowerModelManager");
  GameObject* tower = GameObject::Create("Tower 1");
  GameObject* parked = GameObject::Create("Arrow");
  DontDestroyOnLoadManager::DontDestroyOnLoad(identity);
  DontDestroyOnLoadManager::DontDestroyOnLoad(pool);
  DontDestroyOnLoadManager::DontDestroyOnLoad(tower);
  DontDestroyOnLoadManager::DontDestroyOnLoad(pool);  // listed twice
  DontDestroyOnLoadManager::DontDestroyOnLoad(parked);
  // Four objects but five entries: the registry does not filter out the pool listed twice.
  EXPECT_EQ(DontDestroyOnLoadManager::_ddolObjects.size(), 5u);
  engine::Destroy(parked);  // destroyed by other means; the registry keeps a dead handle

  // LoadScene only asks for the load; the frame after it carries it out.
  engine::SceneManager::LoadScene("LoadingScene");
  Frames(1);
  EXPECT_NE(GameObject::Find("UserInfoHolder"), nullptr) << "survives a scene load";
  EXPECT_NE(GameObject::Find("TowerModelManager"), nullptr);
  // Being registered protects an object from scene loads, not from a direct Destroy.
  EXPECT_EQ(GameObject::Find("Arrow"), nullptr);

  // The restart: empty the registry, then load the loading scene again in the same frame.
  DontDestroyOnLoadManager::DestroyAll();
  // DestroyAll has by now met both a dead handle and an object listed twice, and must cope with
  // the two.
  EXPECT_TRUE(DontDestroyOnLoadManager::_ddolObjects.empty());
  // No frame runs between DestroyAll and this load, so the old survivors must be gone although
  // both fall into the same frame.
  engine::SceneManager::LoadScene("LoadingScene");
  Frames(1);
  for (const char* name : {"UserInfoHolder", "TowerModelManager", "Tower 1"})
    EXPECT_EQ(GameObject::Find(name), nullptr) << name;
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingScene");
  // The camera was never registered; finding it shows that the scene's own objects were loaded
  // anew.
  EXPECT_NE(GameObject::Find("Main Camera"), nullptr);

  DontDestroyOnLoadManager::DestroyAll();  // on an empty registry: nothing
  Frames(1);
  // Nothing is registered any more, so the objects of the current scene must stay untouched.
  EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
}

}  // namespace
