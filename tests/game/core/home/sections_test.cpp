// The game-state record in the home scene: the order in which its sections are handed out and
// saved, the round trip of a later build's record, the cases in which nothing is written, and
// records that lack sections or hold bad ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/battle/base_attacks.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/process.h"

namespace {

using core_home_test::FullRecord;
using core_home_test::KeysOf;
using core_home_test::kSaveOrder;
using engine::Json;
using engine::LogBook;
using game::PlayerData;
using game::SaveLoadManager;

// The 16 bytes of the test's pass phrase as hexadecimal digits, as openssl's -K wants them.
std::string KeyHex() {
  std::string hex;
  for (unsigned char c : std::string(core_home_test::kPassPhrase)) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

class SectionsTest : public core_home_test::HomeTest {};

TEST_F(SectionsTest, LoadingHandsTheSectionsToTheirOwnersInTheFixedOrder) {
  WriteRecord(FullRecord());
  MakeHome();
  SaveLoadManager* manager = Manager();
  ASSERT_TRUE(manager);
  std::vector<std::string> handedOut;
  for (auto& [name, owner] : manager->sectionOwners) {
    const std::string ownerName = name;
    owner.deserialize = [&handedOut, ownerName](const Json&) { handedOut.push_back(ownerName); };
  }
  manager->Loading();
  // The troop factory's section twice: its loaded troops to the attack controller, then the rest
  // to the factory; the experience points last, recounted from all the others.
  EXPECT_EQ(handedOut, (std::vector<std::string>{"AchievementsManager", "TeleportManager", "TitaniumMineManager",
                                                 "Resources", "warriorManager", "TroopFactory.outTroops", "Map",
                                                 "TroopFactory", "ArtilleryBombLevel", "HealingLevel", "TimeManager",
                                                 "PubManager", "ExpManager"}));
}

TEST_F(SectionsTest, ALaterBuildsRecordIsWrittenBackUnchangedInTheRecordsOrder) {
  engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 18, 30, 5));
  // The sections in another order than the save's.
  Json record = FullRecord(), shuffled = Json::object();
  for (auto it = kSaveOrder.rbegin(); it != kSaveOrder.rend(); ++it) shuffled[*it] = record[*it];
  WriteRecord(shuffled);
  MakeHome();
  EXPECT_EQ(Wallet()->coins, 700);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::ExpPointsManager>()->expPoints, 192) << "recounted";

  Manager()->SaveScene();
  Json expected = Json::object();
  for (const std::string& name : kSaveOrder) expected[name] = record[name];
  expected["TimeManager"]["QuitTime"] = "6/1/2024 6:30:05 PM";
  EXPECT_EQ(RecordText(), engine::DumpJson(expected));
  EXPECT_EQ(KeysOf(Record()), kSaveOrder);
  EXPECT_TRUE(Manager()->sceneIsSaved);

  if (!testing_support::ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  testing_support::ProcessResult r =
      testing_support::RunProgram({"openssl", "enc", "-d", "-des-ede", "-K", KeyHex(), "-nosalt", "-base64", "-A",
                                   "-in", PathOf("UnknownSavedGame.dat")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, engine::DumpJson(expected)) << "the record is what openssl deciphers";
}

// The experience points are never read from the record but recounted: a record without their
// section is recounted all the same, and its absence is no fault. The abilities the battles used
// are handed to the achievements once and cleared.
TEST_F(SectionsTest, TheLoadRecountsTheExperienceWithoutItsSectionAndClearsTheAbilitiesUsed) {
  Json record = FullRecord();
  record.erase("ExpManager");
  WriteRecord(record);
  PlayerData::SetInt("AbilityUsedCount", 4);
  MakeHome();
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::ExpPointsManager>()->expPoints, 192);
  EXPECT_FALSE(LogBook::Contains("\"ExpManager\""));
  EXPECT_EQ(PlayerData::GetInt("AbilityUsedCount", -1), 0);
}

