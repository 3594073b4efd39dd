// The language table, the loading tips, the tutorial language and the scenes' label tables.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/services/files.h"
#include "engine/services/random.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/language/language_ui_enemy.h"
#include "game/core/language/language_ui_main.h"
#include "game/core/language/language_ui_multi.h"
#include "game/core/language/localized_text.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using core_ui_test::CoreUiTest;
using game::LanguageManager;

// Stands in for the tutorial overlay: remembers the language it was given.
class TutorialOverlayProbe : public engine::Component {
 public:
  // Stays at -1 until SetLanguage is called, so -1 in the case table below means that the overlay
  // was told nothing.
  int language = -1;
  int calls = 0;
  void SetLanguage(int index) {
    language = index;
    ++calls;
  }
  static void Methods(engine::MethodList<TutorialOverlayProbe>& m) { REDOUBT_METHOD(m, SetLanguage); }
};
// The scene JSON names this type as a string, so it has to be registered under that name before a
// test can build it.
REDOUBT_COMPONENT(TutorialOverlayProbe)

engine::Json ShippedTable(const std::string& language) {
  // The expected texts come straight from the shipped file and not through LanguageManager, so a
  // comparison sets two separate reads against each other. A file that can't be read gives an
  // empty object; text that is not JSON throws and fails the test.
  auto text = engine::Files::ReadText(testing_support::AssetsDir() / "streaming" / ("Language" + language + ".dat"));
  return text ? engine::Json::parse(*text) : engine::Json::object();
}

class LanguageTest : public CoreUiTest {
 protected:
  // A streaming folder of the test's own, with an English file of this text.
  void UseEnglishFile(const std::string& text) {
    // A failed write ends the helper here, before the path is switched, so the streaming path only
    // moves to this folder once the English file is in it. Call the helper before StartManager,
    // whose scene start reads the file.
    ASSERT_TRUE(engine::Files::WriteText(streaming.path() / "LanguageEnglish.dat", text));
    engine::Application::SetStreamingAssetsPath(streaming.str());
  }
  // A scene holding only a language manager: its start reads the file.
  LanguageManager* StartManager(const std::string& sceneName = "LoadingScene") {
    Build(sceneName,
          R"({ "objects": [ { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] } ] })");
    return Get<LanguageManager>("LanguageManager");
  }
  // A member and not a local of UseEnglishFile, because the folder must still be there when the
  // manager starts later in the test.
  testing_support::TempDir streaming;
};

TEST_F(LanguageTest, LooksUpKeysAndReportsOnlyMissingOnes) {
  // "title" and "Title" differ only in case and have different texts, so a look-up that ignored
  // case would return the wrong one for one of them.
  UseEnglishFile(R"({"title": "Hello", "empty": "", "Title": "Other"})");
  StartManager();
  EXPECT_EQ(LanguageManager::getString("title"), "Hello");
  EXPECT_EQ(LanguageManager::getString("Title"), "Other");  // keys are case-sensitive
  EXPECT_EQ(LanguageManager::getString("empty"), "");
  // An empty text and a missing key both come back as "", and only the log tells them apart. This
  // check must stay ahead of the "noSuchKey" look-up, which logs the same id.
  EXPECT_FALSE(engine::LogBook::HasId("YYFfk0xBT4"));

  EXPECT_EQ(LanguageManager::getString("noSuchKey"), "");
  EXPECT_TRUE(engine::LogBook::HasId("YYFfk0xBT4"));
  EXPECT_TRUE(engine::LogBook::Contains("YYFfk0xBT4 - The specified string does not exist: noSuchKey"));
}

