// Vodo Zod's abilities on a virtual clock: the precise shot's countdown (fires with less than a
// tenth left once the hero stops ATTACKING, holds above), its label, the soda can's flight to rest
// with the health of its ability value, and the range passive given once per stay.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"
#include "game/combat/units/hero_abilities/soda_can.h"
#include "game/combat/units/warr_boost_anim.h"
#include "tests/game/hero_abilities/ability_fixture.h"

namespace {

using engine::Vector3;
using game::MissHitAttacks;
using game::TOWER_TYPES;
using game::hero::STATES;

class VodoZodTest : public hero_abilities_test::AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    miss = Abilities<MissHitAttacks>();
    miss->SetAbValues({300, 250, 20});
    miss->attack1PreAttackTime = 0.25f;
  }
  // Frames with the class's per-frame operation, as hero combat runs it.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1, hero_abilities_test::kFrame);
      miss->MissHitUpdate();
    }
  }
  std::string Label() const { return miss->timerText->text; }
  bool LabelShown() const { return miss->timerText->gameObject()->activeInHierarchy(); }

  MissHitAttacks* miss = nullptr;
};

// Left when the hero stops ATTACKING, with a countdown of 2 s (a tenth is 0.2 s).
TEST_F(VodoZodTest, PreciseShotOutOfAttackingFiresBelowATenthOfTheCountdownAndHoldsAbove) {
  struct Case {
    float left;
    bool fires;
  };
  for (const Case c : {Case{0.125f, true}, Case{0.25f, false}, Case{1.5f, false}}) {
    SCOPED_TRACE(c.left);
    game::Tower* tower = Place(TOWER_TYPES::TOWER1, {6, 0, 0});
    miss->attack1CountDown = 2;
    miss->PreciseShot_Attack1(tower);
    Frames(2, hero_abilities_test::kFrame);  // the aiming wait
    ASSERT_FLOAT_EQ(miss->attack1CountDownInner, 2);
    Run(int((2 - c.left) / hero_abilities_test::kFrame));
    ASSERT_FLOAT_EQ(miss->attack1CountDownInner, c.left);
    const std::string shown = Label();
    const int before = ShotsWithDamage(300);

    steering->state = STATES::FOLLOW_PATH;
    Run(3);
    EXPECT_EQ(ShotsWithDamage(300) - before, c.fires ? 1 : 0);
    EXPECT_EQ(LabelShown(), !c.fires);
    if (!c.fires) {
      EXPECT_FLOAT_EQ(miss->attack1CountDownInner, c.left) << "the countdown holds";
      EXPECT_EQ(Label(), shown) << "and so does its label";
      steering->state = STATES::ATTACKING;
      Run(int(c.left / hero_abilities_test::kFrame));
      EXPECT_EQ(ShotsWithDamage(300) - before, 1) << "back in ATTACKING it counts on to the shot";
    }
    EXPECT_EQ(miss->attack1CountDownInner, -10);
    engine::Destroy(tower->gameObject());
    Frames(1, hero_abilities_test::kFrame);
  }
}

// The label first shows the countdown with at most two decimals, then one decimal, halves to even.
TEST_F(VodoZodTest, CountdownLabelShowsTwoDecimalsFirstThenOneAndTheShotFollowsAtZero) {
  struct Case {
    float countDown;
    const char* first;
    std::vector<std::string> next;
  };
  for (const Case& c : {Case{3, "3 s", {"2.9 s", "2.8 s", "2.6 s", "2.5 s"}},
                        Case{1.125f, "1.12 s", {"1 s", "0.9 s", "0.8 s", "0.6 s"}}}) {
    SCOPED_TRACE(c.first);
    game::Tower* tower = Place(TOWER_TYPES::TOWER1, {6, 0, 0});
    miss->attack1CountDown = c.countDown;
    steering->holdsAsked.clear();
    miss->PreciseShot_Attack1(tower);
    EXPECT_FALSE(LabelShown());
    Frames(2, hero_abilities_test::kFrame);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), c.first);
    for (const std::string& text : c.next) {
      Run(1);
      EXPECT_EQ(Label(), text);
    }
    ASSERT_EQ(steering->holdsAsked.size(), 1u);
    EXPECT_FLOAT_EQ(steering->holdsAsked[0], 0.25f + c.countDown) << "ATTACKING through the wait and the countdown";
    for (int i = 0; i < 40 && miss->attack1CountDownInner > -10; ++i) Run(1);
    EXPECT_EQ(ShotsWithDamage(300), 1);
    EXPECT_FALSE(LabelShown());
    EXPECT_FLOAT_EQ(steering->hold, miss->abill1TimeInt) << "the hero stays ATTACKING after the shot";
    for (game::ShotScript* shot : engine::GameObject::FindObjectsOfType<game::ShotScript>()) {
      EXPECT_TRUE(shot->target == tower->gameObject());
      EXPECT_TRUE(shot->warriorShooting);
      engine::Destroy(shot->gameObject());
    }
    engine::Destroy(tower->gameObject());
    Frames(1, hero_abilities_test::kFrame);
  }
}

