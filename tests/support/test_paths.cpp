/*
 * Resolves the source and build folders from macros set at compile time, and gives each TempDir a
 * folder of its own for the object's lifetime.
 */
#include "tests/support/test_paths.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace testing_support {

std::filesystem::path SourceDir() { return REDOUBT_SOURCE_DIR; }
std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }
std::filesystem::path BinDir() { return REDOUBT_BIN_DIR; }

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("redoubt-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a filesystem error during removal from throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
