// The unit base on the real building and troop templates: levels and their tables, the health bar,
// the destruction that runs once with its wreck, explosion, sounds and bookkeeping, and the
// tutorial hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/destroyed_building_links.h"
#include "game/combat/units/warr_boost_anim.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/named_fields.h"
#include "game/core/stores/player_data.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace {

using engine::GameObject;
using engine::LogBook;
using game::BaseOfUnit;
using game::InstantiateWarrior;
using game::Tower;
using game::TROOP_TYPES;
using game::Warrior;

// Adds up both ways of starting a clip, so a test that expects one sound also fails if the clip is
// started once through each.
int Played(const std::string& clip) {
  return engine::AudioLog::Count(engine::AudioCall::Play, clip) +
         engine::AudioLog::Count(engine::AudioCall::PlayOneShot, clip);
}

// Counts direct children only, by exact name, which is why callers spell out the "(Clone)" suffix
// of instantiated effects. The parent must exist, since the result of Find is used at once.
int ChildrenNamed(const std::string& parent, const std::string& name) {
  int n = 0;
  for (engine::Transform* child : GameObject::Find(parent)->transform()->children())
    if (child->gameObject()->name() == name) ++n;
  return n;
}

// BuildBattle must come first in each test: it makes the Container that collects the wrecks and
// sets the controller that AddTroop writes to. Units are added afterwards without a level, and the
// tests call SetLevel where health matters.
class UnitBaseTest : public testing_support::EngineTest {
 protected:
  // A battle scene of that name with the sound player, the container of wrecks and the attack
  // controller; the first attack's tutorial counts as done unless asked otherwise.
  void BuildBattle(const std::string& scene, bool tutorialDone = true) {
    // The flag is set before the scene is built, so components see it from their first frame.
    // Passing false leaves the entry as it is instead of clearing it, so the caller must start
    // from reset stores.
    if (tutorialDone) game::PlayerData::intList["Tutorial2Done"] = 1;
    Build(scene, R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "name": "InstantiateWarriorManager",
        "components": [ { "type": "InstantiateWarrior", "LevelOfTroop1": 3 } ] } ] })");
    Frames(1);  // the sound player starts
    controller = Get<InstantiateWarrior>("InstantiateWarriorManager");
  }
  Tower* AddTower(const std::string& name = "Tower 1") {
    GameObject* go = engine::SceneLoader::Instantiate("buildings/Tower1", {10, 0, 0}, engine::Quaternion::identity());
    go->SetName(name);
    return go->GetComponent<Tower>();
  }
  // The troop is instantiated directly and not sent by the controller, so it has to be entered in
  // troopsInPlay by hand. The tests on losses check that its destruction takes this entry out
  // again.
  Warrior* AddTroop() {
    GameObject* go = engine::SceneLoader::Instantiate("troops/Robot", {-10, 0, 0}, engine::Quaternion::identity());
    Warrior* troop = go->GetComponent<Warrior>();
    troop->fightIsOver = true;  // standing still: only its health matters here
    controller->troopsInPlay[TROOP_TYPES::TROOP1].push_back(troop);
    return troop;
  }

  InstantiateWarrior* controller = nullptr;
};

