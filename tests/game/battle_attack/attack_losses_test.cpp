// The attack's losses and end: the defeat 2 s after the last loss, the hero's death, the closing
// of the bookkeeping run twice, and the home base, where a lost attacker only leaves the lists.
#include <gtest/gtest.h>

#include "game/battle/healing_level.h"
#include "game/battle/healing_script.h"
#include "game/combat/paths/path.h"
#include "game/core/stores/player_data.h"
#include "tests/game/battle_attack/attack_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_attack_test {
namespace {

using game::PlayerData;
using game::TROOP_TYPES;

// Fight() brings units and sends some through the real buttons, and Lose() kills one and lets a
// frame pass. The tests then step game time around the 2 s delay, or call the controller's closing
// methods directly, and read the casualty keys from PlayerData, where a default of -1 tells a
// missing key from a count of 0.
class AttackLossTest : public AttackTest {
 protected:
  // A battle under way with `loaded` brought and one unit of each of `sent` sent from path A.
  void Fight(const std::string& sceneName, const std::vector<int>& loaded, const std::vector<int>& sent) {
    // `sent` may hold only 0 to 4, since each value indexes the five send buttons without a check;
    // 4 is the drone. Each must also be in `loaded`, or there is no unit to send. The two frames
    // come before the first tap because the widgets are not handed over until then.
    Make(sceneName, loaded);
    Frames(2, kFrame);
    attackScript->Attack();
    for (int kind : sent) testing_support::PressOnScreen(SendButtons(*Widget(0))[size_t(kind)]);
  }
  // The damage is far beyond a shipped unit's health, and the frame lets the loss be noticed. A
  // failed ASSERT leaves only this helper, not the calling test.
  void Lose(game::Warrior* troop) {
    ASSERT_TRUE(troop);
    troop->Damage(1e6f);
    Frames(1, kFrame);
  }
};

// Both units must be gone before the countdown starts, so the first loss is followed by 3 s,
// longer than the delay, without a result.
TEST_F(AttackLossTest, TheDefeatScreenFollowsTwoSecondsAfterTheLastLossOnce) {
  Fight("EnemyScene", {0, 4}, {0, 4});
  ASSERT_EQ(Units(TROOP_TYPES::TROOP1).size(), 1u);
  Lose(Units(TROOP_TYPES::TROOP1)[0]);
  EXPECT_EQ(attack->remainingTroops, 1);
  Seconds(3);
  EXPECT_FALSE(ResultShown()) << "the drone still fights";
  EXPECT_FALSE(attack->towersFreezed);

  ASSERT_EQ(Units(TROOP_TYPES::DRON).size(), 1u);
  Lose(Units(TROOP_TYPES::DRON)[0]);
  EXPECT_TRUE(attack->towersFreezed);
  EXPECT_TRUE(Get<game::Tower>("Tower 1")->isTowerFreezed);
  // 1.9 s is 95 frames, and Lose() has already run one, so this stops just short of 2 s; the next
  // 10 frames cross it.
  Seconds(1.9f);
  EXPECT_FALSE(ResultShown()) << "not before 2 s";
  Seconds(0.2f);
  ASSERT_TRUE(ResultShown());
  EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -1), 1);
  EXPECT_EQ(PlayerData::GetInt("DestroyedDron", -1), 1);

  // The panel is hidden by hand so that a second showing would be visible, whether from a timer
  // still running or from the direct call below.
  Get("Canvas/ResultScreen/MainPanel")->SetActive(false);
  Seconds(3);
  EXPECT_FALSE(ResultShown()) << "shown once";
  attack->ShowEndBattlePanel();
  EXPECT_FALSE(ResultShown());
}

// The screen comes after the hero's wait plus the usual 2 s: a wait of 3 gives 5 s, 0 gives 2 s,
// and a negative wait counts as 0.
TEST_F(AttackLossTest, AfterTheHerosDeathTheBattleEndsWhenItsWaitRunsOut) {
  struct Case {
    float wait;
    float screenAfter;  // seconds from the death
  };
  for (const Case& c : {Case{3, 5}, Case{0, 2}, Case{-1, 2}}) {
    SCOPED_TRACE("wait " + std::to_string(c.wait));
    // Each case gets a fresh scene. Tearing down first and setting up second keeps the calls
    // paired with those the test framework makes around the body.
    TearDown();
    SetUp();
    Fight("EnemyScene", {0, 0, 7}, {0, 0});
    attack->heroDeathWaitSec = c.wait;
    // The hero is a bare object with a name and the tag, reported dead by hand, because Fight()
    // cannot send heroes.
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->SetTag("Hero");
    attack->WarriorDestroyed(hero);
    EXPECT_TRUE(attack->heroDead);
    EXPECT_TRUE(Get<game::Tower>("Tower 1")->isTowerFreezed) << "the towers freeze at once";
    for (game::Warrior* troop : Units(TROOP_TYPES::TROOP1)) {
      EXPECT_EQ(troop->State(), game::Warrior::STATES::SLEEPING);
      EXPECT_TRUE(troop->fightIsOver);
    }
    // Checked 0.1 s before and 0.1 s after the expected moment, for example at 4.9 s and 5.1 s for
    // a wait of 3.
    Seconds(c.screenAfter - 0.1f);
    EXPECT_FALSE(ResultShown());
    Seconds(0.2f);
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(Units(TROOP_TYPES::TROOP1).size(), 2u) << "the sleeping troops are not lost";
    // A 0 rather than -1 shows that the books were closed and found no loss.
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -1), 0);
  }
}