TEST_F(LanguageTest, DrawsTipsOnlyUpToTheFirstGap) {
  // HotTip5 is left out: counting from 0 stops there, so five tips can be drawn, and t6 and t7
  // must not turn up although the file holds them.
  UseEnglishFile(R"({"HotTip0": "t0", "HotTip1": "t1", "HotTip2": "t2", "HotTip3": "t3", "HotTip4": "t4",
                     "HotTip6": "t6", "HotTip7": "t7"})");
  StartManager();
  // A fixed seed makes the draws the same on each run.
  engine::Random::InitState(7);
  std::set<std::string> drawn;
  // With five equally likely tips, the chance that 300 draws miss a given one is 0.8 to the power
  // of 300, about 1 in 10^29, so the set can be compared exactly.
  for (int i = 0; i < 300; ++i) drawn.insert(LanguageManager::GetRandomTip());
  EXPECT_EQ(drawn, (std::set<std::string>{"t0", "t1", "t2", "t3", "t4"}));
}

TEST_F(LanguageTest, ReadsTheFileOncePerRunAndLogsItsText) {
  StartManager();
  // The manager logs the file's text when it reads it, so the number of these entries stands for
  // the number of reads. It must still be 1 after the second scene start below.
  EXPECT_EQ(LogCount("languageInfo: "), 1u);
  EXPECT_EQ(LanguageManager::getString("messUpgFin"), ShippedTable("English")["messUpgFin"].get<std::string>());
  StartManager("MainScene");  // a later scene start only refills labels
  EXPECT_EQ(LogCount("languageInfo: "), 1u);
}

// A bad language file never stops the game: the table is there but empty, so every text is empty
// and reports itself as missing.
TEST_F(LanguageTest, BadFileLeavesAnEmptyTable) {
  struct Case {
    const char* what;
    const char* language;
    const char* fileText;  // nullptr: no file
    const char* id;
  };
  // A file that can't be found and a name that climbs out of the folder share one id; broken JSON
  // and JSON of the wrong kind share the other.
  const Case cases[] = {
      {"missing file", "English", nullptr, "Kp3VxMd7Qs"},
      {"not JSON", "English", "{\"a\": ", "Rq5TnLw8Zc"},
      {"JSON but not an object", "English", "[\"a\", \"b\"]", "Rq5TnLw8Zc"},
      {"a name that leaves the folder", "/../../English", nullptr, "Kp3VxMd7Qs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogBook::Clear();
    // The table is kept for the whole run, so without this reset the second row would still see
    // the first row's table and read no file.
    LanguageManager::ResetForTests();
    // The asset folder sits one level down with a readable file above it, so a name that climbs
    // out of the folder would find something to read.
    testing_support::TempDir folder;
    // The "Language" directory is what lets the climbing name resolve. "Language" +
    // "/../../English" + ".dat" under assets gives assets/Language/../../English.dat, which is the
    // English.dat written next to assets.
    ASSERT_TRUE(engine::Files::CreateDirectory(folder.path() / "assets" / "Language"));
    ASSERT_TRUE(engine::Files::WriteText(folder.path() / "English.dat", "{\"a\": \"b\"}"));
    engine::Application::SetStreamingAssetsPath((folder.path() / "assets").string());
    if (c.fileText) {
      ASSERT_TRUE(engine::Files::WriteText(folder.path() / "assets" / "LanguageEnglish.dat", c.fileText));
    }
    // Set before the manager starts, since its start picks the file by this preference.
    engine::Prefs::SetString("LanguageSettings", c.language);

    StartManager();
    ASSERT_TRUE(LanguageManager::Strings.has_value());
    EXPECT_TRUE(LanguageManager::Strings->empty());
    EXPECT_TRUE(engine::LogBook::HasId(c.id));
    // "a" is the key in the English.dat above the asset folder, so a "b" here would show that the
    // last row had read it.
    EXPECT_EQ(LanguageManager::getString("a"), "");
    EXPECT_EQ(LanguageManager::GetRandomTip(), "");
  }
}

TEST_F(LanguageTest, TellsTheTutorialOverlaysTheLanguageByScene) {
  struct Case {
    const char* scene;
    const char* language;  // nullptr: no preference
    int main;              // the index the main overlay gets; -1: none
    int story;
  };
  // MainScene tells both overlays, EnemyScene only the main one, and the other two scenes neither.
  // No preference counts as English, index 0; a language that is neither English nor Czech gives
  // no index even in MainScene.
  const Case cases[] = {
      {"MainScene", nullptr, 0, 0},        {"MainScene", "Czech", 1, 1},
      {"EnemyScene", "Czech", 1, -1},      {"MultiplayerEnemyScene", "Czech", -1, -1},
      {"LoadingScene", "English", -1, -1}, {"MainScene", "German", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + (c.language ? c.language : "(none)"));
    engine::LogBook::Clear();
    LanguageManager::ResetForTests();
    // Clears the language left by the row before, so that the row without a preference really has
    // none.
    engine::Prefs::DeleteAll();
    if (c.language) engine::Prefs::SetString("LanguageSettings", c.language);
    Build(c.scene, R"({ "objects": [
      { "name": "Overlay", "components": [ { "type": "TutorialOverlayProbe" } ] },
      { "name": "StoryOverlay", "components": [ { "type": "TutorialOverlayProbe" } ] },
      { "name": "LanguageManager", "components": [ { "type": "LanguageManager",
          "tmManager": { "ref": "Overlay", "component": "TutorialOverlayProbe" },
          "tmManagerStory": { "ref": "StoryOverlay", "component": "TutorialOverlayProbe" } } ] } ] })");
    EXPECT_EQ(Get<TutorialOverlayProbe>("Overlay")->language, c.main);
    EXPECT_EQ(Get<TutorialOverlayProbe>("StoryOverlay")->language, c.story);
    // A null language is turned into "" first, because a std::string must not be made from a null
    // pointer. Only the unknown language may log this id.
    EXPECT_EQ(engine::LogBook::HasId("XDnFdeTEs6"), std::string(c.language ? c.language : "") == "German");
    // Each row builds objects of the same names, so this row's scene goes before the next one is
    // built.
    engine::World::UnloadScene(engine::World::activeScene());
  }
}

