// Marching groups on a virtual clock: robots walk a straight path at 2 units a second and the
// merge order closes their ranks. One group per send widget; the front-most troop stops, the
// others stop within gapBtwnTroops of a stopped one, and all walk on together once every living
// member has stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/synchronize_troops.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_data.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace {

using combat_test::kFrame;
using engine::Vector3;
using game::InstantiateWarrior;
using game::SynchronizeTroops;
using game::Warrior;

constexpr float kSpeed = 2;

class GroupsTest : public testing_support::EngineTest {
 protected:
  // "EnemyScene" with the attack controller, one send widget on "Route" (64 units long, so
  // positions stay exact in binary) and the marching groups with a gap of 2.
  void SetUp() override {
    EngineTest::SetUp();
    game::PlayerData::intList["Tutorial2Done"] = 1;
    Build("EnemyScene", R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] },
      { "template": "balance/SynchronizeTroops" },
      { "name": "Widget", "components": [ { "type": "SendWarrObj",
          "path": { "ref": "Route", "component": "Path" } } ] },
      )" + combat_test::PathObject("Route", {{{32, 0, 0}}, {{-32, 0, 0}}}).dump() +
                            "] }");
    controller = Get<InstantiateWarrior>("InstantiateWarriorManager");
    controller->sendWarrObj.push_back(Get<game::SendWarrObj>("Widget"));
    groups = Get<SynchronizeTroops>("SynchronizeTroops");
    groups->gapBtwnTroops = 2;
  }
  Warrior* Send(const std::string& templateName = "troops/Robot") {
    Warrior* troop = controller->SpawnTroop(templateName, Get<game::Path>("Route"), 0);
    troop->waypointMover->SetSpeed(kSpeed);
    return troop;
  }
  // Sends one robot per gap: each following robot starts that many units behind the one before.
  std::vector<Warrior*> Column(const std::vector<float>& gaps) {
    std::vector<Warrior*> column{Send()};
    for (float gap : gaps) {
      Seconds(gap / kSpeed);
      column.push_back(Send());
    }
    Frames(2, kFrame);
    return column;
  }
  void Seconds(float s) { Frames(int(s / kFrame + 0.5f), kFrame); }
  static float X(const Warrior* troop) { return troop->transform()->position().x; }
  static float Gap(const Warrior* front, const Warrior* back) { return X(back) - X(front); }

  InstantiateWarrior* controller = nullptr;
  SynchronizeTroops* groups = nullptr;
};

// B 2 behind A and C 7 behind B: 7 > 2.5 starts a merge. A stops at once, B (within 2 of A) in
// the same step, C walks on until it is 2 behind B, and then all three walk on together. The
// drone on the same path is no member.
TEST_F(GroupsTest, MergeClosesTheGapAndTheColumnWalksOnTogether) {
  const std::vector<Warrior*> column = Column({2, 7});
  Warrior *a = column[0], *b = column[1], *c = column[2];
  Warrior* drone = Send("troops/Dron");
  Frames(2, kFrame);
  ASSERT_FLOAT_EQ(Gap(a, b), 2);
  ASSERT_FLOAT_EQ(Gap(b, c), 7);

  groups->Synchronize();
  ASSERT_EQ(groups->synchronized.size(), 1u) << "one group per send widget";
  EXPECT_FALSE(groups->synchronized[0]) << "merging";
  ASSERT_EQ(groups->listOfActiveTroops[0].size(), 3u) << "the drone is no member";
  EXPECT_TRUE(groups->listOfActiveTroops[0][0] == a) << "front-most first";
  EXPECT_TRUE(groups->listOfActiveTroops[0][2] == c);
  EXPECT_TRUE(a->synchronizingFirtWarr);
  EXPECT_FALSE(drone->sychronize);

  Frames(1, kFrame);
  EXPECT_TRUE(a->synchronizing) << "the front-most stops at once";
  EXPECT_TRUE(b->synchronizing) << "B is within 2 of A";
  EXPECT_FALSE(c->synchronizing);
  const float aStopped = X(a);

  groups->Synchronize();  // a second order leaves the merging group alone
  EXPECT_TRUE(a->synchronizing);
  EXPECT_EQ(groups->listOfActiveTroops[0].size(), 3u);

  Seconds(2);
  EXPECT_FLOAT_EQ(X(a), aStopped) << "waiting";
  EXPECT_FALSE(c->synchronizing) << "still 3 behind B";
  Seconds(0.5f + kFrame);
  EXPECT_TRUE(groups->synchronized[0]) << "all stopped: the group is free";
  EXPECT_FLOAT_EQ(Gap(a, b), 2);
  EXPECT_FLOAT_EQ(Gap(b, c), 2);

  Seconds(1);
  for (const Warrior* troop : column) {
    EXPECT_FALSE(troop->synchronizing || troop->sychronize);
    EXPECT_EQ(troop->State(), Warrior::STATES::FOLLOW_PATH);
  }
  EXPECT_LT(X(a), aStopped) << "walking on";
  EXPECT_FLOAT_EQ(Gap(a, b), 2) << "together";
  EXPECT_FLOAT_EQ(Gap(b, c), 2);
}

// Neighbours no more than gapBtwnTroops + 0.5 apart start no merge: the group is free at once and
// nobody stops; a little more starts one.
TEST_F(GroupsTest, NoMergeWithinGapAndAHalf) {
  struct Case {
    float gap;
    bool merges;
  };
  for (const Case& k : {Case{2.5f, false}, Case{2.75f, true}}) {
    SCOPED_TRACE(k.gap);
    TearDown();
    SetUp();
    const std::vector<Warrior*> column = Column({k.gap});
    groups->Synchronize();
    EXPECT_EQ(groups->synchronized[0], !k.merges);
    Frames(1, kFrame);
    EXPECT_EQ(column[0]->synchronizing, k.merges);
    EXPECT_FALSE(column[1]->synchronizing) << "still walking up";
  }
}

// A follower destroyed before it stopped holds nobody back: the others walk on in the next frame.
// A walker counts a stopped member that was destroyed as right beside it and stops at once.
TEST_F(GroupsTest, DestroyedMembersNeitherHoldTheGroupNorCrashIt) {
  {
    const std::vector<Warrior*> column = Column({1, 9});
    groups->Synchronize();
    Frames(1, kFrame);
    ASSERT_TRUE(column[0]->synchronizing && column[1]->synchronizing);
    const float stopped = X(column[0]);
    column[2]->Damage(column[2]->Health());
    Frames(1, kFrame);
    EXPECT_TRUE(groups->synchronized[0]) << "freed once all living members stopped";
    Frames(2, kFrame);
    EXPECT_FALSE(column[0]->synchronizing);
    EXPECT_LT(X(column[0]), stopped) << "walking on";
    EXPECT_EQ(groups->DicOfActiveTroops[0].size(), 2u) << "the destroyed member is dropped";
  }
  TearDown();
  SetUp();
  const std::vector<Warrior*> column = Column({9});
  groups->Synchronize();
  Frames(1, kFrame);
  ASSERT_TRUE(column[0]->synchronizing);
  ASSERT_FALSE(column[1]->synchronizing);
  const float leaderStood = X(column[0]);
  column[0]->Damage(column[0]->Health());
  Frames(1, kFrame);
  EXPECT_TRUE(column[1]->synchronizing) << "stops at once";
  EXPECT_GT(X(column[1]) - leaderStood, 2) << "far from where the leader stood";
  EXPECT_TRUE(groups->synchronized[0]) << "and, the only living member, frees the group";
}

}  // namespace
