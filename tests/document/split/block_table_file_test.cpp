/*
 * Checks both directions of the block table: sections written from block references, and a scan of
 * bytes that may hold several sections, some of them damaged. The scan tests build their input
 * from sections the writer made, cut or altered as plain strings, so the reader is tried against
 * the real stored form. Blocks from later whole sections replace earlier ones with the same id.
 */
#include "document/split/block_table_file.h"

#include <gtest/gtest.h>

#include "document/file/file_layout.h"

namespace zn::test {
namespace {

// One section's bytes for the (id, offset) pairs.
std::string Section(std::initializer_list<std::pair<int32_t, int64_t>> blocks) {
  // The first list owns the references and the second only points at them. They live on the heap,
  // so the pointers hold while the owning list grows.
  std::vector<std::unique_ptr<TDataBlockRef>> refs;
  std::vector<TDataBlockRef*> pointers;
  for (auto [id, offset] : blocks) {
    refs.push_back(std::make_unique<TDataBlockRef>());
    refs.back()->Rec = {id, 1, 1, offset, 4, 0, 0};
    pointers.push_back(refs.back().get());
  }
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_TRUE(WriteBlockTableSection(stream, pointers));
  return {reinterpret_cast<const char*>(bytes.Bytes().data()), bytes.Bytes().size()};
}

TEST(BlockTableFile, SectionsAreTaggedCountedRecords) {
  const std::string one = Section({{7, 0}, {8, 4}});
  // Two tags of 13 bytes, a count of 4 and two records of 36 make 102 bytes.
  EXPECT_EQ(one.size(), 13u + 4 + 2 * 36 + 13);
  EXPECT_EQ(one.substr(0, 13), OpeningTag(kSecDataRef));
  EXPECT_EQ(one.substr(one.size() - 13), ClosingTag(kSecDataRef));
  EXPECT_TRUE(Section({}).empty());
}

TEST(BlockTableFile, WholeSectionsCountAndLaterOnesOverride) {
  const std::string a = Section({{7, 0}, {8, 4}});
  const std::string b = Section({{7, 100}});
  const std::string c = Section({{9, 200}});
  // A damaged section gives none of its blocks, and the scan goes on at the next whole one.
  // Cutting after 40 bytes ends inside the first record, which runs from byte 17 to 53, so block 8
  // is lost and 7 comes from the next section.
  struct Case {
    std::string name, bytes;
    std::map<int32_t, int64_t> offsets;
    int32_t sections, damaged;
  } cases[] = {
      {"empty", "", {}, 0, 0},
      {"two describe block 7", a + b, {{7, 100}, {8, 4}}, 2, 0},
      {"cut tail", a + b.substr(0, b.size() - 1), {{7, 0}, {8, 4}}, 1, 1},
      {"cut inside the opening tag, then a whole one", a + b.substr(0, 7) + c, {{7, 0}, {8, 4}, {9, 200}}, 2, 1},
      {"cut inside the records, then a whole one", a.substr(0, 40) + b + c, {{7, 100}, {9, 200}}, 2, 1},
      {"garbage before", "xyz" + c, {{9, 200}}, 1, 1},
      {"zero count", OpeningTag(kSecDataRef) + std::string(4, '\0') + ClosingTag(kSecDataRef) + c, {{9, 200}}, 1, 1},
      {"count past the end", a.substr(0, 13) + std::string("\xff\xff\xff\x7f", 4) + c, {{9, 200}}, 1, 1},
      {"wrong closing tag", a.substr(0, a.size() - 1) + "?" + c, {{9, 200}}, 1, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const TBlockTableScan scan = ScanBlockTable(reinterpret_cast<const uint8_t*>(t.bytes.data()), t.bytes.size());
    std::map<int32_t, int64_t> offsets;
    for (const auto& [id, rec] : scan.Blocks) offsets[id] = rec.Offset;
    EXPECT_EQ(offsets, t.offsets);
    EXPECT_EQ(scan.Sections, t.sections);
    EXPECT_EQ(scan.DamagedStretches, t.damaged);
  }
}

}  // namespace
}  // namespace zn::test
