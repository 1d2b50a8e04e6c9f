/*
 * Carries out the quick save's file changes on the host's file system and builds two helpers
 * beside them: a write that first keeps a backup, and a read of a whole file into memory. The
 * backup write makes its changes through the interface it is given, but looks at the disk directly
 * to learn whether an old file exists.
 */
#include "document/split/project_file_ops.h"

#include <filesystem>
#include <system_error>

#include "platform/append_file.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

class THostProjectFiles final : public IProjectFileOps {
 public:
  bool Append(const std::string& fileName, std::string_view data, int64_t& start) override {
    return AppendFileBytes(fileName, data, start);
  }
  bool Replace(const std::string& fileName, std::string_view data) override {
    // Only std::system_error turns into false; other exceptions, such as std::bad_alloc, reach the
    // caller.
    try {
      WriteFileAtomic(fileName, data);
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }
  bool Remove(const std::string& fileName) override {
    std::error_code ec;
    fs::remove(fileName, ec);
    // Looking again makes a file that was already missing a success, though fs::remove returns
    // false for it. The status is taken without following links, so a dangling link still counts
    // as present.
    return !fs::exists(fs::symlink_status(fileName, ec));
  }
  bool Duplicate(const std::string& fileName, const std::string& copy) override {
    std::error_code ec;
    fs::create_hard_link(fileName, copy, ec);
    // Where no link can be made, the content is copied instead.
    if (!ec) return true;
    return fs::copy_file(fileName, copy, fs::copy_options::overwrite_existing, ec) && !ec;
  }
};

// The view borrows the stream's memory, so the stream must outlive it and stay unchanged
// meanwhile.
std::string_view Bytes(const TMemoryStream& stream) {
  return {reinterpret_cast<const char*>(stream.Bytes().data()), stream.Bytes().size()};
}

}  // namespace

IProjectFileOps& HostProjectFiles() {
  static THostProjectFiles host;
  return host;
}

std::string BackupFileName(const std::string& fileName, std::string_view backupExt) {
  if (backupExt.empty()) backupExt = kDocFileBackupExt;
  // Only the last extension is exchanged: "plan.~DocFile" becomes "plan.~DocfileBu".
  return fs::path(fileName).replace_extension(fs::path(std::string(backupExt))).string();
}

bool WriteFileWithBackup(const TMemoryStream* stream, const std::string& fileName, std::string_view backupExt,
                         IProjectFileOps& ops) {
  if (fileName.empty()) return false;
  std::error_code ec;
  const bool existed = fs::is_regular_file(fileName, ec);
  if (existed) {
    // A link keeps the old file under its backup name while the new one is
    // written beside it and renamed over it: the file never goes missing.
    const std::string backup = BackupFileName(fileName, backupExt);
    // The old backup has to go first, because a hard link cannot be created over an existing name.
    if (ops.Remove(backup)) ops.Duplicate(fileName, backup);
  }
  if (!stream) return !existed || ops.Remove(fileName);
  return ops.Replace(fileName, Bytes(*stream));
}

std::unique_ptr<TDataStream> ReadFileToDataStream(const std::string& fileName, int32_t fileID) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  return std::make_unique<TDataStream>(std::move(memory), fileID);
}

}  // namespace zn
