// The current-opponent part of the progress reply fills the identity object's opponent record;
// his strength is counted from his tower items with the map's strength table.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/map/enemy_controller.h"
#include "tests/game/online_replies/replies_fixture.h"

namespace {

// Feeds opponent parts to the manager's CurrentEnemyHandler and checks what lands in the identity
// object's record. StartWithTable has to run first: it builds the home and gives the strength
// table round values, from which a tower counts its kind's value x (1 + level x 3). A part is
// taken whole or not at all, while an empty one resets the record.
class OpponentTest : public replies_test::RepliesTest {
 protected:
  void StartWithTable() {
    StartOnlineHome({});
    table = engine::GameObject::FindObjectOfType<game::EnemyController>(true);
    ASSERT_TRUE(table);
    table->levelStrongEquivalent = 3;
    table->TwType0StrongEquivalent = 10;
    table->TwType3StrongEquivalent = 18;
  }
  game::CurrentEnemyInfo& Enemy() { return identity->currentEnemyInfo; }
  game::EnemyController* table = nullptr;
};

TEST_F(OpponentTest, AnOpponentIsReadWithTheStrengthOfHisTowers) {
  StartWithTable();
  // S(3) x (1 + 2 x 3) + S(0) x (1 + 3); a trailing "Tower" adds nothing.
  manager->CurrentEnemyHandler("Bob|77|1500|12|4|3/4/2020 10:00:00 AM|true|Tower|3,2|Other|Tower|0,1,5|Tower");
  EXPECT_EQ(Enemy().enemyMultiName, "Bob");
  EXPECT_EQ(Enemy().enemyPlayerID, 77);
  EXPECT_EQ(Enemy().enemyExp, "1500");
  EXPECT_EQ(Enemy().enemyPosition, "12");
  EXPECT_EQ(Enemy().enemyTerrAvailable, "4");
  // The month comes first: 3/4/2020 is the 4th of March.
  EXPECT_EQ(Enemy().enemySearchedTime, engine::DateTime(2020, 3, 4, 10, 0, 0));
  EXPECT_TRUE(Enemy().underProtection);
  // 18 x 7 = 126 and 10 x 4 = 40. The third number in "0,1,5" plays no part.
  EXPECT_EQ(Enemy().enemyStrength, "166");

  // Anything but "true" or "false" leaves the protection as it was.
  manager->CurrentEnemyHandler("Bob|77|1500|12|4|3/4/2020 10:00:00 AM|maybe");
  EXPECT_TRUE(Enemy().underProtection);
  // The strength is counted anew from each part, so one without towers brings it down to 0.
  EXPECT_EQ(Enemy().enemyStrength, "0");
}

TEST_F(OpponentTest, NoOpponentResetsTheRecordAndAPartThatDoesNotReadChangesNothing) {
  StartWithTable();
  manager->CurrentEnemyHandler("Bob|77|1500|12|4|3/4/2020 10:00:00 AM|false");
  // One field too few, an id that is no number, and an unreadable date. The values must be checked
  // before the record is touched, or the id 78 or the protection would show up in it.
  for (const char* part :
       {"Bob|78|1|2|3|3/4/2020 10:00:00 AM", "Bob|x|1|2|3|3/4/2020 10:00:00 AM|true", "Bob|78|1|2|3|not a date|true"}) {
    SCOPED_TRACE(part);
    manager->CurrentEnemyHandler(part);
    EXPECT_EQ(Enemy().enemyPlayerID, 77);
    EXPECT_FALSE(Enemy().underProtection);
  }

  manager->CurrentEnemyHandler("");
  EXPECT_EQ(Enemy().enemyPlayerID, -1);
  for (const std::string& text : {Enemy().enemyMultiName, Enemy().enemyExp, Enemy().enemyPosition,
                                  Enemy().enemyStrength, Enemy().enemyTerrAvailable})
    EXPECT_EQ(text, "-");
  EXPECT_EQ(Enemy().enemySearchedTime, engine::DateTime::MinValue());
  EXPECT_FALSE(Enemy().underProtection) << "unchanged";
}

TEST_F(OpponentTest, TowerItemsOutsideTheTableCountNothingAndHugeLevelsDoNotWrap) {
  StartWithTable();
  struct Case {
    const char* item;
    int64_t strength;
  };
  // The last level is beyond 32 bits but its result, 162000000018, is exact; the level before it
  // would overflow even 64 bits and stops at the maximum.
  for (const Case& c : {Case{"3,2", 18 * 7}, Case{"14,1", 0}, Case{"-1,1", 0}, Case{"3,-1", 0}, Case{"3", 0},
                        Case{"x,1", 0}, Case{"6,4", 0} /* the Teleport defends nothing */,
                        Case{"3,9223372036854775807", std::numeric_limits<int64_t>::max()},
                        Case{"3,3000000000", 18 + 3000000000LL * 3 * 18}}) {
    SCOPED_TRACE(c.item);
    // Called with the bare item, without the "Tower" word in front.
    EXPECT_EQ(manager->CalculateMultiEnemyStrength(c.item), c.strength);
  }
}

}  // namespace
