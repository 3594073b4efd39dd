#pragma once
// The game server's store on disk: an SQLite database file holding the players, the multiplayer
// leaderboard, every player's copy of the game state and his news. The server writes the players
// a request changed in one transaction before it answers, so an accepted request survives a killed
// server. Every statement binds its values as parameters; no text from a request is part of SQL.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/game_server/accounts.h"
#include "tools/game_server/news.h"
#include "tools/game_server/store.h"

struct sqlite3;

namespace game_server {

class Database {
 public:
  struct PlayerState {
    Player player;
    std::optional<PlayerStore> store;
    PlayerNews news;
  };
  struct Content {
    std::vector<PlayerState> players;  // in the order of their user ids
    std::vector<std::pair<std::string, std::string>> leaderboard;
  };

  // Opens the file, creating it and its tables when missing; null with the reason in `error`.
  static std::unique_ptr<Database> Open(const std::string& file, std::string& error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Everything stored; no value with the reason in `error` when it cannot be read.
  std::optional<Content> Load(std::string& error);
  // Replaces these players whole and the leaderboard, all in one transaction; false (and nothing
  // written) when it fails.
  bool Save(const std::vector<PlayerState>& players,
            const std::vector<std::pair<std::string, std::string>>& leaderboard, std::string& error);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  bool Run(const char* sql, std::string& error);

  sqlite3* db_;
};

}  // namespace game_server
