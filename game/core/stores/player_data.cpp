/*
 * Holds the current player's identity and small values in static state shared by all callers.
 * LoadData must come first, because the nickname it sets decides which file is read and written.
 * After that the getters look only in the three maps, and each setter changes one map and has
 * SaveData encipher and write all three. The connection probe at the end is separate and touches
 * neither maps nor file.
 */
#include "game/core/stores/player_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace game {

using engine::Json;

Json PlayerData::stringList = Json::object();
Json PlayerData::intList = Json::object();
Json PlayerData::floatList = Json::object();
std::string PlayerData::playerNickName;
std::string PlayerData::playerMultiEmail;
std::string PlayerData::googleID;
bool PlayerData::newPlayerInGame = false;
bool PlayerData::isConnected = false;

namespace {

constexpr const char* kConnectionPath = "/connCheck";
constexpr std::size_t kProbeReplyChars = 80;
constexpr std::string_view kProbeAnswer = "Connected";
constexpr double kDefaultProbeTimeoutSeconds = 4;

std::string DataPath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGameData); }

void EmptyMaps() {
  PlayerData::stringList = Json::object();
  PlayerData::intList = Json::object();
  PlayerData::floatList = Json::object();
}

// An empty object passes, so a player with no values of a kind still has a valid file; anything
// but an object fails.
bool AllValues(const Json& map, bool (*fits)(const Json&)) {
  if (!map.is_object()) return false;
  for (const auto& item : map.items())
    if (!fits(item.value())) return false;
  return true;
}

// Only what SaveData writes is accepted; anything else means the file was damaged. Reals may read
// back as integers ("2") and a real that was not a number is written as null.
bool IsKeyValueFile(const Json& file, const std::string& path, std::string* why) {
  const auto has = [&](const char* name, bool (*fits)(const Json&)) {
    auto it = file.find(name);
    if (it != file.end() && AllValues(*it, fits)) return true;
    *why = path + ": \"" + name + "\" is missing or holds a value of the wrong kind";
    return false;
  };
  // The checks stop at the first failure, so `why` names that map. Whole numbers are only required
  // to be numbers, as ToInt32 does the rounding and range check when a value is fetched.
  return has("stringList", [](const Json& v) { return v.is_string(); }) &&
         has("intList", [](const Json& v) { return v.is_number(); }) &&
         has("floatList", [](const Json& v) { return v.is_number() || v.is_null(); });
}

void ReadFile(const std::string& path) {
  // This must stay ahead of the read, since any failure past this point moves the file aside.
  if (!SaveLoad::KeyUsableFor(path)) return;
  std::string why = path + ": cannot be read";
  std::optional<std::string> text = engine::Files::ReadText(path);
  std::optional<Json> file = text ? SaveLoad::DecryptObject(*text, path, &why) : std::nullopt;
  // The maps are assigned only after all three have passed, so a damaged file never leaves them
  // half filled.
  if (file && IsKeyValueFile(*file, path, &why)) {
    PlayerData::stringList = (*file)["stringList"];
    PlayerData::intList = (*file)["intList"];
    PlayerData::floatList = (*file)["floatList"];
    return;
  }
  // Later saves write to this same path, so the damaged bytes have to be moved away before the
  // game goes on with empty maps.
  const std::string aside = PlayerFiles::SetAsideCorrupt(path);
  engine::LogException(engine::GameError("zjOSRPZC0F - Player data file is damaged (" + why +
                                         "); starting with empty player data" +
                                         (aside.empty() ? "." : ", kept as " + aside + ".")));
}

// Nothing when the stored whole number does not fit 32 bits (logged).
std::optional<int32_t> ToInt32(const Json& value) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  // Held in 64 bits so that kMax + 1 below is 2147483648, which the range check refuses, and not
  // an overflow. A stored 2147483647 still passes.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Values beyond 64 bits give the default, which is out of range as well. Reals round half to even.
  const int64_t whole = engine::JsonToInt64(value, kMax + 1);
  if (whole < kMin || whole > kMax) {
    engine::LogException(engine::GameError("ii5C5xL6Qr - Value in PlayerData does not fit a 32-bit whole number."));
    return std::nullopt;
  }
  return int32_t(whole);
}

float ToFloat(const Json& value) {
  // JSON has no notation for a real that is not a number, so null stands for it in the file and
  // becomes NaN again here.
  if (value.is_null()) return std::numeric_limits<float>::quiet_NaN();
  return float(engine::JsonToDouble(value, 0));
}

