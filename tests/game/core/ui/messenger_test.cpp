// The home scene's banner, as the real template builds it: the six kinds, the queue, the fade and
// the replay button.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_files.h"
#include "game/core/ui/messenger.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/core/ui/core_ui_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using core_ui_test::CoreUiTest;
using game::Messenger;

const char* const kLayouts[] = {"TW", "TC", "NT", "Defeated", "Defended"};
constexpr float kFrame = 0.25f;  // the template's banner: 4 s at full alpha, then a 1 s fade

class MessengerTest : public CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    Build("MainScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"(
        { "template": "ui/Messenger", "components": [ { "type": "Messenger",
            "languageManager": { "ref": "LanguageManager" } } ] })") +
                           R"(,
        { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
        { "name": "SaveLoadManager" } ] })");
    messenger = Get<Messenger>("Canvas/Messenger");
    english = engine::Json::parse(
        *engine::Files::ReadText(testing_support::AssetsDir() / "streaming" / "LanguageEnglish.dat"));
  }

  void Show(const std::string& kind, int twType = 0, int troop = 0, int level = 0, int terrCollLost = 0,
            const std::string& assignedType = "") {
    messenger->ShowMessenger(kind, twType, troop, level, terrCollLost, engine::DateTime(2024, 5, 6, 7, 8, 9),
                             assignedType);
  }
  // The one layout shown, "" when none or several are.
  std::string ShownLayout() {
    std::string shown;
    int count = 0;
    for (const char* layout : kLayouts)
      if (Get("Canvas/Messenger/" + std::string(layout))->activeSelf()) {
        shown = layout;
        ++count;
      }
    return count == 1 ? shown : "";
  }
  std::string Label(const std::string& path) { return Get<engine::Text>("Canvas/Messenger/" + path)->text; }
  std::string Icon() { return messenger->image->sprite; }
  float Alpha() { return messenger->canvasGroup->alpha; }
  std::string En(const char* key) { return english[key].get<std::string>(); }

  Messenger* messenger = nullptr;
  engine::Json english;
};

TEST_F(MessengerTest, StartsHidden) {
  Frames(1, kFrame);
  EXPECT_FALSE(messenger->showed);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(messenger->fadeTime, 1);
  EXPECT_EQ(messenger->maxShowInterval, 4);
}

// Three requests in one frame: the first at once, each of the others one frame after the one
// before it has fully faded.
TEST_F(MessengerTest, QueuedRequestsFollowInOrderOnePerFrame) {
  Show("NewTower", 0);
  Show("TerrColl", 0, 0, 0, -2);
  Show("NewTroop", 0, 4);
  EXPECT_EQ(ShownLayout(), "NT");
  EXPECT_EQ(Label("NT/Title"), "Sniper");
  EXPECT_EQ(Alpha(), 1);
  ASSERT_EQ(messenger->messengerQue.size(), 2u);

  Frames(17, kFrame);  // 4 s at full alpha
  EXPECT_EQ(Alpha(), 1);
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(Alpha(), 0.75f);
  // Gone on the first frame that finds the banner older than 4 s + 1 s.
  EXPECT_EQ(FramesUntil([&] { return !messenger->showed; }, kFrame), 4);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(messenger->messengerQue.size(), 2u);

  Frames(1, kFrame);
  EXPECT_EQ(ShownLayout(), "TC");
  EXPECT_EQ(Label("TC/Title"), En("messengerCol"));
  EXPECT_EQ(messenger->messengerQue.size(), 1u);

  EXPECT_GT(FramesUntil([&] { return !messenger->showed; }, kFrame), 0);
  Frames(1, kFrame);
  EXPECT_EQ(ShownLayout(), "NT");
  EXPECT_EQ(Label("NT/Title"), "Dron Winner");
  EXPECT_TRUE(messenger->messengerQue.empty());
}

TEST_F(MessengerTest, TouchSkipsToTheFade) {
  Show("TroopWarr", 0, 1, 2);
  Frames(4, kFrame);
  engine::InputFeed::TouchBegin(0, 20, 20);
  Frames(1, kFrame);
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(Alpha(), 0.75f);  // fading one second early
  // Gone a fade's length after the touch.
  EXPECT_EQ(FramesUntil([&] { return !messenger->showed; }, kFrame), 4);
}

