// The hero in a replay: the line-up read and checked, the path walk between recorded events, the
// state events, the death, the health that follows only the recorded damage, and what each ability
// does when the replay's puppets run it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/frosty_napalm.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/quick_sand.h"
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"
#include "game/combat/units/hero_battle_links.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/weapons/shot_script.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/multiplayer/replay_hero_fixture.h"

namespace replay_hero_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using game::HeroStats;
using STATES = game::hero::STATES;

// A table of the shipped hero template's combat component.
std::vector<int> HeroTable(const std::string& key) {
  // Reads the shipped template itself, so the expected numbers in the tests follow the data when
  // the tables are rebalanced instead of being repeated here.
  for (const engine::Json& c : (*engine::SceneLoader::Template("heroes/Hero"))["components"])
    if (c["type"] == "HeroAttack") return c[key].get<std::vector<int>>();
  // Without a HeroAttack component the result is empty, which callers must rule out before they
  // index into it.
  return {};
}

// Compares object identity, so a shot at a child of the target or at another object does not
// count. A shot stays in the list only while its object is still in the scene, so callers look
// soon after the firing.
std::vector<game::ShotScript*> ShotsAt(const GameObject* target) {
  std::vector<game::ShotScript*> shots;
  for (game::ShotScript* shot : GameObject::FindObjectsOfType<game::ShotScript>())
    if (shot->target.get() == target) shots.push_back(shot);
  return shots;
}

// The second row has no hero selected but still carries levels 5, 2, 3 and 4. The index -1
// decides: the reader throws those levels away, so both rows must come out as the same five
// numbers.
TEST(ReplayHeroLineUp, AReplayWithoutAHeroReadsAsMinusOneAndZeros) {
  const std::string file = R"({"Terrain":1,"LogInfos":[],"HeroInfos":[],"HeroStats":%s,"TroopInfos":[],)"
                           R"("ArtilleryInfo":[],"TowersInfos":[],"CoinReward":0,"DiamondReward":0,)"
                           R"("PartsReward":0,"TitaniumReward":0})";
  for (const char* stats : {"[-1,0,0,0,0]", "[-1,5,2,3,4]"}) {
    SCOPED_TRACE(stats);
    // Each row works on its own copy, because the %s is replaced as plain text and must still be
    // there for the next row.
    std::string text = file;
    text.replace(text.find("%s"), 2, stats);
    std::string error;
    const auto data = game::ReplayLog::ReadReplay(text, &error);
    ASSERT_TRUE(data) << error;
    const HeroStats s = data->heroStats;
    EXPECT_EQ((std::vector<int>{s.selectedInd, s.level, s.ab1Level, s.ab2Level, s.ab3Level}),
              (std::vector<int>{-1, 0, 0, 0, 0}));
  }
}