TEST_F(UnitBaseTest, DestructionRunsOnceWithItsWreckExplosionAndLoss) {
  BuildBattle("EnemyScene");
  Tower* tower = AddTower();
  tower->SetLevel(0);
  ASSERT_EQ(tower->Health(), 420);
  Warrior* troop = AddTroop();
  troop->SetLevel(0);
  EXPECT_EQ(troop->Level(), 3) << "a troop takes the battle's level of its kind";
  EXPECT_EQ(troop->MaxHealth, 170);

  // Exactly lethal: 420 - 420 leaves 0, which already counts as destroyed.
  tower->Damage(420);
  EXPECT_TRUE(tower->destroyed);
  EXPECT_EQ(tower->Health(), 0);
  tower->Damage(50);  // a second lethal hit in the same frame
  // Both hits exceed the troop's 170 health and fall in the same frame, so the second reaches a
  // troop that is already destroyed but not yet removed.
  troop->Damage(1000);
  troop->Damage(1000);
  Frames(1);

  EXPECT_EQ(GameObject::Find("Tower 1"), nullptr) << "removed at the end of the frame";
  EXPECT_EQ(ChildrenNamed("Container", "Base"), 1) << "the building's base stays as the wreck";
  EXPECT_EQ(ChildrenNamed("Container", "DefenseExplosion(Clone)"), 1);
  EXPECT_EQ(ChildrenNamed("Container", "WarriorExplosion(Clone)"), 1);
  EXPECT_EQ(Played("explosion"), 1);
  EXPECT_EQ(Played("troop_explosion"), 1);
  EXPECT_EQ(Played("coin_collect"), 1) << "a defence destroyed in a battle pays out once";
  EXPECT_EQ(controller->destroyedWarriors, std::vector<TROOP_TYPES>{TROOP_TYPES::TROOP1}) << "one loss, not two";
  EXPECT_TRUE(controller->troopsInPlay[TROOP_TYPES::TROOP1].empty());
}

// Stands for the enemy scene's set-up or the multiplayer opponent: keeps what reaches it.
class ReportsHeard : public engine::Component, public game::DestroyedBuildingReports {
 public:
  // Component is listed first among the bases and so is already constructed when its pointer is
  // handed to DestroyedBuildingReports.
  ReportsHeard() : DestroyedBuildingReports(this) {}
  void AddDestroyedTowerShare(int rewardIndex) override { shares.push_back(rewardIndex); }
  void CountDestroyedStageTower() override { ++stageTowers; }
  std::vector<int> shares;
  int stageTowers = 0;
};

// Each row places one or two listeners, destroys one defence and checks every listener, so a
// report that reaches the wrong one fails as surely as a report that is lost.
TEST_F(UnitBaseTest, AFallenDefenceReportsToTheImplementerTheScenesSearchesFind) {
  // Each holder: its name, whether it is active, and whether it goes under the holder made after
  // it (so it is made first but comes second in scene order).
  struct Holder {
    const char* name;
    bool active;
    bool underNext;
  };
  struct Case {
    const char* scene;
    std::vector<Holder> holders;
    const char* hears;  // nullptr: nobody
    bool countsStage;
  } cases[] = {
      {"EnemyScene", {{"Off", false, false}, {"On", true, false}}, "On", true},
      {"EnemyScene", {{"Made first", true, true}, {"First in scene", true, false}}, "First in scene", true},
      {"EnemyScene", {{"Off", false, false}}, nullptr, false},
      {"MultiplayerEnemyScene",
       {{"Other", true, false}, {"FindMultiplayerEnemyManager", true, false}},
       "FindMultiplayerEnemyManager",
       false},
      {"MultiplayerEnemyScene", {{"Other", true, false}}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ", heard by " + (c.hears ? c.hears : "nobody"));
    engine::TestResets::RunAll();
    BuildBattle(c.scene);
    std::vector<ReportsHeard*> heard;
    std::vector<GameObject*> made;
    // All holders are made before any is moved or switched off, because a holder with underNext
    // needs the one after it to exist. The last holder of a row must therefore never set
    // underNext.
    for (const Holder& h : c.holders) {
      made.push_back(GameObject::Create(h.name));
      heard.push_back(made.back()->AddComponent<ReportsHeard>());
    }
    for (size_t i = 0; i < c.holders.size(); ++i) {
      if (c.holders[i].underNext) made[i]->transform()->SetParent(made[i + 1]->transform());
      made[i]->SetActive(c.holders[i].active);
    }
    Tower* tower = AddTower();
    tower->SetLevel(0);
    tower->Damage(10000);
    Frames(1);
    for (size_t i = 0; i < heard.size(); ++i) {
      // The null check comes first because comparing a std::string with a null pointer is
      // undefined. In the FindMultiplayerEnemyManager row that holder must have one share and no
      // stage tower, while "Other" must have neither.
      const bool hears = c.hears && std::string(c.holders[i].name) == c.hears;
      EXPECT_EQ(heard[i]->shares,
                hears ? std::vector<int>{Tower::RewardIndexOf(game::TOWER_TYPES::TOWER1)} : std::vector<int>{})
          << c.holders[i].name;
      EXPECT_EQ(heard[i]->stageTowers, hears && c.countsStage ? 1 : 0) << c.holders[i].name;
    }
  }
}