// A caption that no label table lists shows its key's text: those present at the scene start,
// hidden or not, at once; one made later when it starts; all of them again after a switch.
TEST_F(LanguageTest, CaptionsShowTheirKeyAndFollowALanguageSwitch) {
  Build("MainScene", R"({ "objects": [
      { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
      { "name": "Shown", "components": [ { "type": "Text", "text": "Cancel" },
                                         { "type": "LocalizedText", "key": "troopsMenCancBtn" } ] },
      { "name": "Hidden", "active": false,
        "components": [ { "type": "Text", "text": "Available" }, { "type": "LocalizedText", "key": "tfAvailable" } ] } ] })");
  const engine::Json english = ShippedTable("English"), czech = ShippedTable("Czech");
  auto text = [this](const std::string& path) { return Get<engine::Text>(path)->text; };
  // Changing the preference does not touch the captions by itself; LoadProperLanguage on the next
  // line reads it and refills them.
  engine::Prefs::SetString("LanguageSettings", "Czech");
  Get<LanguageManager>("LanguageManager")->LoadProperLanguage();
  EXPECT_EQ(text("Shown"), czech["troopsMenCancBtn"].get<std::string>());
  EXPECT_EQ(text("Hidden"), czech["tfAvailable"].get<std::string>());

  // Made after the switch to Czech and given the English "Yes", so the Czech text can only come
  // from the caption's own start. The key is set before the frame in which that start runs.
  engine::GameObject* later = engine::GameObject::Create("Later");
  later->AddComponent<engine::Text>()->text = "Yes";
  later->AddComponent<game::LocalizedText>()->key = "yes";
  Frames(1);
  EXPECT_EQ(text("Later"), czech["yes"].get<std::string>());

  engine::Prefs::SetString("LanguageSettings", "English");
  Get<LanguageManager>("LanguageManager")->LoadProperLanguage();
  for (const auto& [path, key] : {std::pair{"Shown", "troopsMenCancBtn"}, {"Hidden", "tfAvailable"}, {"Later", "yes"}})
    EXPECT_EQ(text(path), english[key].get<std::string>()) << path;
}

