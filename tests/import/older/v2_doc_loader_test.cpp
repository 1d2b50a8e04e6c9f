// The reader of older-version files: heads, font table, page blocks, the
// thing records in file order, list ends, and refusals of files that are
// not of their kind or that end inside a record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/older/v2_doc_loader.h"
#include "import/older/v2_file_builder.h"

namespace zn {
namespace {

using test::TV2FileBuilder;

// Runs one in-memory file through a fresh loader and hands back what it produced, null on refusal.
// The comparison of the return value with the pointer gives each caller a check that ReadBytes
// succeeds exactly when a document can be taken.
std::unique_ptr<TV2Document> Read(const TV2FileBuilder& file, int32_t kind, std::string* error = nullptr) {
  TV2DocLoader loader;
  const bool ok = loader.ReadBytes(file.Bytes.data(), file.Bytes.size(), kind);
  // The text is copied on success as well, because a file damaged part way through still yields a
  // document together with a message.
  if (error) *error = loader.ErrorText();
  std::unique_ptr<TV2Document> doc = loader.TakeDocument();
  EXPECT_EQ(ok, doc != nullptr);
  return doc;
}

TEST(V2DocLoader, KindFollowsTheExtensionInAnyCase) {
  // Kind 0 stands for an extension the reader doesn't take. The bare name "zjb" gives 0 too: the
  // letters count only after a dot.
  const std::pair<const char*, int32_t> cases[] = {
      {"a.ZJB", kV2KindDocument}, {"a.bak", kV2KindDocument}, {"dir/a.Zcf", kV2KindDocument},
      {"a.znp", kV2KindPage},     {"a.ZNO", kV2KindObjects},  {"a.zn", 0},
      {"zjb", 0},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(TV2DocLoader::KindOfFile(name), kind) << name;
  TV2DocLoader loader;
  // An unknown extension fails with an empty message, while a known one on a missing file fails
  // with a text that starts with kV2AccessError. The rfind call with position 0 is a starts-with
  // test, so whatever follows the prefix is left open.
  EXPECT_FALSE(loader.OpenV2File("missing.txt"));
  EXPECT_EQ(loader.ErrorText(), "");
  EXPECT_FALSE(loader.OpenV2File("/nonexistent/missing.zjb"));
  EXPECT_EQ(loader.ErrorText().rfind(kV2AccessError, 0), 0u) << loader.ErrorText();
}

TEST(V2DocLoader, DocumentPagesThingsAndInfo) {
  TV2FileBuilder f;
  // The head's skip length is 12 here instead of the builder's usual 4, so the font table is found
  // only if the reader honours the stored length.
  f.Head(7, 12).FontTable({"Arial", "Courier New"}).DocHeader();
  f.U16(10).PageInfo(5, 300);
  // Own group number 3 sits inside the thing's header, while {4, 9} follows the header as a
  // counted list. The colour has a different value in each of its low three bytes, so a swapped
  // byte order would show.
  f.Thing(105, {4, 9}, 3, 0x00332211, 7, 8).CurveData(test::Triangle(), true);
  f.Thing(101).Single(0.5f).Single(1);
  f.End();
  // Tag 11, 840 fixed bytes, a 16-bit zero and a string with its length in front. It lies between
  // two pages on purpose of position: if the reader took a wrong number of bytes here, it would
  // miss the tag 10 of the second page.
  f.U16(11).Zeros(840).I16(0).U8(3).Chars("abc");
  f.U16(10).PageInfo(200, 100);
  f.Thing(104).Single(1).Single(6.2836f).Single(0.5f);
  f.End();
  const std::unique_ptr<TV2Document> doc = Read(f, kV2KindDocument);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->Fonts.size(), 2u);
  EXPECT_EQ(doc->Fonts[1].FaceName, "Courier New");
  EXPECT_EQ(doc->Fonts[1].FontNo, 2);
  ASSERT_EQ(doc->Pages.size(), 2u);
  // A width below 10 is taken as 10; the extended page data is kept.
  EXPECT_EQ(doc->Pages[0].Width, 10.0f);
  EXPECT_EQ(doc->Pages[0].Height, 300.0f);
  EXPECT_EQ(doc->Pages[0].PageData.size(), 160u);
  ASSERT_EQ(doc->Pages[0].Things.size(), 2u);
  // Casting to a reference throws std::bad_cast when the thing has another class, so a wrong type
  // fails the test instead of leading to a null pointer being read.
  const auto& curve = dynamic_cast<const TV2CurveData&>(*doc->Pages[0].Things[0]);
  EXPECT_EQ(curve.Type, kV2Curve);
  EXPECT_EQ(curve.Color, 0x00332211u);
  EXPECT_EQ(curve.GroupNo, 3);
  EXPECT_EQ(curve.Groups, (std::vector<int16_t>{4, 9}));
  EXPECT_EQ(curve.Placement.X, 7.0f);
  EXPECT_EQ(curve.Placement.Y, 8.0f);
  EXPECT_TRUE(curve.Closed);
  ASSERT_EQ(curve.Points.size(), 3u);
  EXPECT_EQ(curve.Points[1].X, 10.0f);
  EXPECT_EQ(curve.Points[1].Kind, kV2OnCurve);
  EXPECT_EQ(dynamic_cast<const TV2BlockData&>(*doc->Pages[0].Things[1]).A, 0.5f);
  // A document-info record with L = 0 carries one string.
  EXPECT_EQ(doc->DocData.size(), 840u);
  EXPECT_EQ(doc->DocStrings, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(dynamic_cast<const TV2CircleData&>(*doc->Pages[1].Things[0]).Sweep, 6.2836f);
}

TEST(V2DocLoader, HeaderBytesThatDifferGiveShortPageBlocks) {
  TV2FileBuilder f;
  // Bytes 3 and 4 of the document header are 1 and 2. Equal values, as in the builder's default of
  // 1 and 1, go with 160 bytes of page data; differing ones go with 80.
  f.Head(7).FontTable({}).DocHeader(1, 2);
  // The page is written with the 80-byte block to match. A reader expecting 160 would swallow the
  // start of the thing behind it, which the count of one thing below would reveal.
  f.U16(10).PageInfo(100, 100, false).Thing(103).End();
  const std::unique_ptr<TV2Document> doc = Read(f, kV2KindDocument);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->Pages.size(), 1u);
  EXPECT_EQ(doc->Pages[0].PageData.size(), 80u);
  EXPECT_EQ(doc->Pages[0].Things.size(), 1u);
}

TEST(V2DocLoader, PageAndObjectsFiles) {
  TV2FileBuilder page;
  // A page file has no document header: its page tag comes straight after the font table. No list
  // end is written either, so running out of bytes between two things has to count as a normal
  // end.
  page.Head(8).FontTable({"Arial"}).U16(10).PageInfo(50, 60).Thing(108).Single(0.4f).Single(0).I16(5).I16(0);
  const std::unique_ptr<TV2Document> onePage = Read(page, kV2KindPage);
  ASSERT_TRUE(onePage);
  ASSERT_EQ(onePage->Pages.size(), 1u);
  EXPECT_EQ(onePage->Pages[0].Width, 50.0f);
  EXPECT_EQ(dynamic_cast<const TV2SpikeData&>(*onePage->Pages[0].Things.at(0)).C, 5);

  // An objects file's things all land on one page of 1000 x 1000.
  TV2FileBuilder objects;
  // Things follow the font table directly, with no page tag. Types 106 and 107 have 2 and 4 bytes
  // after their headers, which must be consumed for the next type to be read from the right place.
  objects.Head(6).FontTable({}).Thing(103).Thing(106).Zeros(2).Thing(107).Zeros(4);
  const std::unique_ptr<TV2Document> doc = Read(objects, kV2KindObjects);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->Pages.size(), 1u);
  EXPECT_EQ(doc->Pages[0].Width, 1000.0f);
  EXPECT_EQ(doc->Pages[0].Things.size(), 3u);
}

TEST(V2DocLoader, WarpsKeepTheirCurvesAndArcWarpsTheirTextOnPath) {
  TV2FileBuilder f;
  f.Head(6).FontTable({});
  // Four values, then a list count of 3. The count covers elements and not curves: the middle
  // element is only a type number, so two curves come out of three elements.
  f.Thing(112).Single(1).Single(2).Single(3).Single(4).I16(3);
  f.U16(105).Header({}, 0, 0xFF).CurveData(test::Triangle());
  f.U16(7);  // an element of another type carries nothing
  f.U16(105).Header().CurveData(test::Triangle(), false);
  f.Thing(118).Single(1).Single(2).Single(3).Single(4).Single(5).U8(1).I16(0).U16(0);
  // The text path's header, points and characters lie inside the arc warp's own record. They must
  // end up in TextPath and not as a further entry of the page, hence the count of two things
  // below.
  f.Header().U8(1).U8(0).U8(0).Points(test::Triangle()).TextChars("AB");
  const std::unique_ptr<TV2Document> doc = Read(f, kV2KindObjects);
  ASSERT_TRUE(doc);
  const auto& things = doc->Pages[0].Things;
  ASSERT_EQ(things.size(), 2u);
  const auto& trap = dynamic_cast<const TV2WarpTrapData&>(*things[0]);
  EXPECT_EQ(trap.Values, (std::vector<float>{1, 2, 3, 4}));
  ASSERT_EQ(trap.Curves.size(), 2u);
  // Owner points back at the warp that holds the curve, so the address of the thing itself is
  // compared.
  EXPECT_EQ(trap.Curves[0]->Owner, &trap);
  EXPECT_EQ(trap.Curves[0]->Color, 0xFFu);
  EXPECT_FALSE(trap.Curves[1]->Closed);
  const auto& arc = dynamic_cast<const TV2WarpArcData&>(*things[1]);
  EXPECT_TRUE(arc.Flag);
  ASSERT_TRUE(arc.TextPath);
  EXPECT_EQ(arc.TextPath->Points.size(), 3u);
  ASSERT_EQ(arc.TextPath->Chars.size(), 2u);
  EXPECT_EQ(arc.TextPath->Chars[1].Code, 'B');
  EXPECT_EQ(arc.TextPath->Chars[1].Size(), 10.0f);
}

TEST(V2DocLoader, ListsEndAtAnUnknownTypeOrAMissingPicture) {
  TV2FileBuilder f;
  f.Head(7).FontTable({}).DocHeader();
  f.U16(10).PageInfo(100, 100).Thing(103).U16(99).Thing(103);
  const std::unique_ptr<TV2Document> doc = Read(f, kV2KindDocument);
  ASSERT_TRUE(doc);
  // The type 99 ends the page; the 103 after it is no page tag: the end.
  ASSERT_EQ(doc->Pages.size(), 1u);
  EXPECT_EQ(doc->Pages[0].Things.size(), 1u);

  TV2FileBuilder pictures;
  pictures.Head(6).FontTable({});
  pictures.Thing(117).U8(5).Chars("a.png").U8(1).U8(0).U32(3).Chars("xyz");
  pictures.Thing(117).U8(13).Chars("/no/such.png").U8(0).U8(0).Thing(103);
  const std::unique_ptr<TV2Document> objects = Read(pictures, kV2KindObjects);
  ASSERT_TRUE(objects);
  // One thing remains: neither the picture whose file can't be found nor the thing 103 behind it
  // is in the list.
  ASSERT_EQ(objects->Pages[0].Things.size(), 1u);
  const auto& embedded = dynamic_cast<const TV2PicBoxData&>(*objects->Pages[0].Things[0]);
  EXPECT_EQ(embedded.FileName, "a.png");
  EXPECT_EQ(embedded.Image, (std::vector<uint8_t>{'x', 'y', 'z'}));
}

TEST(V2DocLoader, RefusesFilesNotOfTheirKindAndFilesEndingBeforeTheirFirstPage) {
  // The chain returns a reference to a temporary builder, but the lambda's deduced return type is
  // a plain value, so a copy is made before the temporary goes away. Declaring the return type as
  // a reference would leave it dangling.
  auto document = [] { return TV2FileBuilder().Head(7).FontTable({"Arial"}).DocHeader(); };
  TV2FileBuilder hugePicture;
  // A size close to the 32-bit limit: added to a 32-bit position of 16 or more it wraps round to a
  // small number, so a bounds check done that way would pass. The picture is the only thing, so
  // nothing can be kept and the file is refused.
  hugePicture.Head(6).FontTable({}).Thing(117).U8(0).U8(1).U8(0).U32(0xFFFFFFF0u);
  // The cut files promise more than they hold: two fonts need 2 x 35 = 70 bytes and 40 are there;
  // the document header needs 1028 and 100 are there. A skip length running past the end is
  // reported as a missing font table, not as damage.
  const struct {
    const char* Name;
    TV2FileBuilder File;
    int32_t Kind;
    const char* Error;
  } cases[] = {
      {"page head in a document", TV2FileBuilder().Head(8), kV2KindDocument, kV2NotDocument},
      {"document head in a page file", document(), kV2KindPage, kV2NotPage},
      {"document head in an objects file", document(), kV2KindObjects, kV2NotObjects},
      {"empty file", TV2FileBuilder(), kV2KindDocument, kV2NotDocument},
      {"no font table", TV2FileBuilder().Head(7).U16(6), kV2KindDocument, kV2MissingFontTable},
      {"skip past the end", TV2FileBuilder().U16(7).U32(1000), kV2KindDocument, kV2MissingFontTable},
      {"header mark", TV2FileBuilder().Head(7).FontTable({}).DocHeader(1, 1, 566), kV2KindDocument, kV2InvalidHeader},
      {"page without info", TV2FileBuilder().Head(8).FontTable({}).U16(11), kV2KindPage, kV2MissingPageInfo},
      {"font table cut", TV2FileBuilder().Head(6).U16(5).I16(2).Zeros(40), kV2KindObjects, kV2Damaged},
      {"document header cut", TV2FileBuilder().Head(7).FontTable({}).Zeros(100), kV2KindDocument, kV2Damaged},
      {"picture size beyond the file", hugePicture, kV2KindObjects, kV2Damaged},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.File, c.Kind, &error)) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
  }
}

