/*
 * Runs the cut maker on fake pages and checks the geometry, groups, spool files and settings it
 * produces. CollectCutGeometry turns the page's children into curves tagged with their child
 * index, BuildGroups sorts them into colours, and WriteOutputTiles writes the tiles;
 * WriteCutSpoolFiles covers the whole path in one call. Most tests stop at the step they are about
 * and look at the maker's public state, while the others read the files back from the fixture's
 * spool folder. Failures are checked from three sides: the return value, the recorded messages and
 * what is left on disk.
 */
#include "output/cutting/cut_maker.h"

#include <gtest/gtest.h>

#include <random>

#include "cut_maker_fixture.h"
#include "output/cutting/cut_spooler_settings.h"
#include "output/cutting/geo_cut_tile.h"
#include "output/cutting/spool_file_name.h"
#include "platform/file_bytes.h"
#include "platform/profile_file.h"
#include "support/file_size_limit.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;
using test::TFileSizeLimit;

// kDocColor is looked up in the page's tables, while the 0x10 references carry their RGB value in
// the low three bytes. As integers kDocColor < kBlueRef < kRedRef, which is the order expected in
// maker->Colors.
constexpr int32_t kDocColor = 0x00000005;
constexpr int32_t kBlueRef = 0x100000FF;
constexpr int32_t kRedRef = 0x10FF0000;

TFakeChild Child(TRect2D r, int32_t fill, bool selected = false) { return {{{r, fill}}, selected, 0}; }

TCutfileContents ReadSpoolFile(const std::string& name) {
  std::string bytes;
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(ReadFileBytes(name, bytes)) << name;
  TMemoryStream stream;
  stream.Write(bytes.data(), int64_t(bytes.size()));
  return ReadCutfile(stream);
}

// Lists, in geometry order, the index of the page child each curve came from.
std::vector<int32_t> CurveTags(const TCompoundGeo& geo) {
  std::vector<int32_t> tags;
  for (int32_t i = 0; i < geo.GetCount(); ++i) tags.push_back(geo.GetCurve(i)->Tag);
  return tags;
}

using CutMakerTest = test::CutMakerTest;

TEST_F(CutMakerTest, ThreeColoursGiveSortedColoursAndOneJobIdForAllSpoolFiles) {
  // The comment, the Port key and the Plotter section are there to show that advancing NextJobID
  // leaves the rest of the settings intact.
  test::WriteTextFile(SpoolFolder() + "CutInfo.ini", "; spooler settings\n[CutSpooler]\nPort=COM1\nNextJobID=41\n[Plotter]\nModel=X\n");
  auto page = TFakeCutPage::Make({Child({0, 0, 50, 50}, kRedRef), Child({60, 0, 110, 50}, kDocColor),
                                  Child({0, 60, 900, 100}, kBlueRef)});  // wider than the media: two tiles
  auto maker = Maker(page);
  ASSERT_TRUE(maker->WriteCutSpoolFiles());
  EXPECT_EQ(maker->Colors, (std::vector<int32_t>{kDocColor, kBlueRef, kRedRef}));

  int32_t tiles = 0;
  // One tile each for red and kDocColor and two for the blue strip, 900 mm long on 585 mm media,
  // make four.
  for (const auto& group : maker->Manager()->Groups) tiles += group->OutputTileCount();
  const std::vector<std::string> files = SpoolFiles();
  EXPECT_EQ(tiles, 4);
  ASSERT_EQ(files.size(), size_t(tiles));
  EXPECT_EQ(maker->WrittenFiles.size(), files.size());
  for (const std::string& name : files) {
    const TCutfileHeader h = ReadSpoolFile(name).Header;
    EXPECT_EQ(h.JobID, 41);
    EXPECT_EQ(h.Reserved20, -1);
    EXPECT_EQ(h.ContourCut, 0);
  }
  const std::string ini = SpoolFolder() + "CutInfo.ini";
  // The counter moves once per job, not once per file: four files carry 41 and the next job gets
  // 42.
  EXPECT_EQ(ReadProfileString(ini, "CutSpooler", "NextJobID"), "42");
  EXPECT_EQ(ReadProfileString(ini, "CutSpooler", "Port"), "COM1");
  EXPECT_EQ(ReadProfileString(ini, "Plotter", "Model"), "X");
  EXPECT_TRUE(Messages.Errors.empty());
}

