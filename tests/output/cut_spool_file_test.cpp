/*
 * Checks the spool file that carries one cut path, from the raw bytes up to saving on disk.
 * Contours made by the helpers go into a TCutfileData, which writes a 288-byte header, then path
 * records of 12 bytes, then an optional preview. The same bytes are read back with ReadCutfile,
 * whose records and header are compared with what went in. The folder tests cover how SaveToFile
 * replaces an existing file.
 */
#include "output/cutting/cut_spool_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "byte_patch.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::Put;

// The object index is fixed at 5 so that it can be recognised in the opening record of a path.
std::unique_ptr<TCutSegContour> Contour(int32_t Number, bool Closed,
                                        std::initializer_list<TCutSeg> Segments) {
  auto C = std::make_unique<TCutSegContour>();
  C->ContourNumber = Number;
  C->ObjectIndex = 5;
  C->Closed = Closed;
  for (const TCutSeg& S : Segments) C->AddSegment(S);
  return C;
}

TCutSeg Line(float X0, float Y0, float X1, float Y1) { return TCutSeg::CreateLine({X0, Y0}, {X1, Y1}); }

// The data is not const because writing fills in header fields such as the path bounds and the
// preview offset, which tests read afterwards.
std::vector<uint8_t> Written(TCutfileData& Data) {
  TMemoryStream Stream;
  EXPECT_TRUE(Data.WriteToStream(&Stream, true));
  return Stream.Bytes();
}

// Reduces a file to the operation codes of its records, enough to see the shape of a path without
// its coordinates.
std::vector<uint32_t> Ops(const std::vector<uint8_t>& Bytes) {
  TMemoryStream Stream;
  Stream.Write(Bytes.data(), int64_t(Bytes.size()));
  std::vector<uint32_t> Result;
  for (const TCutfileRecord& R : ReadCutfile(Stream).Records) Result.push_back(R.Op);
  return Result;
}

TEST(CutSpoolFile, ClosedSquareMatchesTheHandBuiltBytes) {
  TCutfileData Data;
  // The four sides meet end to end and return to the start, so no joining lines are needed.
  Data.AddContour(Contour(0, true, {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10),
                                    Line(0, 10, 0, 0)}));
  Data.Header.FillRef = 17;
  Data.Header.JobID = 42;
  Data.Header.Reserved20 = -1;
  Data.Header.Copies = 3;
  Data.Header.Created = 46000.5;
  Data.Header.ContourCut = 1;
  Data.Header.TileRect = {1, 2, 3, 4};
  Data.Header.CellRect = {5, 6, 7, 8};
  Data.Header.Color = 0xFF112233;
  Data.Header.ColorName = MakeCutfileName(u"Red");
  Data.Header.SourceName = MakeCutfileName(u"Sign");
  const std::vector<uint8_t> Bytes = Written(Data);

  // Seven path records of 12 bytes make the 84 bytes after the header. Starting from zeros means
  // that header bytes not set below are required to be zero.
  std::vector<uint8_t> Want(288 + 84, 0);
  Put(Want, 0, 0x65843399u);
  Put(Want, 12, int32_t{17});
  Put(Want, 16, int32_t{42});
  Put(Want, 20, int32_t{-1});
  Put(Want, 24, int32_t{3});
  Put(Want, 32, 46000.5);
  Put(Want, 48, int32_t{1});
  // Tile rectangle, cell rectangle and path bounds lie in a row. The bounds 0, 0, 10, 10 were not
  // set above: the writer works them out from the contour.
  const float Rects[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 10, 10};
  std::memcpy(Want.data() + 52, Rects, sizeof(Rects));
  Put(Want, 100, 0xFF112233u);
  const char Names[] = "\3Red";
  std::memcpy(Want.data() + 104, Names, 4);
  // A name takes a length byte and 40 characters, so the second one starts at 104 + 41 = 145.
  std::memcpy(Want.data() + 145, "\4Sign", 5);
  Put(Want, 188, int32_t{288});
  // Three floats per record, of which the third is only filler; the operation comes from the table
  // below. The first record holds the object index 5 as its second value, then come the start,
  // four lines and the end.
  const float Path[] = {0, 5, 0, 0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0};
  const uint32_t PathOps[] = {0, 1, 2, 2, 2, 2, 7};
  for (size_t K = 0; K < 7; ++K) {
    Put(Want, 288 + 12 * K, Path[3 * K]);
    Put(Want, 292 + 12 * K, Path[3 * K + 1]);
    Put(Want, 296 + 12 * K, PathOps[K]);
  }
  EXPECT_EQ(Bytes, Want);

  TMemoryStream Stream;
  Stream.Write(Want.data(), int64_t(Want.size()));
  const TCutfileContents Read = ReadCutfile(Stream);
  EXPECT_EQ(Read.Header.JobID, 42);
  EXPECT_EQ(CutfileNameText(Read.Header.SourceName), u"Sign");
  ASSERT_EQ(Read.Records.size(), 7u);
  // The opening record describes the contour and is no point of the path.
  EXPECT_EQ(Read.Records[0], (TCutfileRecord{0, 5, 0}));
}

