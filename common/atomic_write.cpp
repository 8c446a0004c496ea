#include "common/atomic_write.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace common {

namespace writefaults {
namespace {
std::atomic<long> counted{0};
std::atomic<long> faultAt{0};
std::atomic<Action> faultAction{Action::Fail};
}  // namespace

void injectAt(long n, Action action) {
  faultAction = action;
  faultAt = n;
  counted = 0;
}

long operations() { return counted; }
}  // namespace writefaults

namespace {

// Counts one operation; 0, or the error it is to fail with.
int injected() {
  const long n = ++writefaults::counted;
  if (n != writefaults::faultAt) return 0;
  if (writefaults::faultAction == writefaults::Action::Kill) ::kill(::getpid(), SIGKILL);
  return ENOSPC;
}

// -1 with errno set, as the call would on failure.
int failWith(int error) {
  errno = error;
  return -1;
}

int openFile(const fs::path& p, int flags, mode_t mode = 0) {
  if (int e = injected()) return failWith(e);
  return ::open(p.c_str(), flags | O_CLOEXEC, mode);
}
int syncFile(int fd) {
  if (int e = injected()) return failWith(e);
  return ::fsync(fd);
}
int renameFile(const fs::path& from, const fs::path& to) {
  if (int e = injected()) return failWith(e);
  return ::rename(from.c_str(), to.c_str());
}
int linkFile(const fs::path& from, const fs::path& to) {
  if (int e = injected()) return failWith(e);
  return ::link(from.c_str(), to.c_str());
}
int removeEntry(const fs::path& p) {
  if (int e = injected()) return failWith(e);
  return ::remove(p.c_str());
}
int makeFolder(const fs::path& p) {
  if (int e = injected()) return failWith(e);
  return ::mkdir(p.c_str(), 0777);
}
int exchangeFolders(const fs::path& a, const fs::path& b) {
  if (int e = injected()) return failWith(e);
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

std::string reason() { return std::strerror(errno); }

[[noreturn]] void fail(const std::string& what, const fs::path& path) {
  throw std::runtime_error(what + " " + path.string() + ": " + reason());
}

fs::path folderOf(const fs::path& path) {
  const fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

std::string randomSuffix() {
  std::random_device rd;
  std::string s = std::to_string(::getpid());
  s += '_';
  s += std::to_string(rd());
  return s;
}

// Writes `data` to a new temporary beside `path` and flushes it to disk.
fs::path writeTemporary(const fs::path& path, const std::string& data) {
  const fs::path tmp = folderOf(path) / temporaryName(path.filename().string());
  const int fd = openFile(tmp, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) fail("Cannot create file", path);
  auto abandon = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = error;
    fail(what, path);
  };
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = -1;
    if (int e = injected())
      errno = e;
    else
      n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      abandon("Cannot write file");
    }
    done += static_cast<size_t>(n);
  }
  if (syncFile(fd) != 0) abandon("Cannot write file");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    errno = error;
    fail("Cannot write file", path);
  }
  return tmp;
}

void renameOver(const fs::path& tmp, const fs::path& path) {
  if (renameFile(tmp, path) == 0) return;
  const int error = errno;
  ::unlink(tmp.c_str());
  errno = error;
  fail("Cannot write file", path);
}

// The parts of a temporary's name: the name it stands for and its process.
struct TemporaryName {
  std::string base;
  bool setAside = false;  // a swapped-out folder, not a staging one
  pid_t pid = 0;
};

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<TemporaryName> parseTemporaryName(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  for (const char* mark : {".tmp", ".old"}) {
    const size_t at = name.rfind(mark);
    if (at == std::string::npos || at < 2) continue;
    const std::string rest = name.substr(at + 4);
    const size_t underscore = rest.find('_');
    if (underscore == std::string::npos) continue;
    const std::string pid = rest.substr(0, underscore), random = rest.substr(underscore + 1);
    if (!allDigits(pid) || !allDigits(random) || pid.size() > 9) continue;
    return TemporaryName{name.substr(1, at - 1), std::string(mark) == ".old", static_cast<pid_t>(std::stol(pid))};
  }
  return std::nullopt;
}

// A process that has ended, or ended and waits to be reaped, writes no more.
bool processGone(pid_t pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!stat) return false;
  char line[512] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, stat);
  std::fclose(stat);
  const char* close = std::strrchr(line, ')');
  return n > 0 && close && close[1] == ' ' && (close[2] == 'Z' || close[2] == 'X');
}

// Removes a left staging folder: files go, subfolders return to `home`.
void clearStaging(const fs::path& staging, const fs::path& home) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  for (const auto& entry : entries) {
    std::error_code typeError;
    if (fs::is_directory(fs::symlink_status(entry, typeError))) {
      std::error_code exists;
      if (fs::is_directory(home, exists) && !fs::exists(fs::symlink_status(home / entry.filename(), exists)))
        ::rename(entry.c_str(), (home / entry.filename()).c_str());
    } else {
      ::unlink(entry.c_str());
    }
  }
  ::rmdir(staging.c_str());
}

}  // namespace

std::string temporaryName(const std::string& name) {
  // Built piecewise: GCC 12 warns falsely (-Wrestrict) on one long concatenation.
  std::string out = ".";
  out += name;
  out += ".tmp";
  out += randomSuffix();
  return out;
}

