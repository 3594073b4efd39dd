/*
 * Checks an upload completely and then applies it to a copy of the player's state. ApplyUpload()
 * first reads the sections, territories, tower deletions and tower writes into local containers;
 * the first text that does not fit sets the refusal and ends the work with nothing applied.
 * ColumnKinds() gives the form each column's value must have, and Fits() picks the matching check.
 * Values stay texts throughout. Territories that another player holds are left out when the
 * changes are applied.
 */
#include "tools/game_server/upload.h"

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include "engine/services/date_time.h"

namespace game_server {
namespace {

// The form a value's text must have; values are tested against it but not converted.
enum class Kind { Whole, Real, Date, Flag, Troops, Text };

// Indexes start at 0, so the highest accepted territory is 59 and the highest tower type 13.
constexpr int kTerritories = 60;
constexpr int kTowerTypes = 14;

// Refusing the empty text here is what makes the callers below refuse "-", "5." and ".5". The
// length is not limited, so a text that passes may still be too large for an int.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsWhole(std::string_view text) {
  // Takes off one minus at most: "-5" passes, while "-", "--5" and "+5" do not.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return IsDigits(text);
}

// The general en-US form of a real: "-1234.5", "1E-05", "1.5E+10".
bool IsReal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t e = text.find('E');
  // Without an "E" the position is npos and the mantissa is the whole text. "1.5E+10" splits into
  // "1.5" and "+10".
  std::string_view mantissa = text.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  if (!IsDigits(mantissa.substr(0, dot))) return false;
  if (dot != std::string_view::npos && !IsDigits(mantissa.substr(dot + 1))) return false;
  if (e == std::string_view::npos) return true;
  std::string_view exponent = text.substr(e + 1);
  // The exponent's sign is required, so "1E+5" passes and "1E5" does not.
  if (exponent.empty() || (exponent.front() != '+' && exponent.front() != '-')) return false;
  return IsDigits(exponent.substr(1));
}

// Month, day and hour have no leading zero in this pattern, as in "1/1/0001 12:00:00 AM".
bool IsDate(std::string_view text) { return engine::DateTime::ParseExact(text, "M/d/yyyy h:mm:ss tt").has_value(); }

bool IsFlag(std::string_view text) { return text == "True" || text == "False"; }

// One digit from 0 to 7 per entry with nothing between them; the empty list is written "NULL", so
// an empty text is refused.
bool IsTroops(std::string_view text) {
  if (text == "NULL") return true;
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '7') return false;
  return true;
}

// Letters, digits, ".", "_", "-", and blanks inside: enemy base names have them ("Mirezo Tak.1.1").
bool IsText(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (char c : text) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Commas, bars and quotes are not allowed, because they separate values in the uploads and the
    // saved-data reply.
    if (!letterOrDigit && c != '.' && c != '_' && c != '-' && c != ' ') return false;
  }
  return true;
}

// A territory's version, "base.towerVersion.gridVersion": enemy base names have blanks ("Mirezo Tak").
bool IsVersion(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (char c : text)
    if (c != ' ' && !IsText(std::string_view(&c, 1))) return false;
  return true;
}

bool Fits(Kind kind, std::string_view value) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out a new
  // Kind that has no case here.
  switch (kind) {
    case Kind::Whole: return IsWhole(value);
    case Kind::Real: return IsReal(value);
    case Kind::Date: return IsDate(value);
    case Kind::Flag: return IsFlag(value);
    case Kind::Troops: return IsTroops(value);
    case Kind::Text: return IsText(value);
  }
  return false;
}

