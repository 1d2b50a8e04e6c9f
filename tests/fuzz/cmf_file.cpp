// ctest-label: output
// The output metafile: resource sections, node records with curves and
// bitmaps, an info record and a trailer at the end. Damaged bytes give no
// tree or a smaller one; a tree that reads writes a file that reads back
// and writes again to the same bytes.
#include "fuzz/fuzz_check.h"
#include "output/metafile/cmf_writer.h"

namespace zn {
namespace {

std::vector<uint8_t> Written(const TcmfFile& file) {
  TMemoryStream stream;
  ZN_FUZZ_CHECK(TcmfWriter().WriteCmfFile(&file, stream));
  return stream.Bytes();
}

void Check(const uint8_t* data, size_t size) {
  auto stream = fuzz::MemoryOf(data, size);
  TRef<TcmfFile> file = TcmfWriter().ReadCmfFile(*stream);
  if (!file) return;
  ZN_FUZZ_CHECK(file->Root);
  const std::vector<uint8_t> first = Written(*file);
  auto again = fuzz::MemoryOf(first.data(), first.size());
  TRef<TcmfFile> reread = TcmfWriter().ReadCmfFile(*again);
  ZN_FUZZ_CHECK(reread);
  ZN_FUZZ_CHECK(Written(*reread) == first);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::Check(data, size);
  return 0;
}
