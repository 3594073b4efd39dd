// Every text a scene or template draws comes from the language files: each label is bound to a key
// (through a scene's label table, the map dialogue's captions or a LocalizedText caption) whose
// English text is the label's text in the data, and the key is in both language files. Only
// numbers, symbols, the fixed English names of buildings, troops and heroes, "COMPLETED" and the
// loading scene's own texts may stand in the data unbound.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/core/language/language_manager.h"
#include "game/core/language/language_ui_enemy.h"
#include "game/core/language/language_ui_main.h"
#include "game/core/language/language_ui_multi.h"
#include "game/core/language/localized_text.h"
#include "tests/game/content/content_checks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;
using namespace content_checks;

namespace {

namespace fs = std::filesystem;

// A bound label shows this mark followed by its key once filled from the test's table.
constexpr char kMark = '\x1f';
constexpr const char* kMissingKey = "YYFfk0xBT4 - The specified string does not exist: ";

const std::set<std::string> kFixedNames = {
    // buildings
    "Teleport", "Sniper", "Cannon", "Machine Gun", "Howitzer", "Thunder Gun", "Laser Gun", "Taunt Tower", "Mine",
    "Gold Stock", "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster",
    // troops
    "Robot", "Scorpspider", "Tank", "Heavy", "Dron Winner", "Artillery Bomb", "Healing Spell",
    // heroes
    "Vodo Zod", "Zad Ara", "Zuzo Dadiva",
    // the finished stage
    "COMPLETED"};

// Numbers and their forms ("1,000", "0/0", "+0", "2x") and symbols ("?", ">>", the close "X" and
// the info "i") read the same in every language.
bool ReadsTheSameInEveryLanguage(const std::string& text) {
  if (text == "X" || text == "i") return true;
  size_t letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) || c >= 0x80;
  if (letters == 0) return true;
  return letters == 1 && text.back() == 'x' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[0]));
}

using Table = game::LanguageManager::Table;

Table ReadTable(const std::string& language) {
  Table table;
  const Json j = ReadJson(testing_support::AssetsDir() / "streaming" / ("Language" + language + ".dat"));
  for (const auto& [key, value] : j.items()) table[key] = value.is_string() ? value.get<std::string>() : "";
  return table;
}

// The templates placed as objects (not named in fields) in the file's object tree, and in theirs.
void AddPlacedTemplates(const Json& objects, std::set<std::string>& placed) {
  if (!objects.is_array()) return;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    if (auto t = o.find("template"); t != o.end() && t->is_string() && placed.insert(t->get<std::string>()).second) {
      const Json file = ReadJson(SceneLoader::TemplateFile(t->get<std::string>()));
      AddPlacedTemplates(Json::array({file}), placed);
    }
    if (auto children = o.find("children"); children != o.end()) AddPlacedTemplates(*children, placed);
  }
}