// Builds a scene whose label table has every label field wired to a label of its own (two for an
// array field; the map dialogue's panel is no label), so a field whose key is missing from a
// language shows up as a logged look-up.
class LabelTableTest : public CoreUiTest {
 protected:
  // Table is the component class and tableType its registered name; both must mean the same type,
  // because the fields found by name are written from an instance of the class. managerField is
  // the LanguageManager field that points to the table.
  template <class Table>
  void BuildWithEveryLabel(const std::string& sceneName, const std::string& tableType,
                           const std::string& managerField) {
    // Which fields are arrays: the default of an array field writes as a list.
    engine::GameObject* probe = engine::GameObject::Create("probe");
    auto* blank = probe->AddComponent<Table>();
    engine::SaveContext save;
    engine::Json labels = engine::Json::array();
    engine::Json table = engine::Json::object();
    table["type"] = tableType;
    table["languageManager"] = engine::Json{{"ref", "LanguageManager"}};
    // Does two things at once: it adds a Text object under "Labels" and notes its path for the
    // later checks, then returns the reference that wires a table field to it.
    auto addLabel = [&](const std::string& name) {
      engine::Json label = engine::Json::object();
      label["name"] = name;
      label["components"] = engine::Json::array({engine::Json{{"type", "Text"}}});
      labels.push_back(label);
      labelPaths.push_back("Labels/" + name);
      return engine::Json{{"ref", "Labels/" + name}, {"component", "Text"}};
    };
    for (const auto& field : engine::TypeRegistry::Find(tableType)->fields) {
      // languageManager is already wired above, and a label reference would overwrite it.
      if (field.name == "languageManager" || field.name == "mapDialogueUI") continue;
      // An array field gets two labels with the index added to its name: cliffText becomes
      // cliffText0 and cliffText1. This shows that the whole array is filled and not just its
      // first element.
      if (field.write(blank, save).is_array())
        table[field.name] = engine::Json::array({addLabel(field.name + "0"), addLabel(field.name + "1")});
      else
        table[field.name] = addLabel(field.name);
    }
    // The probe was needed only to tell array fields from single ones; the table under test is the
    // one built from the JSON.
    engine::Destroy(probe);
    engine::Json manager = engine::Json::object();
    manager["type"] = "LanguageManager";
    manager[managerField] = engine::Json{{"ref", "Table"}, {"component", tableType}};
    engine::Json scene = engine::Json::object();
    scene["objects"] = engine::Json::array();
    scene["objects"].push_back(engine::Json{{"name", "Labels"}, {"children", labels}});
    scene["objects"].push_back(engine::Json{{"name", "Table"}, {"components", engine::Json::array({table})}});
    scene["objects"].push_back(
        engine::Json{{"name", "LanguageManager"}, {"components", engine::Json::array({manager})}});
    Build(sceneName, scene.dump());
  }
  std::string LabelText(const std::string& name) { return Get<engine::Text>("Labels/" + name)->text; }
  // Every label shows a text; none of their keys was missing.
  void ExpectEveryLabelFilled() {
    // Both checks are needed: a key that is there with an empty text logs nothing, and a label
    // that the table forgets to fill logs nothing either. Those two show up only as an empty
    // label.
    EXPECT_FALSE(engine::LogBook::HasId("YYFfk0xBT4"));
    for (const auto& path : labelPaths) EXPECT_NE(Get<engine::Text>(path)->text, "") << path;
  }
  // Grows with each BuildWithEveryLabel, so a test that builds a second scene must clear it first
  // or it would look for labels of the scene before.
  std::vector<std::string> labelPaths;
};

