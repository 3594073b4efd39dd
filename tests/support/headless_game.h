#pragma once
// The game run headless as its own process, and its saved files read or written by the openssl
// command line with the shipped pass phrase, so a test checks the files independently of the
// game's own cipher.
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/support/process.h"

namespace testing_support {

// The 16 bytes of the shipped pass phrase (assets/settings.json) as hexadecimal digits, as
// openssl's -K wants them.
std::string ShippedKeyHex();

// redoubt_headless on the shipped assets with these data and config folders and script; `extra`
// goes before the script (e.g. {"--seed", "7"}).
ProcessResult RunHeadlessGame(const std::string& dataDir, const std::string& configDir, const std::string& script,
                              const std::vector<std::string>& extra = {});

// `openssl enc -d` of a saved file: its plain text in `output` when exitCode is 0.
ProcessResult DecipherWithOpenssl(const std::string& file);
// Writes `plainFile` enciphered as the game stores its files.
ProcessResult EncipherWithOpenssl(const std::string& plainFile, const std::string& outFile);
// The unregistered player's record ("UnknownSavedGame.dat") in a data folder, deciphered by
// openssl; an empty object when it is missing or unreadable.
engine::Json UnknownPlayersRecord(const std::string& dataDir);
// A player's key-value store past every tutorial ("Tutorial<id>Done" 1 for ids 0 to 23) with the
// whole numbers of `ints` beside, for runs whose subject is not the tutorials.
engine::Json KeysPastTutorials(const engine::Json& ints);
engine::Json KeysPastTutorials();

}  // namespace testing_support