// The same kind of losses as in the battle tests, but in MainScene: wreck, explosion and sound
// still appear, while the payout and the list of destroyed troops stay empty.
TEST_F(UnitBaseTest, HomeBaseBuildingsLeaveWrecksButBookNothing) {
  BuildBattle("MainScene");
  Tower* tower = AddTower();
  tower->SetLevel(0);
  tower->Damage(10000);
  Warrior* attacker = AddTroop();
  attacker->Damage(100000);
  Frames(1);
  EXPECT_TRUE(controller->troopsInPlay[TROOP_TYPES::TROOP1].empty()) << "a lost attacker leaves the list";
  EXPECT_TRUE(controller->destroyedWarriors.empty()) << "the home base counts no losses";
  EXPECT_EQ(ChildrenNamed("Container", "Base"), 1);
  EXPECT_EQ(ChildrenNamed("Container", "DefenseExplosion(Clone)"), 1);
  EXPECT_EQ(Played("explosion"), 1);
  EXPECT_EQ(Played("coin_collect"), 0);
}

TEST_F(UnitBaseTest, HeroKeepsItsObjectAndADecoyGoesWithoutAnExplosion) {
  BuildBattle("EnemyScene");
  // The decoy is given an explosion template on purpose: finding no explosion later then shows
  // that it was held back, not that there was none to make.
  Build("Units", R"({ "objects": [
    { "name": "Hero", "tag": "Hero", "components": [ { "type": "BaseOfUnit", "healthByLevel": [500] } ] },
    { "name": "Can", "tag": "SodaCan", "components": [ { "type": "BaseOfUnit", "healthByLevel": [50],
      "warriorExplosion": { "template": "effects/WarriorExplosion" } } ] } ] })");
  BaseOfUnit* hero = Get<BaseOfUnit>("Hero");
  BaseOfUnit* can = Get<BaseOfUnit>("Can");
  hero->SetLevel(0);
  can->SetLevel(0);
  // The units come from a second scene built beside the battle. EnemyScene is made active again
  // before any damage, since what a destruction books depends on the scene it happens in.
  engine::World::SetActiveScene(engine::World::FindSceneByName("EnemyScene"));
  hero->Damage(600);
  can->Damage(60);
  Frames(1);
  EXPECT_NE(GameObject::Find("Hero"), nullptr);
  EXPECT_TRUE(hero->destroyed);
  EXPECT_TRUE(controller->heroDead);
  EXPECT_EQ(GameObject::Find("Can"), nullptr);
  EXPECT_EQ(ChildrenNamed("Container", "WarriorExplosion(Clone)"), 0);
  EXPECT_TRUE(controller->destroyedWarriors.empty());
}

