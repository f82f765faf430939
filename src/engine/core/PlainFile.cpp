/*
 * Opens the path, checks what was opened, then reads it in blocks to the end. The bytes are the
 * complete file only when the result is Ok, since a failure midway leaves the part already read.
 */
#include "engine/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dd {

PlainFileRead readPlainFile(const std::filesystem::path& file, size_t maxBytes,
                            std::vector<uint8_t>& bytes, int& error) {
  bytes.clear();
  error = 0;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? PlainFileRead::Missing : PlainFileRead::CannotOpen;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the answer holds even if the path is replaced
  // meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = errno;
    return PlainFileRead::CannotRead;
  }
  // This refusal and TooBig leave error at 0.
  if (!S_ISREG(info.st_mode)) return PlainFileRead::NotPlain;
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return PlainFileRead::TooBig;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data arrived, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return PlainFileRead::CannotRead;
    }
    if (n == 0) return PlainFileRead::Ok;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return PlainFileRead::TooBig;
    bytes.insert(bytes.end(), buf, buf + n);
  }
}

}  // namespace dd
