// The splitting of the game server's positional plain-text replies, at every separator the readers
// use and nested as they nest it (items, then fields, then records, then parts). Splitting is
// bounded, joining the pieces gives the text back, and reading past the end gives the empty text.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/net/server_reply.h"

namespace {

using game::ServerReply;

constexpr char kSeparators[] = {ServerReply::kItemSeparator, ServerReply::kFieldSeparator,
                                ServerReply::kRecordSeparator, ServerReply::kPartSeparator};

std::string Join(const std::vector<std::string>& pieces, char separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text += (i ? std::string(1, separator) : "") + pieces[i];
  return text;
}

void SplitDown(std::string_view text, size_t level) {
  if (level == std::size(kSeparators)) return;
  const char separator = kSeparators[level];
  std::optional<std::vector<std::string>> pieces = ServerReply::Split(text, separator);
  if (!pieces) {
    if (size_t(std::count(text.begin(), text.end(), separator)) < ServerReply::kMaxPieces)
      fuzz_support::Fail("a text within the bound was refused");
    return;
  }
  if (pieces->empty() || pieces->size() > ServerReply::kMaxPieces) fuzz_support::Fail("piece count out of bounds");
  if (Join(*pieces, separator) != text) fuzz_support::Fail("the pieces do not join back to the text");
  if (!ServerReply::At(*pieces, pieces->size()).empty()) fuzz_support::Fail("reading past the end gave a text");

  std::optional<std::vector<std::string>> list = ServerReply::List(text, separator);
  if (text == ServerReply::kNull ? !list || !list->empty() : list != pieces)
    fuzz_support::Fail("a list reads differently from its split");

  if (ServerReply::CharacterCount(text) > text.size()) fuzz_support::Fail("more characters than bytes");
  for (const std::string& piece : *pieces) SplitDown(piece, level + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SplitDown(fuzz_support::AsText(data, size), 0);
  return 0;
}