// Each row makes one reason to write nothing; the file keeps its bytes. The last row has none.
TEST_F(SectionsTest, SaveSceneWritesNothingInItsSkipCases) {
  WriteRecord(FullRecord());
  MakeHome();
  SaveLoadManager* manager = Manager();
  ASSERT_TRUE(manager);
  const std::string before = RecordText();
  engine::GameObject* building = engine::GameObject::Find("Tower 1");
  ASSERT_TRUE(building);
  const auto map = manager->sectionOwners["Map"], factory = manager->sectionOwners["TroopFactory"];

  struct Row {
    const char* name;
    std::function<void(bool)> set;  // true: make the case, false: undo it
    bool written;
  };
  const Row rows[] = {
      {"the registration panel is shown", [&](bool on) { manager->registrationPanel->SetActive(on); }, false},
      {"an attack wave runs",
       [&](bool on) { engine::ComponentCast<game::BaseAttacks>(manager->baseAttacks.get())->underAttack = on; }, false},
      {"no building stands", [&](bool on) { building->SetActive(!on); }, false},
      {"the map gives Null",
       [&](bool on) {
         manager->sectionOwners["Map"].serialize = on ? [] { return Json{{"territoryInfo", "Null"}}; } : map.serialize;
       },
       false},
      {"an owner has nothing to give",
       [&](bool on) {
         manager->sectionOwners["TroopFactory"].serialize = on ? [] { return Json(); } : factory.serialize;
       },
       false},
      {"none of them", [](bool) {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerData::SetInt("Under Attack", 0);
    LogBook::Clear();
    engine::Clock::Advance(1);
    row.set(true);
    manager->SaveScene();
    row.set(false);
    EXPECT_EQ(RecordText() != before, row.written);
    EXPECT_EQ(PlayerData::GetInt("Under Attack", 0), std::string(row.name) == "an attack wave runs" ? 1 : 0);
    EXPECT_EQ(LogBook::HasId("f7hcQeOM1a"), std::string(row.name) == "an owner has nothing to give");
  }
}

TEST_F(SectionsTest, RecordWithoutThePubIsWrittenAgainAtOnceWithAFreshRoster) {
  Json record = FullRecord();
  record.erase("PubManager");
  WriteRecord(record);
  MakeHome();
  const Json saved = Record();
  EXPECT_EQ(KeysOf(saved), kSaveOrder);
  EXPECT_EQ(engine::DumpJson(saved["PubManager"]),
            R"({"SelectedHero":-1,"IsUpgrading":false,"HeroUpgradeStartTime":"1/1/0001 12:00:00 AM",)"
            R"("HeroUpgradeStuff":"--","Hero0":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1},)"
            R"("Hero1":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1},)"
            R"("Hero2":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1}})");
  Json factory = FullRecord()["TroopFactory"];
  factory["currentDate"] = saved["TroopFactory"]["currentDate"];  // the time of this save
  EXPECT_EQ(saved["TroopFactory"], factory);
}

// A section that is missing or of the wrong kind is logged and the rest still loads. Where the
// section's owner is one whose rules are not in the game yet, it has nothing to give back, so the
// record is not written over until it has every section again.
TEST_F(SectionsTest, MissingOrBadSectionIsLoggedAndTheRestOfTheRecordLoads) {
  struct Row {
    const char* section;
    Json value;  // null: removed
    const char* loggedId;
    bool saveRefused;
  };
  const Row rows[] = {
      // The factory writes what it has: an empty factory at its first capacity steps.
      {"TroopFactory", nullptr, "OOl5XTcDFp", false},
      {"TroopFactory", 5, "tysFf3coed", false},
      {"Map", "Null", "tysFf3coed", true},
      {"TeleportManager", Json::array(), "tysFf3coed", false},
      // Made fresh by their owners, silently.
      {"AchievementsManager", nullptr, nullptr, false},
      {"TitaniumMineManager", nullptr, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.section) + " " + row.value.dump());
    Restart();
    LogBook::Clear();
    Json record = FullRecord();
    if (row.value.is_null())
      record.erase(row.section);
    else
      record[row.section] = row.value;
    WriteRecord(record);
    const std::string before = RecordText();
    MakeHome();
    EXPECT_EQ(Wallet()->coins, 700) << "the wallet's section still loaded";
    if (row.loggedId)
      EXPECT_TRUE(LogBook::HasId(row.loggedId));
    else
      EXPECT_FALSE(LogBook::HasId("OOl5XTcDFp") || LogBook::HasId("tysFf3coed"));

    Manager()->SaveScene();
    if (row.saveRefused) {
      EXPECT_EQ(RecordText(), before);
      EXPECT_TRUE(LogBook::HasId("f7hcQeOM1a"));
    } else {
      EXPECT_EQ(KeysOf(Record()), kSaveOrder);
    }
  }
}

// "TerritoryNumDurGame" 0 brings the next home scene back to the home territory; 1 and an absent
// key keep the territory shown.
TEST_F(SectionsTest, TerritoryNumDurGameZeroReturnsToTheHomeTerritory) {
  struct Row {
    const char* name;
    int durGame;  // -1: absent
    int shown;
  };
  const Row rows[] = {{"0", 0, 3}, {"1", 1, 7}, {"absent", -1, 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    WriteRecord(FullRecord());
    PlayerData::SetInt("homeTerr", 3);
    PlayerData::SetInt("TerritoryNum", 7);
    if (row.durGame >= 0) PlayerData::SetInt("TerritoryNumDurGame", row.durGame);
    MakeHome();
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), row.shown);
  }
}

TEST_F(SectionsTest, TerritoryNumOfNoTerritoryShowsTheHomeTerritory) {
  for (int bad : {60, -1, 1000}) {
    SCOPED_TRACE(bad);
    Restart();
    WriteRecord(FullRecord());
    PlayerData::SetInt("homeTerr", 2);
    PlayerData::SetInt("TerritoryNum", bad);
    PlayerData::SetInt("TerritoryNumDurGame", 1);
    MakeHome();
    Frames(2);
    EXPECT_TRUE(LogBook::HasId("Zmo1I6wr3g"));
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 2);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Territory2")) << "the home territory's scenery";
  }
}

// The shown territory's tower records are counted by kind (a kind that is none is logged and
// skipped); after a won attack on that territory none are.
TEST_F(SectionsTest, TowerRecordsOfTheShownTerritoryAreCountedByKind) {
  struct Row {
    const char* name;
    int victoryOn;
    int sniper, teleport;
  };
  const Row rows[] = {{"a home load", -1, 1, 2}, {"after winning there", 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Json record = FullRecord();
    Json& towers = record["Map"]["territoryInfo"][0]["towers"];
    for (int kind : {0, 6, 6, 14}) towers.push_back({{"towerType", kind}, {"level", 1}, {"Upgrading", false}});
    WriteRecord(record);
    PlayerData::SetInt("VictoryOnTerritory", row.victoryOn);
    MakeHome();
    EXPECT_EQ(Manager()->towersCount[0], row.sniper);
    EXPECT_EQ(Manager()->towersCount[6], row.teleport);
    EXPECT_EQ(LogBook::HasId("Ese2Q96953"), row.victoryOn == -1);
    EXPECT_EQ(LogBook::HasId("WJ5GbpdCEC"), row.victoryOn == -1);
  }
}

}  // namespace
