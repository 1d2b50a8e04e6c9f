// RIP jobs: the artwork as an output metafile that reads back as written,
// and the job's settings beside it; nothing is left behind when a job
// cannot be written.
#include "output/rip/rip_job.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/stream/file_read_stream.h"
#include "output/metafile/cmf_writer.h"
#include "output/print_dialogs/rip_dialog_model.h"
#include "platform/file_bytes.h"
#include "platform/profile_file.h"
#include "support/circle_curve.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Fixture for job writing: gives a test a fresh 300 x 100 artwork holding one circle, and a
// temporary folder to write jobs into.
class RipJobTest : public ::testing::Test {
 protected:
  RipJobTest() {
    artwork = MakeRef<TcmfFile>();
    artwork->Bounds = {0, 0, 300, 100};
    artwork->Title = u"Banner";
    auto node = MakeRef<TcmfGeo>();
    node->SetFillPath(test::CircleCurve({50, 50}, 20));
    artwork->Root->AddChild(node);
  }
  // Reads one setting from a job file. A key that is absent comes back as "<missing>", so a failed
  // comparison shows that the key was not there rather than an empty value.
  std::string Value(const std::string& file, const char* section, const char* key) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(file, text));
    return GetProfileValue(text, section, key).value_or("<missing>");
  }

  test::TTempFolder temp;
  TRef<TcmfFile> artwork;
  // A fixed moment rather than the clock, so that two jobs written in one test fall on the same
  // time.
  const std::chrono::system_clock::time_point time = std::chrono::system_clock::time_point(std::chrono::hours(500000));
};

TEST_F(RipJobTest, WritesTheArtworkAndTheSettingsThatNameIt) {
  TRipDialogModel model(artwork, {{"a", 0x1234, "Roll Printer", 1370}});
  model.Copies = 3;
  model.JobName = "Shop window / front";
  model.UseJobInfo = true;
  model.JobInfo = "two lines\nin one";
  model.SetPrintMethod(kRipPrintAndCut);
  model.Tiling.SetScale(2);
  model.Tiling.SetTileToMedia(true);
  // The last flag is false, so only the count across is set. At scale 2 the artwork is 600 wide in
  // output units, which three columns divide into 200 each.
  model.Tiling.SetTileCounts(3, 1, true, false);
  std::string error;
  const std::string job = WriteRipJob(model, temp.Path() + "/jobs", time, error);
  ASSERT_FALSE(job.empty()) << error;
  EXPECT_EQ(std::filesystem::path(job).extension(), kRipJobExtension);
  // The slash is dropped and the blanks become underscores; the two blanks around the slash
  // therefore leave a double underscore.
  EXPECT_NE(std::filesystem::path(job).filename().string().find("Shop_window__front"), std::string::npos) << job;
  const std::string artworkFile = std::filesystem::path(job).replace_extension(kRipArtworkExtension).string();
  EXPECT_EQ(Value(job, kRipJobSection, "Artwork"), std::filesystem::path(artworkFile).filename().string());
  // The ID is written as "$" and sixteen hex digits, padded with zeros.
  EXPECT_EQ(Value(job, kRipJobSection, "PrinterID"), "$0000000000001234");
  EXPECT_EQ(Value(job, kRipJobSection, "PrinterName"), "Roll Printer");
  EXPECT_EQ(Value(job, kRipJobSection, "MediaWidthMM"), "1370");
  EXPECT_EQ(Value(job, kRipJobSection, "Copies"), "3");
  EXPECT_EQ(Value(job, kRipJobSection, "PrintMethodName"), "Print & Cut");
  EXPECT_EQ(Value(job, kRipJobSection, "JobInfo"), "two lines in one");
  EXPECT_EQ(Value(job, kRipJobSection, "ScaleX"), "2");
  EXPECT_EQ(Value(job, kRipJobSection, "TilesAcross"), "3");
  // Tiles are listed in artwork units, not output units: the third column starts at 400 in the
  // output, and 400 / 2 = 200.
  EXPECT_EQ(Value(job, kRipTileSection, "Tile3"), "200,0,300,100");

  TFileReadStream stream(artworkFile);
  const TRef<TcmfFile> back = TcmfWriter().ReadCmfFile(stream);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Title, u"Banner");
  ASSERT_EQ(back->Root->GetChildCount(), 1);
  const auto* geo = dynamic_cast<const TcmfGeo*>(back->Root->GetChild(0));
  ASSERT_TRUE(geo && geo->FillPath);
  // The circle has radius 20, so its outline must come back 40 wide; the margin allows for
  // rounding in the curve's stored coordinates.
  EXPECT_NEAR(RectWidth(geo->FillPath->GetBounds()), 40, 0.01f);

  // A second job of the same moment and name gets a name of its own.
  const std::string second = WriteRipJob(model, temp.Path() + "/jobs", time, error);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, job);
}

// Two ways to fail: no folder given at all, and a folder that cannot be created because a plain
// file stands where its parent should be. Both return an empty name and explain themselves in the
// error text.
TEST_F(RipJobTest, NothingIsLeftWhenTheJobCannotBeWritten) {
  TRipDialogModel model(artwork, {});
  std::string error;
  EXPECT_TRUE(WriteRipJob(model, "", time, error).empty());
  EXPECT_FALSE(error.empty());
  test::WriteTextFile(temp.Path() + "/file", "x");
  // Cleared so that the text checked below can only come from the second call.
  error.clear();
  EXPECT_TRUE(WriteRipJob(model, temp.Path() + "/file/jobs", time, error).empty());
  EXPECT_NE(error.find("Cannot create the folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace zn
