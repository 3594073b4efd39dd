#pragma once
// Reading the game server's positional plain-text replies. There is no quoting: a separator inside
// a value splits it. Replies are untrusted, so splitting is bounded and reading an index that is
// not there gives the empty text instead of a fault; a reader checks the count it needs first and
// treats a reply without it as a failed call.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ServerReply {
 public:
  static constexpr char kItemSeparator = '|';    // items of a reply, entries of a list field
  static constexpr char kFieldSeparator = ',';   // fields of one item
  static constexpr char kRecordSeparator = ';';  // fields of a relayed replay record
  static constexpr char kPartSeparator = '!';    // the five parts of the progress reply
  // Stands in place of a list that is empty.
  static constexpr std::string_view kNull = "NULL";
  // More pieces than this and the text is not read at all (a few megabytes of separators would
  // otherwise become millions of strings).
  static constexpr std::size_t kMaxPieces = 100000;

  // Every piece between separators, empty ones kept: "a||b" gives three pieces, "" gives one empty
  // piece. Nothing when the text has more than kMaxPieces pieces.
  static std::optional<std::vector<std::string>> Split(std::string_view text, char separator);
  // A list-valued text: "NULL" is the empty list, anything else is split as above.
  static std::optional<std::vector<std::string>> List(std::string_view text, char separator = kItemSeparator);
  // The piece at the index, or the empty text when there is none.
  static std::string_view At(const std::vector<std::string>& pieces, std::size_t index);
  // A user id: the text when it is a whole number above 0 in plain decimal digits (no sign, no
  // leading zero, at most 18 digits); nothing otherwise.
  static std::optional<std::string> UserID(std::string_view text);
  // UTF-8 characters (not bytes) of the text; a byte that is not UTF-8 counts as one.
  static std::size_t CharacterCount(std::string_view text);
};

}  // namespace game
