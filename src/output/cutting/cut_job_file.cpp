#include "output/cutting/cut_job_file.h"

#include <string_view>
#include <system_error>

#include "output/cutting/cut_maker.h"
#include "output/cutting/cut_messages.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {

bool SaveCutJobFile(const TCutMaker& maker, const std::string& fileName) {
  if (maker.Manager() == nullptr) {
    CutMessages().ShowError("There is no cut job to save.");
    return false;
  }
  TMemoryStream stream;
  maker.SaveCutDialogFile(stream);
  const std::vector<uint8_t>& bytes = stream.Bytes();
  try {
    WriteFileAtomic(fileName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return true;
  } catch (const std::system_error& e) {
    CutMessages().ShowError(std::string("Unable to save the cut job: ") + e.what());
    return false;
  }
}

bool LoadCutJobFile(TCutMaker& maker, const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) {
    CutMessages().ShowError("Unable to read the cut job file " + fileName);
    return false;
  }
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  if (!maker.LoadCutDialogFile(stream)) {
    CutMessages().ShowError(fileName + " is not a cut job file or is damaged.");
    return false;
  }
  return true;
}

}  // namespace zn
