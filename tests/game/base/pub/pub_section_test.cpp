// The "PubManager" save section: its keys in their order, and what a bad section (it also comes
// from the game server) reads as.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/base/pub/pub_section.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Json;
using engine::LogBook;
namespace pub_section = game::pub_section;

class PubSectionTest : public testing_support::EngineTest {};

// The fresh roster is compared as dumped text, so a changed key order fails as well as a changed
// value. The second half writes, reads and writes again, which shows that no field is lost on the
// way.
TEST_F(PubSectionTest, FreshRosterIsWrittenInTheSectionsKeyOrderAndReadsBackTheSame) {
  const Json fresh = pub_section::Write(pub_section::Fresh());
  EXPECT_EQ(engine::DumpJson(fresh),
            R"({"SelectedHero":-1,"IsUpgrading":false,"HeroUpgradeStartTime":"1/1/0001 12:00:00 AM",)"
            R"("HeroUpgradeStuff":"--","Hero0":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1},)"
            R"("Hero1":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1},)"
            R"("Hero2":{"Level":0,"Ability1Level":1,"Ability2Level":1,"Ability3Level":1}})");
  Json running = fresh;
  running["SelectedHero"] = 2;
  running["IsUpgrading"] = true;
  running["HeroUpgradeStartTime"] = "6/1/2024 11:00:00 AM";
  // The first digit is the ability index and the second the hero: ability index 1 of hero 2.
  running["HeroUpgradeStuff"] = "a12";
  running["Hero2"]["Level"] = 7;
  running["Hero2"]["Ability2Level"] = 4;
  auto read = pub_section::Read(running);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(pub_section::Write(*read), running);
  EXPECT_FALSE(pub_section::Read(Json::object()).has_value()) << "no \"SelectedHero\": the fresh roster";
}

// Each row spoils one value of an otherwise valid section. The other expected columns prove that
// the damage stays with that value, apart from the upgrade flag, which falls when its code or
// start time cannot be read.
TEST_F(PubSectionTest, BadValuesReadAsNeutralOnesEachLogged) {
  struct Row {
    const char* name;
    const char* key;  // at the top, or "HeroN/Key"
    Json value;
    const char* id;
    int selected, level, ability;
    bool upgrading;
  };
  // A bad selection reads as -1 and leaves the upgrade running. A bad code or start time ends the
  // upgrade but keeps the selection. A bad hero level reads as 0 and a bad ability level as 1,
  // their lowest values.
  const Row rows[] = {
      {"a hero index beyond the three", "SelectedHero", 3, "Kd7mW2xQ9p", -1, 7, 4, true},
      {"a hero index below none", "SelectedHero", -2, "Kd7mW2xQ9p", -1, 7, 4, true},
      {"a hero index that is no number", "SelectedHero", "Zad", "Kd7mW2xQ9p", -1, 7, 4, true},
      {"an upgrade code naming no hero", "HeroUpgradeStuff", "h3", "Tn4cH8sL1e", 2, 7, 4, false},
      {"an upgrade code of another kind", "HeroUpgradeStuff", "x02", "Tn4cH8sL1e", 2, 7, 4, false},
      {"an upgrade start that is no date", "HeroUpgradeStartTime", "soon", "Rf6yP3kA8u", 2, 7, 4, false},
      {"a level below 0", "Hero2/Level", -4, "Vb3rQ8nJ2w", 2, 0, 4, true},
      {"an ability level below 1", "Hero2/Ability2Level", 0, "Vb3rQ8nJ2w", 2, 7, 1, true},
      {"a level that is no number", "Hero2/Level", Json::array(), "Vb3rQ8nJ2w", 2, 0, 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this an id logged by an earlier row would satisfy the check of a later one, as
    // several rows share an id.
    LogBook::Clear();
    Json section = pub_section::Write(pub_section::Fresh());
    section["SelectedHero"] = 2;
    section["IsUpgrading"] = true;
    section["HeroUpgradeStartTime"] = "6/1/2024 11:00:00 AM";
    section["HeroUpgradeStuff"] = "h2";
    section["Hero2"]["Level"] = 7;
    section["Hero2"]["Ability2Level"] = 4;
    const std::string key = row.key;
    // The prefix is six characters long, so "Hero2/Ability2Level" leaves "Ability2Level" inside
    // the Hero2 object. Keys without it are set at the top of the section.
    if (key.rfind("Hero2/", 0) == 0) {
      section["Hero2"][key.substr(6)] = row.value;
    } else {
      section[key] = row.value;
    }
    auto read = pub_section::Read(section);
    // A bad value never rejects the section; only the missing "SelectedHero" tested above gives no
    // value.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->selectedHero, row.selected);
    EXPECT_EQ(read->heroes[2].level, row.level);
    EXPECT_EQ(read->heroes[2].abilityLvls[1], row.ability);
    EXPECT_EQ(read->isUpgrading, row.upgrading);
    EXPECT_TRUE(LogBook::HasId(row.id));
  }
}

TEST_F(PubSectionTest, UpgradeCodesNameAHeroOrAnAbilityOfAHero) {
  auto hero = pub_section::ParseCode("h1");
  ASSERT_TRUE(hero.has_value());
  EXPECT_FALSE(hero->ability);
  EXPECT_EQ(hero->hero, 1);
  auto ability = pub_section::ParseCode("a02");
  ASSERT_TRUE(ability.has_value());
  EXPECT_TRUE(ability->ability);
  EXPECT_EQ(ability->abilityIndex, 0);
  EXPECT_EQ(ability->hero, 2);
  // The length must fit the kind exactly, the letter is case-sensitive, and "a30" fails because
  // ability indexes end at 2.
  for (const char* bad : {"--", "", "h", "h12", "a3", "a30", "H1"}) EXPECT_FALSE(pub_section::ParseCode(bad)) << bad;
  // The arguments come in the order of the digits, ability first: this is ability index 2 of hero
  // 0.
  EXPECT_EQ(pub_section::AbilityCode(2, 0), "a20");
}

}  // namespace
