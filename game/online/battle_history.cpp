/*
 * Keeps the attack and defense lines in one JSON file and deletes the replay files of lines that
 * have moved down the list. BattleHistoryActualization reads the whole history, inserts a line,
 * ages the tail of that list and writes everything back; HasLine searches the same file without
 * changing it. Nothing is held in memory between calls. A line's date text identifies the line and
 * also leads back to its replay file, so insertion, lookup and deletion depend on one date format.
 */
#include "game/online/battle_history.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"

namespace game::battle_history {

namespace {

// The newest lines that keep their replay files, and the most lines a list keeps.
constexpr size_t kLinesWithReplay = 8;
constexpr size_t kMaxLines = 15;

std::string HistoryPath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kBattleHistoryLog); }

// The name becomes a JSON key and part of the name of a file to delete, so callers check it here
// first; ReplayFilePath itself does not.
bool IsListName(std::string_view listName) { return listName == kAttack || listName == kDefense; }

// The history as stored; nothing when there is none. A file that cannot be read is set aside, so
// the next line starts a fresh history instead of never being written.
std::optional<engine::Json> ReadHistory() {
  const std::string path = HistoryPath();
  if (!engine::Files::Exists(path)) return std::nullopt;
  std::string error;
  std::optional<engine::Json> history = engine::ReadJsonFile(path, &error);
  if (history) return history;
  const std::string aside = PlayerFiles::SetAsideCorrupt(path);
  engine::LogException(engine::GameError("GQDMMCQ2Ae - Battle history cannot be read (" + error +
                                         "); a new one is started" +
                                         (aside.empty() ? "." : ", kept as " + aside + ".")));
  return std::nullopt;
}

}  // namespace

// The name goes down to the second, so two battles of one list with the same start second share a
// file.
std::string ReplayFilePath(std::string_view listName, engine::DateTime start) {
  return engine::Application::persistentDataPath() + "/" + std::string(listName) + "_" +
         start.ToString("yyyy-MM-dd-hh-mm-ss-tt") + ".dat";
}

bool BattleHistoryActualization(std::string_view listName, bool win, std::string_view typeOfFigth,
                                engine::DateTime date, std::string_view enemyName) {
  if (!IsListName(listName)) {
    engine::LogException(engine::GameError("qIX1a0Je5g - A battle history line names no list; it is not added."));
    return false;
  }
  engine::Json line = engine::Json::object();
  line["Date"] = date.ToString();
  line["Win"] = win;
  line["Enemy"] = std::string(enemyName);
  line["TypeOfFight"] = std::string(typeOfFigth);
  line["ReplayPossibility"] = true;

  const std::string list(listName);
  std::optional<engine::Json> history = ReadHistory();
  if (!history) {
    history = engine::Json::object();
    (*history)[list] = engine::Json::array({line});
    (*history)[std::string(listName == kDefense ? kAttack : kDefense)] = engine::Json::array();
    (*history)["ToReplay"] = engine::Json::object();
    return engine::Files::WriteText(HistoryPath(), engine::DumpJson(*history));
  }

  engine::Json& lines = (*history)[list];
  // A list that is missing or of the wrong type starts empty; the other list is written back as it
  // was read.
  if (!lines.is_array()) lines = engine::Json::array();
  lines.insert(lines.begin(), std::move(line));
  if (lines.size() > kLinesWithReplay) {
    // The min keeps the iterator inside the list: with 9 lines it erases from 9, the end, so
    // nothing goes; with 16 it drops index 15 alone. Dropped lines are not examined, because a
    // line added here passes index 8, and loses its replay, before it reaches index 15.
    lines.erase(lines.begin() + std::ptrdiff_t(std::min(lines.size(), kMaxLines)), lines.end());
    for (size_t i = kLinesWithReplay; i < lines.size(); ++i) {
      engine::Json& old = lines[i];
      if (!old.is_object()) continue;
      auto possible = old.find("ReplayPossibility");
      if (possible == old.end() || !possible->is_boolean() || !possible->get<bool>()) continue;
      auto oldDate = old.find("Date");
      std::optional<engine::DateTime> start = oldDate != old.end() && oldDate->is_string()
                                                  ? engine::DateTime::Parse(oldDate->get_ref<const std::string&>())
                                                  : std::nullopt;
      // The name is made of the fixed list name and the date's digits and letters only.
      if (start) engine::Files::Delete(ReplayFilePath(listName, *start));
      // Marked even when the date could not be parsed and no file was deleted, so the next
      // insertion does not try the line again.
      old["ReplayPossibility"] = false;
    }
  }
  return engine::Files::WriteText(HistoryPath(), engine::DumpJson(*history));
}

bool HasLine(std::string_view listName, engine::DateTime date, std::string_view enemyName) {
  if (!IsListName(listName) || !engine::Files::Exists(HistoryPath())) return false;
  std::string error;
  // Unlike in ReadHistory, a file that cannot be read stays where it is: the lookup just answers
  // false.
  std::optional<engine::Json> history = engine::ReadJsonFile(HistoryPath(), &error);
  if (!history) return false;
  auto lines = history->find(std::string(listName));
  if (lines == history->end() || !lines->is_array()) return false;
  // Dates are compared as the text the insertion stored, so a difference too small to show in that
  // text does not count.
  const std::string dateText = date.ToString();
  return std::any_of(lines->begin(), lines->end(), [&](const engine::Json& line) {
    if (!line.is_object()) return false;
    auto d = line.find("Date");
    auto e = line.find("Enemy");
    return d != line.end() && e != line.end() && d->is_string() && e->is_string() &&
           d->get_ref<const std::string&>() == dateText && e->get_ref<const std::string&>() == enemyName;
  });
}

}  // namespace game::battle_history
