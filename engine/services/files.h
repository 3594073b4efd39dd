#pragma once
// Whole-file access for saved data and assets. Texts are UTF-8 without a byte-order mark. Every
// write replaces the file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the target, so a crash leaves the old file or the new
// one, never half of one. Failures are logged and reported by the result; nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

using Path = std::filesystem::path;

// True for a file (or a link to one), false for a folder or nothing.
bool Exists(const Path& file);
bool DirectoryExists(const Path& folder);

// The whole content; nothing (logged) when the file cannot be read. ReadText drops a leading
// byte-order mark that an editor may have written.
std::optional<std::string> ReadText(const Path& file);
std::optional<std::string> ReadBytes(const Path& file);

// Replace the whole file atomically (the folder must exist). WriteText never adds a byte-order mark.
bool WriteText(const Path& file, std::string_view text);
bool WriteBytes(const Path& file, std::string_view bytes);

// True when no file is left at the path; a missing file is not an error. Refuses folders.
bool Delete(const Path& file);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectory(const Path& folder);
// Deletes the folder and everything in it; a missing folder is not an error.
bool DeleteDirectory(const Path& folder);
// Renames a file or a folder (within one file system); a file at the target is replaced.
bool Move(const Path& from, const Path& to);
// Copies one file, replacing the target atomically.
bool Copy(const Path& from, const Path& to);

// Names (not paths) of the files / folders directly inside folder whose names match the pattern,
// sorted byte-wise so the order is the same on every machine. Empty (logged) when the folder
// cannot be read.
std::vector<std::string> ListFiles(const Path& folder, std::string_view pattern = "*");
std::vector<std::string> ListDirectories(const Path& folder, std::string_view pattern = "*");

// '*' matches any run of characters (also none), '?' exactly one byte; everything else itself.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace engine::Files
