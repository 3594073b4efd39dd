/*
 * Stores and reloads the server's whole state through one SQLite connection. Open creates the
 * tables, Load rebuilds the players and then hangs the rows of the other tables on them, and Save
 * writes the given players and the leaderboard back in a single transaction. Lists keep their
 * order through a `seq` column that Save numbers from 0 and Load sorts by. The Statement helper
 * owns each prepared statement and must be gone before the connection closes, which is why
 * statements live only inside the methods that use them.
 */
#include "tools/game_server/database.h"

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace game_server {
namespace {

// Runs on every open, and IF NOT EXISTS makes that harmless for a filled file. It also means that
// a table already there keeps its old shape: a column added to this text does not reach existing
// files.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  user_id TEXT PRIMARY KEY, nickname TEXT NOT NULL, email TEXT NOT NULL, google_id TEXT NOT NULL,
  has_store INTEGER NOT NULL, protection_start INTEGER, opponent_id TEXT, opponent_searched TEXT);
CREATE TABLE IF NOT EXISTS leaderboard (seq INTEGER PRIMARY KEY, user_id TEXT NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS columns (
  user_id TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (user_id, name));
CREATE TABLE IF NOT EXISTS territories (
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, idx INTEGER NOT NULL, status TEXT NOT NULL, owned TEXT NOT NULL,
  owner TEXT NOT NULL, tg_version TEXT NOT NULL, PRIMARY KEY (user_id, seq));
CREATE TABLE IF NOT EXISTS towers (
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, territory TEXT NOT NULL, x TEXT NOT NULL, z TEXT NOT NULL,
  level TEXT NOT NULL, upgrading TEXT NOT NULL, upg_start TEXT NOT NULL, upg_total TEXT NOT NULL,
  first_build TEXT NOT NULL, tower_type TEXT NOT NULL, PRIMARY KEY (user_id, seq));
CREATE TABLE IF NOT EXISTS losses (
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, colonies INTEGER NOT NULL, territory INTEGER NOT NULL,
  holder TEXT NOT NULL, reported INTEGER NOT NULL, PRIMARY KEY (user_id, seq));
CREATE TABLE IF NOT EXISTS replays (
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, replay TEXT NOT NULL, battle_type TEXT NOT NULL, start TEXT NOT NULL,
  attacker TEXT NOT NULL, result TEXT NOT NULL, relayed INTEGER NOT NULL, PRIMARY KEY (user_id, seq));
CREATE TABLE IF NOT EXISTS colonies (
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, enemy TEXT NOT NULL, territory INTEGER NOT NULL,
  PRIMARY KEY (user_id, seq));
)";

// The tables whose rows belong to one player through `user_id`. Save empties them all for a player
// before it inserts, so a new table of this sort belongs in the list too, or its old rows would
// survive or collide with the new ones. The leaderboard is cleared separately, as a whole.
constexpr const char* kChildTables[] = {"columns", "territories", "towers", "losses", "replays", "colonies"};

using Value = std::variant<std::nullptr_t, int64_t, std::string>;

// One prepared statement; values are bound by position, never written into the SQL text.
class Statement {
 public:
  // A failed prepare leaves `stmt_` null. The constructor does not report it; `ok()` shows it, and
  // Bind and Run then return false.
  Statement(sqlite3* db, const char* sql) : db_(db) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  // Finalizing a null statement does nothing, so this also holds after a failed prepare.
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Binds the values, runs the statement to its end and resets it; false on any fault.
  bool Run(std::initializer_list<Value> values) {
    if (!Bind(values)) return false;
    int rc;
    // Rows are stepped over unread. The loop ends at SQLITE_DONE or at an error, and `rc` keeps
    // which one it was past the reset below.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
  }
  bool Bind(std::initializer_list<Value> values) {
    if (!stmt_) return false;
    // SQLite refuses to bind to a statement that is still being stepped, so the reset comes first.
    // A reset keeps the old values, hence the separate clearing.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // Parameters count from 1, whereas the columns read by Text and Number count from 0.
    int index = 1;
    for (const Value& value : values) {
      int rc = SQLITE_OK;
      if (const int64_t* number = std::get_if<int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *number);
      } else if (const std::string* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the
        // caller's temporary list of values. The explicit length keeps zero bytes inside the text.
        rc = sqlite3_bind_text(stmt_, index, text->data(), int(text->size()), SQLITE_TRANSIENT);
      } else {
        rc = sqlite3_bind_null(stmt_, index);
      }
      if (rc != SQLITE_OK) return false;
      ++index;
    }
    return true;
  }
  bool Next() { return sqlite3_step(stmt_) == SQLITE_ROW; }
  std::string Text(int column) const {
    // The text is fetched before its length because fetching may convert the value, and the byte
    // count must be that of the converted text. NULL comes back as an empty string.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column)) : "";
  }
  // NULL reads as 0 here, so a column where the two differ needs IsNull first.
  int64_t Number(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Copies the message, since SQLite's own buffer may be overwritten by the next call on the
// connection.
std::string Reason(sqlite3* db) { return sqlite3_errmsg(db); }

// The pointer leads into the vector and holds only until the vector grows. Load therefore calls
// this after the last player has been added.
Database::PlayerState* Find(std::vector<Database::PlayerState>& players, const std::string& userID) {
  for (Database::PlayerState& state : players)
    if (state.player.userID == userID) return &state;
  return nullptr;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::string& file, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it carries the reason and
    // still has to be closed. It is null only when there was no memory for it.
    error = db ? Reason(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to five seconds for a lock held by another connection before a call gives up as busy.
  sqlite3_busy_timeout(db, 5000);
  // The object owns the connection from here on, so the early return below closes it too.
  std::unique_ptr<Database> database(new Database(db));
  // A committed transaction is on the disk before the answer goes out.
  if (!database->Run("PRAGMA synchronous = FULL;", error) || !database->Run(kSchema, error)) return nullptr;
  return database;
}

Database::~Database() { sqlite3_close(db_); }

bool Database::Run(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The message belongs to SQLite and is freed after the copy; freeing null is allowed.
  error = message ? message : Reason(db_);
  sqlite3_free(message);
  return false;
}

std::optional<Database::Content> Database::Load(std::string& error) {
  Content content;
  {
    // Players are read first because the rows of the per-player tables can only be attached to a
    // player already in the list. Ids are stored as text, and the cast sorts them as numbers: 999
    // comes before 1000, where text order would turn them round.
    Statement players(db_,
                      "SELECT user_id, nickname, email, google_id, has_store, protection_start, opponent_id, "
                      "opponent_searched FROM players ORDER BY CAST(user_id AS INTEGER)");
    if (!players.ok()) {
      error = Reason(db_);
      return std::nullopt;
    }
    while (players.Next()) {
      PlayerState state;
      state.player = Player{players.Text(0), players.Text(1), players.Text(2), players.Text(3)};
      // The defaults supply the set of columns that the stored values are laid over further down.
      // A player saved without a store gets none, which is not the same as an empty one.
      if (players.Number(4) != 0) state.store = PlayerStore::Defaults();
      if (!players.IsNull(5)) state.news.protectionStart = engine::DateTime(players.Number(5));
      // The id alone decides whether there is an opponent; Save writes both opponent columns or
      // neither.
      if (!players.IsNull(6)) state.news.opponent = Opponent{players.Text(6), players.Text(7)};
      content.players.push_back(std::move(state));
    }
  }
  Statement leaderboard(db_, "SELECT user_id, name FROM leaderboard ORDER BY seq");
  while (leaderboard.Next()) content.leaderboard.emplace_back(leaderboard.Text(0), leaderboard.Text(1));

  Statement columns(db_, "SELECT user_id, name, value FROM columns");
  while (columns.Next()) {
    PlayerState* state = Find(content.players, columns.Text(0));
    // Only names the store already has are accepted. A stored name outside the defaults is passed
    // over, and a default without a row keeps its value.
    if (state && state->store && state->store->columns.contains(columns.Text(1)))
      state->store->columns[columns.Text(1)] = columns.Text(2);
  }
  // `seq` starts again at 0 for each player, so the rows of different players come mixed, but each
  // player's own rows arrive in their saved order.
  Statement territories(db_, "SELECT user_id, idx, status, owned, owner, tg_version FROM territories ORDER BY seq");
  while (territories.Next())
    if (PlayerState* state = Find(content.players, territories.Text(0)); state && state->store)
      state->store->territories.push_back(StoredTerritory{int(territories.Number(1)), territories.Text(2),
                                                          territories.Text(3), territories.Text(4),
                                                          territories.Text(5)});
  Statement towers(db_,
                   "SELECT user_id, territory, x, z, level, upgrading, upg_start, upg_total, first_build, tower_type "
                   "FROM towers ORDER BY seq");
  while (towers.Next())
    if (PlayerState* state = Find(content.players, towers.Text(0)); state && state->store)
      state->store->towers.push_back(StoredTower{towers.Text(1), towers.Text(2), towers.Text(3), towers.Text(4),
                                                 towers.Text(5), towers.Text(6), towers.Text(7), towers.Text(8),
                                                 towers.Text(9)});
  Statement losses(db_, "SELECT user_id, colonies, territory, holder, reported FROM losses ORDER BY seq");
  // News exists for every player, so the losses, replays and colonies need no test for a store,
  // unlike the territories and towers above.
  while (losses.Next())
    if (PlayerState* state = Find(content.players, losses.Text(0)))
      state->news.losses.push_back(
          Loss{losses.Number(1) != 0, int(losses.Number(2)), losses.Text(3), losses.Number(4) != 0});
  Statement replays(db_,
                    "SELECT user_id, replay, battle_type, start, attacker, result, relayed FROM replays ORDER BY seq");
  while (replays.Next())
    if (PlayerState* state = Find(content.players, replays.Text(0)))
      state->news.replays.push_back(RelayedReplay{replays.Text(1), replays.Text(2), replays.Text(3), replays.Text(4),
                                                  replays.Text(5), replays.Number(6) != 0});
  Statement colonies(db_, "SELECT user_id, enemy, territory FROM colonies ORDER BY seq");
  while (colonies.Next())
    if (PlayerState* state = Find(content.players, colonies.Text(0)))
      state->news.colonies.push_back(Colony{colonies.Text(1), int(colonies.Number(2))});
  return content;
}

bool Database::Save(const std::vector<PlayerState>& players,
                    const std::vector<std::pair<std::string, std::string>>& leaderboard, std::string& error) {
  // IMMEDIATE takes the write lock at once, so a busy database is met here, before anything is
  // changed, and not halfway through the writing.
  if (!Run("BEGIN IMMEDIATE;", error)) return false;
  bool ok = true;
  {
    // The statements are prepared once and run again for each row. One that failed to prepare
    // makes its first Run return false. The enclosing block finalizes them before COMMIT or
    // ROLLBACK.
    Statement player(db_,
                     "INSERT OR REPLACE INTO players (user_id, nickname, email, google_id, has_store, "
                     "protection_start, opponent_id, opponent_searched) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    Statement column(db_, "INSERT INTO columns (user_id, name, value) VALUES (?, ?, ?)");
    Statement territory(db_,
                        "INSERT INTO territories (user_id, seq, idx, status, owned, owner, tg_version) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement tower(db_,
                    "INSERT INTO towers (user_id, seq, territory, x, z, level, upgrading, upg_start, upg_total, "
                    "first_build, tower_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement loss(
        db_, "INSERT INTO losses (user_id, seq, colonies, territory, holder, reported) VALUES (?, ?, ?, ?, ?, ?)");
    Statement replay(db_,
                     "INSERT INTO replays (user_id, seq, replay, battle_type, start, attacker, result, relayed) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    Statement colony(db_, "INSERT INTO colonies (user_id, seq, enemy, territory) VALUES (?, ?, ?, ?)");
    Statement clearLeaderboard(db_, "DELETE FROM leaderboard");
    Statement entry(db_, "INSERT INTO leaderboard (seq, user_id, name) VALUES (?, ?, ?)");

    for (const PlayerState& state : players) {
      const std::string& id = state.player.userID;
      const PlayerNews& news = state.news;
      // `ok` stands first in every step from here on, so after the first failure the loops run on
      // without touching the database.
      ok = ok && player.Run({id, state.player.nickname, state.player.email, state.player.googleID,
                             int64_t(state.store ? 1 : 0),
                             news.protectionStart ? Value(news.protectionStart->Ticks()) : Value(nullptr),
                             news.opponent ? Value(news.opponent->userID) : Value(nullptr),
                             news.opponent ? Value(news.opponent->searchedTime) : Value(nullptr)});
      // Old rows must go before the inserts, because the new ones start at `seq` 0 again and would
      // hit the primary key. With three towers stored and one left, rows 1 and 2 would also stay
      // behind. This runs without a store too, so a player who lost his store loses its rows.
      for (const char* table : kChildTables) {
        // A table name cannot be a bound parameter, so it is joined in from the constant list
        // above, while the id is bound.
        Statement clear(db_, (std::string("DELETE FROM ") + table + " WHERE user_id = ?").c_str());
        ok = ok && clear.Run({id});
      }
      if (state.store) {
        for (const auto& [name, value] : state.store->columns) ok = ok && column.Run({id, name, value});
        int64_t seq = 0;
        for (const StoredTerritory& t : state.store->territories)
          ok = ok && territory.Run({id, seq++, int64_t(t.index), t.status, t.owned, t.owner, t.tgVersion});
        seq = 0;
        for (const StoredTower& t : state.store->towers)
          ok = ok && tower.Run({id, seq++, t.territory, t.x, t.z, t.level, t.upgrading, t.upgStartTime, t.upgTotalTime,
                                t.firstBuild, t.towerType});
      }
      int64_t seq = 0;
      for (const Loss& l : news.losses)
        ok = ok && loss.Run({id, seq++, int64_t(l.colonies), int64_t(l.territory), l.holder, int64_t(l.reported)});
      seq = 0;
      for (const RelayedReplay& r : news.replays)
        ok = ok && replay.Run({id, seq++, r.replay, r.battleType, r.start, r.attacker, r.result, int64_t(r.relayed)});
      seq = 0;
      for (const Colony& c : news.colonies) ok = ok && colony.Run({id, seq++, c.enemy, int64_t(c.territory)});
    }
    // The leaderboard is replaced completely, even when `players` holds only some of the players.
    // The caller must pass the full list, as an entry left out is deleted.
    ok = ok && clearLeaderboard.Run({});
    int64_t seq = 0;
    for (const auto& [userID, name] : leaderboard) ok = ok && entry.Run({seq++, userID, name});
  }
  if (!ok) {
    // The reason is read before ROLLBACK, which would replace the connection's message. Whatever
    // the rollback reports goes to `ignored`, so `error` keeps the first cause.
    error = Reason(db_);
    std::string ignored;
    Run("ROLLBACK;", ignored);
    return false;
  }
  // Nothing written above counts until this succeeds, so its result is the result of the whole
  // save.
  return Run("COMMIT;", error);
}

}  // namespace game_server
