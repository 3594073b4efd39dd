// The leaderboard part of the progress reply and the home scene's leaderboard panel, opened by the
// own-stats button as a player presses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/online_replies/replies_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

// Gives leaderboard parts to the home's manager as text and reads the result from the manager's
// fields and from the panel's labels, colours and scroll offsets. The panel is opened and closed
// by pressing its buttons, and after a new part the tests reopen it before they read the rows. The
// fixture's helpers find a row by list name and zero-based index, while the positions in the text
// start at one. The player's own row is the one named "Ann".
constexpr const char* kStats = "Canvas/LeaderboardStatsBtn";
constexpr const char* kPanel = "Canvas/LeaderboardPanel";

class LeaderboardTest : public replies_test::RepliesTest {
 protected:
  std::string Label(const char* list, int row, const char* name) {
    const std::string path =
        std::string(kPanel) + "/Dialog/" + list + "/Viewport/Content/Row" + std::to_string(row) + "/" + name;
    return TextOf(engine::Ref<engine::Text>(Get<engine::Text>(path)));
  }
  // Reads the row's own switch, since rows without an entry are switched off and not removed.
  bool RowShown(const char* list, int row) {
    return Get(std::string(kPanel) + "/Dialog/" + list + "/Viewport/Content/Row" + std::to_string(row))->activeSelf();
  }
  engine::Color RowColor(const char* list, int row) {
    return Get<engine::Image>(std::string(kPanel) + "/Dialog/" + list + "/Viewport/Content/Row" + std::to_string(row))
        ->color;
  }
  void ClosePanel() {
    testing_support::PressOnScreen(Get<engine::Button>(std::string(kPanel) + "/Dialog/CloseBtn"));
    // One frame lets the press take effect before the panel is checked.
    Frames(1);
    ASSERT_FALSE(Shown(Get(kPanel)));
  }
  void OpenPanel() {
    testing_support::PressOnScreen(Get<engine::Button>(kStats));
    Frames(1);
    ASSERT_TRUE(Shown(Get(kPanel)));
  }
  std::vector<std::string> Names(const char* list, int rows) {
    std::vector<std::string> names;
    // A switched-off row gives "-", so a label left over from an earlier list cannot pass for an
    // entry.
    for (int r = 0; r < rows; ++r) names.push_back(RowShown(list, r) ? Label(list, r, "InGameName") : "-");
    return names;
  }
  // The fields are position, name, points, colonies and experience: Row(3, "P2") gives
  // "3,P2,30,1,300".
  static std::string Row(int position, const std::string& name) {
    return std::to_string(position) + "," + name + "," + std::to_string(position * 10) + ",1," +
           std::to_string(position * 100);
  }
};

// An ordinary row is half transparent and the own row opaque, so the colour checks cover the alpha
// value too.
const engine::Color kWhite{1, 1, 1, 0.5f};
const engine::Color kGreen{0, 1, 0, 1};

TEST_F(LeaderboardTest, OwnStatsShowAndThePanelListsRowsByPositionWithTheOwnRowGreen) {
  StartOnlineHome({});
  ASSERT_FALSE(Shown(Get(kStats))) << "hidden until the server has sent the stats";
  // The rows come unsorted, and between them stand a marker without a row and the unknown word
  // "Other"; neither may cost the rows that follow. The text even ends on a bare marker.
  manager->LeaderboardFromDatabase(
      "TRUE|250,11,3/5/2020 4:00:00 PM,3/5/2020 3:00:00 PM|current|12,Zed,120,1,900|"
      "current|10,Ann,250,2,1000|Other|current|11,Bob,110,0,950|top|1,Ace,9000,5,99999|"
      "top|2,Ma,Ri,8000,4,1|top|3,Ann,250,2,1000|current");
  Frames(1);
  EXPECT_TRUE(Shown(Get(kStats)));
  EXPECT_EQ(TextOf(engine::Ref<engine::Text>(Get<engine::Text>(std::string(kStats) + "/Points/Value"))), "250");
  EXPECT_EQ(TextOf(engine::Ref<engine::Text>(Get<engine::Text>(std::string(kStats) + "/Position/Value"))), "11");
  EXPECT_EQ(manager->leaderboardPosition, 11);
  EXPECT_TRUE(map->multiLeaderboardPlaying);
  EXPECT_TRUE(identity->serverDateSet);
  EXPECT_EQ(identity->serverTime, engine::DateTime(2020, 3, 5, 16, 0, 0));
  EXPECT_EQ(identity->userProtectionStart, engine::DateTime(2020, 3, 5, 15, 0, 0));
  EXPECT_TRUE(Shown(manager->multiplayerProtectionTime->gameObject())) << "an hour into twelve of protection";

  OpenPanel();
  // Sorted by position 10, 11 and 12, not by order of arrival; the fourth row has no entry and
  // stays hidden.
  EXPECT_EQ(Names("Current", 4), (std::vector<std::string>{"Ann", "Bob", "Zed", "-"}));
  EXPECT_EQ(Label("Current", 0, "PositionText"), "10.");
  EXPECT_EQ(Label("Current", 0, "ExpText"), "XP: 1000");
  EXPECT_EQ(Label("Current", 2, "NumOfPoints"), "120");
  EXPECT_EQ(Label("Current", 2, "NumOfColonies"), "1");
  // The own row is found by nickname: the stats say position 11, yet Ann's row at 10 is green and
  // Bob's at 11 stays white.
  EXPECT_EQ(RowColor("Current", 0), kGreen);
  EXPECT_EQ(RowColor("Current", 1), kWhite);
  // The row whose nickname holds "," has six fields and is dropped.
  EXPECT_EQ(Names("Top", 3), (std::vector<std::string>{"Ace", "Ann", "-"}));
  EXPECT_EQ(RowColor("Top", 1), kGreen);

  // Every filling starts from white: the next list, without the player among the best, has no green row.
  manager->LeaderboardFromDatabase("FALSE|ignored|top|1,Ace,9000,5,99999|top|2,Bea,8000,4,1");
  EXPECT_FALSE(map->multiLeaderboardPlaying);
  EXPECT_EQ(TextOf(engine::Ref<engine::Text>(Get<engine::Text>(std::string(kStats) + "/Points/Value"))), "250")
      << "the own stats stay";
  EXPECT_EQ(manager->leaderboardPosition, 11);
  ClosePanel();
  OpenPanel();
  EXPECT_EQ(Names("Current", 1), std::vector<std::string>{"-"});
  EXPECT_EQ(Names("Top", 3), (std::vector<std::string>{"Ace", "Bea", "-"}));
  // This row was green while Ann stood in it, so it shows that colours are reset and not only set.
  EXPECT_EQ(RowColor("Top", 1), kWhite);
}

