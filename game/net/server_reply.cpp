/*
 * Splits the server's replies into pieces and checks user ids, returning nothing for text that
 * breaks the limits.
 */
#include "game/net/server_reply.h"

#include "engine/services/utf8.h"

namespace game {

std::optional<std::vector<std::string>> ServerReply::Split(std::string_view text, char separator) {
  std::size_t pieces = 1;
  for (char c : text) {
    // Counting before any string is built stops oversized text early and gives the exact size to
    // reserve.
    if (c == separator && ++pieces > kMaxPieces) return std::nullopt;
  }
  std::vector<std::string> out;
  out.reserve(pieces);
  while (true) {
    const std::size_t at = text.find(separator);
    // For the last piece at is npos, and substr then takes all the remaining text.
    out.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return out;
}

std::optional<std::vector<std::string>> ServerReply::List(std::string_view text, char separator) {
  if (text == kNull) return std::vector<std::string>{};
  return Split(text, separator);
}

std::string_view ServerReply::At(const std::vector<std::string>& pieces, std::size_t index) {
  return index < pieces.size() ? std::string_view(pieces[index]) : std::string_view();
}

std::size_t ServerReply::CharacterCount(std::string_view text) { return engine::Utf8::CountCharacters(text); }

std::optional<std::string> ServerReply::UserID(std::string_view text) {
  // Eighteen digits fit a signed 64-bit integer; the test for a first '0' also refuses "0" itself.
  if (text.empty() || text.size() > 18 || text[0] == '0') return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::string(text);
}

}  // namespace game
