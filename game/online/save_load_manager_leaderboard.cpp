// The leaderboard part of the progress reply and the home scene's leaderboard panel.
//
// The part: "TRUE" or anything else | own stats "points,position,server clock,protection start"
// (read after "TRUE") | then pairs of a marker "current" or "top" and a row
// "position,nickname,points,colonies,experience". Own stats that do not read leave everything as
// it was; a row of another shape is dropped.
//
// The panel shows each list sorted by position, one row per row object. Every row starts white at
// half opacity, the player's own row is green, and the "current" list scrolls to the own row.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/map/territory_script.h"
#include "game/net/server_reply.h"
#include "game/online/identity.h"
#include "game/online/leader_board_stats_ui.h"
#include "game/online/shown_map.h"

namespace game {

namespace {

constexpr engine::Color kRowColor{1, 1, 1, 0.5f};
constexpr engine::Color kOwnRowColor{0, 1, 0, 1};

// The whole text must be one number that fits an int: from_chars takes a leading minus but no plus
// sign or space, and the end check refuses "12a". Empty and overflowing text give nothing as well.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A text that Split gives no result for becomes an empty list, so callers need only check sizes.
std::vector<std::string> Items(std::string_view text, char separator) {
  return ServerReply::Split(text, separator).value_or(std::vector<std::string>{});
}

// Exactly five fields are required, so a nickname holding the field separator makes a sixth and
// the row is refused. The nickname itself is taken unchecked.
std::optional<SaveLoadManager::PlayerStatsLeaderboard> ReadRow(std::string_view item) {
  const std::vector<std::string> fields = Items(item, ServerReply::kFieldSeparator);
  if (fields.size() != 5) return std::nullopt;
  const auto position = WholeNumber(fields[0]), points = WholeNumber(fields[2]), colonies = WholeNumber(fields[3]),
             exp = WholeNumber(fields[4]);
  if (!position || !points || !colonies || !exp) return std::nullopt;
  return SaveLoadManager::PlayerStatsLeaderboard{*position, fields[1], *points, *colonies, *exp};
}

void SetLabel(engine::GameObject* row, std::string_view child, const std::string& value) {
  engine::Transform* label = row->transform()->Find(child);
  engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (text) text->text = value;
}

void SetBackground(engine::GameObject* row, engine::Color color) {
  if (engine::Image* image = row->GetComponent<engine::Image>()) image->color = color;
}

void FillRow(engine::GameObject* row, const SaveLoadManager::PlayerStatsLeaderboard& stats) {
  row->SetActive(true);
  // Row objects are reused between fills, so the colour is reset here to clear an earlier own-row
  // green. A caller must therefore colour the own row after this call.
  SetBackground(row, kRowColor);
  SetLabel(row, "InGameName", stats.inGameName);
  SetLabel(row, "PositionText", std::to_string(stats.position) + ".");
  SetLabel(row, "ExpText", LanguageManager::getString("expDescUI") + " " + std::to_string(stats.exp));
  SetLabel(row, "NumOfPoints", std::to_string(stats.points));
  SetLabel(row, "NumOfColonies", std::to_string(stats.colonies));
}

void SortByPosition(std::vector<SaveLoadManager::PlayerStatsLeaderboard>& rows) {
  // The sort is stable, so rows with equal positions keep the order of the reply.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
}

// The offset that brings row i of n into the list's view (rows 90 apart, the view 440 high).
float ScrollOffset(size_t i, size_t n) {
  if (i <= 1) return 0;
  // The signed cast matters: with 4 rows, 360 - 440 is -80, where size_t would wrap to a huge
  // number. With 10 rows, rows 8 and 9 both give 460, which puts the list's end at the view's
  // lower edge.
  if (i + 2 >= n) return float(int64_t(n) * 90 - 440);
  // Centres the row: row 5 of 10 gives 540 - 265 = 275, and its middle at 495 then lies 220 below
  // the view's top, half of 440.
  return float(int64_t(i + 1) * 90 - 265);
}

}  // namespace

void SaveLoadManager::LeaderboardFields(engine::FieldList<SaveLoadManager>& f) {
  REDOUBT_FIELD(f, leaderboardStatsUI);
  REDOUBT_FIELD(f, currentPositionUI);
  REDOUBT_FIELD(f, topPlayersUI);
  REDOUBT_FIELD(f, currentLeaderboardStats);
  REDOUBT_FIELD(f, topLeaderboardStats);
}

// Only stores the reply's rows; AssignLeaderboard puts them on the panel.
void SaveLoadManager::LeaderboardFromDatabase(std::string_view wwwtext) {
  const std::vector<std::string> items = Items(wwwtext, ServerReply::kItemSeparator);
  TerritoryScript* map = ShownMap(*this);
  if (ServerReply::At(items, 0) == "TRUE") {
    const std::vector<std::string> stats = Items(ServerReply::At(items, 1), ServerReply::kFieldSeparator);
    // The size check guards the indexing below. Too few fields leave all four values empty, and
    // fields beyond the fourth are ignored.
    const std::optional<int> points = stats.size() >= 4 ? WholeNumber(stats[0]) : std::nullopt;
    const std::optional<int> position = stats.size() >= 4 ? WholeNumber(stats[1]) : std::nullopt;
    const std::optional<engine::DateTime> serverTime =
        stats.size() >= 4 ? engine::DateTime::Parse(stats[2]) : std::nullopt;
    const std::optional<engine::DateTime> protectionStart =
        stats.size() >= 4 ? engine::DateTime::Parse(stats[3]) : std::nullopt;
    // All four values are checked before the first write, so a bad one also keeps the previously
    // stored rows.
    if (!points || !position || !serverTime || !protectionStart) return;
    if (map) map->multiLeaderboardPlaying = true;
    leaderboardPosition = *position;
    if (UserInfoHolder* identity = userIdHolder ? Identity(*this) : nullptr) {
      identity->serverTime = *serverTime;
      identity->userProtectionStart = *protectionStart;
      // The device clock is noted together with the server's, so SetProtectionTimer adds only the
      // device time passed since. With server time 10:00 and protection start 04:00, half an hour
      // later 6:30 has elapsed and 5:30:00 of the 12 hours is left.
      identity->userTime = engine::Clock::Now();
      // From here on OnlineFrame refreshes the protection timer every frame.
      identity->serverDateSet = true;
    }
    SetProtectionTimer();
    if (auto* display = engine::ComponentCast<LeaderBoardStatsUI>(leaderboardStatsUI.get())) {
      if (display->pointsText) display->pointsText->text = std::to_string(*points);
      if (display->possitionText) display->possitionText->text = std::to_string(*position);
      display->gameObject()->SetActive(true);
    }
  } else if (map) {
    map->multiLeaderboardPlaying = false;
  }

  // The lists are replaced even when the first item is not "TRUE"; only the own stats depend on
  // it.
  currentPosLeaderboard.clear();
  topPosLeaderboard.clear();
  for (size_t i = 2; i < items.size(); ++i) {
    const bool current = items[i] == "current";
    // An unknown item is skipped singly, so reading picks up again at the next marker.
    if (!current && items[i] != "top") continue;
    // Steps from the marker to its row; a marker that ends the reply has none. A row that fails to
    // read is still consumed with its marker.
    if (++i >= items.size()) break;
    if (std::optional<PlayerStatsLeaderboard> row = ReadRow(items[i]))
      (current ? currentPosLeaderboard : topPosLeaderboard).push_back(std::move(*row));
  }
}

void SaveLoadManager::AssignLeaderboard() {
  // Hiding every row first removes leftovers when the new list is shorter than the last one shown.
  for (const auto* rows : {&currentLeaderboardStats, &topLeaderboardStats})
    for (const auto& row : *rows)
      if (row) row->SetActive(false);

  SortByPosition(currentPosLeaderboard);
  // Stats beyond the available row objects are not shown, and the scroll offset counts shown rows
  // only.
  const size_t currentShown = std::min(currentPosLeaderboard.size(), currentLeaderboardStats.size());
  for (size_t i = 0; i < currentShown; ++i) {
    engine::GameObject* row = currentLeaderboardStats[i].get();
    if (!row) continue;
    FillRow(row, currentPosLeaderboard[i]);
    if (currentPosLeaderboard[i].inGameName == multiName) {
      // Without an own row in the list, the offset from an earlier fill stays in use.
      leaderboardPositionScroll = {0, ScrollOffset(i, currentShown), 0};
      SetBackground(row, kOwnRowColor);
    }
  }

  SortByPosition(topPosLeaderboard);
  const size_t topShown = std::min(topPosLeaderboard.size(), topLeaderboardStats.size());
  for (size_t i = 0; i < topShown; ++i) {
    engine::GameObject* row = topLeaderboardStats[i].get();
    if (!row) continue;
    FillRow(row, topPosLeaderboard[i]);
    if (topPosLeaderboard[i].inGameName == multiName) SetBackground(row, kOwnRowColor);
  }
  // Must follow the loop over the current list, which may have just set the offset.
  ResetLeaderboardScroll();
}

void SaveLoadManager::ResetLeaderboardScroll() {
  if (currentPositionUI) currentPositionUI->transform()->SetLocalPosition(leaderboardPositionScroll);
  if (topPlayersUI) topPlayersUI->transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace game