TEST_F(LabelTableTest, HomeSceneLabelsFollowALanguageSwitch) {
  BuildWithEveryLabel<game::LanguageUIMain>("MainScene", "LanguageUIMain", "languageUIMain");
  // Guards against an empty pass: if few or no fields were found, the loop over the labels would
  // have little to check and still succeed.
  EXPECT_GT(labelPaths.size(), 120u);
  ExpectEveryLabelFilled();

  // A sample of labels whose key is not their own name, and label arrays.
  const std::pair<const char*, const char*> samples[] = {{"settTit", "quitPanSettBtn"},
                                                         {"upgModInfoPanBtn", "ok"},
                                                         {"heroUpgPanPostCancelBtn", "troopsMenCancBtn"},
                                                         {"languagePanEnText", "settLangEn"},
                                                         {"tfTimeSlider1", "tfTime"},
                                                         {"cliffText0", "mapCliffText"},
                                                         {"heroSelectedTexts1", "heroSelected"},
                                                         {"regSupplyPCBtnText", "fuelCells"},
                                                         {"tfUnitSize0", "tfUnitSize"}};
  const engine::Json english = ShippedTable("English"), czech = ShippedTable("Czech");
  for (const auto& [label, key] : samples) EXPECT_EQ(LabelText(label), english[key].get<std::string>()) << label;

  engine::Prefs::SetString("LanguageSettings", "Czech");
  Get<LanguageManager>("LanguageManager")->LoadProperLanguage();
  // The log is not cleared after the first check, so a key missing from either language fails
  // here.
  ExpectEveryLabelFilled();
  for (const auto& [label, key] : samples) EXPECT_EQ(LabelText(label), czech[key].get<std::string>()) << label;
}

TEST_F(LabelTableTest, BattleHistoryTabsRetitleThePanel) {
  BuildWithEveryLabel<game::LanguageUIMain>("MainScene", "LanguageUIMain", "languageUIMain");
  auto* table = Get<game::LanguageUIMain>("Table");
  const engine::Json english = ShippedTable("English");
  // The defense tab comes first, so the title has to change again for the attack check to pass.
  table->DefenseHistoryBtnClicked();
  EXPECT_EQ(LabelText("attackLogTitle"), english["defenseHistory"].get<std::string>());
  table->AttackHistoryBtnClicked();
  EXPECT_EQ(LabelText("attackLogTitle"), english["attackHistory"].get<std::string>());
}

TEST_F(LabelTableTest, BattleScenesFillTheirOwnTables) {
  for (const char* language : {"English", "Czech"}) {
    SCOPED_TRACE(language);
    engine::Prefs::SetString("LanguageSettings", language);
    const engine::Json expected = ShippedTable(language);

    // Makes the next scene start read the file of the language just set; otherwise the Czech round
    // would be filled from the English table.
    LanguageManager::ResetForTests();
    labelPaths.clear();
    BuildWithEveryLabel<game::LanguageUIEnemy>("EnemyScene", "LanguageUIEnemy", "languageUIEnemy");
    ExpectEveryLabelFilled();
    EXPECT_EQ(LabelText("coinsCollected"), expected["collectedCoins"].get<std::string>());
    engine::World::UnloadScene(engine::World::activeScene());

    labelPaths.clear();  // the table is loaded now: this scene start only fills labels
    BuildWithEveryLabel<game::LanguageUIMulti>("MultiplayerEnemyScene", "LanguageUIMulti", "languageUIMulti");
    ExpectEveryLabelFilled();
    EXPECT_EQ(LabelText("enemyNameTit"), expected["colonyPanEnemy"].get<std::string>());
    EXPECT_EQ(LabelText("cliffText1"), expected["mapCliffText"].get<std::string>());
    engine::World::UnloadScene(engine::World::activeScene());
  }
}

TEST_F(LabelTableTest, OtherScenesHaveNoLabelTable) {
  BuildWithEveryLabel<game::LanguageUIMain>("ReplayScene", "LanguageUIMain", "languageUIMain");
  // The labels are built without a text, so an empty one shows that the manager left the table
  // alone in this scene although it was wired to it.
  for (const auto& path : labelPaths) EXPECT_EQ(Get<engine::Text>(path)->text, "") << path;
}

}  // namespace
