/*
 * Reads and writes whole files through POSIX descriptors, and uses std::filesystem for folders,
 * deletion, moving and listing. Reads pass through ReadWhole; writes, including those of Copy,
 * pass through WriteAtomically, which fills a temporary file and renames it over the target. Both
 * listing functions share ListEntries and differ only in the kind of entry they keep. The one
 * piece of state shared between calls is the counter that makes temporary names distinct.
 */
#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/services/log.h"

namespace engine::Files {
namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view what, const Path& path, const std::string& reason) {
  LogError("Files: cannot " + std::string(what) + " " + path.string() + ": " + reason);
}

// Reads errno as it stands, so call it before any other library call that could change it.
std::string ErrnoText() { return std::strerror(errno); }

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Not copyable: two owners would close the same descriptor number twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a late write error shows up here).
  bool Close() {
    const int fd = fd_;
    // The member is cleared first so the destructor does not close the number again; by then
    // another thread may have been given it for a different file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write() may accept only part of the bytes, so the loop goes on from where the last call stopped.
// A call interrupted by a signal is repeated. On false, errno holds the reason and part of the
// data may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= size_t(written);
  }
  return true;
}

// A new, exclusively created file beside the target; the name starts with "." and carries the
// process id and a counter, so two writers never share one.
int CreateTemporaryBeside(const Path& target, Path& temporary) {
  static std::atomic<unsigned> counter{0};
  // The temporary file must share the target's folder because rename() works only within one file
  // system. A bare name such as "save.dat" has no parent path, so the current folder is used.
  const Path folder = target.has_parent_path() ? target.parent_path() : Path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For "save.dat" in process 412, the first name is ".save.dat.tmp-412-0".
    temporary = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name that is already taken, perhaps left by an earlier process with the same id, is
    // worth another try. Any other error goes straight back with errno intact for the caller's log
    // line.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAtomically(const Path& target, std::string_view bytes) {
  Path temporary;
  FileDescriptor file(CreateTemporaryBeside(target, temporary));
  if (file.get() < 0) {
    LogFailure("write", target, ErrnoText());
    return false;
  }
  // The data must be on the disk before the rename makes it the file, or a power cut could leave
  // the name pointing at empty blocks. The folder itself is not synced: until it is written back
  // the name may still show the old file after a power cut, which is whole as well.
  bool ok = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  // Close() stands on the left so that it runs even when writing or syncing failed; the other way
  // round, && would skip it.
  ok = file.Close() && ok;
  if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  LogFailure("write", target, ErrnoText());
  ::unlink(temporary.c_str());
  return false;
}

// The size from fstat is only a first guess for the buffer; the end of the file is known when
// read() returns 0. A 10-byte file fills the 10-byte buffer, which then grows to 4106 so the next
// read has room, gets 0, and is cut back to 10.
std::optional<std::string> ReadWhole(const Path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
    LogFailure("read", path, ErrnoText());
    return std::nullopt;
  }
  // Opening a folder read-only succeeds on POSIX systems, so it has to be turned away here.
  if (S_ISDIR(info.st_mode)) {
    LogFailure("read", path, "it is a folder");
    return std::nullopt;
  }
  std::string content;
  content.resize(size_t(std::max<off_t>(info.st_size, 0)));
  size_t filled = 0;
  while (true) {
    // Without free room, read() would be asked for 0 bytes and return 0, which looks just like the
    // end of the file.
    if (filled == content.size()) content.resize(content.size() + 4096);  // the file grew, or has no size
    const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      LogFailure("read", path, ErrnoText());
      return std::nullopt;
    }
    if (got == 0) break;
    filled += size_t(got);
  }
  content.resize(filled);
  return content;
}

// Keep decides by kind of entry, the pattern by name. An entry whose kind cannot be determined is
// left out without a log line.
template <typename Keep>
std::vector<std::string> ListEntries(const Path& folder, std::string_view pattern, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    LogFailure("list", folder, ec.message());
    return names;
  }
  // When increment fails it sets ec and turns the iterator into the end, so the loop stops. The
  // names gathered so far are still returned after the failure is logged.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    std::error_code kindError;
    std::string name = it->path().filename().string();
    if (keep(*it, kindError) && MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  if (ec) LogFailure("list", folder, ec.message());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// An error while looking, such as a folder that may not be searched, gives false and is not
// logged.
bool Exists(const Path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool DirectoryExists(const Path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

std::optional<std::string> ReadBytes(const Path& file) { return ReadWhole(file); }

std::optional<std::string> ReadText(const Path& file) {
  auto text = ReadWhole(file);
  // The mark is three bytes long in UTF-8. ReadBytes leaves it in place.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

bool WriteText(const Path& file, std::string_view text) { return WriteAtomically(file, text); }
bool WriteBytes(const Path& file, std::string_view bytes) { return WriteAtomically(file, bytes); }

bool Delete(const Path& file) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link is removed and its target stays, even when
  // the target is a folder.
  const auto status = fs::symlink_status(file, ec);
  if (!fs::exists(status)) return true;
  if (fs::is_directory(status)) {
    LogFailure("delete", file, "it is a folder");
    return false;
  }
  // remove() returns false without an error when the file vanished after the check above; that
  // still counts as deleted.
  if (fs::remove(file, ec) || !ec) return true;
  LogFailure("delete", file, ec.message());
  return false;
}

bool CreateDirectory(const Path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Success is judged by the folder being there, not by ec, which serves only for the message.
  if (DirectoryExists(folder)) return true;
  LogFailure("create the folder", folder, ec ? ec.message() : "a file has that name");
  return false;
}

bool DeleteDirectory(const Path& folder) {
  std::error_code ec;
  const auto status = fs::symlink_status(folder, ec);
  if (!fs::exists(status)) return true;
  // A link to a folder is refused too, since symlink_status does not follow it.
  if (!fs::is_directory(status)) {
    LogFailure("delete the folder", folder, "it is not a folder");
    return false;
  }
  // A failure part way does not bring back what was already deleted.
  fs::remove_all(folder, ec);
  if (!ec) return true;
  LogFailure("delete the folder", folder, ec.message());
  return false;
}

bool Move(const Path& from, const Path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  LogFailure("move", from, ec.message() + " (to " + to.string() + ")");
  return false;
}

// The source is read into memory in full before the target is touched, so a failed read leaves the
// target as it was. Only the content is carried over, not permissions or times.
bool Copy(const Path& from, const Path& to) {
  auto bytes = ReadWhole(from);
  return bytes && WriteAtomically(to, *bytes);
}

std::vector<std::string> ListFiles(const Path& folder, std::string_view pattern) {
  return ListEntries(folder, pattern,
                     [](const fs::directory_entry& entry, std::error_code& ec) { return entry.is_regular_file(ec); });
}

std::vector<std::string> ListDirectories(const Path& folder, std::string_view pattern) {
  return ListEntries(folder, pattern,
                     [](const fs::directory_entry& entry, std::error_code& ec) { return entry.is_directory(ec); });
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one back-track point: the last '*' seen.
  size_t n = 0, p = 0;
  // On a mismatch the last '*' takes in one more character and matching resumes after it. With
  // "a*c" and "abcc", the '*' first takes nothing, then "b", then "bc", and the last "c" completes
  // the match.
  size_t starAt = std::string_view::npos, nameAtStar = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      nameAtStar = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++nameAtStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so whatever is left of the pattern must have been only '*'.
  return p == pattern.size();
}

}  // namespace engine::Files