void syncFolder(const fs::path& folder) {
  const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) fail("Cannot flush folder", folder);
  if (syncFile(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    const int error = errno;
    ::close(fd);
    errno = error;
    fail("Cannot flush folder", folder);
  }
  ::close(fd);
}

void writeFileAtomically(const fs::path& path, const std::string& data) {
  renameOver(writeTemporary(path, data), path);
  try {
    syncFolder(folderOf(path));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("Cannot write file " + path.string() + ": " + e.what());
  }
}

TAtomicFileSet::~TAtomicFileSet() {
  for (const auto& s : staged_)
    if (!s.temporary.empty()) ::unlink(s.temporary.c_str());
}

void TAtomicFileSet::add(const fs::path& path, const std::string& data) {
  staged_.push_back({path, writeTemporary(path, data)});
}

void TAtomicFileSet::commit() {
  std::vector<fs::path> folders;
  for (auto& s : staged_) {
    renameOver(s.temporary, s.target);
    s.temporary.clear();
    const fs::path folder = folderOf(s.target);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  staged_.clear();
  for (const auto& folder : folders) syncFolder(folder);
}

TFolderSwap::TFolderSwap(const fs::path& folder) {
  std::error_code ec;
  folder_ = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(folder_, ec))
    throw std::runtime_error("the folder " + folder.string() + " does not exist");
  staging_ = folder_.parent_path() / temporaryName(folder_.filename().string());
  if (makeFolder(staging_) != 0) fail("Cannot create folder", staging_);
}

TFolderSwap::~TFolderSwap() {
  if (!done_) discard();
}

void TFolderSwap::discard() noexcept {
  if (done_) return;
  done_ = true;
  std::error_code ignored;
  fs::remove_all(staging_, ignored);  // only what was written into it
}

void TFolderSwap::keep(const std::string& name) {
  const fs::path from = folder_ / name, to = staging_ / name;
  std::error_code ec;
  if (!fs::is_regular_file(from, ec) || fs::exists(fs::symlink_status(to, ec))) return;
  if (linkFile(from, to) == 0) return;
  if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK) fail("Cannot keep file", from);
  std::string bytes;
  {
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) fail("Cannot open file", from);
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
    const bool bad = std::ferror(in);
    std::fclose(in);
    if (bad) fail("Cannot read file", from);
  }
  renameOver(writeTemporary(to, bytes), to);
}

void TFolderSwap::commit() {
  if (done_) throw std::logic_error("the staging folder of " + folder_.string() + " is gone");
  std::error_code ec;
  std::vector<fs::path> subfolders;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!fs::is_directory(it->symlink_status(typeError))) continue;
    if (fs::exists(fs::symlink_status(staging_ / it->path().filename(), typeError)))
      throw std::runtime_error("Cannot write file " + (folder_ / it->path().filename()).string() +
                               ": a folder of that name is in the way");
    subfolders.push_back(it->path().filename());
  }
  if (ec) throw std::runtime_error("Cannot read folder " + folder_.string() + ": " + ec.message());
  syncFolder(staging_);

  const fs::path parent = folder_.parent_path();
  fs::path old = staging_;  // the exchange leaves the old folder under the staging name
  if (exchangeFolders(staging_, folder_) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) fail("Cannot replace folder", folder_);
    // No exchange here: the old folder steps aside first; removeStaleTemporaries
    // puts it back if a kill comes before the new one is in place.
    std::string aside = ".";
    aside += folder_.filename().string();
    aside += ".old";
    aside += randomSuffix();
    old = parent / aside;
    if (renameFile(folder_, old) != 0) fail("Cannot replace folder", folder_);
    if (renameFile(staging_, folder_) != 0) {
      const int error = errno;
      ::rename(old.c_str(), folder_.c_str());
      errno = error;
      fail("Cannot replace folder", folder_);
    }
  }
  done_ = true;
  std::string flushError;
  try {
    syncFolder(parent);
  } catch (const std::runtime_error& e) {
    flushError = e.what();  // reported once the old folder is gone
  }

  // The new set is in place: what follows only tidies up, and a kill during
  // it leaves what removeStaleTemporaries finishes.
  for (const auto& name : subfolders) renameFile(old / name, folder_ / name);
  std::vector<fs::path> files;
  for (fs::directory_iterator it(old, ec), end; !ec && it != end; it.increment(ec)) files.push_back(it->path());
  for (const auto& file : files) removeEntry(file);
  removeEntry(old);
  if (!flushError.empty()) throw std::runtime_error(flushError);
  try {
    syncFolder(folder_);
    syncFolder(parent);
  } catch (const std::runtime_error&) {
    // the swap itself is already on disk
  }
}

void removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  std::vector<std::pair<fs::path, TemporaryName>> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (auto t = parseTemporaryName(it->path().filename().string()); t && processGone(t->pid))
      stale.emplace_back(it->path(), *t);
  // Folders set aside first: one whose successor never arrived goes back.
  std::stable_partition(stale.begin(), stale.end(), [](const auto& s) { return s.second.setAside; });
  for (const auto& [path, name] : stale) {
    std::error_code typeError;
    const fs::path home = folder / name.base;
    if (!fs::is_directory(fs::symlink_status(path, typeError))) {
      ::unlink(path.c_str());
    } else if (name.setAside && !fs::exists(fs::symlink_status(home, typeError))) {
      ::rename(path.c_str(), home.c_str());
    } else {
      clearStaging(path, home);
    }
  }
}

}  // namespace common
