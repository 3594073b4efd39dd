// The build menu: row colours and actions by the counts and unlocks, the labels, and one action
// per row however often the menu is opened.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/component_cast.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/wallet/resources_script.h"
#include "tests/game/base/build/build_fixture.h"

namespace {

using base_build_test::BuildTest;
using base_build_test::TowerRecord;
using game::LanguageManager;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr int kTeleport = 6, kSniperRow = 1, kCannonRow = 2;

class BuildMenuTest : public BuildTest {
 protected:
  static engine::Color Colour(int row) { return Row(row)->colors.normalColor; }
  static game::Upgrades* upgrades() { return engine::ComponentCast<game::Upgrades>(Manager()->upgrades.get()); }
  // Runs frames until the drop and the first frame of the job are over.
  void Settle() { Frames(60); }
};

TEST_F(BuildMenuTest, WithoutTeleportEveryOtherRowAsksForTheTeleportFirst) {
  StartHome(RecordWith(engine::Json::array(), {}));
  OpenBuildMenu();
  for (int row = 1; row < 14; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Colour(row), kGrey);
    EXPECT_EQ(Row(row)->onClick.listenerCount(), 1);
  }
  Press(5);
  EXPECT_EQ(Warning(), LanguageManager::getString("teleportFirst"));
  EXPECT_EQ(Standing(5 - 1), 0);

  const int titanium = Wallet()->titanium;
  Press(0);
  Settle();
  EXPECT_EQ(Standing(kTeleport), 1);
  EXPECT_EQ(Wallet()->titanium, titanium - upgrades()->Price(game::TOWER_TYPES::TELEPORT, 0));
  EXPECT_TRUE(Manager()->teleportIsBuild);
}

TEST_F(BuildMenuTest, RowsAreWhiteOnlyWhileTheKindsNextSlotIsOpen) {
  // Territory 1 (owned here) unlocks the first Sniper; the first Cannon's territory is not owned.
  StartHome(RecordWith(engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), {1}));
  OpenBuildMenu();
  EXPECT_EQ(Colour(0), kGrey) << "a standing Teleport greys its row";
  EXPECT_EQ(Colour(kSniperRow), kWhite);
  EXPECT_EQ(Colour(kCannonRow), kGrey);
  EXPECT_EQ(RowLabel(0, "Count"), "1/1");
  EXPECT_EQ(RowLabel(kSniperRow, "Count"), "0/4");
  EXPECT_EQ(RowLabel(kSniperRow, "Name"), "Sniper");
  EXPECT_EQ(RowLabel(kSniperRow, "Exp"),
            LanguageManager::getString("exp") + std::to_string(upgrades()->ExpPoints(game::TOWER_TYPES::TOWER1, 0)));

  Press(kCannonRow);
  EXPECT_EQ(Warning(), Manager()->notDiscoveredText);
  EXPECT_FALSE(Manager()->notDiscoveredText.empty());

  Press(0);
  EXPECT_EQ(Warning(), LanguageManager::getString("maxCountReached")) << "the Teleport is at its maximum";

  Press(kSniperRow);
  Settle();
  EXPECT_EQ(Standing(0), 1);
  OpenBuildMenu();
  EXPECT_EQ(Colour(kSniperRow), kGrey) << "the second Sniper's territory is not owned";
  EXPECT_EQ(RowLabel(kSniperRow, "Count"), "1/4");
}

TEST_F(BuildMenuTest, FirstBuildTimeIsShownRoundedUpToWholeSeconds) {
  StartHome(RecordWith(engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), {1}));
  upgrades()->tower1UpgTimeByLvl[0] = 90.2f;
  OpenBuildMenu();
  EXPECT_EQ(RowLabel(kSniperRow, "Time"), game::ConvertSecondsToString::SecToString(91));
}

TEST_F(BuildMenuTest, ReopeningTheMenuKeepsOneActionPerRowSoOnePressPaysOnce) {
  StartHome(RecordWith(engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), {1}));
  // Opened three times, closed in between, as the open menu covers its button.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(engine::EventSystem::Click("Canvas/BuildMenuHolder/BuildMenu/Dialog/CloseButton"));
    }
    OpenBuildMenu();
  }
  for (int row = 0; row < 14; ++row) EXPECT_EQ(Row(row)->onClick.listenerCount(), 1) << row;
  const int titanium = Wallet()->titanium;
  Press(kSniperRow);
  Settle();
  EXPECT_EQ(Standing(0), 1);
  EXPECT_EQ(Wallet()->titanium, titanium - upgrades()->Price(game::TOWER_TYPES::TOWER1, 0));
  EXPECT_EQ(Manager()->towersCount[0], 1);
}

}  // namespace

// A row that cannot be built says why in place of its price and takes the row's grey on its name
// and count; a row that can shows the price line; the count reads by the caption.
TEST_F(BuildMenuTest, RowsThatCannotBeBuiltSayWhyInPlaceOfThePrice) {
  struct Case {
    const char* name;
    engine::Json towers;
    int row;
    const char* reason;  // "" for a row that can be built
  };
  const Case cases[] = {
      {"no Teleport yet", engine::Json::array(), kSniperRow, "buildRowTeleportFirst"},
      {"the Teleport's row without one", engine::Json::array(), 0, ""},
      {"the Teleport standing", engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), 0, "buildRowAllBuilt"},
      {"the next Cannon's territory not owned", engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), kCannonRow,
       "buildRowLocked"},
      {"a Sniper's slot open", engine::Json::array({TowerRecord(kTeleport, 0, 10, 10)}), kSniperRow, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartHome(RecordWith(c.towers, {1}));  // territory 1 unlocks the first Sniper
    OpenBuildMenu();
    const std::string path = "Canvas/BuildMenuHolder/BuildMenu/Dialog/Rows/Row" + std::to_string(c.row);
    const bool buildable = std::string(c.reason).empty();
    EXPECT_EQ(Get(path + "/Reason")->activeSelf(), !buildable);
    for (const char* line : {"/Cost", "/Exp", "/Time"}) {
      EXPECT_EQ(Get(path + line)->activeSelf(), buildable) << line;
    }
    if (!buildable) {
      EXPECT_EQ(RowLabel(c.row, "Reason"), LanguageManager::getString(c.reason));
    }
    EXPECT_EQ(Get<engine::Text>(path + "/Name")->color, buildable ? kWhite : kGrey);
    EXPECT_EQ(Get<engine::Text>(path + "/Count")->color, buildable ? kWhite : kGrey);
    EXPECT_EQ(Get<engine::Text>("Canvas/BuildMenuHolder/BuildMenu/Dialog/CountNote")->text,
              LanguageManager::getString("buildCountCaption"));
  }
}