class TextBinding : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Layers::Load((testing_support::AssetsDir() / "project.json").string());
    english = ReadTable("English");
    czech = ReadTable("Czech");
    // Every key of either file, so a key that one file lacks is still seen and named.
    Table marked;
    for (const Table* t : {&english, &czech})
      for (const auto& [key, text] : *t) marked[key] = kMark + key;
    game::LanguageManager::Strings = marked;
  }

  // Fills every label of the objects below `roots` from the marked table and lists the labels
  // that break the rule.
  // `unboundAllowed`: a template placed in a scene is filled by that scene's tables, where its
  // unbound labels are caught.
  void Check(const std::string& file, const std::vector<GameObject*>& roots, bool unboundAllowed) {
    std::vector<std::pair<Text*, std::string>> labels;
    for (GameObject* root : roots)
      for (Text* label : root->GetComponentsInChildren<Text>(true)) labels.push_back({label, label->text});
    LogBook::Clear();
    for (GameObject* root : roots) {
      for (auto* table : root->GetComponentsInChildren<game::LanguageUIMain>(true)) table->InitializeAllTexts();
      for (auto* table : root->GetComponentsInChildren<game::LanguageUIEnemy>(true)) table->InitializeAllTexts();
      for (auto* table : root->GetComponentsInChildren<game::LanguageUIMulti>(true)) table->InitializeAllTexts();
      for (auto* caption : root->GetComponentsInChildren<game::LocalizedText>(true)) caption->Fill();
    }
    // A key that no file has fills its label with the empty text and is named in the log.
    std::set<std::string> missingKeys;
    for (const LogEntry& e : LogBook::Entries())
      if (e.message.rfind(kMissingKey, 0) == 0) missingKeys.insert(e.message.substr(std::string(kMissingKey).size()));
    std::string missing;
    for (const std::string& key : missingKeys) missing += (missing.empty() ? "\"" : ", \"") + key + "\"";
    bool missingShown = false;
    for (const auto& [label, data] : labels) {
      const std::string path = label->gameObject()->transform()->path();
      const std::string& shown = label->text;
      if (!shown.empty() && shown[0] == kMark) {
        const std::string key = shown.substr(1);
        if (!english.count(key))
          Fail(file, path, data, "is bound to \"" + key + "\", missing from LanguageEnglish.dat");
        if (!czech.count(key)) Fail(file, path, data, "is bound to \"" + key + "\", missing from LanguageCzech.dat");
        if (english.count(key) && !data.empty() && data != english[key])
          Fail(file, path, data, "is bound to \"" + key + "\", whose English text is \"" + english[key] + "\"");
      } else if (shown.empty() && !data.empty()) {
        Fail(file, path, data, "is bound to a key no language file has: " + missing);
        missingShown = true;
      } else if (shown == data && !data.empty() && !unboundAllowed && !kFixedNames.count(data) &&
                 !ReadsTheSameInEveryLanguage(data)) {
        Fail(file, path, data, "is bound to no language key");
      }
    }
    if (!missing.empty() && !missingShown) Fail(file, "", "", "binds keys no language file has: " + missing);
  }

  void Fail(const std::string& file, const std::string& path, const std::string& text, const std::string& problem) {
    failures << "\n  " << file << (path.empty() ? "" : ": " + path) << (text.empty() ? "" : " \"" + text + "\"") << " "
             << problem;
  }

  Table english, czech;
  std::ostringstream failures;
};

TEST_F(TextBinding, EveryDrawnTextComesFromAKeyOfBothLanguageFiles) {
  // The batch stays open, so nothing is awoken: the labels are filled only by the test's own calls,
  // and the fixture's reset drops the objects unawoken.
  World::BeginBatch();
  const fs::path scenes = testing_support::AssetsDir() / "scenes";
  std::vector<fs::path> sceneFiles;
  for (const auto& e : fs::directory_iterator(scenes))
    if (e.path().extension() == ".json" && e.path().stem() != "build") sceneFiles.push_back(e.path());
  std::sort(sceneFiles.begin(), sceneFiles.end());
  ASSERT_GT(sceneFiles.size(), 4u);
  std::set<std::string> placed;
  for (const fs::path& f : sceneFiles) {
    const std::string name = f.stem().string();
    const Json sceneJson = ReadJson(f);
    AddPlacedTemplates(sceneJson["objects"], placed);
    Scene* scene = World::CreateScene(name, -1);
    World::SetActiveScene(scene);
    SceneLoader::BuildScene(sceneJson, scene, f.string());
    std::vector<GameObject*> roots;
    for (Transform* root : scene->rootTransforms()) roots.push_back(root->gameObject());
    Check("scenes/" + name + ".json", roots, name == "LoadingScene");
    World::UnloadScene(scene);
  }
  const std::vector<std::string> templates = TemplateNames();
  ASSERT_GT(templates.size(), 100u);
  for (const std::string& name : templates) {
    GameObject* root = SceneLoader::Instantiate(name);
    ASSERT_TRUE(root) << name;
    Check("templates/" + name + ".json", {root}, placed.count(name) > 0);
  }

  EXPECT_TRUE(failures.str().empty()) << "Texts not from the language files:" << failures.str();
}

}  // namespace
