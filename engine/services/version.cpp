/*
 * Turns dotted version text into four numbers and back. Parse splits at the dots and reads each
 * part strictly, so one bad field rejects the whole text.
 */
#include "engine/services/version.h"

#include <charconv>
#include <vector>

#include "engine/services/text_format.h"

namespace engine {
namespace {

std::optional<int> ParseField(std::string_view text) {
  text = Text::Trim(text);
  // Needed because from_chars would itself accept a leading minus.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no signs
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early means stray characters, as in "5a"; overflow is reported through the error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Version> Version::Parse(std::string_view text) {
  std::vector<std::string> parts = Text::Split(text, '.');
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  // Fields not given keep their -1, so "1.2" becomes 1, 2, -1, -1.
  int fields[4] = {0, 0, -1, -1};
  for (size_t i = 0; i < parts.size(); ++i) {
    auto field = ParseField(parts[i]);
    if (!field) return std::nullopt;
    fields[i] = *field;
  }
  return Version{fields[0], fields[1], fields[2], fields[3]};
}

std::string Version::ToString() const {
  std::string text = std::to_string(major) + "." + std::to_string(minor);
  if (build >= 0) text += "." + std::to_string(build);
  if (build >= 0 && revision >= 0) text += "." + std::to_string(revision);
  return text;
}

}  // namespace engine
