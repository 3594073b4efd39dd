/*
 * Converts key codes to names and back. A fixed table holds the single keys and their aliases; a
 * list built on first use holds the letters, digits and function keys. Both directions search the
 * table before the list.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Canonical names first; the aliases after them are only read, never written.
constexpr NamedKey kNamedKeys[] = {
    {KeyCode::None, "None"},
    {KeyCode::Space, "Space"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Plus, "Plus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::Escape, "Esc"},
    {KeyCode::Escape, "Back"},
    {KeyCode::Return, "Enter"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::Plus, "+"},
};

// The casts matter: std::tolower is undefined for negative values, which a plain char may hold for
// non-ASCII bytes.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Names of the keys that come in runs: letters, digits and function keys.
const std::array<std::string, int(KeyCode::Count)>& RunNames() {
  // Indexed by key code, with empty strings outside the runs. Each run must stay consecutive in
  // the enum: F1 + 4 gets the name "F5".
  static const auto names = [] {
    std::array<std::string, int(KeyCode::Count)> n;
    for (int i = 0; i < 26; ++i) n[int(KeyCode::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) n[int(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    for (int i = 0; i < 12; ++i) n[int(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
    return n;
  }();
  return names;
}

}  // namespace

std::optional<KeyCode> ParseKeyName(std::string_view name) {
  // A bare digit is in neither source, so it is computed: "7" gives Alpha0 + 7, which is Alpha7.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    return KeyCode(int(KeyCode::Alpha0) + (name[0] - '0'));
  // None is skipped, so the text "None" gives nullopt even though KeyName writes it.
  for (const NamedKey& k : kNamedKeys)
    if (k.key != KeyCode::None && EqualsIgnoreCase(k.name, name)) return k.key;
  const auto& runs = RunNames();
  // Without the empty check, an empty name would match the first unnamed slot.
  for (int i = 0; i < int(KeyCode::Count); ++i)
    if (!runs[i].empty() && EqualsIgnoreCase(runs[i], name)) return KeyCode(i);
  return std::nullopt;
}

// The first match wins, so table order makes Escape "Escape" and not "Esc". The view points at
// static storage and stays valid; a code out of range gives an empty one.
std::string_view KeyName(KeyCode key) {
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  int i = int(key);
  if (i >= 0 && i < int(KeyCode::Count)) return RunNames()[i];
  return {};
}

}  // namespace engine
