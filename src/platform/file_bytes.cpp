/*
 * Reads a regular file into a string through a descriptor that a scoped owner closes on return.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zn {
namespace {

class TReadFd {
 public:
  explicit TReadFd(const std::string& fileName) : fd_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TReadFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TReadFd(const TReadFd&) = delete;
  TReadFd& operator=(const TReadFd&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

bool ReadFileBytes(const std::string& fileName, std::string& bytes) {
  bytes.clear();
  const TReadFd file(fileName);
  struct stat info;
  // Checks the open descriptor, not the name, so type and size belong to the very file being read.
  if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The size is only a reservation: ReadAll goes on to the end of the file, even if its length has
  // changed since.
  bytes.reserve(static_cast<size_t>(info.st_size));
  if (ReadAll(file.Fd(), bytes)) return true;
  bytes.clear();
  return false;
}

}  // namespace zn