TEST_F(LeaderboardTest, OwnStatsThatDoNotReadLeaveEverythingAsItWas) {
  StartOnlineHome({});
  // A part that reads well comes first, so that there is a list and a position which the bad parts
  // could damage.
  manager->LeaderboardFromDatabase("TRUE|250,11,3/5/2020 4:00:00 PM,3/5/2020 3:00:00 PM|current|10,Ann,250,2,1000");
  // The faults are a missing time, a position that is no number, a time that does not read, and no
  // stats at all. Where a row for Bob follows, it must be ignored too: the part is taken whole or
  // not at all.
  for (const char* part : {"TRUE|250,11,3/5/2020 4:00:00 PM|current|1,Bob,1,1,1",
                           "TRUE|250,x,3/5/2020 4:00:00 PM,3/5/2020 3:00:00 PM|current|1,Bob,1,1,1",
                           "TRUE|250,11,3/5/2020 4:00:00 PM,never|current|1,Bob,1,1,1", "TRUE"}) {
    SCOPED_TRACE(part);
    manager->LeaderboardFromDatabase(part);
    ASSERT_EQ(manager->currentPosLeaderboard.size(), 1u);
    EXPECT_EQ(manager->currentPosLeaderboard[0].inGameName, "Ann");
    EXPECT_EQ(manager->leaderboardPosition, 11);
  }
}

TEST_F(LeaderboardTest, TheCurrentListScrollsToTheOwnRow) {
  StartOnlineHome({});
  struct Case {
    int ownIndex;
    float offset;
  };
  // The offsets fit 90 per row less 175, held between 0 and 460: index 1 gives -85 and so 0, index
  // 5 gives 275, index 7 gives 455, and index 8 would give 545 and stops at 460.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 275}, Case{7, 455}, Case{8, 460}, Case{9, 460}}) {
    SCOPED_TRACE(c.ownIndex);
    // The stats name position 1 in every case, so the scrolling has to follow the row with the
    // player's name.
    std::string part = "TRUE|1,1,3/5/2020 4:00:00 PM,3/5/2020 3:00:00 PM";
    // Sent from the last position to the first; sorting puts entry i into row i, which the
    // expected offsets depend on.
    for (int i = 9; i >= 0; --i) part += "|current|" + Row(i + 1, i == c.ownIndex ? "Ann" : "P" + std::to_string(i));
    manager->LeaderboardFromDatabase(part);
    // Moves the top list away first, so that finding it at zero afterwards proves that opening the
    // panel resets it.
    manager->topPlayersUI->transform()->SetLocalPosition({0, 300, 0});
    OpenPanel();
    EXPECT_EQ(manager->leaderboardPositionScroll, engine::Vector3(0, c.offset, 0));
    EXPECT_EQ(manager->currentPositionUI->transform()->localPosition().y, c.offset);
    EXPECT_EQ(manager->topPlayersUI->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(Label("Current", c.ownIndex, "InGameName"), "Ann");
    // The next case must open the panel anew, since its scroll offset is checked after opening.
    ClosePanel();
  }
}

}  // namespace
