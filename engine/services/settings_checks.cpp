/*
 * Filters a settings file's values in place before they are used. DropBadSettings walks the
 * entries, compares each one's kind with its shipped counterpart, then applies any form rule
 * listed for its name, and goes down into objects that both sides have. Refused entries are logged
 * and erased, so a later merge finds nothing there to override the shipped value with.
 */
#include "engine/services/settings_checks.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/log.h"

namespace engine {
namespace {

// The returned words serve both as the log text and as the kind being compared. The three number
// types share one text, so a user's 2.5 may replace a shipped 30.
const char* KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return "a text";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "null";
  }
}

bool IsPassPhrase(const Json& value) {
  constexpr std::string_view kLayout = "xxxx-xxxx-xxxxxx";
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  // Equal lengths keep the index below within both strings.
  if (text.size() != kLayout.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A hyphen must stand exactly where the layout has one, and nowhere else; an uppercase letter
    // fails too.
    const bool fits = kLayout[i] == '-' ? c == '-' : (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!fits) return false;
  }
  return true;
}

// The name is the full dotted name, so a rule for a nested entry would be written as
// "outer.inner".
struct FormRule {
  std::string_view name;
  bool (*fits)(const Json&);
  std::string_view form;
};

constexpr FormRule kFormRules[] = {
    {"cipherPassPhrase", IsPassPhrase,
     "16 characters of lowercase letters and digits in groups of 4, 4 and 6 joined by \"-\""},
};

const FormRule* RuleFor(std::string_view name) {
  for (const FormRule& rule : kFormRules)
    if (rule.name == name) return &rule;
  return nullptr;
}

// Checks the entries of one object; `prefix` names the object they sit in ("gameServices.").
void DropBadEntries(Json& values, const Json& shipped, const std::string& prefix, std::string_view file) {
  // Keys are gathered here and erased after the loop, since erasing during the walk would
  // invalidate its iterator.
  std::vector<std::string> refused;
  for (auto& [key, value] : values.items()) {
    const std::string name = prefix + key;
    const auto model = shipped.find(key);
    const bool hasModel = model != shipped.end();
    const std::string consequence = hasModel ? "the shipped value stays." : "the setting stays unset.";
    const FormRule* rule = RuleFor(name);
    // The view makes this compare characters, not pointers. The kind is checked before the form,
    // so a wrong kind is reported as such and only once.
    if (hasModel && std::string_view(KindOf(*model)) != KindOf(value)) {
      LogException(GameError("OgkcmFdq33 - Setting \"" + name + "\" in " + std::string(file) + " is " + KindOf(value) +
                             ", not " + KindOf(*model) + "; " + consequence));
      refused.push_back(key);
    } else if (rule && !rule->fits(value)) {
      LogException(GameError("Vpspw9QDPL - Setting \"" + name + "\" in " + std::string(file) + " is not " +
                             std::string(rule->form) + "; " + consequence));
      refused.push_back(key);
    } else if (hasModel && value.is_object()) {
      DropBadEntries(value, *model, name + ".", file);
    }
  }
  for (const std::string& key : refused) values.erase(key);
}

}  // namespace

void DropBadSettings(Json& values, const Json& shipped, std::string_view file) {
  if (values.is_object()) DropBadEntries(values, shipped, "", file);
}

}  // namespace engine
