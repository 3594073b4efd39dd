/*
 * Carries the game-state record between the local file, the online file and memory. Read and Write
 * pass through the cipher, while the other functions move the enciphered text as it is and so need
 * no key. Paths are built from the current nickname at each call, so the player must be loaded
 * first.
 */
#include "game/core/stores/online_copy.h"

#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace game::online_copy {

namespace {

std::string OnlinePath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGameOnline); }
std::string LocalPath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame); }

// The source's text over the target; the target is left alone when the source cannot be read.
bool CopyText(const std::string& from, const std::string& to) {
  if (!engine::Files::Exists(from)) return false;
  std::optional<std::string> text = engine::Files::ReadText(from);
  return text && engine::Files::WriteText(to, *text);
}

}  // namespace

std::optional<engine::Json> Read() {
  const std::string path = OnlinePath();
  if (!engine::Files::Exists(path)) {
    engine::LogException(engine::GameError("Qm7sLw2HxD - The online copy " + path + " does not exist."));
    return std::nullopt;
  }
  // Tested before the file is read, so that a missing key is not reported as a damaged copy.
  if (!SaveLoad::KeyUsableFor(path)) return std::nullopt;
  // This reason stands when reading fails; once there is text, DecryptObject receives it to say
  // what went wrong.
  std::string why = path + ": cannot be read";
  std::optional<std::string> text = engine::Files::ReadText(path);
  std::optional<engine::Json> record = text ? SaveLoad::DecryptObject(*text, path, &why) : std::nullopt;
  if (!record) engine::LogException(engine::GameError("Hv3pZt8KcN - The online copy is damaged (" + why + ")."));
  return record;
}

bool Write(const engine::Json& record) {
  const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(record));
  // An empty text means that enciphering failed; writing it would wipe out the copy already there.
  if (cipherText.empty()) return false;  // logged by the cipher
  return engine::Files::WriteText(OnlinePath(), cipherText);
}

bool WriteText(const std::string& recordText) { return engine::Files::WriteText(OnlinePath(), recordText); }

bool RewriteFromLocal() { return CopyText(LocalPath(), OnlinePath()); }

bool RewriteLocalFromOnline() { return CopyText(OnlinePath(), LocalPath()); }

}  // namespace game::online_copy
