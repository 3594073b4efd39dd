/*
 * Turns base names into file paths and moves whole base files from the shipped folder to the
 * player's. MakeFirstCopies and CopyMissing fill the player's folder, ReadPlayerCopy reads from it
 * and falls back on ReplaceWithShipped, and WritePlayerCopy stores a changed base. An empty result
 * of PlayerCopyPath means the name was refused, so a caller tests the name or the path before it
 * touches the disk. No state is kept between calls.
 */
#include "game/map/enemy_base_files.h"

#include <nlohmann/json.hpp>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"

namespace game::enemy_base_files {

namespace {

constexpr std::string_view kExtension = ".dat";

bool IsList(const engine::Json& base, const char* key) {
  auto it = base.find(key);
  return it != base.end() && it->is_array();
}

}  // namespace

bool IsUsableName(std::string_view baseName) { return PlayerFiles::IsValidNickname(baseName); }

bool SameAsShipped(std::string_view name, std::string_view shippedName, std::string_view id) {
  // Equality alone is not enough: the shipped name itself may be unfit for a path, so both tests
  // have to pass.
  if (name == shippedName && IsUsableName(name)) return true;
  // The name is not quoted: it may be anything.
  engine::LogException(engine::GameError(std::string(id) +
                                         " - An enemy name differs from the territory's own base name; "
                                         "it names no file."));
  return false;
}

std::string ShippedPath(std::string_view baseName) {
  return engine::Application::streamingAssetsPath() + "/" + std::string(baseName) + std::string(kExtension);
}

std::string PlayerFolder() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kStreamingAssets); }

std::string PlayerCopyPath(std::string_view baseName) {
  if (!IsUsableName(baseName)) return {};
  return PlayerFolder() + "/" + std::string(baseName) + std::string(kExtension);
}

void MakeFirstCopies(const std::vector<std::string>& baseNames) {
  if (engine::Files::DirectoryExists(PlayerFolder())) return;
  CopyMissing(baseNames);
}

void CopyMissing(const std::vector<std::string>& baseNames) {
  if (!engine::Files::CreateDirectory(PlayerFolder())) return;  // logged by Files
  for (const std::string& name : baseNames) {
    // A refused name or an unreadable file skips just its own entry, so one bad base does not cost
    // the player the others.
    if (!IsUsableName(name)) {
      engine::LogException(engine::GameError("Jd4kP0sWqe - A base name of the map is not a plain name; no copy."));
      continue;
    }
    const std::string copy = PlayerCopyPath(name);
    // An existing copy may hold a base that has already grown; writing over it would undo that
    // growth.
    if (engine::Files::Exists(copy)) continue;
    std::optional<std::string> bytes = engine::Files::ReadBytes(ShippedPath(name));
    if (!bytes) {
      engine::LogException(engine::GameError("c8RvYt2LmA - The shipped base file " + name +
                                             ".dat cannot be read; the player gets no copy of it."));
      continue;
    }
    engine::Files::WriteBytes(copy, *bytes);
  }
}

std::optional<engine::Json> ReadBase(const std::string& path, std::string* error) {
  std::optional<engine::Json> base = engine::ReadJsonFile(path, error);
  if (!base) return std::nullopt;
  // Code that grows or builds a base works on these two lists, so a file without them counts as
  // damaged even when it is valid JSON.
  if (!IsList(*base, "towers") || !IsList(*base, "NewPossibleTowers")) {
    if (error) *error = path + ": lacks the lists \"towers\" and \"NewPossibleTowers\"";
    return std::nullopt;
  }
  return base;
}

std::optional<engine::Json> ReadPlayerCopy(std::string_view baseName) {
  const std::string path = PlayerCopyPath(baseName);
  // A missing copy is told apart from a damaged one before the read; otherwise it would be logged
  // as damaged and created here.
  if (path.empty() || !engine::Files::Exists(path)) return std::nullopt;
  std::string error;
  if (std::optional<engine::Json> base = ReadBase(path, &error)) return base;
  engine::LogException(engine::GameError("nTq8XwK3rB - " + error + "; it is replaced by the shipped file."));
  if (!ReplaceWithShipped(baseName)) return std::nullopt;
  // The fresh copy is read once more and no further. If the shipped file lacks the lists too, the
  // result is nothing instead of an endless round of replacing.
  return ReadBase(path, nullptr);
}

bool ReplaceWithShipped(std::string_view baseName) {
  const std::string path = PlayerCopyPath(baseName);
  if (path.empty()) return false;
  // The shipped bytes are in memory before the write starts, so a failed read leaves the player's
  // copy untouched.
  std::optional<std::string> bytes = engine::Files::ReadBytes(ShippedPath(baseName));
  if (!bytes) {
    engine::LogException(engine::GameError("Wm5ZbQ1xTo - The shipped base file " + std::string(baseName) +
                                           ".dat cannot be read; the player's copy stays as it is."));
    return false;
  }
  return engine::Files::WriteBytes(path, *bytes);
}

bool WritePlayerCopy(std::string_view baseName, const engine::Json& base) {
  const std::string path = PlayerCopyPath(baseName);
  return !path.empty() && engine::Files::WriteText(path, engine::DumpJson(base));
}

std::optional<std::string> TGVersionOf(const engine::Json& base) {
  auto it = base.find("TGVersion");
  if (it == base.end() || it->is_null()) return std::nullopt;
  return engine::JsonToText(*it);
}

std::optional<std::string> VersionPart(std::string_view version, int part) {
  // Skips one dot per part, then cuts at the next dot or the end. For "Base.3.7", part 1 starts at
  // 5 and ends before the dot at 6, giving "3"; part 2 gives "7"; part 3 finds no third dot and
  // gives nothing.
  size_t start = 0;
  for (int i = 0; i < part; ++i) {
    const size_t dot = version.find('.', start);
    if (dot == std::string_view::npos) return std::nullopt;
    start = dot + 1;
  }
  const size_t end = version.find('.', start);
  return std::string(version.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace game::enemy_base_files
