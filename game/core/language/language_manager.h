#pragma once
// The language table and the scene's localisation. Every text the player reads (apart from a few
// literal English ones) is looked up here by key. The table is read once per run from the read-only
// language file "Language<English|Czech>.dat" chosen by the device preference "LanguageSettings",
// and replaced whole when the player picks another language.
//
// One LanguageManager per scene that shows texts. When its scene starts it loads the table if no
// scene has yet, otherwise fills the scene's fixed labels through the label table of the scene's
// kind (LanguageUIMain, LanguageUIEnemy or LanguageUIMulti) and the fixed captions no table lists
// (LocalizedText), and tells the tutorial overlays the language.
//
// Numbers, dates and booleans are always formatted the en-US way by the engine's own text code,
// whatever the language, so there is no culture to set here.
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/text.h"

namespace game {

class LanguageUIMain;
class LanguageUIEnemy;
class LanguageUIMulti;

class LanguageManager : public engine::Component {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  // Absent until the first language file is read; never written back. A file that cannot be read
  // or is not a JSON object leaves an empty table, so every later look-up still answers.
  static std::optional<Table> Strings;

  // The scene's tutorial overlays (the main one, and the home scene's story overlay). They take
  // the language through their operation "SetLanguage" (0 English, 1 Czech).
  engine::Ref<engine::Component> tmManager;
  engine::Ref<engine::Component> tmManagerStory;
  // Only the table of the scene's kind is set.
  engine::Ref<LanguageUIMain> languageUIMain;
  engine::Ref<LanguageUIEnemy> languageUIEnemy;
  engine::Ref<LanguageUIMulti> languageUIMulti;
  std::string languageInfo;  // the text of the last file read
  std::string language;      // the language name last read
  std::string result;

  static void Fields(engine::FieldList<LanguageManager>& f);
  static void Methods(engine::MethodList<LanguageManager>& m);

  // The text of a key. A missing key gives the empty text and an exception-level log line.
  static std::string getString(const std::string& name);
  // One of the loading tips "HotTip0", "HotTip1", ... up to the first missing number.
  static std::string GetRandomTip();
  // Reads the file of the language now in "LanguageSettings", rebuilds the table and fills the
  // scene's labels again.
  void LoadProperLanguage();
  // Passes the language index to the tutorial overlays.
  void TutorialLanguage();

  // The scene start. Awake, so the table exists before any component's Start asks for a text.
  void Awake() override;

  static void ResetForTests();

 private:
  // Fills the labels of this scene's kind and every LocalizedText caption and, except in the
  // multiplayer battle, sets the tutorial language.
  void FillSceneLabels();
  std::string SceneName() const;
};

// Label tables: each lists its label fields once, with the key whose text each receives. A label
// left unset in the scene data is skipped.
template <class Owner>
struct LabelRow {
  const char* field;
  engine::Ref<engine::Text> Owner::*label;
  const char* key;
};
template <class Owner>
struct LabelArrayRow {
  const char* field;
  std::vector<engine::Ref<engine::Text>> Owner::*labels;
  const char* key;
};

// Writes the text of the key into the label, when the label is set.
void SetLabelText(const engine::Ref<engine::Text>& label, const std::string& key);

template <class Owner>
using LabelRows = std::span<const LabelRow<Owner>>;
template <class Owner>
using LabelArrayRows = std::span<const LabelArrayRow<Owner>>;

template <class Owner>
void ListLabelFields(engine::FieldList<Owner>& f, std::type_identity_t<LabelRows<Owner>> rows,
                     std::type_identity_t<LabelArrayRows<Owner>> arrays = {}) {
  for (const auto& row : rows) f(row.field, row.label);
  for (const auto& row : arrays) f(row.field, row.labels);
}

template <class Owner>
void FillLabels(Owner& owner, std::type_identity_t<LabelRows<Owner>> rows,
                std::type_identity_t<LabelArrayRows<Owner>> arrays = {}) {
  for (const auto& row : rows) SetLabelText(owner.*row.label, row.key);
  for (const auto& row : arrays)
    for (const auto& label : owner.*row.labels) SetLabelText(label, row.key);
}

}  // namespace game