// Only a banner on screen makes requests wait: one arriving just after a banner has gone is shown
// ahead of those still queued.
TEST_F(MessengerTest, RequestAfterTheFadeGoesAheadOfTheQueue) {
  Show("TroopWarr", 0, 1, 2);
  Show("TerrColl", 0, 0, 0, -2);
  Show("NewTower", 2);
  ASSERT_GT(FramesUntil([&] { return !messenger->showed; }, kFrame), 0);
  Show("NewTroop", 0, 4);
  EXPECT_EQ(Label("NT/Title"), "Dron Winner");
  ASSERT_EQ(messenger->messengerQue.size(), 2u);
  EXPECT_EQ(messenger->messengerQue.front().whatToShow, "TerrColl");
}

TEST_F(MessengerTest, UnknownKindShowsNothingAndTheQueueMovesOn) {
  Show("troopwarr");  // kinds are case-sensitive
  EXPECT_FALSE(messenger->showed);
  EXPECT_EQ(Alpha(), 0);

  Show("TroopWarr", 0, 1, 2);
  Show("Nonsense");
  Show("NewTower", 5);
  ASSERT_GT(FramesUntil([&] { return !messenger->showed; }, kFrame), 0);
  Frames(1, kFrame);  // takes "Nonsense": nothing
  EXPECT_FALSE(messenger->showed);
  Frames(1, kFrame);
  EXPECT_TRUE(messenger->showed);
  EXPECT_EQ(Label("NT/Title"), "Laser Gun");
}

