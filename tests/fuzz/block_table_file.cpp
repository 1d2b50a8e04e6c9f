// ctest-label: document
// The block-table file of a split project. Whatever bytes stand before it, a
// whole section appended at the end is always read with every record (an
// interrupted append never hides the next save's section), and the records
// taken write back as one section that reads the same.
#include <cstring>

#include "document/split/block_table_file.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<uint8_t> SectionBytes(const std::vector<zn::TDataBlockRec>& recs) {
  std::vector<std::unique_ptr<zn::TDataBlockRef>> refs;
  std::vector<zn::TDataBlockRef*> pointers;
  for (const zn::TDataBlockRec& rec : recs) {
    refs.push_back(std::make_unique<zn::TDataBlockRef>());
    refs.back()->Rec = rec;
    pointers.push_back(refs.back().get());
  }
  auto writer = zn::fuzz::NewWriter();
  ZN_FUZZ_CHECK(zn::WriteBlockTableSection(*writer, pointers));
  return zn::fuzz::WrittenBytes(*writer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const TBlockTableScan scan = ScanBlockTable(data, size);

  std::vector<TDataBlockRec> taken;
  for (const auto& [id, rec] : scan.Blocks) taken.push_back(rec);
  const std::vector<uint8_t> rewritten = SectionBytes(taken);
  const TBlockTableScan again = ScanBlockTable(rewritten.data(), rewritten.size());
  ZN_FUZZ_CHECK(again.Blocks == scan.Blocks);
  ZN_FUZZ_CHECK(again.DamagedStretches == 0);

  const std::vector<TDataBlockRec> latest{{1, 1, 1, 0, 4, 0, 0}, {2, 3, 1, 4, 8, 0, 0}, {3, 6, 1, 12, 1, 0, 0}};
  std::vector<uint8_t> appended(data, data + size);
  const std::vector<uint8_t> section = SectionBytes(latest);
  appended.insert(appended.end(), section.begin(), section.end());
  const TBlockTableScan withLatest = ScanBlockTable(appended.data(), appended.size());
  for (const TDataBlockRec& rec : latest) {
    const auto found = withLatest.Blocks.find(rec.BlockID);
    ZN_FUZZ_CHECK(found != withLatest.Blocks.end() && found->second == rec);
  }
  return 0;
}