TEST_F(CutMakerTest, TheJobAsArrangedWritesNoSpoolFileForAnUntickedColour) {
  auto maker = Maker(TFakeCutPage::Make({Child({0, 0, 50, 50}, kRed), Child({60, 0, 110, 50}, kBlue)}));
  // Grouping and writing are called separately so that the test can exclude a group in between.
  maker->BuildGroups(true);
  maker->Manager()->GetGroup(0)->Excluded = 1;  // blue, the first colour
  ASSERT_TRUE(maker->WriteOutputTiles());
  const std::vector<std::string> files = SpoolFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ReadSpoolFile(files[0]).Header.FillRef, kRed);
  maker->Manager()->GetGroup(1)->Excluded = 1;
  EXPECT_FALSE(maker->WriteOutputTiles()) << "nothing left to cut";
  // Having nothing to cut returns false but is not an error, so no error text is set.
  EXPECT_TRUE(maker->LastError.empty());
}

TEST_F(CutMakerTest, SpoolFilesCarryTheColourNameAndTheSourceName) {
  auto page = TFakeCutPage::Make({Child({0, 0, 50, 50}, kDocColor)});
  page->ColorTable[kDocColor] = 0xFF102030;
  page->NameTable[kDocColor] = "Vinyl Green";
  auto maker = Maker(page);
  // The header keeps 40 characters of a name, so ten of these 50 are dropped.
  maker->SourceName = std::string(50, 'S');
  ASSERT_TRUE(maker->WriteCutSpoolFiles());
  const TCutfileHeader h = ReadSpoolFile(SpoolFiles().at(0)).Header;
  EXPECT_EQ(h.Color, 0xFF102030u);
  EXPECT_EQ(CutfileNameText(h.ColorName), u"Vinyl Green");
  EXPECT_EQ(CutfileNameText(h.SourceName), std::u16string(40, u'S'));
  EXPECT_EQ(h.Created, CutfileDateTime(test::FixedCutClock()));
}

TEST_F(CutMakerTest, RegistrationMarksJoinEveryOtherColour) {
  struct Case {
    std::vector<int32_t> fills;  // the last child is the mark
    std::vector<int32_t> colors;
    int32_t marksPerColor;
  };
  // A mark is added once to each other colour and does not become a colour of its own. In the
  // first case child 2 is the mark, so both blue and red hold one curve tagged 2. In the last case
  // the mark is alone and is cut as an ordinary colour.
  const Case cases[] = {
      {{kRedRef, kBlueRef, kRegistrationFill}, {kBlueRef, kRedRef}, 1},
      {{kRedRef, kRegistrationFill}, {kRedRef}, 1},
      {{kRegistrationFill}, {kRegistrationFill}, 1},
  };
  for (const Case& c : cases) {
    std::vector<TFakeChild> children;
    for (size_t i = 0; i < c.fills.size(); ++i)
      children.push_back(Child({float(20 * i), 0, float(20 * i + 10), 10}, c.fills[i]));
    auto maker = Maker(TFakeCutPage::Make(children));
    maker->BuildGroups(true);
    EXPECT_EQ(maker->Colors, c.colors);
    const int32_t markTag = static_cast<int32_t>(c.fills.size()) - 1;
    for (uint32_t color = 0; color < c.colors.size(); ++color) {
      int32_t marks = 0;
      for (int32_t i = 0; i < maker->Geometry->GetCount(); ++i) {
        const TGeoCurve* curve = maker->Geometry->GetCurve(i);
        // After BuildGroups a curve's Color is an index into maker->Colors, no longer a fill
        // reference. The comparison adds 1 for each copy of the mark in this colour.
        marks += curve->Color == color && curve->Tag == markTag;
      }
      EXPECT_EQ(marks, c.marksPerColor) << "colour " << color;
    }
  }
}

