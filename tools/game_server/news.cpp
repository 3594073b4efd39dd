/*
 * Builds the loss and replay parts of the replies in two steps: the Take methods send and mark
 * entries, and the clearing methods later delete only marked ones. Entries not yet cleared are
 * sent again with the next reply.
 */
#include "tools/game_server/news.h"

namespace game_server {
namespace {

// A comma is allowed, because a replay record is split at ";" and not at ",".
bool HasSeparator(const std::string& text) { return text.find_first_of("|!;") != std::string::npos; }

bool IsCase(const std::string& text, const char* word) {
  std::string lower;
  for (char c : text) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == word;
}

}  // namespace

bool RelayedReplay::IsSendable() const {
  for (const std::string* field : {&replay, &battleType, &start, &attacker, &result})
    if (field->empty() || HasSeparator(*field)) return false;
  // The start must be a real date in this format, not merely text of the right length.
  if (!engine::DateTime::ParseExact(start, "yyyy-MM-dd-HH-mm-ss")) return false;
  return IsCase(result, "true") || IsCase(result, "false");
}

std::vector<std::string> PlayerNews::TakeLossLog() {
  std::vector<std::string> items;
  // Each territory adds three items and each colony loss one, so a reader must go by the leading
  // word.
  for (Loss& loss : losses) {
    if (loss.colonies) {
      items.push_back("LostColonies");
    } else {
      items.push_back("LostTerritory");
      items.push_back(std::to_string(loss.territory));
      items.push_back(loss.holder);
    }
    loss.reported = true;
  }
  return items;
}

std::string PlayerNews::TakeReplayPart() {
  std::string part;
  for (RelayedReplay& r : replays) {
    if (!part.empty()) part += "|";
    part += "Replay|" + r.replay + ";" + r.battleType + ";" + r.start + ";" + r.attacker + ";" + r.result;
    r.relayed = true;
  }
  return part;
}

void PlayerNews::ClearReportedLosses() {
  std::erase_if(losses, [](const Loss& loss) { return loss.reported; });
}

void PlayerNews::RemoveRelayedReplays() {
  std::erase_if(replays, [](const RelayedReplay& r) { return r.relayed; });
}

}  // namespace game_server
