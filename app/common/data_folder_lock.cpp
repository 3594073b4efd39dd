#include "app/common/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace app {
namespace {

// The folders this process holds, by device and inode, so locking one again (under any of its
// names) succeeds instead of colliding with our own lock. Never closed: the lock lasts until exit.
std::vector<std::pair<dev_t, ino_t>>& HeldFolders() {
  static std::vector<std::pair<dev_t, ino_t>> held;
  return held;
}

}  // namespace

FolderLock LockFolder(const std::string& folder, std::string& error) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return FolderLock::kUnavailable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    close(fd);
    return FolderLock::kUnavailable;
  }
  for (const auto& [dev, ino] : HeldFolders())
    if (dev == st.st_dev && ino == st.st_ino) {
      close(fd);
      return FolderLock::kHeld;
    }
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) return FolderLock::kInUse;
    error = std::strerror(why);
    return FolderLock::kUnavailable;
  }
  HeldFolders().emplace_back(st.st_dev, st.st_ino);
  return FolderLock::kHeld;
}

}  // namespace app
