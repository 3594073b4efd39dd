// Guards the two shipped language files. Every text the player reads is looked up by key, and a
// key missing from one language shows an empty label there, so both files must stay flat,
// complete and in step with each other.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/support/test_paths.h"

namespace {

using Table = std::map<std::string, std::string>;

const char* const kLanguages[] = {"English", "Czech"};

std::filesystem::path LanguageFile(const std::string& language) {
  return testing_support::AssetsDir() / "streaming" / ("Language" + language + ".dat");
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names of the top-level members in file order, duplicates included: the parsed object keeps only
// the last of two equal keys, which would silently drop a text.
std::vector<std::string> TopLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  auto collect = [&keys](int depth, engine::Json::parse_event_t event, engine::Json& parsed) {
    if (depth == 1 && event == engine::Json::parse_event_t::key) keys.push_back(parsed.get<std::string>());
    return true;
  };
  [[maybe_unused]] const auto whole = engine::Json::parse(text, collect, /*allow_exceptions=*/false);
  return keys;
}

bool IsBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// The file's text parsed, or nothing with the reason in *problem.
std::optional<engine::Json> ParseLanguageFile(const std::string& language, std::string* text, std::string* problem) {
  const auto path = LanguageFile(language);
  const auto read = ReadWhole(path);
  if (!read) {
    *problem = "cannot read " + path.string();
    return std::nullopt;
  }
  *text = *read;
  return engine::ParseJsonText(*text, path.string(), problem);  // the game's own checks
}

// The key-to-text table of one language, or nothing when the file is not a flat object of texts
// (the format test reports why).
std::optional<Table> LoadTable(const std::string& language) {
  std::string text, problem;
  const auto parsed = ParseLanguageFile(language, &text, &problem);
  if (!parsed) return std::nullopt;
  Table table;
  for (const auto& [key, value] : parsed->items()) {
    if (!value.is_string()) return std::nullopt;
    table[key] = value.get<std::string>();
  }
  return table;
}

std::string KeysOnlyIn(const Table& a, const Table& b) {
  std::string keys;
  for (const auto& [key, text] : a) {
    if (!b.count(key)) keys += " \"" + key + "\"";
  }
  return keys.empty() ? " none" : keys;
}

// Placeholders such as "{0}" in order of appearance; a brace outside a closed pair is kept as it
// stands, so that it shows up as a difference too.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const auto close = text.find_first_of("{}", i + 1);
      if (close != std::string::npos && text[close] == '}') {
        found.push_back(text.substr(i, close - i + 1));
        i = close;
        continue;
      }
      found.push_back("{");
    } else if (text[i] == '}') {
      found.push_back("}");
    }
  }
  return found;
}

bool EndsWithBlank(const std::string& text) { return !text.empty() && text.back() == ' '; }

class LanguageFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    english_ = LoadTable("English");
    czech_ = LoadTable("Czech");
  }
  void SetUp() override {
    if (!english_ || !czech_) GTEST_SKIP() << "a language file did not load; see ParseAsFlatTablesOfTexts";
  }
  static std::optional<Table> english_;
  static std::optional<Table> czech_;
};

std::optional<Table> LanguageFiles::english_;
std::optional<Table> LanguageFiles::czech_;

TEST(LanguageFilesFormat, ParseAsFlatTablesOfTexts) {
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    std::string text, problem;
    const auto parsed = ParseLanguageFile(language, &text, &problem);
    ASSERT_TRUE(parsed) << problem;
    EXPECT_FALSE(parsed->empty());
    for (const auto& [key, value] : parsed->items()) {
      if (!value.is_string()) {
        ADD_FAILURE() << "\"" << key << "\" is not a text";
      } else if (IsBlank(value.get<std::string>())) {
        ADD_FAILURE() << "\"" << key << "\" has no text";
      }
    }
    std::set<std::string> seen;
    for (const auto& key : TopLevelKeys(text)) {
      if (!seen.insert(key).second) ADD_FAILURE() << "\"" << key << "\" appears twice";
    }
  }
}

TEST_F(LanguageFiles, HoldTheSameKeys) {
  EXPECT_EQ(english_->size(), czech_->size());
  EXPECT_TRUE(KeysOnlyIn(*english_, *czech_) == " none" && KeysOnlyIn(*czech_, *english_) == " none")
      << "only in English:" << KeysOnlyIn(*english_, *czech_) << "\nonly in Czech:" << KeysOnlyIn(*czech_, *english_);
}

// A tip is drawn from "HotTip0", "HotTip1", ... up to the first missing number, so a gap would hide
// every tip after it.
TEST_F(LanguageFiles, NumberLoadingTipsFromZeroWithoutGap) {
  for (const auto* table : {&*english_, &*czech_}) {
    size_t count = 0;
    while (table->count("HotTip" + std::to_string(count))) ++count;
    EXPECT_GE(count, 8u) << "tips HotTip0 to HotTip7 must all be there";
    for (const auto& [key, text] : *table) {
      if (key.rfind("HotTip", 0) != 0) continue;
      const auto number = key.substr(6);
      const bool counted = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
                           (number == "0" || number[0] != '0') && number.size() < 10 && std::stoul(number) < count;
      EXPECT_TRUE(counted) << "\"" << key << "\" lies after the gap at HotTip" << count << " and is never shown";
    }
  }
}

// Code joins texts with values directly ("Level " + 3), so a translation keeps the English text's
// placeholders and its trailing blank. A leading blank may differ: Czech attaches "krát" to a number.
TEST_F(LanguageFiles, CzechKeepsThePlaceholdersAndJoinsOfEnglish) {
  for (const auto& [key, english] : *english_) {
    const auto czech = czech_->find(key);
    if (czech == czech_->end()) continue;
    EXPECT_EQ(Placeholders(czech->second), Placeholders(english)) << "\"" << key << "\": " << czech->second;
    EXPECT_EQ(EndsWithBlank(czech->second), EndsWithBlank(english))
        << "\"" << key << "\": \"" << english << "\" / \"" << czech->second << "\"";
  }
}

}  // namespace