TEST_F(MessengerTest, EachKindFillsItsLayout) {
  struct Case {
    const char* what;
    const char* kind;
    int twType, troop, level, terrCollLost;
    const char* layout;
    std::string title, second;  // the second text: a description or the replay button's label
    const char* icon;           // "previous": left as it was
    bool warns;
  };
  const Case cases[] = {
      {"building upgrade", "TroopWarr", 0, -1, 0, 0, "TW", En("messUpgFin"), "", "tower1_model0", false},
      {"Energy Booster upgrade", "TroopWarr", 13, -1, 7, 0, "TW", En("messUpgFin"), "", "tower10_model0", false},
      {"no such building", "TroopWarr", 14, 0, 1, 0, "TW", En("messUpgFin"), "", "previous", false},
      {"first troop", "TroopWarr", 0, 1, 3, 0, "TW", En("messUpgFin"), "", "troop1_info", false},
      {"drone", "TroopWarr", 0, 5, 3, 0, "TW", En("messUpgFin"), "", "dron_info", false},
      {"healing", "TroopWarr", 0, 7, 3, 0, "TW", En("messUpgFin"), "", "healing_info", false},
      {"no such troop", "TroopWarr", 0, 8, 3, 0, "TW", En("messUpgFin"), "", "previous", true},
      {"colony lost", "TerrColl", 0, 0, 0, -2, "TC", En("messengerCol"), En("messengerLost"), "map_flag", false},
      {"territory lost", "TerrColl", 0, 0, 0, -1, "TC", En("messengerTer"), En("messengerLost"), "map_exclamation",
       false},
      {"other loss", "TerrColl", 0, 0, 0, 3, "TC", En("messengerTer"), En("messengerLost"), "map_flag", false},
      {"new building", "NewTower", 4, 0, 0, 0, "NT", "Thunder Gun", En("messTwUnlocked"), "tower5_model0", false},
      {"new building of no kind", "NewTower", -1, 0, 0, 0, "NT", "Error", En("messTwUnlocked"), "previous", false},
      {"new drone", "NewTroop", 0, 4, 0, 0, "NT", "Dron Winner", En("messTwUnlocked"), "dron_info", false},
      {"new troop not the drone", "NewTroop", 0, 2, 0, 0, "NT", "Dron Winner", En("messTwUnlocked"), "previous", false},
      {"defence lost", "Defeated", 0, 0, 0, 0, "Defeated", En("messDefeatedTit"), En("messReplayBtn"), "previous",
       false},
      {"defence held", "Defended", 0, 0, 0, 0, "Defended", En("messDefendedTit"), En("messReplayBtn"), "previous",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogBook::Clear();
    messenger->showed = false;
    messenger->image->sprite = "previous";
    Show(c.kind, c.twType, c.troop, c.level, c.terrCollLost, "Defense");
    EXPECT_TRUE(messenger->showed);
    EXPECT_EQ(Alpha(), 1);
    ASSERT_EQ(ShownLayout(), c.layout);
    const std::string layout = c.layout;
    EXPECT_EQ(Label(layout + "/Title"), c.title);
    if (layout == "TC" || layout == "NT") {
      EXPECT_EQ(Label(layout + "/Description"), c.second);
    } else if (layout == "Defeated" || layout == "Defended") {
      EXPECT_EQ(Label(layout + "/ReplayBtn/Text"), c.second);
    }
    EXPECT_EQ(Icon(), c.icon);
    EXPECT_EQ(engine::LogBook::Contains("No such a troop exists to show a Message!"), c.warns);
  }
}

// Each picture the banner can show is one the game ships: a name without a picture leaves the
// banner's picture box empty.
TEST(MessengerTemplate, EveryIconNamesAShippedPicture) {
  const engine::Json tmpl = engine::Json::parse(
      *engine::Files::ReadText(testing_support::AssetsDir() / "templates" / "ui" / "Messenger.json"));
  int named = 0;
  for (const engine::Json& component : tmpl["components"]) {
    if (component.value("type", "") != "Messenger") continue;
    for (const auto& [field, value] : component.items()) {
      std::vector<std::string> sprites;
      if (value.is_string() && field != "type") sprites.push_back(value.get<std::string>());
      if (value.is_array())
        for (const engine::Json& v : value) sprites.push_back(v.get<std::string>());
      for (const std::string& sprite : sprites) {
        SCOPED_TRACE(field + ": " + sprite);
        EXPECT_TRUE(engine::Files::Exists(testing_support::AssetsDir() / "sprites" / (sprite + ".png")));
        ++named;
      }
    }
  }
  EXPECT_EQ(named, 44) << "four models of the six towers and the Teleport, one of the other seven buildings, "
                          "seven troop pictures, two losses";
}

TEST(MessengerNames, TowerToNameCoversEveryKind) {
  const char* const names[] = {"Sniper",         "Cannon",        "Machine Gun",      "Howitzer",      "Thunder Gun",
                               "Laser Gun",      "Teleport",      "Taunt Tower",      "Mine",          "Gold Stock",
                               "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster"};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(Messenger::TowerToName(i), names[i]) << i;
  for (int i : {-1, -100, 14, 99}) EXPECT_EQ(Messenger::TowerToName(i), "Error") << i;
}

// The replay button saves the game, then starts the replay: the battle history names the banner's
// battle as the one to play and "ReplayScene" loads. The save is the home scene's own: with a
// building standing and no owner of any section in this small scene it writes nothing and says
// why, which shows that it ran.
TEST_F(MessengerTest, ReplayButtonSavesThenStartsTheReplay) {
  testing_support::TempDir data;
  engine::Application::SetPersistentDataPath(data.str());
  ASSERT_TRUE(engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string()));
  engine::GameObject* home = Get("SaveLoadManager");
  auto* manager = home->AddComponent<game::SaveLoadManager>();
  manager->replayLog = home->AddComponent<game::ReplayLog>();
  messenger->saveLoadManager = manager;
  ASSERT_TRUE(engine::GameObject::Create("Tower 1")->AddComponent("Tower"));
  const std::string history = game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog);
  for (const char* kind : {"Defeated", "Defended"}) {
    SCOPED_TRACE(kind);
    engine::LogBook::Clear();
    engine::Files::Delete(history);
    for (int shown = 0; shown < 2; ++shown) {  // a button bound twice still saves once per tap
      messenger->showed = false;
      Show(kind, 0, 0, 0, 0, "Defense");
    }
    std::string whyNot;
    ASSERT_TRUE(engine::EventSystem::Click("Canvas/Messenger/" + std::string(kind) + "/ReplayBtn", &whyNot)) << whyNot;
    EXPECT_EQ(LogCount("f7hcQeOM1a"), 1u);
    const engine::Json written = engine::ReadJsonFile(history, nullptr).value_or(engine::Json::object());
    EXPECT_EQ(written.value("ToReplay", engine::Json()),
              (engine::Json{{"Date", "5/6/2024 7:08:09 AM"}, {"Type", "Defense"}}));
    EXPECT_TRUE(engine::SceneManager::HasPending()) << "the replay scene is on its way";
  }
}

// Once gone, the banner and its replay button no longer take the taps meant for what lies under it.
TEST_F(MessengerTest, HiddenBannerLetsTapsThrough) {
  Show("Defeated", 0, 0, 0, 0, "Attack");
  Frames(1, kFrame);
  const engine::Vector2 button = Centre("Canvas/Messenger/Defeated/ReplayBtn");
  EXPECT_EQ(engine::EventSystem::Raycast(button), Get("Canvas/Messenger/Defeated/ReplayBtn"));
  ASSERT_GT(FramesUntil([&] { return !messenger->showed; }, kFrame), 0);
  EXPECT_EQ(engine::EventSystem::Raycast(button), nullptr);
}

}  // namespace
