/*
 * Writes the data to a temporary file, syncs and closes it, then renames it over the target; on an
 * error the temporary file is removed before the error is thrown.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace zn {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& file, int error) {
  throw std::filesystem::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

// 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& file, std::string_view data) {
  const std::string pattern = file.string() + ".XXXXXX";
  // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) Fail("Cannot create file", file, errno);

  int error = WriteAll(fd, data);
  // An earlier write error is kept, since it names the real cause; any error here also stops the
  // rename.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempName.data(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempName.data());
    Fail("Cannot write file", file, error);
  }
}

}  // namespace zn
