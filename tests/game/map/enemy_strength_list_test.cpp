// The developer's enemy strength list on the real home scene: the key C measures the enemy base
// files of the asset folder (here a folder of the test's own) with the map's strength tables and
// writes the whole list into the data folder, or nothing when a base file cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

// One Sniper at level 2: minimum 10 + 2 x 1, maximum 10 + 24 x 1 (the shipped tables: a Sniper
// counts 10, a Cannon 12, a level 1; the experience tables give them maximum levels 24 and 19).
constexpr const char* kOneSniper =
    R"({"towers": [{"towerType": 0, "level": 2}], "NewPossibleTowers": [], "LastExp": 0})";
// A level-1 Sniper and a Teleport, which has no strength and no maximum level, and a Cannon to
// come: minimum 11 + 0, maximum (10 + 24) + 0 + (12 + 19).
constexpr const char* kWithTeleport =
    R"({"towers": [{"towerType": 0, "level": 1}, {"towerType": 6, "level": 0}],
        "NewPossibleTowers": [{"towerType": 1, "level": 0, "neededStrength": 30}], "LastExp": 0})";
// Grown since its first loss; its backup holds a level-0 Sniper and the Cannon to come:
// minimum 10, maximum 34 + 31.
constexpr const char* kGrown =
    R"({"towers": [{"towerType": 0, "level": 5}, {"towerType": 1, "level": 3}], "NewPossibleTowers": [],
        "LastExp": 900, "BackUp": {"towers": [{"towerType": 0, "level": 0}],
        "NewPossibleTowers": [{"towerType": 1, "level": 0, "neededStrength": 30}], "LastExp": 0}})";

class EnemyStrengthListTest : public core_home_test::HomeTest {
 protected:
  // The home scene, whose map names these bases, and the asset folder holding their files.
  void StartWith(const std::vector<std::pair<std::string, std::string>>& bases) {
    WriteRecord(core_home_test::FullRecord());
    MakeHome();
    Frames(2);
    auto* map = engine::GameObject::FindObjectOfType<game::TerritoryScript>(true);
    ASSERT_TRUE(map);
    map->terrNames.clear();
    ASSERT_TRUE(engine::Files::CreateDirectory(assets));
    for (const auto& [name, text] : bases) {
      map->terrNames.push_back(name);
      if (!text.empty()) {
        ASSERT_TRUE(engine::Files::WriteText(assets + "/" + name + ".dat", text));
      }
    }
    engine::Application::SetStreamingAssetsPath(assets);
  }
  void PressC() {
    engine::InputFeed::KeyDown(engine::KeyCode::C);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::C);
    Frames(1);
  }
  std::string List() const { return engine::Files::ReadText(PathOf("EnemyStrengthList.dat")).value_or("<none>"); }
  const std::string assets = root.str() + "/assets";
};

TEST_F(EnemyStrengthListTest, KeyCWritesOneLinePerBaseWithNamesPaddedToFifteenCharacters) {
  StartWith({{"Abcdefghijklmno", kWithTeleport},
             {"Abcdefghijklmn", kOneSniper},
             {"Žluťoučký", kGrown},
             {"Abcdefghijklmnopq", kOneSniper}});
  engine::LogBook::Clear();
  PressC();
  EXPECT_EQ(List(),
            " 0 Abcdefghijklmno 11 65\n"
            " 1 Abcdefghijklmn. 12 34\n"
            " 2 Žluťoučký...... 10 65\n"
            " 3 Abcdefghijklmnopq 12 34\n");
  EXPECT_TRUE(engine::LogBook::Contains("Enemy list written"));
  EXPECT_TRUE(engine::LogBook::HasId("nojAecQwO7"));
  EXPECT_TRUE(engine::LogBook::HasId("YSRhII1DKp"));

  // A second press measures again and replaces the file.
  ASSERT_TRUE(engine::Files::WriteText(assets + "/Abcdefghijklmn.dat", kGrown));
  PressC();
  EXPECT_EQ(List(),
            " 0 Abcdefghijklmno 11 65\n"
            " 1 Abcdefghijklmn. 10 65\n"
            " 2 Žluťoučký...... 10 65\n"
            " 3 Abcdefghijklmnopq 12 34\n");
}

TEST_F(EnemyStrengthListTest, BaseFileThatCannotBeReadStopsTheListingAndWritesNothing) {
  struct Case {
    const char* what;
    const char* text;  // empty: no file
  };
  const Case cases[] = {{"missing", ""}, {"not JSON", "{\"towers\": [ {\"towerType\""}, {"a JSON list", "[1, 2]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StartWith({{"Abcdef", kOneSniper}, {"Broken", c.text}, {"Ghijkl", kOneSniper}});
    engine::LogBook::Clear();
    PressC();
    EXPECT_TRUE(engine::LogBook::HasId("eIjMvzcfIi"));
    EXPECT_FALSE(engine::Files::Exists(PathOf("EnemyStrengthList.dat")));
    EXPECT_FALSE(engine::LogBook::Contains("Enemy list written"));
  }
}

}  // namespace