TEST_F(VodoZodTest, SodaCanBouncesToRestNearTheTappedPointUprightWithTheAbilitysHealth) {
  miss->attack2PreAttackTime = 0.25f;
  miss->SodaCan_Attack2({8, 0, 3});
  Seconds(8);
  auto cans = engine::GameObject::FindObjectsOfType<game::SodaCan>();
  ASSERT_EQ(cans.size(), 1u);
  const game::SodaCan* can = cans[0];
  EXPECT_EQ(can->bounceNum, 3) << "at rest";
  EXPECT_EQ(can->Health(), 250);
  EXPECT_EQ(can->MaxHealth, 250);
  EXPECT_TRUE(can->CompareTag("SodaCan"));
  const Vector3 at = can->transform()->position();
  EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {8, 0, 3}), 0.5f);
  EXPECT_LT(Vector3::Angle(can->transform()->up(), Vector3::up()), 5.0f) << "turned about the vertical only";
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

// A last hop whose time comes out 0 or less (the sine of an angle's degrees read as radians is
// negative for 30) settles the can at its second landing instead of dividing by it.
TEST_F(VodoZodTest, SodaCanWithoutALastHopRestsAtItsSecondLanding) {
  engine::LogBook::Clear();
  miss->attack2PreAttackTime = 0.25f;
  miss->attack2SodaShotAngle = 30;
  miss->SodaCan_Attack2({8, 0, 0});
  Seconds(8);
  auto cans = engine::GameObject::FindObjectsOfType<game::SodaCan>();
  ASSERT_EQ(cans.size(), 1u);
  EXPECT_EQ(cans[0]->bounceNum, 3);
  EXPECT_TRUE(engine::LogBook::HasId("Mv8DyFJoA2"));
  const Vector3 at = cans[0]->transform()->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(VodoZodTest, RangePassiveBoostsATroopOncePerStayAndNeverTheHero) {
  game::Warrior* troop = Troop("Troop", {5, 0, 0});
  game::Warrior* hero = Troop("HeroUnit", {1, 0, 0}, game::TROOP_TYPES::HERO);
  Run(4);
  EXPECT_FLOAT_EQ(troop->attackRange, 6);
  EXPECT_FLOAT_EQ(troop->warriorAttackViewRange, 9.6f);
  EXPECT_FALSE(troop->warrBoostAnim->hideText);
  EXPECT_EQ(troop->warrBoostAnim->textComp->text, "20% Range");
  EXPECT_FLOAT_EQ(hero->attackRange, 5) << "the hero is never boosted";

  troop->transform()->SetPosition({30, 0, 0});
  Run(1);
  EXPECT_FLOAT_EQ(troop->attackRange, 5);
  EXPECT_FLOAT_EQ(troop->warriorAttackViewRange, 8);
  EXPECT_TRUE(troop->warrBoostAnim->hideText);

  troop->transform()->SetPosition({-4, 0, 0});
  Run(2);
  EXPECT_FLOAT_EQ(troop->attackRange, 6) << "boosted again on coming back";
}

}  // namespace
