// Tower records and tower layout records: the bytes written (the committed fixtures under
// tests/fixtures/combat/records), the rules by which each scene reads them back, and damaged
// records.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/date_time.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;
using engine::LogBook;
using engine::Vector3;
using game::Tower;
using game::TOWER_TYPES;

// Reads a committed fixture and puts the given instance id in place of {ID}, because a written
// record carries the id its object got in this run. An absent file yields text that matches no
// record and is not valid JSON either, so the test fails instead of passing on nothing.
std::string Fixture(const std::string& name, int id) {
  std::string text =
      engine::Files::ReadText((testing_support::SourceDir() / "tests/fixtures/combat/records" / name).string())
          .value_or("<missing fixture>");
  // Only the first {ID} is replaced, and 4 is the length of that mark. A fixture without it is
  // returned unchanged.
  const size_t at = text.find("{ID}");
  if (at != std::string::npos) text.replace(at, 4, std::to_string(id));
  return text;
}

class TowerRecordTest : public testing_support::EngineTest {
 protected:
  // The scene has to be built before the tower reads a record, since the reading rule depends on
  // it. Each call builds a scene anew, so a test is done with one tower before it asks for the
  // next.
  Tower* NewTower(const std::string& scene, const std::string& templateName = "buildings/Tower3") {
    Build(scene, R"({ "objects": [] })");
    engine::GameObject* go = engine::SceneLoader::Instantiate(templateName, engine::Vector3(), engine::Quaternion());
    return go->GetComponent<Tower>();
  }
  // The start time held by the upgrading fixture, so the writing and the reading test check the
  // same value in both directions.
  const engine::DateTime kStart{2010, 12, 23, 11, 55, 1};
};

TEST_F(TowerRecordTest, WrittenRecordsAreByteExact) {
  Tower* tower = NewTower("MainScene");
  // Instantiating leaves the name "Tower 3(Clone)", while the fixture holds the plain one.
  tower->gameObject()->SetName("Tower 3");
  tower->transform()->SetPosition({12.5f, 0, -3.25f});
  tower->SetLevel(2);
  tower->upgrading = true;
  tower->upgStartTime = kStart;
  tower->upgTotalTime = 3599.5f;
  // Differs from the level of 2, so a writer that put one in place of the other would not match
  // the fixture.
  tower->overwriteLevel = 4;
  const int id = tower->gameObject()->GetInstanceID();
  // The dumped text has no line end, but the fixture files close with one, hence the added
  // newline.
  EXPECT_EQ(engine::DumpJson(tower->Serialize()) + "\n", Fixture("tower_record_upgrading.json", id));
  EXPECT_EQ(engine::DumpJson(tower->SerializeForTowerWriter()) + "\n", Fixture("tower_layout_record.json", id));

  Tower* shield = NewTower("MainScene", "buildings/Tower9");
  shield->gameObject()->SetName("Tower 9");
  // Unlike 12.5 and -3.25 above, -0.1 has no exact binary form, so this record also pins how such
  // a float is printed.
  shield->transform()->SetPosition({-0.1f, 1.5f, 40});
  shield->SetLevel(0);
  shield->upgTotalTime = 3600;
  shield->firstBuild = true;
  EXPECT_EQ(engine::DumpJson(shield->Serialize()) + "\n",
            Fixture("tower_record_shield.json", shield->gameObject()->GetInstanceID()))
      << "a whole number of seconds without a decimal point; a default date as the runtime writes it";
}

