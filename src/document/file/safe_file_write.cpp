#include "document/file/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zn {

namespace {

// A new file next to FileName with a name no other file has; -1 on failure.
int CreateSibling(const std::string& fileName, mode_t mode, std::string& siblingName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    siblingName = fileName + ".~" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(siblingName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  struct stat existing {};
  const bool replacing = stat(fileName.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) return false;
  const mode_t mode = replacing ? (existing.st_mode & 07777) : 0666;
  std::string temporary;
  const int fd = CreateSibling(fileName, mode, temporary);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  // The mode given at creation passed through the umask; a replaced file
  // keeps exactly the mode it had.
  if (ok && replacing) ok = fchmod(fd, mode) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temporary.c_str(), fileName.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace zn