// Levels count from 1 while the tables count from 0, so level 3 takes health[2] and ability level
// 2 takes freeze[1]. A level of 99 is held at the last entry of its table and leaves a log entry.
TEST_F(ReplayHeroTest, TheLineUpTakesTheTablesAtItsLevelsKeptWithinThem) {
  const std::vector<int> health = HeroTable("hero2HealthByLvl");
  const std::vector<int> freeze = HeroTable("hero2Abill1PropValue");
  const std::vector<int> napalm = HeroTable("hero2Abill2PropValue");
  const std::vector<int> passive = HeroTable("hero2Abill3PropValue");
  // The rows below index health[2] and freeze[1], so shorter tables must stop the test here rather
  // than read past the end.
  ASSERT_GE(health.size(), 3u);
  ASSERT_GE(freeze.size(), 2u);
  struct Row {
    const char* what;
    HeroStats stats;
    int health, ab1, ab2, ab3;
    bool logged;
  } rows[] = {
      {"inside", {1, 3, 2, 1, 1}, health[2], freeze[1], napalm[0], passive[0], false},
      {"above the tables", {1, 99, 99, 1, 1}, health.back(), freeze.back(), napalm[0], passive[0], true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Cleared before the hero is sent, so the entry looked for afterwards can only come from this
    // row's levels.
    engine::LogBook::Clear();
    SendHero(row.stats, {0, 0, 0});
    EXPECT_EQ(attack->Health(), row.health);
    EXPECT_EQ(attack->abValues, (std::array<int, 3>{row.ab1, row.ab2, row.ab3}));
    EXPECT_EQ(engine::LogBook::HasId("tJ4mQw8ZrN"), row.logged);
    EXPECT_TRUE(attack->heroModel && attack->heroModel->transform()->parent() == hero->transform());
    // The old hero gets a frame to leave the scene before the next row sends another one, so that
    // two heroes never overlap.
    engine::Destroy(hero);
    Frames(1, kFrame);
  }
}

// The direction is not given separately: it follows from the next waypoint and the index to reach.
// Starting at 2 with 0 to reach, the hero passes W2, W1 and W0 and then falls asleep at the last
// one.
TEST_F(ReplayHeroTest, APathWalkGoesThroughItsWaypointsToTheIndexToReachForwardAndBack) {
  struct Row {
    const char* what;
    Vector3 spawn;
    int next;  // -1: waypoint 1, as the set-up leaves it
    int reach;
    std::vector<std::string> walked;
  } rows[] = {
      {"the entry walk through waypoint 1 to 2", {0, 0, 0}, -1, 2, {"W1", "W2"}},
      {"toward a lower index, backwards", {20, 0, 10}, 2, 0, {"W2", "W1", "W0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SendHero({0, 1, 1, 1, 1}, row.spawn);
    if (row.next >= 0) movement->SetNextWayPoint(row.next);
    movement->SetWayPointToReach(row.reach);
    movement->SetState(STATES::FOLLOW_PATH);
    std::vector<std::string> walked;
    // The limit of 400 frames turns a walk that never arrives into a failed check instead of an
    // endless loop. A waypoint is noted only when it changes, so many frames on one leg give one
    // name.
    for (int i = 0; i < 400 && movement->State() == STATES::FOLLOW_PATH; ++i) {
      const std::string at = movement->nextWayPoint->name();
      if (walked.empty() || walked.back() != at) walked.push_back(at);
      Frames(1, kFrame);
    }
    EXPECT_EQ(walked, row.walked);
    EXPECT_EQ(movement->State(), STATES::SLEEPING);
    EXPECT_LT(Vector3::Distance(HeroAt(), Get(std::string("Path/") + row.walked.back())->transform()->position()),
              0.05f);
    EXPECT_EQ(movement->animCurTriggered, "Walk") << "the walk's end brings no trigger of its own";
    engine::Destroy(hero);
    Frames(1, kFrame);
  }

  SendHero({0, 1, 1, 1, 1}, {0, 0, 0});
  engine::LogBook::Clear();
  // Neither 4 nor -1 is an index on this path. The hero keeps W1 as its next waypoint, the index
  // to reach ends as 0, and the log tells of it.
  movement->SetNextWayPoint(4);
  movement->SetWayPointToReach(-1);
  EXPECT_TRUE(engine::LogBook::HasId("wK7pZr2qLd"));
  EXPECT_EQ(movement->nextWayPoint->name(), "W1");
  EXPECT_EQ(movement->wayPointToReach, 0);
}

// A state event normally changes both the state and the trigger. A path walk turning into a
// straight one changes only the state, and an event during an ability with time left changes
// neither.
TEST_F(ReplayHeroTest, StateEventsTakeTheirTriggerExceptBetweenWalksAndDuringAnAbility) {
  SendHero({0, 1, 1, 1, 1}, {0, 0, 0});
  struct Row {
    const char* what;
    STATES from;
    float abilityTime;
    STATES to;
    STATES held;
    const char* trigger;
  } rows[] = {
      {"a new state", STATES::SLEEPING, 0, STATES::SHOT_READY, STATES::SHOT_READY, "Gunplay"},
      {"a path walk becoming a straight one", STATES::FOLLOW_PATH, 0, STATES::MOVE_TO_POINT, STATES::MOVE_TO_POINT,
       "kept"},
      {"during an ability with time left: lost", STATES::ATTACKING, 0.5f, STATES::RELOADING, STATES::ATTACKING, "kept"},
      {"after the ability's time", STATES::ATTACKING, 0, STATES::RELOADING, STATES::RELOADING, "Reloading"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The row before may have left the hero ATTACKING with time remaining, and then the set-up
    // state below would itself be lost. Setting the time to zero first lets it through.
    movement->actAbillTimeInt = 0;
    movement->SetState(row.from);
    movement->actAbillTimeInt = row.abilityTime;
    // A marker no state would set: if it is still there after the event, SetState wrote no
    // trigger.
    movement->animToTrigger = "kept";
    movement->SetState(row.to);
    EXPECT_EQ(movement->State(), row.held);
    EXPECT_EQ(movement->animToTrigger, row.trigger);
  }

  // The ability's time runs down while ATTACKING; the next state event then applies.
  movement->SetState(STATES::SLEEPING);
  // The ability number has to be in place before the state changes, because entering ATTACKING
  // picks its trigger from it, here Ability1.
  movement->actAbill = 1;
  movement->SetState(STATES::ATTACKING);
  EXPECT_EQ(movement->animToTrigger, "Ability1");
  movement->actAbillTimeInt = 0.5f;
  // Half a second was set, so a quarter is left and the first event is lost. The second quarter
  // uses up the rest, and the same event then takes effect.
  Seconds(0.25f);
  movement->SetState(STATES::SHOT_READY);
  EXPECT_EQ(movement->State(), STATES::ATTACKING);
  Seconds(0.25f);
  movement->SetState(STATES::SHOT_READY);
  EXPECT_EQ(movement->State(), STATES::SHOT_READY);
}

// Heroes 0 and 1 stay active and play Death, while hero 2 is switched off and leaves an explosion
// behind. In both cases a state event that comes after the death must not replace the last
// trigger.
TEST_F(ReplayHeroTest, ZuzoDadivaExplodesAtDeathAndTheOthersPlayDeathOnce) {
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    SendHero({index, 1, 1, 1, 1}, {4, 0, 3});
    movement->SetState(STATES::SHOT_READY);
    Frames(1, kFrame);
    const std::string before = movement->animCurTriggered;
    // Damage equal to the whole health is enough to kill; nothing has to go below zero.
    attack->Damage(attack->Health());
    Frames(1, kFrame);
    movement->SetState(STATES::RELOADING);  // an event after the death
    Frames(3, kFrame);
    EXPECT_TRUE(movement->heroDead);
    GameObject* container = Get("Container");
    // The explosion is placed under Container, so a child there is the sign that one happened.
    const bool exploded = container->transform()->childCount() > 0;
    if (index == 2) {
      EXPECT_EQ(before, "Idle") << "Zuzo Dadiva's model takes no triggers";
      EXPECT_EQ(movement->animCurTriggered, "Idle");
      ASSERT_TRUE(exploded);
      // The blast takes x and z from the hero's spot at (4, 0, 3), but its y from explosionHeight.
      const Vector3 blast = container->transform()->GetChild(0)->position();
      EXPECT_EQ(blast, (Vector3{4, movement->explosionHeight, 3}));
      EXPECT_FALSE(hero->activeSelf());
    } else {
      EXPECT_EQ(before, "Gunplay");
      EXPECT_EQ(movement->animCurTriggered, "Death") << "and nothing after it";
      EXPECT_TRUE(movement->anim) << "the model's animator takes the trigger";
      EXPECT_FALSE(exploded);
      EXPECT_TRUE(hero->activeSelf());
    }
    engine::Destroy(hero);
    // Container outlives the hero, so leftovers would make the next row look like an explosion.
    // Counting upwards reaches each child only as long as Destroy leaves the child list alone
    // until the frame below.
    for (int c = 0; c < container->transform()->childCount(); ++c)
      engine::Destroy(container->transform()->GetChild(c)->gameObject());
    Frames(1, kFrame);
  }
}

// The attack control as far as the live hero's recording asks of it.
class HeroBattleStandIn : public engine::Component, public game::HeroBattle {
 public:
  // Set by the test right after the component is added; this is the recorder the live hero's
  // damage is written to.
  game::ReplayLog* log = nullptr;
  // Hands out a reference to the member below, so the list lives as long as the component does.
  const std::vector<engine::Ref<game::Tower>>& TowersInScene() const override { return towers; }
  const game::TroopsInPlay& CurrentTroopsInPlay() const override { return troops; }
  bool HeroDead() const override { return false; }
  game::ReplayLog* Recorder() const override { return log; }
  std::vector<engine::Ref<game::Tower>> towers;
  game::TroopsInPlay troops;
};

// Uses the plain engine fixture, since a live hero needs a recorder and an attack control rather
// than the replay's puppets.
class LiveHeroTest : public testing_support::EngineTest {};

// This is the recording side of the health test that follows: the live hero's Damage must leave an
// event with action 11 for "hero", which a replay then plays back as damage.
TEST_F(LiveHeroTest, TheLiveHerosDamageIsRecordedAsDamageOfTheHero) {
  Build("EnemyScene", R"({"objects": [{"name": "ReplayLogManager", "components": [{"type": "ReplayLog"}]},
                                      {"name": "InstantiateWarriorManager"}]})");
  auto* log = Get<game::ReplayLog>("ReplayLogManager");
  Get("InstantiateWarriorManager")->AddComponent<HeroBattleStandIn>()->log = log;
  GameObject* hero = GameObject::Create("Hero");
  hero->SetTag(game::unit_tags::kHero);
  auto* live = hero->AddComponent<game::HeroAttack>();
  // With 100 in the table, the 12 points of damage stay well short of a death, so the damage event
  // is the last one written.
  live->healthByLevel = {100};
  live->SetLevel(0);
  log->StartOfBattle(false);
  // Has to come after StartOfBattle, which empties the recording. Without this registration the
  // hero would have no replay name and its events would be dropped.
  log->newTroopSend(hero, {0, 0, 0});
  live->Damage(12);
  ASSERT_FALSE(log->logInfos.empty());
  const game::LogInfo& last = log->logInfos.back();
  EXPECT_EQ(last.action, 11);
  EXPECT_EQ(last.go, "hero");
  // The amount is stored as text, not as a number.
  EXPECT_EQ(std::get<std::string>(last.stuffOfInterest), "12");
}

TEST_F(ReplayHeroTest, TheHerosHealthFollowsTheDamageEventsAndATowerShotOnlyHits) {
  SendHero({0, 1, 1, 1, 1}, {0, 0, 0});
  const int full = attack->Health();
  GameObject* shotObject = GameObject::Create("Shot");
  auto* shot = shotObject->AddComponent<game::ShotScript>();
  shot->damage = 30;  // a tower's shot: warriorShooting false
  // The contact is filled in by hand and passed straight to the shot, so the result does not
  // depend on physics steps or on the shot's flight.
  engine::Collision contact;
  contact.gameObject = hero;
  contact.collider = hero->GetComponent<engine::Collider>();
  ASSERT_TRUE(contact.collider);
  shot->OnCollisionEnter(contact);
  // The recording already holds the loss as its own damage event. If the shot took health too,
  // each hit would count twice in a replay.
  EXPECT_EQ(attack->Health(), full);
  attack->Damage(30);  // the player's damage event for "hero"
  EXPECT_EQ(attack->Health(), full - 30);
}

// The hero is sent at level 4, so the shot must carry the fourth entry of the damage table, index
// 3.
TEST_F(ReplayHeroTest, AShotAimsAtTheTargetWithTheDamageAtTheLevelAndAReloadWaits) {
  SendHero({0, 4, 1, 1, 1}, {0, 0, 0});
  attack->towerToAttack = Get("Building");
  attack->Shoot();
  EXPECT_EQ(movement->State(), STATES::SHOT_READY);
  const std::vector<game::ShotScript*> shots = ShotsAt(Get("Building"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->damage, HeroTable("hero1DamageByLvl")[3]);
  attack->Reload();
  EXPECT_EQ(movement->State(), STATES::RELOADING);
  EXPECT_TRUE(attack->reloading);
  // Taken after the reload began, so half a second in RELOADING must leave it exactly as it is,
  // even though a target is set.
  Vector3 facing = hero->transform()->forward();
  Seconds(0.5f);
  EXPECT_EQ(hero->transform()->forward(), facing) << "a reload does not turn";
  attack->Shoot();
  EXPECT_FALSE(attack->reloading);
  Seconds(1);
  // Measured after the turning, from where the hero stands now. A dot product above 0.99 means the
  // hero faces within about 8 degrees of the target.
  const Vector3 toTarget = (Get("Building")->transform()->position() - HeroAt()).normalized();
  EXPECT_GT(Vector3::Dot(hero->transform()->forward(), toTarget), 0.99f) << "SHOT_READY faces the target";
}

TEST_F(ReplayHeroTest, VodoZodsAbilitiesSetTheAbilityTimeAndHandTheCanToThePlayer) {
  SendHero({0, 1, 1, 1, 1}, {0, 0, 0});
  auto* miss = hero->GetComponent<game::MissHitAttacks>();
  // The ability sets its time through this link, so it must point to the same movement component
  // that the state events go to.
  ASSERT_TRUE(miss && miss->replayHeroMovement == movement);
  movement->actAbill = 1;
  movement->SetState(STATES::ATTACKING);  // the recorded state event
  attack->UseAb1(Get("Building"));
  EXPECT_FLOAT_EQ(RunUntilAbilityTimeIsSet(), miss->abill1TimeInt) << "after the wait before the shot";
  std::vector<game::ShotScript*> shots;
  // The countdown is turned into frames with two to spare for rounding, and the loop ends at the
  // first shot so that it is seen while it still exists.
  for (int i = 0; i < int(miss->attack1CountDown / kFrame) + 2 && shots.empty(); ++i) {
    Frames(1, kFrame);
    shots = ShotsAt(Get("Building"));
  }
  ASSERT_EQ(shots.size(), 1u) << "the precise shot when the countdown ran out, at the building's object";
  EXPECT_EQ(shots[0]->damage, miss->preciseShotDamage);

  // The first ability's time may still be running, and a state event would then be lost. Clearing
  // it first lets the hero leave ATTACKING and enter it again for the second ability.
  movement->actAbillTimeInt = 0;
  movement->SetState(STATES::SLEEPING);
  movement->actAbill = 2;
  movement->SetState(STATES::ATTACKING);
  attack->UseAb2({6, 0, 6});
  EXPECT_FLOAT_EQ(RunUntilAbilityTimeIsSet(), miss->abill2TimeInt);
  ASSERT_EQ(player->cans.size(), 1u) << "thrown then, and handed to the player";
  EXPECT_TRUE(player->cans[0]->CompareTag(game::unit_tags::kSodaCan));
}

TEST_F(ReplayHeroTest, ZadArasDroneFreezesTheReplayedBuildingAndTheNapalmSparesBuildings) {
  SendHero({1, 1, 2, 1, 1}, {0, 0, 0});
  auto* ice = hero->GetComponent<game::IceAceAttacks>();
  ASSERT_TRUE(ice);
  EXPECT_TRUE(ice->towersInScene.empty()) << "the replay's buildings have no Tower";
  attack->UseAb1(Get("Building"));
  // The drone needs time to get there, so the test waits for the freeze itself, for at most 200
  // frames.
  for (int i = 0; i < 200 && !building->frozen; ++i) Frames(1, kFrame);
  ASSERT_TRUE(building->frozen);
  Seconds(ice->iceDronFreezeTime + 0.25f);
  EXPECT_FALSE(building->frozen) << "thawed after the freeze time";

  attack->UseAb2({10, 0, 10});
  // One frame beyond the delay before the attack, so the napalm has been created when it is looked
  // for.
  Seconds(ice->attack2PreAttackTime + kFrame);
  const auto napalms = GameObject::FindObjectsOfType<game::FrostyNapalm>();
  ASSERT_EQ(napalms.size(), 1u);
  EXPECT_EQ(napalms[0]->heroRange, 0) << "no reach for buildings in a replay";
  EXPECT_EQ(movement->actAbillTimeInt, 0) << "Zad Ara's abilities leave the ability time alone";
}

TEST_F(ReplayHeroTest, ZuzoDadivasRamChargesWithoutDamageAndTheQuickSandIsLaid) {
  SendHero({2, 1, 1, 1, 1}, {0, 0, 0});
  auto* sand = hero->GetComponent<game::SandCastleAttacks>();
  ASSERT_TRUE(sand && sand->repHeroMovement == movement);
  movement->actAbill = 1;
  movement->SetState(STATES::ATTACKING);
  attack->UseAb1(Get("Building"));
  const Vector3 tower = Get("Building")->transform()->position();
  // The end point lies on the line from the building to the hero, at the set distance from the
  // building. It is worked out before the charge, since HeroAt changes once the hero moves.
  const Vector3 end = tower + (HeroAt() - tower).normalized() * sand->attack1TowerEndDistance;
  // The run gives -1 when no ability time was set within its frames. It also plays the countdown
  // and three seconds more, which the charge needs before the position is checked.
  EXPECT_EQ(RunUntilAbilityTimeIsSet(int((sand->attack1CountDown + 3) / kFrame)), -1)
      << "Zuzo Dadiva's abilities leave the ability time alone";
  EXPECT_LT(Vector3::Distance(HeroAt(), end), 0.05f) << "charged and ran on to the end point";

  attack->UseAb2({3, 0, 3});
  const auto sands = GameObject::FindObjectsOfType<game::QuickSand>();
  ASSERT_EQ(sands.size(), 1u);
  EXPECT_EQ(sands[0]->transform()->position(), (Vector3{3, 0, 3}));
}

}  // namespace
}  // namespace replay_hero_test