TEST_F(CutMakerTest, SelectionRestrictsTheCut) {
  auto page = TFakeCutPage::Make(
      {Child({0, 0, 10, 10}, kRedRef), Child({20, 0, 30, 10}, kRedRef, true), Child({40, 0, 50, 10}, kBlueRef, true)});
  page->Selection = true;
  auto maker = Maker(page);
  maker->CollectCutGeometry();
  // Tags keep the index on the page: the selected children are 1 and 2, not renumbered from 0.
  EXPECT_EQ(CurveTags(*maker->Geometry), (std::vector<int32_t>{1, 2}));
  page->Selection = false;
  // Collecting again replaces the geometry; if it were appended, five curves would be found here
  // instead of three.
  maker->CollectCutGeometry();
  EXPECT_EQ(CurveTags(*maker->Geometry), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(CutMakerTest, InheritedFillsResolveThroughTheChild) {
  auto page = TFakeCutPage::Make({Child({0, 0, 10, 10}, static_cast<int32_t>(0xD0000000u))});
  auto maker = Maker(page);
  maker->CollectCutGeometry();
  // Groups are not built yet, so Color still holds the fill reference, here the one resolved from
  // the parent.
  EXPECT_EQ(maker->Geometry->GetCurve(0)->Color, uint32_t(page->ParentFill));
}

TEST_F(CutMakerTest, JobIsTurnedByAHalfTurnIntoItsBounds) {
  struct Case {
    TRect2D shape;
    TRect2D bounds;
  };
  const Case cases[] = {
      {{10, 20, 110, 70}, {0, 0, 100, 50}},
      // A line is placed as if it were 0.5 mm wide: it lies 0.5 mm in.
      {{50, 10, 50, 90}, {0.5f, 0, 0.5f, 80}},
      {{10, 40, 90, 40}, {0, 0.5f, 80, 0.5f}},
  };
  for (const Case& c : cases) {
    auto maker = Maker(TFakeCutPage::Make({Child(c.shape, kRedRef)}));
    maker->CollectCutGeometry();
    const TRect2D b = maker->Geometry->GetBounds();
    EXPECT_NEAR(b.Left, c.bounds.Left, 1e-4);
    EXPECT_NEAR(b.Top, c.bounds.Top, 1e-4);
    EXPECT_NEAR(b.Right, c.bounds.Right, 1e-4);
    EXPECT_NEAR(b.Bottom, c.bounds.Bottom, 1e-4);
  }
  // The half turn maps (x, y) to (110 - x, 70 - y), the right and bottom edges of the job minus
  // the point. The corner (10, 20) must therefore land on (100, 50).
  auto maker = Maker(TFakeCutPage::Make({Child({10, 20, 110, 70}, kRedRef)}));
  maker->CollectCutGeometry();
  const TGeoCurve* curve = maker->Geometry->GetCurve(0);
  bool found = false;
  for (int32_t i = 0; i < curve->GetPointCount(); ++i) {
    const TPoint2D p = curve->GetWorldPoint(i);
    found = found || (p.X == 100 && p.Y == 50);  // (10, 20) on the page
  }
  EXPECT_TRUE(found);
}

TEST_F(CutMakerTest, HalfTurnMapsEveryPointOfGridJobs) {
  // Rectangles on a small integer grid touch, overlap and repeat.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> cell(0, 6), size(1, 3), count(1, 6), fill(0, 2);
  // The generator runs on through all 200 jobs; seed only numbers the job in failure messages.
  for (int32_t seed = 0; seed < 200; ++seed) {
    std::vector<TFakeChild> children;
    // Starts inside out, so that the first rectangle sets all four sides.
    TRect2D page{1e9f, 1e9f, -1e9f, -1e9f};
    for (int32_t k = count(rng); k > 0; --k) {
      const float x = float(5 * cell(rng)), y = float(5 * cell(rng));
      const TRect2D r{x, y, x + 5.0f * float(size(rng)), y + 5.0f * float(size(rng))};
      children.push_back(Child(r, 0x10000000 + fill(rng)));
      page = {std::min(page.Left, r.Left), std::min(page.Top, r.Top), std::max(page.Right, r.Right),
              std::max(page.Bottom, r.Bottom)};
    }
    auto source = TFakeCutPage::Make(children);
    auto maker = Maker(source);
    maker->CollectCutGeometry();
    // Coordinates are multiples of 5 no larger than 30 + 15 = 45, which floats hold exactly, so
    // exact comparison is possible here.
    ASSERT_EQ(maker->Geometry->GetBounds(), (TRect2D{0, 0, page.Right - page.Left, page.Bottom - page.Top}))
        << "seed " << seed;
    for (int32_t i = 0; i < maker->Geometry->GetCount(); ++i) {
      const TGeoCurve* curve = maker->Geometry->GetCurve(i);
      // The tag leads back to the child a curve came from, whose curves are still in page
      // coordinates.
      const std::vector<TGeoCurvePtr> original = source->GetChildCurves(curve->Tag);
      ASSERT_EQ(curve->GetPointCount(), original[0]->GetPointCount());
      for (int32_t p = 0; p < curve->GetPointCount(); ++p) {
        const TPoint2D before = original[0]->GetWorldPoint(p), after = curve->GetWorldPoint(p);
        // Points are compared at the same index, so the turn must also keep their order. With the
        // right edge at 45, a point at X = 10 has to arrive at 35.
        EXPECT_EQ(after, (TPoint2D{page.Right - before.X, page.Bottom - before.Y})) << "seed " << seed;
      }
    }
  }
}

TEST_F(CutMakerTest, ASinglePointMakesNoJob) {
  // A rectangle without width or height. Unlike a line, which has length in one direction and is
  // cut, it leaves the job without any colour.
  TFakeChild point{{{{30, 30, 30, 30}, kRedRef}}, false, 0};
  auto maker = Maker(TFakeCutPage::Make({point}));
  EXPECT_FALSE(maker->WriteCutSpoolFiles());
  EXPECT_TRUE(maker->Colors.empty());
  EXPECT_TRUE(SpoolFiles().empty());
  EXPECT_TRUE(Messages.Errors.empty());
}

TEST_F(CutMakerTest, AContourOffThePageMakesNoJob) {
  auto page = TFakeCutPage::Make({Child({-100, -100, -50, -50}, kContourCutFill)});
  // The contour lies left of and above the 200 x 300 page. Turned about the page it spans 250 to
  // 300 by 350 to 400, which is still outside.
  page->Size = {200, 300};
  auto maker = Maker(page, cmContourCut);
  EXPECT_FALSE(maker->WriteCutSpoolFiles()) << "nothing written is no job";
  EXPECT_TRUE(maker->WrittenFiles.empty());
  EXPECT_TRUE(SpoolFiles().empty());
}

TEST_F(CutMakerTest, WithoutAPageNothingIsCollectedOrWritten) {
  auto maker = Maker(nullptr);
  EXPECT_FALSE(maker->WriteCutSpoolFiles());
  // Geometry stays null rather than becoming an empty object, so callers must check it before use.
  EXPECT_EQ(maker->Geometry, nullptr);
  EXPECT_TRUE(SpoolFiles().empty());
}

TEST_F(CutMakerTest, ContourCutKeepsThePagePlaceAndLeavesCutObjectsOutOfThePreview) {
  TFakeChild printed = Child({20, 20, 60, 60}, kRedRef);
  TFakeChild outlined = Child({10, 10, 30, 40}, kContourCutFill);
  outlined.Shapes.push_back({{120, 150, 180, 250}, kBlueRef});  // printed part of the same object
  auto page = TFakeCutPage::Make({printed, outlined});
  page->Size = {200, 300};
  auto maker = Maker(page, cmContourCut);
  ASSERT_TRUE(maker->WriteCutSpoolFiles());
  // Only the contour outline is cut, turned about the page: (10, 10) -> (190, 290).
  const TRect2D b = maker->Geometry->GetBounds();
  EXPECT_NEAR(b.Right, 190, 1e-4);
  EXPECT_NEAR(b.Bottom, 290, 1e-4);
  // 200 - 30. Had the blue shape been cut as well, its right edge at 180 would have put Left at
  // 20.
  EXPECT_NEAR(b.Left, 170, 1e-4);
  EXPECT_EQ(maker->Colors, (std::vector<int32_t>{kContourCutFill}));
  // The job leaves each child tagged with its index on the page, whether it was cut or not.
  EXPECT_EQ(page->Children[0].Tag, 0);
  EXPECT_EQ(page->Children[1].Tag, 1);

  const std::vector<std::string> files = SpoolFiles();
  ASSERT_EQ(files.size(), 1u);
  const TCutfileContents file = ReadSpoolFile(files[0]);
  EXPECT_EQ(file.Header.ContourCut, 1);
  EXPECT_EQ(file.Header.Color, kContourCutDisplayColor);
  EXPECT_EQ(CutfileNameText(file.Header.ColorName), u"Cutting Contour");
  // 200 x 300 mm: 341 x 512 pixels, halved.
  EXPECT_EQ(file.Header.PreviewWidth, 170);
  EXPECT_EQ(file.Header.PreviewHeight, 256);
  // Takes a place on the page in millimetres and finds its pixel in the 170 x 256 preview. For
  // (150, 200) that is row 170, column 127.
  const auto pixel = [&](float x, float y) {
    return file.PreviewPixels[size_t(int(y * 256 / 300)) * 170 + size_t(int(x * 170 / 200))];
  };
  // Unlike the cut, the preview is not turned: the object is found at its place on the page.
  EXPECT_EQ(pixel(40, 40), 0xFF000000u);   // the printed object
  EXPECT_EQ(pixel(150, 200), 0xFFFFFFFFu);  // the object with a cut outline is not printed
  EXPECT_EQ(pixel(100, 100), 0xFFFFFFFFu);
}

TEST_F(CutMakerTest, PreviewSizeFollowsThePageAtTenPixelsPerMillimetre) {
  struct Case {
    TPoint2D page;
    int32_t width, height;  // after halving; 0 for none
  };
  // At ten pixels per millimetre the first page would be 2100 x 2970; it is held to 512 on its
  // longer side, 362 x 512, and halved to 181 x 256. The second fits as 200 x 100 and is only
  // halved. A side of zero, or of 0.05 mm, which is half a pixel, gives no bitmap.
  const Case cases[] = {
      {{210, 297}, 181, 256},
      {{20, 10}, 100, 50},
      {{0, 297}, 0, 0},
      {{0.05f, 0.05f}, 0, 0},
  };
  for (const Case& c : cases) {
    auto page = TFakeCutPage::Make({});
    page->Size = c.page;
    // The maker is a temporary, but the bitmap belongs to the caller and outlives it.
    const std::unique_ptr<TBitmap32> preview = Maker(page, cmContourCut)->MakePreviewBitmap();
    if (c.width == 0) {
      EXPECT_EQ(preview, nullptr);
      continue;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Width(), c.width);
    EXPECT_EQ(preview->Height(), c.height);
    EXPECT_EQ(preview->Pixel(0, 0), 0xFFFFFFFFu);
  }
}

TEST_F(CutMakerTest, AllNamesTakenShowsTheMessageOnceAndWritesNothing) {
  auto page = TFakeCutPage::Make({Child({0, 0, 10, 10}, kRedRef), Child({20, 0, 30, 10}, kBlueRef)});
  auto maker = Maker(page);
  const std::string first = maker->MakeSpoolFileName();
  ASSERT_FALSE(first.empty());
  // A name's stem is a 64-bit number in hexadecimal. Starting from the first name and counting up,
  // the loop occupies every name the maker will try, which works because the fixed clock makes it
  // start from the same number again.
  uint64_t bits = std::stoull(std::filesystem::path(first).stem().string(), nullptr, 16);
  for (int32_t k = 0; k < kSpoolNameTries; ++k, ++bits)
    test::WriteTextFile(SpoolFolder() + SpoolNameStem(bits) + ".Cut", "taken");
  EXPECT_EQ(maker->MakeSpoolFileName(), "");
  EXPECT_FALSE(maker->WriteCutSpoolFiles());
  // Two colours wait to be written, but the job stops at the first failure, so the message comes
  // once.
  EXPECT_EQ(Messages.Errors, (std::vector<std::string>{"Unable to Create Cutfile!"}));
  EXPECT_EQ(SpoolFiles().size(), size_t(kSpoolNameTries));
  EXPECT_TRUE(maker->WrittenFiles.empty());
}

TEST_F(CutMakerTest, ASpoolFileThatCannotBeWrittenFailsAndLeavesNothing) {
  auto maker = Maker(TFakeCutPage::Make({Child({0, 0, 10, 10}, kRedRef)}));
  // The disk takes no file larger than the job counter: the spool file
  // cannot be written.
  {
    // Lives only inside the braces, so that it is gone before the checks below.
    const TFileSizeLimit limit(256);
    EXPECT_FALSE(maker->WriteCutSpoolFiles());
  }
  EXPECT_EQ(Messages.Errors, (std::vector<std::string>{"Unable to Create Cutfile!"}));
  std::vector<std::string> left;
  // Lists every entry, not only *.Cut as SpoolFiles() does, so that a partial file under another
  // name would show up too. CutInfo.ini is there because the job counter advances before the spool
  // file is written.
  for (const auto& entry : std::filesystem::directory_iterator(SpoolFolder()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"CutInfo.ini"}) << "no spool file, whole or in part";
}

TEST_F(CutMakerTest, AJobCounterThatCannotAdvanceStopsTheJob) {
  // A folder in the place of the settings file means the counter cannot be stored.
  std::filesystem::create_directories(SpoolFolder() + "CutInfo.ini");  // a folder, not a file
  auto maker = Maker(TFakeCutPage::Make({Child({0, 0, 10, 10}, kRedRef)}));
  EXPECT_FALSE(maker->WriteCutSpoolFiles());
  ASSERT_EQ(Messages.Errors.size(), 1u);
  EXPECT_NE(Messages.Errors[0].find("job counter"), std::string::npos);
  // The counter has to advance before anything is written; otherwise the next job could be given
  // the same ID.
  EXPECT_TRUE(SpoolFiles().empty());
}

TEST_F(CutMakerTest, MediaSizeComesFromTheSpoolerSettingsUnlessOverridden) {
  struct Case {
    const char* ini;  // null: no file
    float width, height;
    int32_t jobID;
  };
  // A missing or empty file gives 585 x 2000 mm and job ID 0. Section and key names match in any
  // case, and spaces around the equals sign are ignored. Each value falls back on its own when it
  // is not a number, or when a size is zero, negative or NaN, so a file with only a width of 300
  // still gets the default height.
  const Case cases[] = {
      {nullptr, 585, 2000, 0},
      {"", 585, 2000, 0},
      {"[CutSpooler]\nMediaWidthMM=610.5\nMediaHeightMM=5000\nNextJobID=7\n", 610.5f, 5000, 7},
      {"[cutspooler]\nmediawidthmm = 300\n", 300, 2000, 0},
      {"[CutSpooler]\nMediaWidthMM=abc\nMediaHeightMM=-4\nNextJobID=x\n", 585, 2000, 0},
      {"[CutSpooler]\nMediaWidthMM=nan\nMediaHeightMM=0\n", 585, 2000, 0},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that no settings carry over from the case before.
    test::TTempFolder folder;
    auto maker = Maker(nullptr);
    maker->SpoolFolderOverride = folder.Path();
    if (c.ini != nullptr) test::WriteTextFile(folder / "CutInfo.ini", c.ini);
    EXPECT_EQ(maker->MediaWidth(), c.width) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(maker->MediaHeight(), c.height);
    EXPECT_EQ(maker->GetNextJobID(), c.jobID);
  }
  auto maker = Maker(nullptr);
  // Overrides apply even when there is no settings file.
  maker->MediaWidthOverride = 1000;
  maker->MediaHeightOverride = 50;
  EXPECT_EQ(maker->MediaWidth(), 1000);
  EXPECT_EQ(maker->MediaHeight(), 50);
}

TEST_F(CutMakerTest, ColoursOfFillReferences) {
  auto page = TFakeCutPage::Make({});
  page->ColorTable[kDocColor] = 0xFF204060;
  auto maker = Maker(page);
  TVinylColorInfo loaded;
  loaded.FillRef = 77;
  loaded.Color = 0xFF0000AA;
  maker->ColorInfos = {loaded};
  struct Case {
    int32_t fill;
    bool dim;
    uint32_t color;
  };
  // The colour comes from the reference itself for 0x10 fills, from ColorInfos for 77 and from the
  // page's table for kDocColor; 99 is in none of them and gets kUnknownCutColor. Dimming takes a
  // channel of a 0x10 fill to 80 percent, so FF (255) becomes CC (204), and leaves kDocColor as it
  // is.
  const Case cases[] = {
      {kRedRef, false, 0xFFFF0000}, {kRedRef, true, 0xFFCC0000},  {77, false, 0xFF0000AA},
      {kDocColor, false, 0xFF204060}, {kDocColor, true, 0xFF204060}, {99, false, kUnknownCutColor},
      {0x10FFFFFF, true, 0xFFCCCCCC},
  };
  for (const Case& c : cases) EXPECT_EQ(maker->GetCutColor(c.fill, c.dim), c.color) << std::hex << c.fill;
  // In contour mode the fill does not matter: even red gives the contour's display colour.
  EXPECT_EQ(Maker(page, cmContourCut)->GetCutColor(kRedRef, false), kContourCutDisplayColor);
}

TEST_F(CutMakerTest, ColourNamesFallBackToTheReference) {
  auto page = TFakeCutPage::Make({});
  page->NameTable[kDocColor] = std::string(45, 'n');
  auto maker = Maker(page);
  TVinylColorInfo info;
  ASSERT_TRUE(maker->GetColorInfo(kDocColor, info));
  EXPECT_EQ(CutfileNameText(info.Name), std::u16string(40, u'n'));
  EXPECT_EQ(info.FillRef, kDocColor);
  // A fill without a name still succeeds; its name is the reference as eight hexadecimal digits,
  // and 42 is 2A.
  ASSERT_TRUE(maker->GetColorInfo(42, info));
  EXPECT_EQ(CutfileNameText(info.Name), u"?$0000002A");
  // With the colour server off, the entry in NameTable is not used, although it is still there.
  page->ColorServer = false;
  ASSERT_TRUE(maker->GetColorInfo(kDocColor, info));
  EXPECT_EQ(CutfileNameText(info.Name), u"?$00000005");
}

TEST(SpoolFileName, NamesAreTheDayCountBitsAndTheFolderIsCreated) {
  test::TTempFolder temp;
  // Neither a nor b exists yet, so both levels have to be created.
  const std::string folder = temp / "a/b/";
  const auto time = test::FixedCutClock();
  const std::string name = MakeSpoolFileName(folder, time);
  // The stem is the bit pattern of the double that holds the date and time, not its decimal value.
  EXPECT_EQ(name, folder + SpoolNameStem(std::bit_cast<uint64_t>(CutfileDateTime(time))) + ".Cut");
  EXPECT_EQ(SpoolNameStem(0x40E67DE000000000ull), "40E67DE000000000");
  test::WriteTextFile(name, "x");
  // Same folder and same time, but the name is now taken, so another one must be returned.
  EXPECT_NE(MakeSpoolFileName(folder, time), name);
  // A plain file stands where the folder should be, so the folder cannot be created and the result
  // is an empty name.
  test::WriteTextFile(temp / "file", "x");
  EXPECT_EQ(MakeSpoolFileName(temp / "file/", time), "");
}

}  // namespace
}  // namespace zn