TEST(V2DocLoader, KeepsWhatWasReadBeforeTheDamageAndSaysSo) {
  // Two pages, the second ending inside its second thing.
  auto twoPages = [] {
    TV2FileBuilder f = TV2FileBuilder().Head(7).FontTable({"Arial"}).DocHeader();
    f.U16(10).PageInfo(100, 100).Thing(105).CurveData(test::Triangle()).Thing(103).End();
    // The second page is left without a list end so that each case can append its damaged thing to
    // it.
    f.U16(10).PageInfo(200, 50).Thing(105).CurveData(test::Triangle());
    return f;
  };
  TV2FileBuilder cut = twoPages();
  cut.Thing(105).CurveData(test::Triangle());
  // A point takes 4 + 4 + 2 + 1 = 11 bytes. Dropping the last 3 removes the final point's kind and
  // the byte after it, so the curve ends inside its third point.
  cut.Bytes.resize(cut.Bytes.size() - 3);
  TV2FileBuilder hugeCount = twoPages();
  // 30000 points would need 330000 bytes and none follow, so the count can't be met.
  hugeCount.Thing(105).U8(1).U8(0).I16(30000);
  TV2FileBuilder objects;
  // The same oversized picture that gets a file refused when it stands alone. With a complete
  // curve in front of it, the document is kept.
  objects.Head(6).FontTable({}).Thing(105).CurveData(test::Triangle()).Thing(117).U8(0).U8(1).U8(0).U32(0xFFFFFFF0u);
  const struct {
    const char* Name;
    TV2FileBuilder File;
    int32_t Kind;
    // Only complete things count. In {2, 1} the first page has its curve and its line, and the
    // second has the curve before the damaged one.
    std::vector<size_t> Things;  // per page
  } cases[] = {
      {"curve cut", cut, kV2KindDocument, {2, 1}},
      {"point count beyond the file", hugeCount, kV2KindDocument, {2, 1}},
      {"picture size beyond the file", objects, kV2KindObjects, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string error;
    const std::unique_ptr<TV2Document> doc = Read(c.File, c.Kind, &error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(error, kV2DamagedKept);
    // The page count is asserted before the loop, since the loop indexes Pages by the expected
    // number.
    ASSERT_EQ(doc->Pages.size(), c.Things.size());
    for (size_t i = 0; i < c.Things.size(); ++i) EXPECT_EQ(doc->Pages[i].Things.size(), c.Things[i]) << i;
  }
}

TEST(V2DocLoader, OpensAFileByItsExtension) {
  const std::filesystem::path name = std::filesystem::temp_directory_path() / "zn_v2_loader_test.ZnO";
  TV2FileBuilder f;
  f.Head(6).FontTable({}).Thing(103);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file. Binary mode keeps bytes of value 10 from being rewritten on
  // Windows.
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(f.Bytes.data()),
                                              static_cast<std::streamsize>(f.Bytes.size()));
  TV2DocLoader loader;
  ASSERT_TRUE(loader.OpenV2File(name.string())) << loader.ErrorText();
  const std::unique_ptr<TV2Document> doc = loader.TakeDocument();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Kind, kV2KindObjects);
  // The first take moved ownership to the caller, so a second one gives null.
  EXPECT_FALSE(loader.TakeDocument());
  std::filesystem::remove(name);
}

}  // namespace
}  // namespace zn