// Charges are the power spent divided by the power per unit, rounded up: 100 down to 49 spends 51,
// which at 50 each makes 2. A pool above its start, or a unit power of zero or less, gives 0.
TEST_F(AttackLossTest, ClosingTwiceKeepsTheKeysAndCountsEveryHealingChargeOnce) {
  struct Case {
    int start, left, perUnit, charges;
  };
  const Case cases[] = {{100, 100, 50, 0}, {100, 120, 50, 0}, {100, 60, 50, 1}, {100, 50, 50, 1},
                        {100, 49, 50, 2},  {100, 0, 50, 2},   {100, 40, 0, 0},  {100, 40, -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("s " + std::to_string(c.start) + " h " + std::to_string(c.left) + " p " + std::to_string(c.perUnit));
    TearDown();
    SetUp();
    Make("EnemyScene", {0, 6});
    auto* level = Get("InstantiateWarriorManager")->AddComponent<game::HealingLevel>();
    level->healingPowerByLvl = {c.perUnit};
    auto* healing = Get("InstantiateWarriorManager")->AddComponent<game::HealingScript>();
    healing->healingLevel = level;
    attack->healingScript = healing;
    attack->healingLevel = level;
    // The healing component starts up in this frame, so the pool values are set afterwards, where
    // its start cannot replace them.
    Frames(1, kFrame);
    healing->healingPowerAtStart = c.start;
    healing->healingPower = c.left;
    attack->abilityUsedCount = 3;  // three bombs fired
    attack->destroyedWarriors = {TROOP_TYPES::TROOP1, TROOP_TYPES::DRON, TROOP_TYPES::TROOP5};

    attack->EndOfAttack();
    // The second close could go wrong in two ways: adding the charges again, or writing 0 over the
    // casualty keys. The expectations below catch both.
    attack->EndOfAttack();
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -1), 1);
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops2", -1), 0);
    EXPECT_EQ(PlayerData::GetInt("DestroyedDron", -1), 1);
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops5", -1), 1);
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops6", -1), c.charges);
    // Healing charges are added to the bombs already fired, so 3 bombs and 2 charges give 5.
    EXPECT_EQ(PlayerData::GetInt("AbilityUsedCount", -1), 3 + c.charges);
    EXPECT_EQ(attack->numOfDestWarrs, 0) << "the second close found nothing new";
  }
}

// In the single-player scene a quit is booked only with Tutorial2Done at 1; the multiplayer scene
// books it whatever the lesson says.
TEST_F(AttackLossTest, QuittingBooksTheLossesOnceTheFirstAttackLessonIsDone) {
  struct Case {
    const char* scene;
    int lessonDone;
    bool booked;
  };
  const Case cases[] = {{"EnemyScene", 1, true}, {"EnemyScene", 0, false}, {"MultiplayerEnemyScene", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " lesson " + std::to_string(c.lessonDone));
    // The second case expects no key although the first wrote one, so renewing the fixture must
    // also clear the stored player data.
    TearDown();
    SetUp();
    PlayerData::SetInt("Tutorial2Done", c.lessonDone);
    Make(c.scene, {0});
    Frames(1, kFrame);
    attack->destroyedWarriors = {TROOP_TYPES::TROOP1};
    attack->OnApplicationQuit();
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -1), c.booked ? 1 : -1);
  }
}

// The unit is spawned directly, without the attack button or a widget. Its loss must leave
// remainingTroops at 1, and 3 s pass to show that the defeat countdown never began.
TEST_F(AttackLossTest, OnTheHomeBaseALostAttackerOnlyLeavesTheList) {
  Make("MainScene", {0});
  Frames(1, kFrame);
  game::Warrior* troop = attack->SpawnTroop("troops/Robot", Get<game::Path>("PathA"), 0);
  ASSERT_TRUE(troop);
  attack->WarriorDestroyed(troop->gameObject());
  attack->CheckTroops(troop->gameObject());
  EXPECT_TRUE(attack->troopsInPlay[TROOP_TYPES::TROOP1].empty());
  EXPECT_TRUE(attack->destroyedWarriors.empty());
  EXPECT_EQ(attack->remainingTroops, 1);
  Seconds(3);
  EXPECT_FALSE(ResultShown());
  EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -1), -1) << "no casualty key";
}

}  // namespace
}  // namespace battle_attack_test
