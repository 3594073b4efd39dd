/*
 * Prepares the process-wide engine state for fuzz runs and restores it between inputs. SetUpEngine
 * must run first: it creates the root folder and keeps the pass phrase that ApplySetUp sets again
 * on each reset.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"

namespace fuzz_support {
namespace fs = std::filesystem;
namespace {

fs::path& Root() {
  static fs::path root;
  return root;
}

std::string& PassPhrase() {
  static std::string passPhrase;
  return passPhrase;
}

fs::path TempBase() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

void RemoveRoot() {
  std::error_code ec;
  if (!Root().empty()) fs::remove_all(Root(), ec);
}

void ApplySetUp() {
  engine::Settings::Set("cipherPassPhrase", PassPhrase());
  engine::Application::SetPersistentDataPath(DataFolder().string());
  engine::Application::SetStreamingAssetsPath((AssetsFolder() / "streaming").string());
  engine::Application::SetOpenUrlEnabled(false);
}

}  // namespace

fs::path AssetsFolder() { return fs::path(REDOUBT_SOURCE_DIR) / "assets"; }

const fs::path& DataFolder() {
  // Computed once, on the first call, so Root must already be set; otherwise the path would stay a
  // relative "data".
  static const fs::path data = Root() / "data";
  return data;
}

void SetUpEngine() {
  std::string pattern = (TempBase() / "redoubt-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder under " + TempBase().string());
  Root() = pattern;
  // Registered after Root's static path was constructed, so at exit the handler runs before that
  // path is destroyed.
  std::atexit(RemoveRoot);
  fs::create_directories(DataFolder());
  engine::Settings::Load(AssetsFolder());
  PassPhrase() = engine::Settings::GetString("cipherPassPhrase");
  ApplySetUp();
}

void ResetEngine() {
  engine::TestResets::RunAll();
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder(), ec)) fs::remove_all(entry.path(), ec);
  ApplySetUp();
}

void WriteFileOrDie(const fs::path& file, std::string_view bytes) {
  if (!engine::Files::WriteBytes(file, bytes)) Fail("cannot write " + file.string());
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
  // Ends the process without running atexit handlers, so the temporary folder stays behind after a
  // failure.
  std::abort();
}

}  // namespace fuzz_support
