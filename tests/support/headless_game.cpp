/*
 * Builds command lines for the game and for openssl, runs them through RunProgram, and converts
 * between saved files and JSON. Both cipher helpers take their key from ShippedKeyHex, which reads
 * the settings again at each call, so they follow the shipped assets.
 */
#include "tests/support/headless_game.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/support/test_paths.h"

namespace testing_support {

std::string ShippedKeyHex() {
  const auto settings =
      engine::ParseJson(engine::Files::ReadText((AssetsDir() / "settings.json").string()).value_or(""));
  std::string hex;
  // The unsigned type matters: a byte such as 0xE9 held in a signed char would widen to a negative
  // int and print as "ffffffe9", cut to "ff" by the buffer. Here it gives "e9", and 'A' gives
  // "41".
  for (unsigned char c : settings ? settings->value("cipherPassPhrase", std::string()) : std::string()) {
    // Two digits and the terminating zero.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

ProcessResult RunHeadlessGame(const std::string& dataDir, const std::string& configDir, const std::string& script,
                              const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {(BinDir() / "redoubt_headless").string(),
                                   "--assets",
                                   AssetsDir().string(),
                                   "--data-dir",
                                   dataDir,
                                   "--config-dir",
                                   configDir};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.insert(argv.end(), {"--script", script});
  return RunProgram(argv);
}

ProcessResult DecipherWithOpenssl(const std::string& file) {
  // -K passes the raw key, so openssl derives nothing from a password, and -A treats the base64
  // text as one unbroken line.
  return RunProgram(
      {"openssl", "enc", "-d", "-des-ede", "-K", ShippedKeyHex(), "-nosalt", "-base64", "-A", "-in", file});
}

ProcessResult EncipherWithOpenssl(const std::string& plainFile, const std::string& outFile) {
  return RunProgram({"openssl", "enc", "-e", "-des-ede", "-K", ShippedKeyHex(), "-nosalt", "-base64", "-A", "-in",
                     plainFile, "-out", outFile});
}

engine::Json UnknownPlayersRecord(const std::string& dataDir) {
  ProcessResult r = DecipherWithOpenssl(dataDir + "/UnknownSavedGame.dat");
  // The exit code is not looked at: text that does not parse, such as an openssl error message,
  // leads to the empty object.
  auto j = engine::ParseJson(r.output);
  return j ? *j : engine::Json::object();
}

engine::Json KeysPastTutorials() { return KeysPastTutorials(engine::Json::object()); }

engine::Json KeysPastTutorials(const engine::Json& others) {
  engine::Json ints = others;
  // Runs after the copy, so a tutorial key also present in `others` ends up as 1.
  for (int id = 0; id <= 23; ++id) ints["Tutorial" + std::to_string(id) + "Done"] = 1;
  return {{"stringList", engine::Json::object()}, {"intList", ints}, {"floatList", engine::Json::object()}};
}

}  // namespace testing_support
