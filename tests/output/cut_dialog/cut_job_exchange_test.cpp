/*
 * Builds a two-colour cut job with the shared cut maker fixture and checks the ways it leaves the
 * program: saved to a job file and loaded again, written as tile spool files, and summed up as a
 * usage report. The tests change the job's groups directly before the export under test, so the
 * expected result follows from those values. Failed loads are judged by the messages collected in
 * the fixture, and a maker built without a page stands for the case with nothing to cut.
 */
#include "output/cut_dialog/cut_job_exchange.h"

#include <gtest/gtest.h>

#include "output/cut_maker_fixture.h"
#include "foundation/text/work_space.h"
#include "output/cutting/cut_job_file.h"
#include "output/cutting/cut_spooler_settings.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;

class CutJobExchangeTest : public test::CutMakerTest {
 protected:
  // Red 40 x 20 and blue 1000 x 700 (wider and longer than the media width,
  // so tiled).
  TRef<TCutMaker> Job() {
    auto page = TFakeCutPage::Make({TFakeChild{{{{0, 0, 40, 20}, 0x10FF0000}}},
                                    TFakeChild{{{{0, 30, 1000, 730}, 0x100000FF}}}});
    page->NameTable = {{0x10FF0000, "Red"}, {0x100000FF, "Blue"}};
    TRef<TCutMaker> maker = Maker(page);
    maker->MediaWidthOverride = 585;
    maker->MediaHeightOverride = 2000;
    maker->SourceName = "Sign";
    maker->BuildGroups(true);
    maker->Viewer->SetColorIndex(0);
    return maker;
  }
  TWorkSpace Units;
};

TEST_F(CutJobExchangeTest, ASavedJobLoadsBackWithItsLayoutAndName) {
  TRef<TCutMaker> job = Job();
  TGeoCutGroup& group = *job->Manager()->GetGroup(0);
  // Group 0 is the blue one, whose fill reference 0x100000FF sorts before red's 0x10FF0000. Values
  // set here must differ from a fresh group's, or a loss on saving would go unnoticed.
  group.Copies = 4;
  group.TileWidth = 300;
  group.Excluded = 1;
  const std::string file = Temp / ProposedCutJobName(job->SourceName);
  EXPECT_EQ(std::filesystem::path(file).filename(), "Sign.CutJob");
  ASSERT_TRUE(SaveCutJobFile(*job, file, &Messages));
  TRef<TCutMaker> loaded = LoadCutJob(file, &Messages);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->SourceName, "Sign");
  ASSERT_EQ(loaded->Manager()->GroupCount(), 2);
  EXPECT_EQ(loaded->Manager()->Colors, job->Manager()->Colors);
  EXPECT_EQ(loaded->Manager()->Geometry->GetCount(), job->Manager()->Geometry->GetCount());
  const TGeoCutGroup& back = *loaded->Manager()->GetGroup(0);
  EXPECT_EQ(back.Copies, 4);
  EXPECT_EQ(back.TileWidth, 300);
  EXPECT_TRUE(back.Excluded);
  EXPECT_TRUE(Messages.Errors.empty());
}

TEST_F(CutJobExchangeTest, AFileThatIsNoCutJobLoadsNothingAndSaysSo) {
  const std::string file = Temp / "bad.CutJob";
  test::WriteTextFile(file, "not a cut job");
  // Unreadable content and an absent file both end in an empty reference, and each adds one
  // message, hence two errors below.
  EXPECT_FALSE(LoadCutJob(file, &Messages));
  EXPECT_FALSE(LoadCutJob(Temp / "missing.CutJob", &Messages));
  EXPECT_EQ(Messages.Errors.size(), 2u);
  EXPECT_EQ(ProposedCutJobName("Untitled"), "Untitled.CutJob");
}

TEST_F(CutJobExchangeTest, TileSpoolFilesWrittenAtTheSameMomentKeepEachOther) {
  TRef<TCutMaker> job = Job();
  // Two writes in quick succession must end in two files, so the file name cannot depend on the
  // time alone. The job counter stands at 2 afterwards, one step for each write.
  ASSERT_TRUE(WriteCurrentTileSpoolFile(*job));
  ASSERT_TRUE(WriteCurrentTileSpoolFile(*job));
  EXPECT_EQ(SpoolFiles().size(), 2u);
  EXPECT_EQ(ReadNextJobID(job->CutInfoPath()), 2);
  TRef<TCutMaker> none = Maker(nullptr);
  EXPECT_FALSE(WriteCurrentTileSpoolFile(*none));
}

TEST_F(CutJobExchangeTest, UsageReportListsEachCutColourWithItsLengthAndWidth) {
  TRef<TCutMaker> job = Job();
  // Colours are indexed in the order of their fill references: blue first.
  TGeoCutGroup& blue = *job->Manager()->GetGroup(0);
  blue.TileToMedia = 1;
  blue.ClearTiles();
  blue.UpdateTiles();
  ASSERT_GE(blue.OutputTileCount(), 2);
  // The expected length is the sum of the tile heights, since tiles follow one another along the
  // media, while the width is that of the widest tile.
  float length = 0, width = 0;
  for (const TGeoCutTile* tile : blue.OutputTiles) {
    length += RectHeight(tile->TileRect);
    width = std::max(width, RectWidth(tile->TileRect));
  }
  // Length comes before width: the red rectangle is 40 wide and 20 high, so its line reads 20,
  // then 40.
  const std::string redLine = "Red\t" + Units.FormatLength(kFormatAddSuffix, 20) + "\t" +
                              Units.FormatLength(kFormatAddSuffix, 40) + "\n";
  const std::string blueLine = "Blue\t" + Units.FormatLength(kFormatAddSuffix, length) + "\t" +
                               Units.FormatLength(kFormatAddSuffix, width) + "\n";
  EXPECT_EQ(BuildUsageReport(*job, Units), std::string(kUsageReportHeading) + "\n" + blueLine + redLine);
  job->Manager()->GetGroup(1)->Excluded = 1;
  EXPECT_EQ(BuildUsageReport(*job, Units), std::string(kUsageReportHeading) + "\n" + blueLine);
  TRef<TCutMaker> none = Maker(nullptr);
  EXPECT_EQ(BuildUsageReport(*none, Units), "");
}

}  // namespace
}  // namespace zn