std::string TrimWhiteSpace(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  // Both ends are inclusive, hence the + 1: in " Connected\n" first is 1 and last is 9, which
  // gives 9 characters.
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

void PlayerData::LoadData(std::string_view playerNick, std::string_view multiEmail, bool isNewPlayer,
                          std::string_view googleIDIn) {
  playerNickName = PlayerFiles::CheckedNickname(playerNick);
  playerMultiEmail = multiEmail;
  newPlayerInGame = isNewPlayer;
  googleID = googleIDIn;
  // Emptied before the file is looked for, so that a missing or refused file cannot leave the
  // previous player's values in place.
  EmptyMaps();
  const std::string path = DataPath();
  if (engine::Files::Exists(path)) ReadFile(path);
}

bool PlayerData::SaveData() {
  // The reals are rebuilt through ToFloat so that each is written at single precision, even one
  // that was read back as an integer. Null stays null.
  Json reals = Json::object();
  for (const auto& item : floatList.items())
    reals[item.key()] = item.value().is_null() ? Json() : engine::JsonFloat(ToFloat(item.value()));
  Json file = Json::object();
  file["stringList"] = stringList;
  file["intList"] = intList;
  file["floatList"] = std::move(reals);

  const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(file));
  // The empty text of a failed encipherment is caught before WriteText, which would otherwise
  // replace the good file with nothing.
  if (cipherText.empty() || !engine::Files::WriteText(DataPath(), cipherText)) {
    engine::LogException(engine::GameError("GY6MDK5hbf - Player data not saved; the file keeps its last content."));
    return false;
  }
  return true;
}

// The map changes before the save and the save's result is not passed on. After a failed write the
// new value lives in memory only, until a later save succeeds.
void PlayerData::SetString(const std::string& key, std::string value) {
  stringList[key] = std::move(value);
  SaveData();
}

void PlayerData::SetInt(const std::string& key, int32_t value) {
  intList[key] = value;
  SaveData();
}

void PlayerData::SetFloat(const std::string& key, float value) {
  floatList[key] = engine::JsonFloat(value);
  SaveData();
}

std::string PlayerData::GetString(const std::string& key, std::string_view defaultValue) {
  auto it = stringList.find(key);
  return it == stringList.end() ? std::string(defaultValue) : engine::JsonToText(*it);
}

int32_t PlayerData::GetInt(const std::string& key, int32_t defaultValue) {
  auto it = intList.find(key);
  // The default also answers for a stored value outside 32 bits, which ToInt32 logs.
  return it == intList.end() ? defaultValue : ToInt32(*it).value_or(defaultValue);
}

float PlayerData::GetFloat(const std::string& key, float defaultValue) {
  auto it = floatList.find(key);
  // A stored null counts as present and comes back as NaN, not as the default.
  return it == floatList.end() ? defaultValue : ToFloat(*it);
}

std::optional<std::string> PlayerData::GetString(const std::string& key) {
  auto it = stringList.find(key);
  if (it != stringList.end()) return engine::JsonToText(*it);
  engine::LogException(engine::GameError("7GQZA8vOIW - Missing key in PlayerData."));
  return std::nullopt;
}

int32_t PlayerData::GetInt(const std::string& key) {
  auto it = intList.find(key);
  // -1 is also the answer for a value outside 32 bits, and may be a genuinely stored -1, so
  // callers cannot tell these apart by the result.
  if (it != intList.end()) return ToInt32(*it).value_or(-1);
  engine::LogException(engine::GameError("TdylaKzORA - Missing key in PlayerData."));
  return -1;
}

float PlayerData::GetFloat(const std::string& key) {
  auto it = floatList.find(key);
  if (it != floatList.end()) return ToFloat(*it);
  engine::LogException(engine::GameError("5ffTbdETRK - Missing key in PlayerData."));
  return -1;
}

void PlayerData::DeleteAll() {
  // The next set starts a new file that holds just what was set since.
  EmptyMaps();
  engine::Files::Delete(DataPath());
}

void PlayerData::DeleteKey(const std::string& key) {
  stringList.erase(key);
  intList.erase(key);
  floatList.erase(key);
}

bool PlayerData::CheckConnection(bool provideCheck) {
  if (!provideCheck) return isConnected;
  std::string reply = TrimWhiteSpace(GetHtmlFromUri(kConnectionPath));
  // Only the start of the trimmed reply counts: "Connected 12" is cut to 9 characters and matches,
  // while "Connect" stays shorter and fails. The empty text of a failed request fails too.
  if (reply.size() > kProbeAnswer.size()) reply.resize(kProbeAnswer.size());
  return reply == kProbeAnswer;
}

std::string PlayerData::GetHtmlFromUri(const std::string& resource) {
  double timeout = engine::Settings::GetDouble("probeTimeoutSeconds", kDefaultProbeTimeoutSeconds);
  // Written as a negation so that NaN falls back to the default along with zero and negative
  // settings.
  if (!(timeout > 0)) timeout = kDefaultProbeTimeoutSeconds;
  const engine::HttpBlockingResult result = engine::Http::GetBlocking(resource, timeout, kProbeReplyChars);
  if (result.isNetworkError || result.statusCode < 200 || result.statusCode > 298) return {};
  return result.body;
}

Json PlayerData::GetDataFromDic(const Json& dict, const std::string& keyValue, const Json& defaultValue) {
  // A section that is not an object is treated like one without the key. A key that holds null
  // does exist, so null is returned and not the default.
  if (!dict.is_object()) return defaultValue;
  auto it = dict.find(keyValue);
  return it == dict.end() ? defaultValue : *it;
}

// Works on memory only: the player's file stays, and the next LoadData would read it again.
void PlayerData::ResetForTests() {
  EmptyMaps();
  playerNickName.clear();
  playerMultiEmail.clear();
  googleID.clear();
  newPlayerInGame = false;
  isConnected = false;
}
REDOUBT_REGISTER_TEST_RESET(PlayerData::ResetForTests);

}  // namespace game
