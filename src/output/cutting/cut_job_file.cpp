/*
 * Carries a cut job between a cut maker and a disk file through a memory stream, so the maker
 * handles only bytes while reading, writing and reporting disk failures happen here.
 */
#include "output/cutting/cut_job_file.h"

#include <string_view>
#include <system_error>

#include "output/cutting/cut_maker.h"
#include "output/cutting/cut_messages.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

void Tell(ICutMessages* messages, const std::string& text) {
  if (messages) messages->ShowError(text);
}

}  // namespace

bool SaveCutJobFile(const TCutMaker& maker, const std::string& fileName, ICutMessages* messages) {
  if (maker.Manager() == nullptr) {
    Tell(messages, "There is no cut job to save.");
    return false;
  }
  TMemoryStream stream;
  maker.SaveCutDialogFile(stream);
  // This is a reference into the stream's own buffer, so the stream must stay alive and unchanged
  // until the write is done.
  const std::vector<uint8_t>& bytes = stream.Bytes();
  try {
    WriteFileAtomic(fileName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return true;
  } catch (const std::system_error& e) {
    Tell(messages, std::string("Unable to save the cut job: ") + e.what());
    return false;
  }
}

bool LoadCutJobFile(TCutMaker& maker, const std::string& fileName, ICutMessages* messages) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) {
    Tell(messages, "Unable to read the cut job file " + fileName);
    return false;
  }
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end; without going back to 0 the loader would find nothing
  // to read.
  stream.SetPosition(0);
  if (!maker.LoadCutDialogFile(stream)) {
    Tell(messages, fileName + " is not a cut job file or is damaged.");
    return false;
  }
  return true;
}

}  // namespace zn
