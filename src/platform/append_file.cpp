/*
 * Appends a buffer to a regular file through one descriptor, reporting where the data began and
 * succeeding only once it is synced and the descriptor closed.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zn {

bool AppendFileBytes(const std::string& fileName, std::string_view data, int64_t& start) {
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) start = static_cast<int64_t>(info.st_size);
  while (ok && !data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ok = false;
    else data.remove_prefix(static_cast<size_t>(written));
  }
  ok = ok && ::fsync(fd) == 0;
  // Closing comes first in the expression so that the descriptor is released even when an earlier
  // step failed.
  return ::close(fd) == 0 && ok;
}

}  // namespace zn
