#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace zn {
namespace {

[[noreturn]] void Fail(int error, const std::string& fileName) {
  throw std::system_error(error, std::generic_category(), "Cannot write " + fileName);
}

// A name beside Target that no other writer of this process or another one
// picks at the same moment.
std::string TempNameFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(ticks % 1000000);
}

// Writing beside a link would replace the link by a file; write beside the
// file it points to instead.
std::string ResolvedTarget(const std::string& fileName) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(fileName, ec)) return fileName;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(fileName, ec);
  return ec ? fileName : resolved.string();
}

// Closes and removes the temporary file unless the rename took it over.
class TTempFileGuard {
 public:
  TTempFileGuard(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~TTempFileGuard() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TTempFileGuard(const TTempFileGuard&) = delete;
  TTempFileGuard& operator=(const TTempFileGuard&) = delete;

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }
  // Closes the file; false (errno set) when the last data could not be stored.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Release() { name_.clear(); }

 private:
  int fd_;
  std::string name_;
};

void WriteAll(int fd, std::string_view data, const std::string& fileName) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, fileName);
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
}

void SyncFolderOf(const std::string& fileName) {
  const std::string folder = std::filesystem::path(fileName).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; only its durability is at stake
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomic(const std::string& fileName, std::string_view data) {
  const std::string target = ResolvedTarget(fileName);
  struct stat existing;
  const bool keepMode = ::stat(target.c_str(), &existing) == 0;

  int fd = -1;
  std::string tempName;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = TempNameFor(target);
    fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) Fail(errno, fileName);
  }
  if (fd < 0) Fail(EEXIST, fileName);
  TTempFileGuard temp(fd, tempName);

  WriteAll(temp.Fd(), data, fileName);
  if (keepMode && ::fchmod(temp.Fd(), existing.st_mode & 07777) != 0) Fail(errno, fileName);
  if (::fsync(temp.Fd()) != 0) Fail(errno, fileName);
  if (!temp.Close()) Fail(errno, fileName);
  if (::rename(temp.Name().c_str(), target.c_str()) != 0) Fail(errno, fileName);
  temp.Release();
  SyncFolderOf(target);
}

}  // namespace zn