bool InRange(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // IsDigits() rules out a minus, and the error code rules out numbers too large for an int.
  // Leading zeros pass, so "07" is 7. Texts accepted here can go to std::stoi without it throwing.
  return IsDigits(text) && error == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

// The kind of every column the uploads may set. "currentDate" is whole: the saved-data reply reads
// it as a whole number, so a fraction or an exponent stored here would break every later download.
const std::map<std::string, Kind>& ColumnKinds() {
  static const std::map<std::string, Kind> kKinds = [] {
    std::map<std::string, Kind> kinds;
    for (const std::string& section : PlayerStore::Sections())
      for (const std::string& column : PlayerStore::Columns(section)) kinds[column] = Kind::Whole;
    for (const char* real : {"teleportCoins", "colonyCoins", "colonyTitanium", "titaniumHold", "inProgressLeftTime",
                             "LeftTimerOfTerrScript", "LeftTimerofBaseAttacks", "TroopUpgTotalTime"})
      kinds[real] = Kind::Real;
    // Achievement values such as "0.0.0.0.0" have several dots, so they fit neither Whole nor
    // Real.
    for (const std::string& column : PlayerStore::Columns("AchievManager")) kinds[column] = Kind::Text;
    for (const char* troops : {"queTroops", "readyTroops", "outTroops"}) kinds[troops] = Kind::Troops;
    for (const char* date : {"QuitTime", "TroopUpgStartTime", "heroUpgradeStartTime"}) kinds[date] = Kind::Date;
    kinds["isUpgrading"] = Kind::Flag;
    kinds["heroUpgradeStuff"] = Kind::Text;
    return kinds;
  }();
  return kKinds;
}

// "NULL" is the empty list; anything else must split into `separator`-joined items, none empty.
std::optional<std::vector<std::string>> ListItems(const std::string& text, const std::string& separator) {
  std::vector<std::string> items;
  if (text == "NULL") return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (items.back().empty()) return std::nullopt;
    if (end == std::string::npos) return items;
    start = end + separator.size();
  }
}

// One section field: column = 'value', joined by ", ". A value ends at the next quote, so a stray
// quote anywhere leaves text that is no fragment.
bool ReadSection(const std::string& section, const std::string& text, std::map<std::string, std::string>& changes,
                 std::string& refusal) {
  if (text == "NULL") return true;
  const std::vector<std::string>& columns = PlayerStore::Columns(section);
  std::size_t at = 0;
  while (true) {
    // For "coins = '5', parts = '2'" the first round finds the equals part at 5, the value at 9
    // and its closing quote at 10; the scan then moves to 11 and, past the ", ", to 13. A ", " at
    // the very end is refused here in the next round, since no fragment follows.
    const std::size_t equals = text.find(" = '", at);
    if (equals == std::string::npos) {
      refusal = section + ": no fragment at " + std::to_string(at);
      return false;
    }
    const std::string column = text.substr(at, equals - at);
    const std::size_t valueStart = equals + 4;
    const std::size_t quote = text.find('\'', valueStart);
    if (quote == std::string::npos) {
      refusal = section + ": unclosed value of " + column;
      return false;
    }
    const std::string value = text.substr(valueStart, quote - valueStart);
    bool known = false;
    // Looks in this section's own columns, so a column sent under another section is refused. It
    // also ensures that at() below finds a kind.
    for (const std::string& c : columns) known |= c == column;
    if (!known) {
      refusal = section + ": unknown column '" + column + "'";
      return false;
    }
    if (!Fits(ColumnKinds().at(column), value)) {
      refusal = section + ": value of " + column + " does not fit its kind";
      return false;
    }
    // A column named twice keeps its last value. Changes read before a refusal stay in the map, so
    // the caller must discard it then.
    changes[column] = value;
    at = quote + 1;
    if (at == text.size()) return true;
    if (text.compare(at, 2, ", ") != 0) {
      refusal = section + ": stray text after " + column;
      return false;
    }
    at += 2;
  }
}

std::optional<StoredTerritory> ReadTerritory(const std::string& entry) {
  const std::vector<std::string> f = Split(entry, ',');
  // A trailing comma is tested separately, so the result does not depend on what Split() makes of
  // the empty piece after it. back() needs a non-empty entry, which ListItems() guarantees.
  if (f.size() != 5 || entry.back() == ',') return std::nullopt;
  // Status 4 marks a territory taken by another player and is set by the server, so an upload may
  // send 0 to 3.
  if (!InRange(f[0], 0, kTerritories - 1) || !InRange(f[1], 0, 3)) return std::nullopt;
  if ((f[2] != "TRUE" && f[2] != "FALSE") || (f[3] != "NEW" && f[3] != "OLD") || !IsVersion(f[4])) return std::nullopt;
  // The fourth field must be "NEW" or "OLD" but is not stored; the owner becomes "P". So
  // "07,2,TRUE,NEW,Base.1.1" is kept as index 7, status "2", owned "TRUE", owner "P" and version
  // "Base.1.1".
  return StoredTerritory{std::stoi(f[0]), f[1], f[2], "P", f[4]};
}

// Reads the first three fields, so callers must check the number of fields before calling it.
bool IsPlace(const std::vector<std::string>& f) {
  return InRange(f[0], 0, kTerritories - 1) && IsReal(f[1]) && IsReal(f[2]);
}

