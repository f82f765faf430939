#include "state/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace dd::savefile {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDamagedCopies = 1000;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAndSync(int fd, std::span<const uint8_t> bytes, std::string& why) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = systemError("writing failed");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    why = systemError("flushing to the disk failed");
    return false;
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

bool writeReplacing(const fs::path& target, std::span<const uint8_t> bytes, std::string& why,
                    Stop stop) {
  fs::path temp = target;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = systemError("cannot create " + temp.filename().string());
    return false;
  }
  bool written = writeAndSync(fd, bytes, why);
  if (::close(fd) != 0 && written) {
    why = systemError("closing " + temp.filename().string() + " failed");
    written = false;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return false;
  }
  if (stop == Stop::AfterTempWritten) return true;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    why = systemError("cannot rename " + temp.filename().string());
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  return true;
}

bool keepAs(const fs::path& file, const fs::path& backup, std::span<const uint8_t> fileBytes,
            std::string& why) {
  fs::path link = backup;
  link += ".tmp";
  ::unlink(link.c_str());
  if (::link(file.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), backup.c_str()) == 0) return true;
    ::unlink(link.c_str());
  }
  return writeReplacing(backup, fileBytes, why);
}

bool readAll(const fs::path& file, std::vector<uint8_t>& bytes, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    why = "it is not a regular file";
    return false;
  }
  uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    why = "its size cannot be read: " + ec.message();
    return false;
  }
  if (size > kMaxFileBytes) {
    why = "it is " + std::to_string(size) + " bytes long, too big for a save";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    why = systemError("it cannot be read");
    return false;
  }
  return true;
}

fs::path moveAside(const fs::path& file, std::string& why) {
  std::error_code ec;
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (fs::exists(aside, ec) || ec) continue;
    fs::rename(file, aside, ec);
    if (!ec) return aside;
    why = "cannot rename it: " + ec.message();
    return {};
  }
  why = "every name for a damaged copy is taken";
  return {};
}

}  // namespace dd::savefile
