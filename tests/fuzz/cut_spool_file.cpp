// ctest-label: output
// The cut spool file: a 288-byte header, 12-byte point records up to an end
// record, and a preview of 4-byte pixels. Damaged bytes are rejected with a
// read error; a file that reads has a header that writes and reads back to
// the same bytes, and a path and preview that lie inside the input.
#include "fuzz/fuzz_check.h"
#include "output/cutting/cut_spool_file.h"

namespace zn {
namespace {

std::vector<uint8_t> HeaderBytes(const TCutfileHeader& Header) {
  TMemoryStream Stream;
  Header.WriteTo(Stream);
  return Stream.Bytes();
}

void CheckCutSpoolFile(const uint8_t* Data, size_t Size) {
  auto Stream = fuzz::MemoryOf(Data, Size);
  TCutfileContents Contents;
  try {
    Contents = ReadCutfile(*Stream);
  } catch (const EReadError&) {
    return;
  }
  ZN_FUZZ_CHECK(!Contents.Records.empty() && Contents.Records.back().Op == kCutOpEnd);
  ZN_FUZZ_CHECK(Contents.Records.size() * 12 + 288 <= Size);
  ZN_FUZZ_CHECK(Contents.PreviewPixels.size() * 4 <= Size);
  const std::vector<uint8_t> Written = HeaderBytes(Contents.Header);
  ZN_FUZZ_CHECK(Written.size() == 288);
  TMemoryStream Again;
  Again.Write(Written.data(), int64_t(Written.size()));
  Again.SetPosition(0);
  ZN_FUZZ_CHECK(HeaderBytes(TCutfileHeader::ReadFrom(Again)) == Written);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckCutSpoolFile(data, size);
  return 0;
}