TEST(CutSpoolFile, RecordsFollowSegmentKindsGapsAndPieces) {
  struct Case {
    const char* Name;
    std::vector<std::unique_ptr<TCutSegContour>> Contours;
    std::vector<uint32_t> WantOps;
  };
  std::vector<Case> Cases;
  {
    // Each quadratic piece gives two records, 3 for the control point and 2 for the end point.
    // Four pieces make eight records between the start and the end.
    Case Circle{"circle of four quadratic pieces", {}, {0, 1, 3, 2, 3, 2, 3, 2, 3, 2, 7}};
    Circle.Contours.push_back(Contour(
        0, true,
        {TCutSeg::CreateCurve({1, 0}, {0, 1}, {1, 1}), TCutSeg::CreateCurve({0, 1}, {-1, 0}, {-1, 1}),
         TCutSeg::CreateCurve({-1, 0}, {0, -1}, {-1, -1}), TCutSeg::CreateCurve({0, -1}, {1, 0}, {1, -1})}));
    Cases.push_back(std::move(Circle));
  }
  {
    // Two segments that do not meet still form one path: three line records follow a single start,
    // instead of a second start at the gap.
    Case Gap{"gap between segments", {}, {0, 1, 2, 2, 2, 7}};
    Gap.Contours.push_back(Contour(0, true, {Line(0, 0, 1, 0), Line(2, 0, 3, 0)}));
    Cases.push_back(std::move(Gap));
  }
  {
    // Both pieces have contour number 4, so the second gets a new start (1) but no new opening
    // record. Contour 9 has no segments and leaves no trace, and a single 7 ends the whole path.
    Case Pieces{"two pieces of one clipped contour", {}, {0x10000, 1, 2, 2, 1, 2, 7}};
    Pieces.Contours.push_back(Contour(4, false, {Line(0, 0, 1, 0), Line(1, 0, 1, 1)}));
    Pieces.Contours.push_back(Contour(4, false, {Line(5, 0, 6, 0)}));
    Pieces.Contours.push_back(Contour(9, false, {}));
    Cases.push_back(std::move(Pieces));
  }
  for (Case& C : Cases) {
    TCutfileData Data;
    for (auto& Piece : C.Contours) Data.AddContour(std::move(Piece));
    EXPECT_EQ(Ops(Written(Data)), C.WantOps) << C.Name;
  }
}

TEST(CutSpoolFile, PathWithoutContoursFailsAndNullStreamFails) {
  TCutfileData Data;
  TMemoryStream Stream;
  EXPECT_FALSE(Data.WriteToStream(&Stream, true));
  EXPECT_FALSE(Data.WriteToStream(nullptr, true));
  // Leaving out the path makes the same empty data valid, since then only the header is needed.
  EXPECT_TRUE(Data.WriteToStream(&Stream, false));
  EXPECT_EQ(Data.Header.PathBounds, kEmptyCutBounds);
}

TEST(CutSpoolFile, PreviewFollowsThePathAndIsNamedInTheHeader) {
  TCutfileData Data;
  Data.AddContour(Contour(0, true, {Line(0, 0, 1, 0)}));
  auto Bitmap = std::make_unique<TBitmap32>(181, 256);
  Bitmap->SetPixel(0, 0, 0x80FF2010);
  Data.SetPreview(std::move(Bitmap));
  const std::vector<uint8_t> Bytes = Written(Data);
  // The preview is the last block of the file: 181 * 256 pixels of 4 bytes are 185344 bytes.
  EXPECT_EQ(Data.Header.PreviewOffset, int32_t(Bytes.size()) - 185344);
  EXPECT_EQ(Data.Header.PreviewWidth, 181);
  TMemoryStream Stream;
  Stream.Write(Bytes.data(), int64_t(Bytes.size()));
  const TCutfileContents Read = ReadCutfile(Stream);
  EXPECT_EQ(Read.Header.PreviewOffset, Data.Header.PreviewOffset);
  ASSERT_EQ(Read.PreviewPixels.size(), 181u * 256u);
  EXPECT_EQ(Read.PreviewPixels[0], 0x80FF2010u);
  // Pixels are stored with the low byte first, so 0x80FF2010 begins with 0x10.
  EXPECT_EQ(Bytes[Read.Header.PreviewOffset], 0x10);  // blue first
  // Removing the bitmap must also clear its size in the header, or a later file would announce a
  // preview that it lacks.
  Data.SetPreview(nullptr);
  EXPECT_EQ(Data.Header.PreviewHeight, 0);
}

class CutSpoolFolder : public ::testing::Test {
 protected:
  // Clears what an earlier run may have left, but does not create the folder: SaveToFile has to do
  // that itself.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("zn_spool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  static std::vector<uint8_t> FileBytes(const fs::path& Path) {
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  }
  fs::path Folder;
};

