/*
 * Finds, names and deciphers the save files in the data folder. List filters the folder by
 * NicknameOfFile, Read turns one name into JSON, and FirstUnbound chains them, passing over saves
 * that cannot be read.
 */
#include "game/core/stores/local_saves.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace game::local_saves {

namespace {

const std::string& DataFolder() { return engine::Application::persistentDataPath(); }

}  // namespace

std::string NicknameBefore(const std::string& name, std::string_view suffix) {
  // A name that is just the suffix is refused too, since it would leave no nickname.
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return {};
  std::string nickname = name.substr(0, name.size() - suffix.size());
  return PlayerFiles::IsValidNickname(nickname) ? nickname : std::string();
}

std::string NicknameOfFile(const std::string& fileName) {
  // "FoxSavedGameOnline.dat" does not end in "SavedGame.dat", so the first suffix gives an empty
  // result and the loop goes on to the next.
  for (std::string_view suffix : kSuffixes)
    if (std::string nickname = NicknameBefore(fileName, suffix); !nickname.empty()) return nickname;
  return {};
}

std::vector<std::string> List() {
  std::vector<std::string> saves;
  // The pattern also matches names with extra endings; the exact test below drops them.
  for (const std::string& name : engine::Files::ListFiles(DataFolder(), "*SavedGame*"))
    if (!NicknameOfFile(name).empty()) saves.push_back(name);
  return saves;
}

std::optional<engine::Json> Read(const std::string& fileName) {
  const std::string path = DataFolder() + "/" + fileName;
  // Checked before deciphering, so that a missing key is not mistaken for damage and the file set
  // aside.
  if (!SaveLoad::KeyUsableFor(path)) return std::nullopt;
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<engine::Json> save = SaveLoad::DecryptObject(*text, path, &why);
  if (!save) {
    const std::string aside = PlayerFiles::SetAsideCorrupt(path);
    engine::LogException(engine::GameError("W9hTq3LxVe - A local save is damaged (" + why + ") and is skipped" +
                                           (aside.empty() ? ": " + fileName : ", kept as " + aside) + "."));
  }
  return save;
}

std::string NicknameOfSave(const engine::Json& save) {
  auto nick = save.find("PlayerNickName");
  if (nick == save.end() || !nick->is_string()) return std::string(PlayerFiles::kUnknownNickname);
  return PlayerFiles::CheckedNickname(nick->get_ref<const std::string&>());
}

bool IsUnbound(const engine::Json& save) {
  auto email = save.find("PlayerMultiEmail");
  return email != save.end() && email->is_string() && email->get_ref<const std::string&>() == "Missing";
}

// Deciphers file after file until one matches, so damaged saves met on the way are set aside as a
// side effect.
std::optional<std::string> FirstUnbound() {
  for (const std::string& name : List()) {
    std::optional<engine::Json> save = Read(name);
    if (save && IsUnbound(*save)) return name;
  }
  return std::nullopt;
}

}  // namespace game::local_saves
