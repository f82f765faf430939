#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dd::savefile {

// Files bigger than this are not save files (four arrays of a million entries fit).
inline constexpr uintmax_t kMaxFileBytes = 20u << 20;

enum class Stop { Never, AfterTempWritten };  // AfterTempWritten simulates a crash (tests)

// What reading a file found. Only a file that was read and refused is NotASave; one that
// could not be read at all (permission, a disk error, not a plain file) is CannotRead and
// must be left where it is.
enum class Read { Ok, Missing, CannotRead, NotASave };

// Writes `bytes` to a temporary file of this process in the same folder, flushes it to the
// disk and renames it over `target`, so `target` is always either the old or the new file,
// never half of one. False and why when any step fails (the old file is then untouched),
// with the system's error number in `error` when asked for.
bool writeReplacing(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                    std::string& why, Stop stop = Stop::Never, int* error = nullptr);

// The temporary name writeReplacing uses for `target` in this process.
std::filesystem::path temporaryFor(const std::filesystem::path& target);
// Whether `name` is a temporary file of some process for the file `base` ("game0.sav").
bool isTemporaryOf(const std::string& name, const std::string& base);

// Makes `backup` the same file as `file` (a second name for it where the disk allows, else
// a copy written as above); `backup` is replaced in one step, never left half-written.
bool keepAs(const std::filesystem::path& file, const std::filesystem::path& backup,
            std::span<const uint8_t> fileBytes, std::string& why);

// The whole file, and why when it is not Ok.
Read readAll(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& why);

// Whether anything (a file, a folder, a dangling link) has this name; true when unsure.
bool present(const std::filesystem::path& path);

// Renames `file` to the first free "<file>.damaged-N"; returns the new path, or an empty
// one when no rename was possible.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why);

// An exclusive lock on a data folder, held while the object lives: two games on one folder
// would otherwise drop each other's saves. The lock is the kernel's (flock), so a killed
// game never leaves it held.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  // False and why when another process holds it or the lock file cannot be made.
  bool acquire(const std::filesystem::path& lockFile, std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace dd::savefile
