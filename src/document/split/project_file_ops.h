#pragma once
// The file operations of a project's quick save, behind one interface so
// that a test can interrupt the save at any of them. Every operation that
// changes a file is one call here; the host implementation stores each one
// durably before it answers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/stream/data_stream.h"

namespace zn {

// Extension given to a doc file's backup when none is named.
inline constexpr std::string_view kDocFileBackupExt = ".~DocfileBu";

class IProjectFileOps {
 public:
  virtual ~IProjectFileOps() = default;
  // Appends Data at the end of FileName (created when missing); Start takes
  // the former length. False when not every byte was stored.
  virtual bool Append(const std::string& fileName, std::string_view data, int64_t& start) = 0;
  // Replaces FileName with Data whole or not at all.
  virtual bool Replace(const std::string& fileName, std::string_view data) = 0;
  // Removes FileName; false when it is still there.
  virtual bool Remove(const std::string& fileName) = 0;
  // Makes Copy a second name of FileName, or a copy of it.
  virtual bool Duplicate(const std::string& fileName, const std::string& copy) = 0;
};

// The host's files.
IProjectFileOps& HostProjectFiles();

// Keeps the previous FileName as its backup (FileName with its extension
// replaced by BackupExt, ".~DocfileBu" when empty; an older backup is
// removed first), then replaces FileName with the bytes of Stream. FileName
// always holds a whole file: the old one until the new one is complete. A
// backup that cannot be made does not stop the write. Without a stream the
// file is only moved to its backup. False when the new content could not be
// stored (the old file is then still in place).
bool WriteFileWithBackup(const TMemoryStream* stream, const std::string& fileName, std::string_view backupExt = {},
                         IProjectFileOps& ops = HostProjectFiles());
// The backup name WriteFileWithBackup uses.
std::string BackupFileName(const std::string& fileName, std::string_view backupExt = {});

// A stream over a memory copy of the whole file, at position 0, with file
// identifier FileID; null when the file is missing or cannot be read.
std::unique_ptr<TDataStream> ReadFileToDataStream(const std::string& fileName, int32_t fileID = 0);

}  // namespace zn
