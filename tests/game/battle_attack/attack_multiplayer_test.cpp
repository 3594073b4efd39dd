// The multiplayer scene's defeat: the towers come from the opponent, a loss writes a replay whose
// text goes to the loss upload, and the result button returns home through the opponent.
#include <gtest/gtest.h>

#include "tests/game/battle_attack/attack_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_attack_test {
namespace {

using game::TROOP_TYPES;

// Stands in for the opponent: it hands out the towers a test lists and keeps every uploaded replay
// text in call order. The towers belong to the scene, not to this struct.
struct Opponent : battle_end_test::FakeOpponent {
  std::vector<engine::GameObject*> towers;
  std::vector<std::string> lost;
  std::vector<engine::GameObject*> TowersInScene() const override { return towers; }
  void MultiBattleLostVoid(const std::string& replay) override { lost.push_back(replay); }
};

// Start() puts a recording opponent and recorder into the multiplayer scene, and the tests compare
// what the controller asked of them.
class MultiplayerDefeatTest : public AttackTest {
 protected:
  // Make() lists four towers, so the list is emptied first; the two found later can then only come
  // from the opponent. Both fakes must exist before the frames in which the controller gathers
  // them.
  void Start(const std::vector<int>& loaded) {
    Make("MultiplayerEnemyScene", loaded);
    attack->towersInScene.clear();
    opponent = AddFake<Opponent>();
    opponent->towers = {Get("Tower 1"), Get("Tower 8")};
    recorder = AddFake<battle_end_test::FakeRecorder>();
    Frames(2, kFrame);
  }
  Opponent* opponent = nullptr;
  battle_end_test::FakeRecorder* recorder = nullptr;
};

TEST_F(MultiplayerDefeatTest, ALostBattleHandsItsReplayToTheLossUpload) {
  Start({0});
  EXPECT_EQ(attack->towersInScene.size(), 2u) << "gathered from the opponent";
  attack->CheckButtonStatus();
  testing_support::PressOnScreen(Widget(0)->sendTroopBtn1);
  ASSERT_EQ(Units(TROOP_TYPES::TROOP1).size(), 1u);
  Units(TROOP_TYPES::TROOP1)[0]->Damage(1e6f);
  Seconds(2.1f);
  ASSERT_TRUE(ResultShown());
  // The replay has to be ended before it is written out, so the order of the two calls matters.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"EndOfReplay", "WriteToLog lose 17 BA Rival"}));
  EXPECT_EQ(opponent->lost, std::vector<std::string>{"{replay}"});
  PressResultButton();
  Seconds(2);
  EXPECT_EQ(opponent->goHome, 1) << "the result button goes home through the opponent";
}

// No unit was lost or even sent. The recorder stays untouched, but the opponent is still told of
// the defeat, once, with an empty text.
TEST_F(MultiplayerDefeatTest, ADefeatWithNothingLostUploadsAnEmptyReplay) {
  Start({0});
  attack->ShowEndBattlePanel();
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(opponent->lost, std::vector<std::string>{""});
}

}  // namespace
}  // namespace battle_attack_test
