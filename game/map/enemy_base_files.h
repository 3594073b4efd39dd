#pragma once
// The enemy base files: one plain JSON object per base, named by the base name followed by ".dat".
// The shipped, read-only copies stand in the asset folder (Application::streamingAssetsPath());
// each player works on copies of his own in the data folder's "<nickname>StreamingAssets" folder.
//
// Base names reach paths only through this file. A base name from a saved record or a file is
// used only when it equals the territory's own shipped name (SameAsShipped) and is a plain name
// (checked as a nickname is, PlayerFiles::IsValidNickname); anything else is logged and refused.
//
// A player's copy that cannot be read as a base (not JSON, not an object, or "towers" or
// "NewPossibleTowers" missing or not lists) is logged with its id and replaced by a fresh copy of
// the shipped file. Replacing writes the new bytes over the old ones in one atomic write, so the
// player's copy is never deleted before its replacement stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json.h"

namespace game::enemy_base_files {

// True when the name may name a file: a plain base name.
bool IsUsableName(std::string_view baseName);
// True when name equals shippedName and is usable; otherwise logs `id` and returns false.
bool SameAsShipped(std::string_view name, std::string_view shippedName, std::string_view id);

std::string ShippedPath(std::string_view baseName);
// The current player's copy folder and one copy in it; empty when the name is not usable.
std::string PlayerFolder();
std::string PlayerCopyPath(std::string_view baseName);

// A new game's first copies: when the player's folder does not exist, it is created and each
// usable name's shipped file is copied byte for byte. A shipped file that cannot be read is
// logged and left out; the other copies are still made. An existing folder is never touched.
void MakeFirstCopies(const std::vector<std::string>& baseNames);
// The same for a player whose folder may stand already (a copy cut short is completed): the folder
// is created when missing and every usable name that has no copy in it gets the shipped file. A
// copy that exists is never touched; a shipped file that cannot be read is logged and left out.
void CopyMissing(const std::vector<std::string>& baseNames);

// The base file parsed as a JSON object; nothing (with `error` set) when it is missing or is not
// an object with the lists "towers" and "NewPossibleTowers".
std::optional<engine::Json> ReadBase(const std::string& path, std::string* error);
// The player's copy of the base; a damaged copy is logged ("nTq8XwK3rB") and replaced by the
// shipped file first. Nothing when no copy exists (not created here) or the shipped file fails too.
std::optional<engine::Json> ReadPlayerCopy(std::string_view baseName);
// Writes the shipped file's bytes over the player's copy (atomically). False, logged, when the
// shipped file cannot be read or the copy cannot be written; the old copy then stays.
bool ReplaceWithShipped(std::string_view baseName);
// Writes a base object as the player's copy (compact JSON, keys in their order).
bool WritePlayerCopy(std::string_view baseName, const engine::Json& base);

// The "TGVersion" text of a base object, nothing when absent or null.
std::optional<std::string> TGVersionOf(const engine::Json& base);
// Part i (0 base name, 1 tower version, 2 grid version) of a version text; nothing when the text
// has fewer parts, which counts as different from any part.
std::optional<std::string> VersionPart(std::string_view version, int part);

}  // namespace game::enemy_base_files
