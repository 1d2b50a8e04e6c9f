// ctest-label: images
// The curve text: whatever the lines hold, the tree read from them holds
// no more nodes than lines, writes lines that read back into the same
// lines, and every curve node builds a geometric curve.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "images/trace/curve_palette_text.h"
#include "resources/list_file_lines.h"

namespace {

int32_t CountNodes(const zn::TZNFList& list) {
  int32_t n = list.GetCount();
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (auto* child = dynamic_cast<const zn::TZNFList*>(list.GetItem(i))) n += CountNodes(*child);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::vector<std::string> lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::unique_ptr<TZNFList> root = TZNFLoader::Parse(lines);
  ZN_FUZZ_CHECK(root && CountNodes(*root) <= int32_t(lines.size()));
  std::vector<std::string> written;
  root->WriteTo(written);
  std::vector<std::string> again;
  TZNFLoader::Parse(written)->WriteTo(again);
  ZN_FUZZ_CHECK(again == written);
  for (int32_t i = 0; i < root->GetCount(); ++i)
    if (auto* curve = dynamic_cast<const TZNFCurve*>(root->GetItem(i))) {
      const std::unique_ptr<TGeoCurve> geo = TZNFLoader::BuildGeoCurve(*curve);
      ZN_FUZZ_CHECK(geo && geo->Color == uint32_t(curve->ColorIndex));
    }
  return 0;
}