// The bar hides at full health and shows below it; its fill takes the colour of the band.
TEST_F(UnitBaseTest, HealthBarFollowsHealthAndLevel) {
  // No frame runs after BuildBattle in this test. The last case destroys the tower, and the end of
  // a frame would remove it while the pointers to it and its bar are still in use.
  BuildBattle("EnemyScene");
  Tower* tower = AddTower();
  // With a maximum of 100 the health values below read directly as percentages.
  tower->healthByLevel = {100, 200};
  tower->SetLevel(0);
  engine::GameObject* bar = tower->healthSlider->gameObject();
  const auto fill = [&] { return engine::ToHtmlStringRGB(tower->healthSliderFillImg->color); };
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(fill(), "FF4478");

  struct Case {
    int health;
    const char* colour;
    bool shown;
  };
  // The rows sit on both sides of each limit: 71 keeps the first colour and 70 takes the second,
  // 41 still has the second and 40 takes the third. The row -5 deals 105 damage and shows that
  // overkill leaves the bar visible in the last colour.
  const Case cases[] = {
      {71, "FF4478", true}, {70, "EC1854", true}, {41, "EC1854", true}, {40, "CF164B", true}, {-5, "CF164B", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // Each case starts again from full health with the destroyed mark cleared, so the rows don't
    // add up. Writing the field does not touch the bar; the Damage call that follows does. For 70
    // it deals 100 - 70 = 30.
    tower->health = 100;
    tower->destroyed = false;
    tower->Damage(100 - c.health);
    EXPECT_EQ(fill(), c.colour);
    EXPECT_EQ(bar->activeSelf(), c.shown);
  }
  tower->destroyed = false;
  // 90 + 30 gives 120 against a maximum of 100, so the heal passes the maximum in one step.
  tower->health = 90;
  tower->Heal(30);
  EXPECT_EQ(tower->Health(), 120) << "no cap";
  EXPECT_TRUE(bar->activeSelf()) << "above the maximum the bar keeps its state";
  tower->SetLevel(1);
  EXPECT_EQ(tower->Health(), 200);
  EXPECT_FALSE(bar->activeSelf()) << "a new level restores full health";
}

// Levels outside the tables are pulled to the nearest end: 99 becomes the last index and -2
// becomes 0. Health and damage have tables of their own, which may differ in length.
TEST_F(UnitBaseTest, LevelNeverIndexesPastItsTables) {
  BuildBattle("EnemyScene");
  Tower* tower = AddTower();
  const int last = int(tower->healthByLevel.size()) - 1;
  tower->SetLevel(99);
  EXPECT_TRUE(LogBook::HasId("RznsKTT09r"));
  EXPECT_EQ(tower->Level(), last);
  EXPECT_EQ(tower->MaxHealth, tower->healthByLevel.back());
  tower->SetLevel(-2);
  EXPECT_EQ(tower->Level(), 0);
  // Only the damage table is shortened. Level 4 lies beyond its last index 1, so the entry there,
  // 8, is used.
  tower->damageByLevel = {7, 8};
  tower->SetLevel(4);
  EXPECT_EQ(tower->DamageAtLevel(), 8) << "beyond its damage table a building deals the table's last entry";

  Warrior* troop = AddTroop();
  troop->troopType = TROOP_TYPES::TROOP6;  // no level source in a battle
  // The level is written directly so that there is something to keep. SetLevel(0) then finds no
  // source for this kind and leaves 2 in place, and the maximum is entry 2 of the robot's table,
  // 150, where level 3 gave 170 in the first test.
  troop->level = 2;
  troop->SetLevel(0);
  EXPECT_TRUE(LogBook::HasId("vuFO2ednUD"));
  EXPECT_EQ(troop->Level(), 2) << "keeps its level";
  EXPECT_EQ(troop->MaxHealth, 150) << "the maximum still comes from the table";
}

TEST_F(UnitBaseTest, FirstAttackTutorialHearsOfInjuriesAndDestroyedDefences) {
  for (bool done : {false, true}) {
    SCOPED_TRACE(done ? "tutorial done" : "tutorial running");
    // Clears the log and the stores between the two rounds, so that entries of the first are not
    // counted in the second and the tutorial flag starts unset.
    engine::TestResets::RunAll();
    BuildBattle("EnemyScene", done);
    for (int i = 0; i < 3; ++i) {
      AddTroop()->SetLevel(0);
      Tower* tower = AddTower();
      tower->SetLevel(0);
      tower->Damage(10000);
    }
    // No tutorial controller in this scene: each hook reports it, once in the scene however many
    // troops are hurt and buildings fall.
    const auto count = [](const char* id) {
      const auto& entries = LogBook::Entries();
      return std::count_if(entries.begin(), entries.end(),
                           [id](const auto& e) { return e.message.find(id) != std::string::npos; });
    };
    EXPECT_EQ(count("uzUQSBApwx"), done ? 0 : 1);
    EXPECT_EQ(count("3rkkASiqxj"), done ? 0 : 1);
  }
}

// The recorder a building's damage goes to is the one its own script holds: the Gold and Titanium
// Stocks' as much as the Teleport's and a gun's.
TEST_F(UnitBaseTest, EveryBuildingReportsItsDamageToTheRecorderItsScriptHolds) {
  // Naming Recorder through a derived struct gets past its access level, and the resulting member
  // pointer can be applied to any Tower. No RecorderProbe is ever created, and a call through the
  // pointer still picks the override of the building's own class if the function is virtual.
  struct RecorderProbe : Tower {
    static game::BattleRecording* Of(const Tower& tower) { return (tower.*(&RecorderProbe::Recorder))(); }
  };
  BuildBattle("EnemyScene");
  engine::GameObject* holder = engine::GameObject::Find("Container");
  // The recorder is a component and needs an object to live on; Container merely happens to be in
  // the scene.
  game::ReplayLog* recorder = holder->AddComponent<game::ReplayLog>();
  const struct {
    const char* building;
    const char* script;
  } rows[] = {{"buildings/GoldStock", "GoldStockScript"},
              {"buildings/TitaniumStock", "TitaniumStockScript"},
              {"buildings/Teleport", "Teleport"},
              {"buildings/Tower1", "TowerShooting"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.building);
    GameObject* go = engine::SceneLoader::Instantiate(row.building, {10, 0, 0}, engine::Quaternion::identity());
    Tower* tower = go->GetComponent<Tower>();
    ASSERT_TRUE(tower);
    // Checking for null first proves that the recorder found at the end comes from the write
    // below.
    EXPECT_EQ(RecorderProbe::Of(*tower), nullptr) << "no recorder given yet";
    engine::Component* script = go->GetComponentByTypeName(row.script);
    ASSERT_TRUE(script);
    // The reference goes in as a name that the map resolves to the recorder's game object, and the
    // field must end up holding the ReplayLog on that object. A misspelt field or a script without
    // one fails here, not in the comparison.
    ASSERT_TRUE(game::named_fields::Write(script, "replayLog", engine::Json{{"ref", "recorder"}},
                                          {{"recorder", recorder->gameObject()}}));
    EXPECT_EQ(RecorderProbe::Of(*tower), recorder);
  }
}

TEST_F(UnitBaseTest, EnergyBoostShowsTheBoostEffectWhileAboveZero) {
  BuildBattle("EnemyScene");
  Tower* tower = AddTower();
  tower->SetEnergyBoost(0.25f);
  // The effect is dereferenced next, so its absence has to end the test. A boost of 0 only
  // deactivates the object and does not destroy it, which lets the later lines go on reading it.
  ASSERT_TRUE(tower->boostEffect);
  EXPECT_TRUE(tower->boostEffect->activeSelf());
  tower->SetEnergyBoost(0);
  EXPECT_FALSE(tower->boostEffect->activeSelf());
  tower->boostable = false;
  tower->SetEnergyBoost(0.5f);
  EXPECT_FALSE(tower->boostEffect->activeSelf()) << "only a boostable building shows it";
}

TEST_F(UnitBaseTest, BoostLabelFadesInAndOut) {
  BuildBattle("EnemyScene");
  Build("Label", R"({ "objects": [ { "name": "Boost", "components": [
    { "type": "Text", "text": "25% Attack speed", "color": [1, 1, 1, 0] },
    { "type": "WarrBoostAnim", "fadeTime": 2 } ] } ] })");
  auto* label = Get<engine::Text>("Boost");
  auto* anim = Get<game::WarrBoostAnim>("Boost");
  Frames(2, 0.125f);
  EXPECT_FLOAT_EQ(label->color.a, 0.5f);
  Frames(4, 0.125f);
  EXPECT_FLOAT_EQ(label->color.a, 1) << "and stays there";
  anim->hideText = true;
  Frames(3, 0.125f);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
}

}  // namespace
