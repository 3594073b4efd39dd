#pragma once
// What every fuzz target shares: the engine set up once the way the game sets it up (the shipped
// settings, so the shipped cipher pass phrase; a throw-away data folder), and the engine put back
// to that state before each input, so one input never leaves anything behind for the next.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_support {

// Call from LLVMFuzzerInitialize. The data folder lives under $TMPDIR (or /dev/shm, where saved
// files cost no disk writes) and is removed when the process ends normally.
void SetUpEngine();
// Runs every registered test reset, empties the data folder and sets the folders and the settings
// of SetUpEngine again.
void ResetEngine();

const std::filesystem::path& DataFolder();
// The shipped assets folder of the source tree.
std::filesystem::path AssetsFolder();

// Writes the bytes as a whole file; aborts when the throw-away folder cannot be written.
void WriteFileOrDie(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken promise of the code under test: reported and turned into a crash the fuzzer keeps.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz_support