// MainScene accepts only a JSON boolean for Upgrading and logs the text "True" as a fault.
// MultiplayerEnemyScene compares text with exactly "True", so "true" counts as false and nothing
// is logged. EnemyScene leaves the upgrade fields alone.
TEST_F(TowerRecordTest, EachSceneReadsTheUpgradeStateByItsOwnRule) {
  const Json written = Json::parse(Fixture("tower_record_upgrading.json", 1));
  struct Case {
    const char* scene;
    std::function<void(Json&)> change;
    bool upgrading, firstBuild;
    float totalTime;
    const char* faultId;  // empty when nothing is logged
  };
  // 3599.5 becomes 3600 under half-up rounding as well, so it cannot tell the two rules apart. 2.5
  // can: half to even gives 2, half up would give 3.
  const Case cases[] = {
      {"MainScene", [](Json&) {}, true, false, 3600, ""},  // 3599.5 rounds half to even
      {"MainScene", [](Json& r) { r["UpgTotalTime"] = 2.5; }, true, false, 2, ""},
      {"MainScene", [](Json& r) { r["Upgrading"] = "True"; }, false, false, 3600, "rcpbLqU3j5"},
      {"MultiplayerEnemyScene", [](Json& r) { r["Upgrading"] = "True"; }, true, false, 3600, ""},
      {"MultiplayerEnemyScene", [](Json&) {}, true, false, 3600, ""},  // a JSON true reads as "True"
      {"MultiplayerEnemyScene", [](Json& r) { r["UpgfirstBuild"] = "True"; }, true, true, 3600, ""},
      {"MultiplayerEnemyScene", [](Json& r) { r["Upgrading"] = "true"; }, false, false, 3600, ""},
      {"EnemyScene", [](Json&) {}, false, false, 7, ""},  // not read at all
  };
  for (const Case& c : cases) {
    Json record = written;
    c.change(record);
    SCOPED_TRACE(std::string(c.scene) + " " + record.dump());
    LogBook::Clear();
    Tower* tower = NewTower(c.scene);
    // No case reads a total time of 7, so finding 7 afterwards proves that the field was not
    // touched.
    tower->upgTotalTime = 7;
    tower->Deserialize(record);
    EXPECT_EQ(tower->upgrading, c.upgrading);
    EXPECT_EQ(tower->firstBuild, c.firstBuild);
    EXPECT_EQ(tower->upgTotalTime, c.totalTime);
    EXPECT_EQ(tower->upgStartTime, std::string(c.scene) == "EnemyScene" ? engine::DateTime() : kStart);
    // From here on the expected values are the same for all three scenes: only the upgrade state
    // depends on the scene.
    EXPECT_EQ(tower->Level(), 2);
    EXPECT_EQ(tower->MaxHealth, tower->healthByLevel[2]) << "the level goes through the level setter";
    EXPECT_EQ(tower->gameObject()->name(), "Tower 3");
    EXPECT_TRUE(combat_test::Near(tower->transform()->position(), {12.5f, 0, -3.25f}));
    EXPECT_EQ(tower->towerType, TOWER_TYPES::TOWER3);
    if (*c.faultId)
      EXPECT_TRUE(LogBook::HasId(c.faultId));
    else
      EXPECT_EQ(LogBook::Count(engine::LogLevel::Exception), 0u);
  }
}

