// The start-up's upkeep of the player's enemy base copies (LoadingScript's
// ControlStreamingAssetsVersions) against the shipped files: which copies are replaced, which bases
// are listed in "GridVersion", and the required versions written into the saved record.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/loading/loading_script.h"
#include "game/core/stores/player_data.h"
#include "game/map/enemy_base_files.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;
using game::PlayerData;

class BaseFileUpkeepTest : public core_home_test::HomeTest {
 protected:
  // A loading script that requires "<base>.1.1" of the two first bases.
  game::LoadingScript* Upkeep() {
    auto* script = engine::GameObject::Create("LoadingManager")->AddComponent<game::LoadingScript>();
    script->enemies = {"Velmara", "Dedirirov"};
    script->requiredTowerAndGridVersion = {"Velmara.1.1", "Dedirirov.1.1"};
    return script;
  }
  std::string CopyOf(const std::string& base) const { return PathOf("UnknownStreamingAssets/" + base + ".dat"); }
  std::string Shipped(const std::string& base) const {
    return engine::Files::ReadText(engine::Application::streamingAssetsPath() + "/" + base + ".dat").value_or("?");
  }
  // A grown copy of Velmara with the given version (none when empty), and a saved record whose
  // map names Velmara with the saved version.
  void Prepare(const std::string& copyVersion, const std::string& savedVersion) {
    ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
    Json copy{
        {"BackUp", Json::object()}, {"towers", Json::array()}, {"NewPossibleTowers", Json::array()}, {"LastExp", 12.5}};
    if (!copyVersion.empty()) copy["TGVersion"] = copyVersion;
    ASSERT_TRUE(engine::Files::WriteText(CopyOf("Velmara"), engine::DumpJson(copy)));
    ASSERT_TRUE(engine::Files::WriteText(CopyOf("Dedirirov"), Shipped("Dedirirov")));
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"][0]["TGVersion"] = savedVersion;
    WriteRecord(record);
  }
};

TEST_F(BaseFileUpkeepTest, CopiesAreRefreshedOnlyWhenOutdatedAndChangedGridsAreListed) {
  struct Row {
    const char* copyVersion;
    const char* savedVersion;
    bool replaced;
    const char* gridVersion;
  };
  const Row rows[] = {
      {"Velmara.1.1", "Velmara.1.7", false, "OK"},      // the copy is current, whatever the record says
      {"Velmara.0.1", "Velmara.0.1", true, "OK"},       // older towers, same grid: replaced quietly
      {"Velmara.1.0", "Velmara.1.0", true, "Velmara"},  // the grid changed: replaced and listed
      {"", "Velmara.1.1", true, "Velmara"},             // no version: always replaced and listed
      {"Velmara", "Velmara", true, "Velmara"},          // parts missing count as different
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.copyVersion) + " / " + row.savedVersion);
    Restart();
    Prepare(row.copyVersion, row.savedVersion);
    Upkeep()->ControlStreamingAssetsVersions();
    EXPECT_EQ(engine::Files::ReadText(CopyOf("Velmara")).value_or("") == Shipped("Velmara"), row.replaced);
    EXPECT_EQ(engine::Files::ReadText(CopyOf("Dedirirov")).value_or(""), Shipped("Dedirirov"));
    EXPECT_EQ(PlayerData::GetString("GridVersion", "?"), row.gridVersion);
    EXPECT_EQ(Record()["Map"]["territoryInfo"][0]["TGVersion"], "Velmara.1.1");
  }
}

TEST_F(BaseFileUpkeepTest, TwoChangedBasesAreJoinedByAComma) {
  Prepare("", "Velmara.1.1");
  ASSERT_TRUE(engine::Files::WriteText(CopyOf("Dedirirov"), R"({"towers":[],"NewPossibleTowers":[]})"));
  Upkeep()->ControlStreamingAssetsVersions();
  EXPECT_EQ(PlayerData::GetString("GridVersion", "?"), "Velmara,Dedirirov");
}

TEST_F(BaseFileUpkeepTest, WithoutARecordNothingIsTouched) {
  ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
  ASSERT_TRUE(engine::Files::WriteText(CopyOf("Velmara"), "{}"));
  Upkeep()->ControlStreamingAssetsVersions();
  EXPECT_EQ(PlayerData::GetString("GridVersion", "?"), "OK");
  EXPECT_EQ(engine::Files::ReadText(CopyOf("Velmara")), "{}");
}

TEST_F(BaseFileUpkeepTest, MissingCopyIsLoggedAndNotRecreated) {
  Prepare("Velmara.1.1", "Velmara.1.1");
  ASSERT_TRUE(engine::Files::Delete(CopyOf("Dedirirov")));
  Upkeep()->ControlStreamingAssetsVersions();
  EXPECT_FALSE(engine::Files::Exists(CopyOf("Dedirirov")));
  EXPECT_TRUE(engine::LogBook::Contains("UpdateOfStreamAsset: CanLoadGame True but file does not exist"));
}

TEST_F(BaseFileUpkeepTest, DamagedCopyIsLoggedAndReplacedByTheShippedFile) {
  for (const char* damaged : {"not json", "[1, 2]", R"({"towers": 3, "NewPossibleTowers": []})"}) {
    SCOPED_TRACE(damaged);
    Restart();
    Prepare("Velmara.1.1", "Velmara.1.1");
    ASSERT_TRUE(engine::Files::WriteText(CopyOf("Velmara"), damaged));
    Upkeep()->ControlStreamingAssetsVersions();
    EXPECT_TRUE(engine::LogBook::HasId("nTq8XwK3rB"));
    EXPECT_EQ(engine::Files::ReadText(CopyOf("Velmara")).value_or(""), Shipped("Velmara"));
  }
}

TEST_F(BaseFileUpkeepTest, RequiredVersionsMatchTheShippedFiles) {
  std::string error;
  std::optional<Json> scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("LoadingScene"), &error);
  ASSERT_TRUE(scene) << error;
  const Json* script = nullptr;
  for (const Json& object : (*scene)["objects"])
    if (object.contains("components"))
      for (const Json& component : object["components"])
        if (component.value("type", "") == "LoadingScript") script = &component;
  ASSERT_TRUE(script);
  const Json& enemies = (*script)["enemies"];
  const Json& required = (*script)["requiredTowerAndGridVersion"];
  ASSERT_EQ(enemies.size(), 60u);
  ASSERT_EQ(required.size(), 60u);
  for (size_t n = 0; n < 60; ++n) {
    const std::string base = enemies[n];
    SCOPED_TRACE(base);
    std::optional<Json> shipped =
        game::enemy_base_files::ReadBase(engine::Application::streamingAssetsPath() + "/" + base + ".dat", &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ((*shipped)["TGVersion"], required[n]);
  }
}

}  // namespace