TEST_F(CutSpoolFolder, SaveCreatesFoldersAndLeavesNoTemporaryFile) {
  TCutfileData Data;
  Data.AddContour(Contour(0, true, {Line(0, 0, 1, 0)}));
  const fs::path Name = Folder / "a" / "T1.Cut";
  ASSERT_TRUE(Data.SaveToFile(Name, true));
  EXPECT_EQ(Data.FileName(), Name);
  EXPECT_EQ(FileBytes(Name), Written(Data));
  // Exactly one entry means that the file used while writing is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(Name.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(CutSpoolFolder, SaveWithoutOverwriteReplacesOnlyTheHeader) {
  TCutfileData Data;
  Data.AddContour(Contour(0, true, {Line(0, 0, 1, 0)}));
  Data.SetPreview(std::make_unique<TBitmap32>(3, 2));
  const fs::path Name = Folder / "T2.Cut";
  ASSERT_TRUE(Data.SaveToFile(Name, true));
  const std::vector<uint8_t> Before = FileBytes(Name);
  Data.Header.JobID = 99;
  // This contour must not reach the disk: without overwriting, the path and preview already in the
  // file stay as they are and only the first 288 bytes change.
  Data.AddContour(Contour(1, true, {Line(5, 5, 9, 9)}));
  ASSERT_TRUE(Data.SaveToFile(Name, false));
  const std::vector<uint8_t> After = FileBytes(Name);
  ASSERT_EQ(After.size(), Before.size());
  EXPECT_TRUE(std::equal(Before.begin() + 288, Before.end(), After.begin() + 288));
  EXPECT_NE(After, Before);
  // Byte 16 is the low byte of the job number.
  EXPECT_EQ(After[16], 99);
}

TEST_F(CutSpoolFolder, FailedSaveLeavesTheOldFileWhole) {
  const fs::path Name = Folder / "T3.Cut";
  TCutfileData Good;
  Good.AddContour(Contour(0, true, {Line(0, 0, 1, 0)}));
  ASSERT_TRUE(Good.SaveToFile(Name, true));
  const std::vector<uint8_t> Before = FileBytes(Name);
  TCutfileData Empty;  // a path without contours cannot be written
  EXPECT_FALSE(Empty.SaveToFile(Name, true));
  EXPECT_EQ(FileBytes(Name), Before);
  // The unfinished output under the temporary name must be removed as well.
  EXPECT_FALSE(fs::exists(Folder / "T3.Cut.part"));
}

TEST(CutSpoolFile, NamesAreCutToFortyCodePageCharacters) {
  // The text has 7 + 50 characters and is cut to 40. The Cyrillic letter is missing from the code
  // page and becomes a question mark, while the accented letter and the euro sign survive.
  const TCutfileName Name = MakeCutfileName(u"Caf\u00e9 \u0416\u20ac" + std::u16string(50, u'x'));
  EXPECT_EQ(Name[0], 40);
  EXPECT_EQ(CutfileNameText(Name).substr(0, 7), u"Caf\u00e9 ?\u20ac");
  // Dates count days from 30 December 1899, so the start of 1970 is day 25569, and 36 hours later
  // is a day and a half more.
  EXPECT_EQ(CutfileDateTime(std::chrono::system_clock::time_point{}), 25569.0);
  EXPECT_EQ(CutfileDateTime(std::chrono::system_clock::time_point{std::chrono::hours(36)}), 25570.5);
}

TEST(CutSpoolFile, DamagedFilesAreRejected) {
  TCutfileData Data;
  Data.AddContour(Contour(0, true, {Line(0, 0, 1, 0)}));
  Data.SetPreview(std::make_unique<TBitmap32>(2, 2));
  const std::vector<uint8_t> Good = Written(Data);
  struct Case {
    const char* Name;
    size_t Offset;
    int32_t Value;
    size_t Length;
  };
  // The first and fifth cases write the correct magic again, so only the shortened length is
  // wrong. The fifth keeps two of the four path records and thereby loses the end record.
  const Case Cases[] = {{"short header", 0, 0x65843399, 100},
                        {"wrong magic", 0, 1, Good.size()},
                        {"path offset inside header", 188, 100, Good.size()},
                        {"path offset past the end", 188, 1 << 30, Good.size()},
                        {"path without end", 0, 0x65843399, 288 + 24},
                        {"preview too large", 196, 1 << 20, Good.size()},
                        {"negative preview", 200, -2, Good.size()}};
  for (const Case& C : Cases) {
    std::vector<uint8_t> Bytes = Good;
    Put(Bytes, C.Offset, C.Value);
    // Shortening comes after the patch, because the patched offset may lie beyond the new end.
    Bytes.resize(C.Length);
    TMemoryStream Stream;
    Stream.Write(Bytes.data(), int64_t(Bytes.size()));
    EXPECT_THROW(ReadCutfile(Stream), EReadError) << C.Name;
  }
}

}  // namespace
}  // namespace zn
