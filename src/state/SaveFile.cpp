/*
 * Replaces files so that the target holds either its old content or the new. writeReplacing fills
 * a temporary file beside the target, flushes it, renames it over the target and syncs the folder,
 * in that order. keepAs puts a backup in place by a rename too, and moveAside gives a damaged file
 * a free name. Failures return with a reason in why. FolderLock keeps a second game out of the
 * data folder.
 */
#include "state/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/PlainFile.h"

namespace dd::savefile {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDamagedCopies = 1000;
constexpr const char* kTemporarySuffix = ".tmp";

std::string systemError(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// Failure with errno kept: what cleaning up after a failed step does must not change it.
struct Failed {
  std::string& why;
  int* error;
  bool operator()(const std::string& what, int code) const {
    why = systemError(what, code);
    if (error) *error = code;
    return false;
  }
};

// write may take fewer bytes than asked, so each call goes on where the last one stopped; one
// interrupted by a signal is repeated.
bool writeAll(int fd, std::span<const uint8_t> bytes, int& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;  // a write of nothing is a full disk
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// lstat looks at a link itself, so a dangling link counts as present, and so does a path that
// fails for a reason other than ENOENT.
bool present(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Stays in the target's folder, since rename cannot cross file systems. With process id 42, a
// becomes a.42.tmp.
fs::path temporaryFor(const fs::path& target) {
  fs::path temp = target;
  temp += "." + std::to_string(::getpid()) + kTemporarySuffix;
  return temp;
}

// The process id is not compared, so leftovers of other runs match too: for base a, a.42.tmp does
// and ab.42.tmp does not.
bool isTemporaryOf(const std::string& name, const std::string& base) {
  const std::string suffix = kTemporarySuffix;
  return name.size() >= base.size() + suffix.size() && name.compare(0, base.size(), base) == 0 &&
         name[base.size()] == '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool writeReplacing(const fs::path& target, std::span<const uint8_t> bytes, std::string& why,
                    Stop stop, int* error) {
  Failed failed{why, error};
  fs::path temp = temporaryFor(target);
  const std::string tempName = temp.filename().string();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("cannot create " + tempName, errno);
  int code = 0;
  std::string step;
  if (!writeAll(fd, bytes, code)) step = "writing " + tempName + " failed";
  else if (::fsync(fd) != 0) code = errno, step = "flushing " + tempName + " to the disk failed";
  // The file is closed even after a failure, but the first failed step is the one reported.
  if (::close(fd) != 0 && step.empty()) code = errno, step = "closing " + tempName + " failed";
  if (!step.empty()) {
    ::unlink(temp.c_str());
    return failed(step, code);
  }
  // Leaves the finished temporary file on disk and the target untouched.
  if (stop == Stop::AfterTempWritten) return true;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    code = errno;
    ::unlink(temp.c_str());
    return failed("cannot rename " + tempName, code);
  }
  syncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  return true;
}

bool keepAs(const fs::path& file, const fs::path& backup, std::span<const uint8_t> fileBytes,
            std::string& why) {
  // A hard link needs no copying but cannot replace an existing name, so it is made under a
  // temporary name and renamed over the backup. If that fails, fileBytes are written instead, so
  // they must be the content of file.
  fs::path link = temporaryFor(backup);
  ::unlink(link.c_str());
  if (::link(file.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), backup.c_str()) == 0) return true;
    ::unlink(link.c_str());
  }
  return writeReplacing(backup, fileBytes, why);
}

Read readAll(const fs::path& file, std::vector<uint8_t>& bytes, std::string& why) {
  int error = 0;
  switch (readPlainFile(file, kMaxFileBytes, bytes, error)) {
    case PlainFileRead::Ok: return Read::Ok;
    case PlainFileRead::Missing: return Read::Missing;
    case PlainFileRead::CannotOpen: why = systemError("it cannot be opened", error); break;
    case PlainFileRead::NotPlain: why = "it is not a regular file"; break;
    case PlainFileRead::CannotRead: why = systemError("it cannot be read", error); break;
    // NotASave rather than CannotRead: Preferences::load moves such a file aside but leaves an
    // unreadable one in place.
    case PlainFileRead::TooBig:
      why = "it is longer than " + std::to_string(kMaxFileBytes) + " bytes, too big for a save";
      return Read::NotASave;
  }
  return Read::CannotRead;
}

fs::path moveAside(const fs::path& file, std::string& why) {
  std::error_code ec;
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    // present also sees dangling links, which the rename would otherwise replace.
    if (present(aside)) continue;
    fs::rename(file, aside, ec);
    if (!ec) return aside;
    why = "cannot rename it: " + ec.message();
    return {};
  }
  why = "every name for a damaged copy is taken";
  return {};
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::acquire(const fs::path& lockFile, std::string& why) {
  if (fd_ >= 0) return true;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = systemError("cannot open " + lockFile.filename().string(), errno);
    return false;
  }
  // LOCK_NB makes a held lock fail at once instead of waiting. The lock lasts while the descriptor
  // is open, so the FolderLock must live as long as the folder is in use.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int code = errno;
    ::close(fd);
    why = code == EWOULDBLOCK ? "another game is using this data folder"
                              : systemError("cannot lock " + lockFile.filename().string(), code);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace dd::savefile
