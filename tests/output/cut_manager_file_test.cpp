/*
 * Builds a small cut job in memory, saves it, and checks both the exact byte layout and what a
 * second cut maker rebuilds from those bytes. EditedJob supplies the job, Saved and Load turn it
 * into bytes and back, and Get and Put read or patch single values at known offsets. The damage
 * tests start from a good file and alter or shorten it, so a refusal can be traced to that one
 * change. The last tests go through files on disk and through the curve list stream alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "byte_patch.h"
#include "cut_maker_fixture.h"
#include "output/metafile/curve_list_stream.h"
#include "output/cutting/cut_job_file.h"
#include "output/cutting/cut_maker.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;

// The squares take these in turn by index modulo 3, so 40 squares split into 14, 13 and 13.
constexpr int32_t kFills[3] = {0x10FF0000, 0x1000FF00, 0x00000007};
// Where the curve stream begins, true only for a job with three colours and three groups; the test
// that deletes a colour must not use it.
constexpr int64_t kRecordsEnd = kCutJobHeaderSize + 3 * kVinylColorInfoSize + 3 * kCutGroupRecSize;

std::vector<uint8_t> Saved(const TCutMaker& maker) {
  TMemoryStream stream;
  maker.SaveCutDialogFile(stream);
  return stream.Bytes();
}

// Writing leaves the position at the end, so the stream is rewound before the loader reads it.
bool Load(TCutMaker& maker, const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), int64_t(bytes.size()));
  stream.SetPosition(0);
  return maker.LoadCutDialogFile(stream);
}

using test::Get;
using test::Put;

class CutManagerFileTest : public test::CutMakerTest {
 protected:
  // 40 squares in three colours, grouped without tiling, with settings
  // the cut file manager would change.
  TRef<TCutMaker> EditedJob() {
    std::vector<TFakeChild> children;
    // Squares of 10 on a pitch of 15, eight to a row: number 9 lies at 15, 15 to 25, 25. None
    // touch, so each stays a curve of its own.
    for (int32_t i = 0; i < 40; ++i)
      children.push_back({{{{float(15 * (i % 8)), float(15 * (i / 8)), float(15 * (i % 8) + 10),
                             float(15 * (i / 8) + 10)},
                            kFills[i % 3]}}});
    auto page = TFakeCutPage::Make(children);
    page->NameTable = {{kFills[0], "Red"}, {kFills[1], "Green"}, {kFills[2], "Gold Metallic"}};
    auto maker = Maker(page);
    maker->SourceName = "Shop front";
    maker->BuildGroups(false);
    TGeoGroupManager& manager = *maker->Manager();
    for (int32_t g = 0; g < 3; ++g) {
      TGeoCutGroup& group = *manager.GetGroup(g);
      // Settings differ from group to group where they can, so records that are swapped or read at
      // the wrong offset show up as unequal values.
      group.TileWidth = 300 + g;
      group.TileHeight = 1000 + g;
      group.Bleed = {5.5f + g, 1};
      // Copies are 2, 3 and 4; the layout test finds the 2 at byte 108 of the first group record.
      group.SetCopies(g + 2);
      group.AutoWeed = 1;
      group.WeedShift = {1.25f, -3.5f};
      group.AutoRotate = static_cast<uint8_t>(g % 2);
      group.TileToMedia = static_cast<uint8_t>(g == 2);
      group.OriginMatrix = {-1.5f, 2.5f, 1, 0.25f, -0.25f, 1};
    }
    return maker;
  }

  TRef<TCutMaker> Loader() { return Maker(nullptr); }
};

TEST_F(CutManagerFileTest, SaveWritesHeaderColoursGroupsThenTheCurveStream) {
  auto maker = EditedJob();
  const std::vector<uint8_t> bytes = Saved(*maker);
  // An assert, not an expect: the reads below index into the bytes up to the curve stream header
  // and must not run past the end.
  ASSERT_GT(bytes.size(), size_t(kRecordsEnd + kCurveListHeaderSize));
  EXPECT_EQ(Get<int32_t>(bytes, 0), 123);
  EXPECT_EQ(Get<int32_t>(bytes, 4), 3);
  EXPECT_EQ(Get<int32_t>(bytes, 8), 3);
  EXPECT_EQ(Get<int32_t>(bytes, 12), 40);
  // The source name is stored as a length byte followed by its characters.
  EXPECT_EQ(bytes[16], 10);  // "Shop front"
  EXPECT_EQ(std::memcmp(&bytes[17], "Shop front", 10), 0);
  // The second colour record: its index, fill and name.
  const size_t colour = kCutJobHeaderSize + kVinylColorInfoSize;
  EXPECT_EQ(Get<int32_t>(bytes, colour), 1);
  EXPECT_EQ(Get<int32_t>(bytes, colour + 4), maker->Colors[1]);
  // The unaligned fields of the first group record.
  const size_t group = kCutJobHeaderSize + 3 * kVinylColorInfoSize;
  // The matrix starts at byte 29, which is no multiple of 4. Its fourth value, 0.25, therefore
  // sits 3 * 4 = 12 bytes further on.
  EXPECT_EQ(Get<float>(bytes, group + 29), -1.5f);
  EXPECT_EQ(Get<float>(bytes, group + 29 + 12), 0.25f);
  EXPECT_EQ(Get<float>(bytes, group + 97), 1.25f);
  EXPECT_EQ(Get<float>(bytes, group + 101), -3.5f);
  EXPECT_EQ(Get<int32_t>(bytes, group + 108), 2);
  EXPECT_EQ(Get<uint32_t>(bytes, kRecordsEnd), kCurveListMagic);
  EXPECT_EQ(Get<int32_t>(bytes, kRecordsEnd + 8), 40);
  // Each square takes 76 bytes of curve record plus four points of 12 bytes, 124 in all, so the 40
  // curves add 4960 bytes after the stream header.
  EXPECT_EQ(bytes.size(), size_t(kRecordsEnd + kCurveListHeaderSize + 40 * (76 + 4 * 12)));
}

TEST_F(CutManagerFileTest, LoadRebuildsTheJobAndSavesTheSameBytes) {
  auto maker = EditedJob();
  const std::vector<uint8_t> bytes = Saved(*maker);
  auto loaded = Loader();
  ASSERT_TRUE(Load(*loaded, bytes));
  // Equal bytes cover each stored field at once; the checks that follow tell which part went wrong
  // when they differ.
  EXPECT_EQ(Saved(*loaded), bytes);

  EXPECT_EQ(loaded->SourceName, "Shop front");
  EXPECT_EQ(loaded->Colors, maker->Colors);
  ASSERT_EQ(loaded->ColorInfos.size(), 3u);
  TVinylColorInfo info;
  loaded->GetColorInfo(kFills[2], info);
  EXPECT_EQ(CutfileNameText(info.Name), u"Gold Metallic");
  const TGeoGroupManager& manager = *loaded->Manager();
  EXPECT_EQ(manager.NoAutoTile, 1);
  EXPECT_EQ(manager.Geometry->GetCount(), 40);
  ASSERT_EQ(manager.GroupCount(), 3);
  for (int32_t g = 0; g < 3; ++g) {
    // Comparing the records instead of the groups limits the check to what the file stores.
    TCutGroupRec saved, reloaded;
    maker->Manager()->GetGroup(g)->SaveToRec(saved);
    manager.GetGroup(g)->SaveToRec(reloaded);
    EXPECT_EQ(reloaded, saved) << "group " << g;
  }
  // Tiles are not stored: the next refresh lays them out.
  EXPECT_EQ(manager.GetGroup(0)->TileCount(), 0);
  // The refresh has to come after the zero check above, since it creates the tiles.
  loaded->Manager()->Refresh();
  EXPECT_GT(manager.GetGroup(0)->OutputTileCount(), 0);
}

TEST_F(CutManagerFileTest, ADeletedColourLeavesTwoColoursAndGroupsThatStillMatch) {
  auto maker = EditedJob();
  TGeoGroupManager& manager = *maker->Manager();
  // Deletion works on the selected groups, so selecting the middle one removes the green colour
  // and leaves a hole that the indices must close.
  manager.GetGroup(1)->Selected = 1;
  manager.DeleteSelectedColors();
  const std::vector<uint8_t> bytes = Saved(*maker);
  EXPECT_EQ(Get<int32_t>(bytes, 4), 2);
  EXPECT_EQ(Get<int32_t>(bytes, 8), 2);
  auto loaded = Loader();
  ASSERT_TRUE(Load(*loaded, bytes));
  // The expected list comes from the manager, because the deletion was made there.
  const std::vector<int32_t> expected{maker->Manager()->Colors};
  EXPECT_EQ(loaded->Colors, expected);
  EXPECT_EQ(loaded->Colors.size(), 2u);
  for (int32_t g = 0; g < 2; ++g) {
    const TGeoCutGroup& group = *loaded->Manager()->GetGroup(g);
    EXPECT_EQ(group.ColorIndex, g);
    EXPECT_EQ(group.TileWidth, g == 0 ? 300 : 302);  // the third group moved up
    // Curves refer to their colour by its place in the list, so those of the former third colour
    // must now carry 1.
    for (const TGeoCurve* curve : group.GetCurves()) EXPECT_EQ(curve->Color, uint32_t(g));
  }
}

TEST_F(CutManagerFileTest, DamagedFilesAreRejected) {
  const std::vector<uint8_t> good = Saved(*EditedJob());
  const size_t groupRecords = kCutJobHeaderSize + 3 * kVinylColorInfoSize;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  // Overwrites one 32-bit value in a fresh copy of the good file, so the cases do not affect each
  // other.
  const auto changed = [&](const char* what, size_t offset, int32_t value) {
    std::vector<uint8_t> bytes = good;
    Put(bytes, offset, value);
    cases.push_back({what, bytes});
  };
  changed("magic 124", 0, 124);
  changed("1000 colours", 4, 1000);
  changed("negative colours", 4, -1);
  changed("1000 groups", 8, 1000);
  changed("100000 curves", 12, 100000);
  // The second group record begins with its colour index. With three colours the valid values are
  // 0 to 2, so 3 is the first one out of range.
  changed("group of a missing colour", groupRecords + kCutGroupRecSize, 3);
  changed("no curve stream", kRecordsEnd, 0);
  cases.push_back({"cut inside the header", {good.begin(), good.begin() + 100}});
  cases.push_back({"cut inside the colours", {good.begin(), good.begin() + kCutJobHeaderSize + 60}});
  cases.push_back({"cut inside the groups", {good.begin(), good.begin() + groupRecords + 150}});
  // All records are whole here, yet the load must fail because the curve stream does not even
  // start.
  cases.push_back({"no curves", {good.begin(), good.begin() + kRecordsEnd}});
  cases.push_back({"empty", {}});
  for (const Case& c : cases) {
    auto loaded = Loader();
    EXPECT_FALSE(Load(*loaded, c.bytes)) << c.what;
    // A refused load must not leave a half-built manager behind.
    EXPECT_EQ(loaded->Manager(), nullptr) << c.what;
  }
}

TEST_F(CutManagerFileTest, ACurveStreamCutShortKeepsTheCurvesBeforeTheCut) {
  const std::vector<uint8_t> good = Saved(*EditedJob());
  // End of the tenth curve. The 30 bytes added below are only part of the 76-byte record of the
  // eleventh, which is dropped although the header still promises 40 curves.
  const size_t tenCurves = kRecordsEnd + kCurveListHeaderSize + 10 * (76 + 4 * 12);
  auto loaded = Loader();
  ASSERT_TRUE(Load(*loaded, {good.begin(), good.begin() + tenCurves + 30}));
  EXPECT_EQ(loaded->Manager()->Geometry->GetCount(), 10);
}

TEST_F(CutManagerFileTest, ACutMakerOfADocumentRefusesToLoad) {
  const std::vector<uint8_t> bytes = Saved(*EditedJob());
  // Both makers below share this page, so changing its flag is the only difference between the
  // refused load and the accepted one.
  auto page = TFakeCutPage::Make({});
  EXPECT_FALSE(Load(*Maker(page), bytes));
  page->Document = false;
  EXPECT_TRUE(Load(*Maker(page), bytes));
}

TEST_F(CutManagerFileTest, CopiesOfADamagedFileAreBounded) {
  std::vector<uint8_t> bytes = Saved(*EditedJob());
  // Two billion still fits a signed 32-bit value, so it arrives as a huge positive count and not
  // as a negative one. The loader brings it down to 999 and keeps the rest of the job.
  Put(bytes, kCutJobHeaderSize + 3 * kVinylColorInfoSize + 108, int32_t{2000000000});
  auto loaded = Loader();
  ASSERT_TRUE(Load(*loaded, bytes));
  EXPECT_EQ(loaded->Manager()->GetGroup(0)->Copies, 999);
}

TEST_F(CutManagerFileTest, FilesOnDiskReportTheirFailures) {
  auto maker = EditedJob();
  const std::string name = Temp / "job.CutJob";
  ASSERT_TRUE(SaveCutJobFile(*maker, name, &Messages));
  auto loaded = Loader();
  ASSERT_TRUE(LoadCutJobFile(*loaded, name, &Messages));
  EXPECT_EQ(loaded->Colors, maker->Colors);
  EXPECT_TRUE(Messages.Errors.empty());

  // Each of the four failing calls must add exactly one message. The last one saves a maker that
  // never built a job, and it must not leave an empty file behind.
  EXPECT_FALSE(SaveCutJobFile(*maker, Temp / "no folder/job.CutJob", &Messages));
  EXPECT_FALSE(LoadCutJobFile(*Loader(), Temp / "missing.CutJob", &Messages));
  test::WriteTextFile(Temp / "text.CutJob", "not a job");
  EXPECT_FALSE(LoadCutJobFile(*Loader(), Temp / "text.CutJob", &Messages));
  EXPECT_FALSE(SaveCutJobFile(*Loader(), Temp / "empty.CutJob", &Messages));
  EXPECT_EQ(Messages.Errors.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(Temp / "empty.CutJob"));
}

TEST(CurveListStream, WritesNothingForNoCurvesAndSkipsDamagedCounts) {
  TMemoryStream empty;
  // An empty list writes no header either, and the reader takes an empty stream as no curves, not
  // as an error.
  WriteCurveListStream(empty, {});
  EXPECT_EQ(empty.GetSize(), 0);
  EXPECT_TRUE(ReadCurveListStream(empty).empty());

  auto square = TGeoCurve::Create();
  square->BeginUpdate(0.0001f);
  square->AddRect({0, 0, 10, 10});
  square->EndUpdate();
  square->Color = 2;
  square->Tag = 9;
  auto none = TGeoCurve::Create();
  TMemoryStream stream;
  WriteCurveListStream(stream, {square.get(), none.get(), square.get()});
  std::vector<uint8_t> bytes = stream.Bytes();
  // The first record claims two million points; its point bytes then read
  // as the next records.
  const size_t first = kCurveListHeaderSize;
  ASSERT_EQ(Get<int32_t>(bytes, first + 40), 4);
  // Byte 40 of a curve record holds the point count, as the assert above confirms before it is
  // replaced.
  Put(bytes, first + 40, int32_t{2000000});
  // The stream header now promises a single record, so the empty result depends on the damaged one
  // alone.
  Put(bytes, 8, int32_t{1});
  TMemoryStream damaged;
  damaged.Write(bytes.data(), int64_t(bytes.size()));
  damaged.SetPosition(0);
  EXPECT_TRUE(ReadCurveListStream(damaged).empty());

  // The patches went into a copy of the bytes, so this stream is still intact and only needs
  // rewinding.
  stream.SetPosition(0);
  const std::vector<TGeoCurvePtr> curves = ReadCurveListStream(stream);
  ASSERT_EQ(curves.size(), 2u);  // the curve without points makes none
  EXPECT_EQ(curves[1]->GetPoints().size(), square->GetPoints().size());
  EXPECT_EQ(curves[1]->Color, 2u);
  EXPECT_EQ(curves[1]->Tag, 9);
}

}  // namespace
}  // namespace zn
