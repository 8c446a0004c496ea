#pragma once
// Writes that survive a kill, a full disk and a power cut. One file goes to a
// hidden temporary beside it, is flushed to disk, renamed over the old one,
// and the folder is flushed. A set of files is staged as temporaries and
// renamed in an order the caller chooses; a whole folder is built beside the
// old one and swapped in at once. Every error is a std::runtime_error naming
// the file, and leaves the old files as they were.

#include <filesystem>
#include <string>
#include <vector>

namespace common {

// "." + name + ".tmp" + process id + "_" + a random number: the one pattern of
// every temporary file and staging folder both programs make.
std::string temporaryName(const std::string& name);

// Writes `data` to `path` through a temporary: flushed, renamed, the folder
// flushed. The old file stays whole when anything fails.
void writeFileAtomically(const std::filesystem::path& path, const std::string& data);

// Files written as flushed temporaries first and renamed over their targets
// by commit(), in the order they were added. What commit() has not renamed
// is removed when the set is destroyed.
class TAtomicFileSet {
 public:
  TAtomicFileSet() = default;
  TAtomicFileSet(const TAtomicFileSet&) = delete;
  TAtomicFileSet& operator=(const TAtomicFileSet&) = delete;
  ~TAtomicFileSet();

  void add(const std::filesystem::path& path, const std::string& data);
  // Renames every temporary over its target, then flushes the folders.
  void commit();

 private:
  struct Staged {
    std::filesystem::path target, temporary;
  };
  std::vector<Staged> staged_;
};

// A folder whose whole new content is written into a staging folder beside it
// (same parent, so the same file system) and swapped in by commit() in one
// step. Until then the old folder is untouched; a kill at any moment leaves
// the old folder or the new one, and a staging folder that
// removeStaleTemporaries takes away at the next start.
class TFolderSwap {
 public:
  // The folder must exist.
  explicit TFolderSwap(const std::filesystem::path& folder);
  TFolderSwap(const TFolderSwap&) = delete;
  TFolderSwap& operator=(const TFolderSwap&) = delete;
  ~TFolderSwap();  // discards an uncommitted staging folder

  const std::filesystem::path& staging() const { return staging_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Puts the old folder's file `name` into the new one as it is (a hard link,
  // or a flushed copy where links are refused). Nothing when it is missing or
  // the new folder already has that name.
  void keep(const std::string& name);
  // Flushes the staging folder and swaps it in. The old folder's subfolders
  // move into the new one; its files go. A subfolder of the old folder that
  // has the name of a new file stops the swap before anything changes.
  void commit();
  // Removes the staging folder; the old folder stays as it was.
  void discard() noexcept;

 private:
  std::filesystem::path folder_, staging_;
  bool done_ = false;
};

// Takes away what a killed write left in `folder` (not below it): temporary
// files and staging folders of the pattern above whose process is gone. A
// staging folder's files are removed and its subfolders returned to the
// folder it was staged for; a folder that a killed swap had set aside while
// its successor was not yet in place is put back. Errors are ignored.
void removeStaleTemporaries(const std::filesystem::path& folder);

// Flushes a folder's entries (names created, renamed, removed) to disk.
void syncFolder(const std::filesystem::path& folder);

// A fault injected into the n-th file-system operation of the helpers above
// (create, write, flush, rename, link, remove, folder flush; counted from 1
// over every thread), for tests of what a failed or killed write leaves.
namespace writefaults {
enum class Action {
  Fail,  // the operation fails as on a full disk (ENOSPC)
  Kill,  // the process is killed (SIGKILL) just before it
};
// n = 0 injects nothing; the count restarts at each call.
void injectAt(long n, Action action);
// Operations counted since the last injectAt.
long operations();
}  // namespace writefaults

}  // namespace common
