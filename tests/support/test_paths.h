#pragma once
// Paths the tests share: the source tree, the built executables, and throw-away folders.
#include <filesystem>
#include <string>

namespace testing_support {

std::filesystem::path SourceDir();
std::filesystem::path AssetsDir();
std::filesystem::path BinDir();

// A fresh, empty folder under the system's temporary folder, removed again when it goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
