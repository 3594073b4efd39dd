/*
 * Keeps one process-wide table of texts by key, built from the language file that the stored
 * preference names, and pushes those texts into the labels of the running scene. Awake either
 * loads the table or, when an earlier scene has done so, goes straight to filling labels. Both
 * paths end in FillSceneLabels, which fills the scene's label component, then the LocalizedText
 * captions, and in two scene kinds tells the tutorial overlays the language. Look-ups are static,
 * so they need no instance.
 */
#include "game/core/language/language_manager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/method_arg.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/random.h"
#include "engine/services/test_resets.h"
#include "game/core/language/language_ui_enemy.h"
#include "game/core/language/language_ui_main.h"
#include "game/core/language/language_ui_multi.h"
#include "game/core/language/localized_text.h"
#include "game/core/stores/scene_names.h"

namespace game {

std::optional<LanguageManager::Table> LanguageManager::Strings;

namespace {

constexpr const char* kLanguagePreference = "LanguageSettings";

std::string PreferredLanguage() { return engine::Prefs::GetString(kLanguagePreference, "English"); }

// The language name becomes part of a file name, so only plain letters may reach it.
bool IsPlainName(const std::string& name) {
  // The empty check is needed because all_of is true for an empty range. The unsigned char
  // parameter keeps isalpha defined for bytes above 127.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); });
}

// The tutorial overlay is a device service stand-in that takes its language by operation name;
// a scene without an overlay leaves the reference empty.
void GiveLanguageToOverlay(engine::Component* overlay, int languageIndex) {
  if (overlay)
    engine::TypeRegistry::CallMethod(overlay, "SetLanguage", engine::MethodArg{engine::Json(languageIndex), {}});
}

// The table built from a language file's text; empty (logged) when the text is not a JSON object.
LanguageManager::Table ParseTable(const std::string& text, const std::string& fileName) {
  LanguageManager::Table table;
  std::string error;
  std::optional<engine::Json> parsed = engine::ParseJsonText(text, fileName, &error);
  if (!parsed) {
    engine::LogException(engine::GameError("Rq5TnLw8Zc - The language file is not a JSON object: " + error));
    return table;
  }
  // A value that is not a string costs only its own key; the other entries still load.
  for (const auto& [key, value] : parsed->items()) {
    if (value.is_string())
      table[key] = value.get<std::string>();
    else
      engine::LogWarning("Language file " + fileName + ": \"" + key + "\" is not a text and is left out.");
  }
  return table;
}

}  // namespace

void LanguageManager::Fields(engine::FieldList<LanguageManager>& f) {
  REDOUBT_FIELD(f, tmManager);
  REDOUBT_FIELD(f, tmManagerStory);
  REDOUBT_FIELD(f, languageUIMain);
  REDOUBT_FIELD(f, languageUIEnemy);
  REDOUBT_FIELD(f, languageUIMulti);
}

void LanguageManager::Methods(engine::MethodList<LanguageManager>& m) {
  REDOUBT_METHOD(m, LoadProperLanguage);
  REDOUBT_METHOD(m, TutorialLanguage);
}

std::string LanguageManager::getString(const std::string& name) {
  if (Strings) {
    // The text is returned as a copy, so it stays valid after a reload replaces the table.
    if (auto it = Strings->find(name); it != Strings->end()) return it->second;
  }
  engine::LogException(engine::GameError("YYFfk0xBT4 - The specified string does not exist: " + name));
  return "";
}

std::string LanguageManager::GetRandomTip() {
  std::vector<const std::string*> tips;
  if (Strings) {
    for (;;) {
      // The number of tips found so far is also the next number to try. With HotTip0, HotTip1 and
      // HotTip3 present, the search for HotTip2 fails and HotTip3 is never offered.
      auto it = Strings->find("HotTip" + std::to_string(tips.size()));
      if (it == Strings->end()) break;
      tips.push_back(&it->second);
    }
  }
  if (tips.empty()) {
    engine::LogWarning("The language table holds no loading tip.");
    return "";
  }
  return *tips[size_t(engine::Random::Range(0, int(tips.size())))];
}

void LanguageManager::LoadProperLanguage() {
  language = PreferredLanguage();
  const std::string fileName = "Language" + language + ".dat";
  // The asset folder is a plain folder on every platform this game runs on, so the file is read
  // directly rather than fetched as a packed asset.
  std::optional<std::string> text;
  // A name such as "en-US" fails on its hyphen, so no read is tried and it ends in the same branch
  // as an unreadable file.
  if (IsPlainName(language))
    text = engine::Files::ReadText(engine::Application::streamingAssetsPath() + "/" + fileName);
  if (!text) {
    engine::LogException(engine::GameError("Kp3VxMd7Qs - The language file can not be read: " + fileName));
    languageInfo.clear();
    // An empty table still counts as loaded, so later scenes do not retry the file; only another
    // LoadProperLanguage call does.
    Strings.emplace();
  } else {
    languageInfo = *text;
    engine::Log("languageInfo: " + languageInfo);
    Strings = ParseTable(languageInfo, fileName);
  }
  FillSceneLabels();
}

void LanguageManager::TutorialLanguage() {
  // The preference is read again because Awake may have skipped the load, which leaves this
  // object's language member unset.
  const std::string preferred = PreferredLanguage();
  int index = -1;
  if (preferred == "English") index = 0;
  if (preferred == "Czech") index = 1;
  // A name other than these two leaves the overlays untouched, even if its language file was
  // loaded.
  if (index < 0) {
    engine::LogException(engine::GameError("XDnFdeTEs6 - Can not set proper language for Tutorial."));
    return;
  }
  GiveLanguageToOverlay(tmManager.get(), index);
  if (SceneName() == scene_names::kMain) GiveLanguageToOverlay(tmManagerStory.get(), index);
}

void LanguageManager::Awake() {
  if (!Strings) {
    LoadProperLanguage();
    return;
  }
  FillSceneLabels();
}

void LanguageManager::FillSceneLabels() {
  const std::string scene = SceneName();
  if (scene == scene_names::kMain) {
    if (languageUIMain) languageUIMain->InitializeAllTexts();
  } else if (scene == scene_names::kEnemy) {
    if (languageUIEnemy) languageUIEnemy->InitializeAllTexts();
  } else if (scene == scene_names::kMultiplayerEnemy) {
    if (languageUIMulti) languageUIMulti->InitializeAllTexts();
  }
  // This runs whatever the scene's name, so a scene without a label component still gets its
  // captions.
  LocalizedText::FillAll();
  if (scene == scene_names::kMain || scene == scene_names::kEnemy) TutorialLanguage();
}

std::string LanguageManager::SceneName() const {
  engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  return scene ? scene->name() : std::string();
}

void LanguageManager::ResetForTests() { Strings.reset(); }
REDOUBT_REGISTER_TEST_RESET(LanguageManager::ResetForTests);

void SetLabelText(const engine::Ref<engine::Text>& label, const std::string& key) {
  // An unset label is skipped before the look-up, so it logs nothing even when its key is missing.
  if (label) label->text = LanguageManager::getString(key);
}

REDOUBT_COMPONENT(LanguageManager)

}  // namespace game