// A damaged record (from a file or the game server) never stops the reader: the faulty value is
// logged with an id and its field keeps what it had; the rest of the record is still read.
TEST_F(TowerRecordTest, DamagedRecordsAreLoggedAndTheRestIsRead) {
  // Each case damages one value in a copy of this record, so a fault in one case cannot leak into
  // the next.
  const Json good = Json::parse(Fixture("tower_record_upgrading.json", 1));
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
    const char* faultId;
    std::function<bool(const Tower&)> kept;
  };
  const auto stillAtOrigin = [](const Tower& t) { return combat_test::Near(t.transform()->position(), {0, 0, 0}); };
  const auto stillNamed = [](const Tower& t) { return t.gameObject()->name() == "Tower 3(Clone)"; };
  const auto levelKept = [](const Tower& t) { return t.Level() == 1; };
  // The template already has the type the record names, so this shows that a bad number was not
  // stored.
  const auto typeKept = [](const Tower& t) { return t.towerType == TOWER_TYPES::TOWER3; };
  // 1e300 is valid JSON but far above the float limit of about 3.4e38, and 1e12 exceeds the int
  // limit of 2147483647. Level 40 is the one case where the field does not keep its old value: it
  // ends at the last index of healthByLevel.
  const Case cases[] = {
      {"no position", [](Json& r) { r.erase("position"); }, "AlnlW4GJ3Z", stillAtOrigin},
      {"position not a map", [](Json& r) { r["position"] = "12.5,0,-3.25"; }, "AlnlW4GJ3Z", stillAtOrigin},
      {"position out of range", [](Json& r) { r["position"]["x"] = 1e300; }, "AlnlW4GJ3Z", stillAtOrigin},
      {"no name", [](Json& r) { r.erase("name"); }, "A740WJaH0A", stillNamed},
      {"name a number", [](Json& r) { r["name"] = 3; }, "A740WJaH0A", stillNamed},
      {"level a word", [](Json& r) { r["level"] = "high"; }, "SQxziYc8QP", levelKept},
      {"level too large for a whole number", [](Json& r) { r["level"] = 1e12; }, "SQxziYc8QP", levelKept},
      {"level beyond the tables", [](Json& r) { r["level"] = 40; }, "RznsKTT09r",
       [](const Tower& t) { return t.Level() == int(t.healthByLevel.size()) - 1; }},
      {"no Upgrading", [](Json& r) { r.erase("Upgrading"); }, "rcpbLqU3j5",
       [](const Tower& t) { return !t.upgrading; }},
      {"start time not a date", [](Json& r) { r["upgStartTime"] = "yesterday"; }, "3jabeoeIqv",
       [](const Tower& t) { return t.upgStartTime == engine::DateTime(); }},
      {"total time a word", [](Json& r) { r["UpgTotalTime"] = "long"; }, "vaoYJCK0BA",
       [](const Tower& t) { return t.upgTotalTime == 7; }},
      {"first build a number", [](Json& r) { r["UpgfirstBuild"] = 1; }, "VJXR4y461b",
       [](const Tower& t) { return !t.firstBuild; }},
      {"type beyond the kinds", [](Json& r) { r["towerType"] = 14; }, "wXUK24FKRl", typeKept},
      {"type below the kinds", [](Json& r) { r["towerType"] = -1; }, "wXUK24FKRl", typeKept},
      {"no type", [](Json& r) { r.erase("towerType"); }, "wXUK24FKRl", typeKept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json record = good;
    c.damage(record);
    LogBook::Clear();
    Tower* tower = NewTower("MainScene");
    // Level 1 and time 7 differ from the record's 2 and 3600, so a kept value can be told from one
    // that was read.
    tower->SetLevel(1);
    tower->upgTotalTime = 7;
    tower->Deserialize(record);
    EXPECT_TRUE(LogBook::HasId(c.faultId));
    EXPECT_TRUE(c.kept(*tower)) << "the faulty value's field keeps what it had";
    // The search text is also part of "Tower 3(Clone)", so this holds even when the name itself
    // could not be read.
    EXPECT_TRUE(LogBook::Contains("Tower 3")) << "the message names the building";
    // Everything else was read.
    const std::string id = c.faultId;
    // These two ids belong to the damaged level rows, where the level stays 1 or ends at the last
    // table index instead of 2.
    if (id != "SQxziYc8QP" && id != "RznsKTT09r") {
      EXPECT_EQ(tower->Level(), 2);
    }
    if (id != "vaoYJCK0BA") {
      EXPECT_EQ(tower->upgTotalTime, 3600);
    }
  }

  LogBook::Clear();
  Tower* tower = NewTower("MainScene");
  tower->Deserialize(Json::array({1, 2}));
  EXPECT_TRUE(LogBook::HasId("o1YxUCxtc8")) << "not a record at all";
  // A full read would log the word given as level under SQxziYc8QP, so the absence of that id
  // shows that SetPos never looked at it.
  tower->SetPos(Json{{"position", {{"x", 1}, {"y", 2}, {"z", 3}}}, {"level", "ignored"}});
  EXPECT_TRUE(combat_test::Near(tower->transform()->position(), {1, 2, 3}));
  EXPECT_FALSE(LogBook::HasId("SQxziYc8QP")) << "SetPos reads the position alone";
}

}  // namespace