std::optional<StoredTower> ReadTower(const std::string& text) {
  const std::vector<std::string> f = Split(text, ',');
  if (f.size() != 9 || text.back() == ',' || !IsPlace(f)) return std::nullopt;
  if (!IsWhole(f[3]) || !IsFlag(f[4]) || !IsDate(f[5]) || !IsReal(f[6]) || !IsFlag(f[7])) return std::nullopt;
  if (!InRange(f[8], 0, kTowerTypes - 1)) return std::nullopt;
  // The territory as the server writes it, so "07" and "7" name one place.
  return StoredTower{std::to_string(std::stoi(f[0])), f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
}

// Appends to `towers`, which lets two fields share one list. After a refusal the list may hold the
// items read so far.
bool ReadTowers(const Request& request, const char* field, std::vector<StoredTower>& towers, std::string& refusal) {
  const std::optional<std::vector<std::string>> items = ListItems(*request.Field(field), "|");
  if (!items) {
    refusal = std::string(field) + ": an empty item";
    return false;
  }
  for (const std::string& item : *items) {
    std::optional<StoredTower> tower = ReadTower(item);
    if (!tower) {
      refusal = std::string(field) + ": not a tower text";
      return false;
    }
    towers.push_back(std::move(*tower));
  }
  return true;
}

}  // namespace

// Takes the store by value, so the caller's copy stays unchanged until it stores the result. The
// six sections, "Territories", "TowersDelete", "TowersWrite" and "TowersUpdate" must be in the
// form, as they are dereferenced without a test.
std::optional<PlayerStore> ApplyUpload(PlayerStore store, const Request& request, std::string& refusal) {
  std::map<std::string, std::string> columns;
  for (const std::string& section : PlayerStore::Sections())
    if (!ReadSection(section, *request.Field(section), columns, refusal)) return std::nullopt;

  std::vector<StoredTerritory> territories;
  const std::optional<std::vector<std::string>> entries = ListItems(*request.Field("Territories"), "|");
  if (!entries) {
    refusal = "Territories: an empty item";
    return std::nullopt;
  }
  for (const std::string& entry : *entries) {
    std::optional<StoredTerritory> territory = ReadTerritory(entry);
    if (!territory) {
      refusal = "Territories: not a territory entry";
      return std::nullopt;
    }
    territories.push_back(std::move(*territory));
  }

  std::vector<std::vector<std::string>> deletes;
  const std::optional<std::vector<std::string>> deleteItems = ListItems(*request.Field("TowersDelete"), "|");
  if (!deleteItems) {
    refusal = "TowersDelete: an empty item";
    return std::nullopt;
  }
  for (const std::string& item : *deleteItems) {
    std::vector<std::string> f = Split(item, ',');
    if (f.size() != 3 || item.back() == ',' || !IsPlace(f)) {
      refusal = "TowersDelete: not a delete text";
      return std::nullopt;
    }
    // Writes the number as stored towers have it, since RemoveTower() compares territories as
    // text: "07" would not match "7".
    f[0] = std::to_string(std::stoi(f[0]));
    deletes.push_back(std::move(f));
  }
  std::vector<StoredTower> writes;
  // Updates are appended after writes, so when both name the same place the update is what
  // remains.
  if (!ReadTowers(request, "TowersWrite", writes, refusal) || !ReadTowers(request, "TowersUpdate", writes, refusal))
    return std::nullopt;

  // A territory another player took is the server's own news: an upload made before the player
  // heard of it must not give the territory or its towers back.
  auto taken = [&store](const std::string& index) {
    // A territory the store does not have counts as not taken. The answer stays the same while the
    // changes are applied, because taken territories are not replaced and uploads cannot bring in
    // status 4.
    const StoredTerritory* territory = store.Territory(std::stoi(index));
    return territory && territory->status == "4";
  };
  // Column values apply even when some of the upload's territories are skipped as taken.
  for (const auto& [column, value] : columns) store[column] = value;
  for (StoredTerritory& territory : territories)
    if (!taken(std::to_string(territory.index))) store.PutTerritory(std::move(territory));
  // Deletions come before writes, so a tower deleted and written at the same place in one upload
  // ends up present.
  for (const std::vector<std::string>& place : deletes)
    if (!taken(place[0])) store.RemoveTower(place[0], place[1], place[2]);
  for (StoredTower& tower : writes)
    if (!taken(tower.territory)) store.PutTower(std::move(tower));
  return store;
}

}  // namespace game_server
