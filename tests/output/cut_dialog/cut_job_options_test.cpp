/*
 * Drives the option setters and getters of a cut dialog against a three-colour job and checks
 * which groups or tiles a value reaches. A typed data item carries the property id and value in,
 * the options object applies it through the dialog model to the job's groups, and the tests read
 * the groups back directly. The model's current colour, its apply-to-all flag and the groups'
 * selection flags decide the targets. Two further checks cover finding the cutter in a settings
 * file and parsing media size entries.
 */
#include "output/cut_dialog/cut_job_options.h"

#include <gtest/gtest.h>

#include "foundation/data/data_values.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_media_sizes.h"
#include "output/cut_maker_fixture.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;

// Three colours on 585 mm media, built as the cut file manager builds them
// (untiled), colour 0 current, tile view.
class CutJobOptionsTest : public test::CutMakerTest {
 protected:
  // The order matters: the model is made from the finished job, the job is built with the media
  // size already set, and the options are made from the model.
  void SetUp() override {
    test::CutMakerTest::SetUp();
    Job = Maker(TFakeCutPage::Make({TFakeChild{{{{0, 0, 40, 20}, 0x10FF0000}}},
                                    TFakeChild{{{{0, 30, 1000, 50}, 0x1000FF00}}},
                                    TFakeChild{{{{50, 0, 90, 20}, 0x100000FF}}}}));
    Job->MediaWidthOverride = 585;
    Job->MediaHeightOverride = 2000;
    Model = std::make_unique<TCutDialogModel>(Job);
    Model->BuildJob();
    Model->ApplyToAll = true;
    Options = std::make_unique<TCutJobOptions>(*Model);
  }
  // The options were made from a reference to the model, so they go first, and both go before the
  // base fixture is torn down.
  void TearDown() override {
    Options.reset();
    Model.reset();
    test::CutMakerTest::TearDown();
  }
  TGeoCutGroup& Group(int32_t i) { return *Job->Manager()->GetGroup(i); }
  bool Set(std::unique_ptr<TData> data) { return Options->SetGroupData(*data); }
  size_t UndoSteps() { return Job->Viewer->UndoList.size(); }

  TRef<TCutMaker> Job;
  std::unique_ptr<TCutDialogModel> Model;
  std::unique_ptr<TCutJobOptions> Options;
};

TEST_F(CutJobOptionsTest, TileSizeGoesToEveryColourOrToTheSelectedOnes) {
  ASSERT_TRUE(Set(std::make_unique<TDataFloat>(kCutPropTileWidth, 300)));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Group(i).TileWidth, 300) << i;
  // With the flag off, a value goes to the current colour and to the selected ones, here groups 0
  // and 2, so group 1 keeps 300.
  Model->ApplyToAll = false;
  Group(2).Selected = 1;
  ASSERT_TRUE(Set(std::make_unique<TDataFloat>(kCutPropTileWidth, 200)));
  EXPECT_EQ(Group(0).TileWidth, 200);  // the current colour
  EXPECT_EQ(Group(1).TileWidth, 300);
  EXPECT_EQ(Group(2).TileWidth, 200);
  // 0 stands for the media width, for the height too.
  ASSERT_TRUE(Set(std::make_unique<TDataFloat>(kCutPropTileHeight, 0)));
  EXPECT_EQ(Group(0).TileHeight, 585);
  // One undo step per accepted call, however many groups it changed.
  EXPECT_EQ(UndoSteps(), 3u);
}

TEST_F(CutJobOptionsTest, GroupValuesAreReadBackAndBadValuesChangeNothing) {
  struct Case {
    int32_t Id;
    float Value;
    bool Accepted;
    float ReadBack;
  };
  // Copies of 1000 and 0 are accepted by the call yet leave the earlier 3 in place, whereas a
  // negative or NaN width is refused outright. The rows run in order on one job, so a row may rely
  // on the value set before it.
  for (const Case& c : {Case{kCutPropCopies, 3, true, 3}, Case{kCutPropCopies, 1000, true, 3}, Case{kCutPropCopies, 0, true, 3},
                        Case{kCutPropBleedX, 4, true, 4}, Case{kCutPropBleedY, 7, true, 7},
                        Case{kCutPropTileWidth, -5, false, 585}, Case{kCutPropTileWidth, NAN, false, 585}}) {
    ASSERT_EQ(Set(std::make_unique<TDataFloat>(c.Id, c.Value)), c.Accepted) << c.Id << " " << c.Value;
    float value = 0;
    // Copies may come back as an integer item, so when the float read fails the lambda reads the
    // integer and converts it.
    ASSERT_TRUE(Options->GetGroupData(c.Id)->GetFloat(value) || [&] {
      int32_t n = 0;
      const bool ok = Options->GetGroupData(c.Id)->GetInt(n);
      value = static_cast<float>(n);
      return ok;
    }());
    EXPECT_EQ(value, c.ReadBack) << c.Id << " " << c.Value;
  }
  EXPECT_EQ(Group(0).Bleed.X, 4);  // setting y kept x
  EXPECT_FALSE(Set(std::make_unique<TDataBool>(4711, true)));
  EXPECT_EQ(Options->GetGroupData(4711), nullptr);
}

TEST_F(CutJobOptionsTest, TileToMediaReachesEveryColourOnlyInTileView) {
  ASSERT_TRUE(Set(std::make_unique<TDataBool>(kCutPropTileToMedia, true)));
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(Group(i).TileToMedia) << i;
  // After this switch the write changes the current group and leaves group 1 alone, although
  // ApplyToAll is still set.
  Model->SetTileView(true);
  ASSERT_TRUE(Set(std::make_unique<TDataBool>(kCutPropTileToMedia, false)));
  EXPECT_FALSE(Group(0).TileToMedia);
  EXPECT_TRUE(Group(1).TileToMedia);
}

TEST_F(CutJobOptionsTest, TrimsShowOnlyForATiledGroupAndRotationSetsBitZero) {
  // Without tiling the trim item is null, so a caller must check the pointer before using it.
  EXPECT_EQ(Options->GetTileData(kCutPropTrimLeft), nullptr);
  ASSERT_TRUE(Set(std::make_unique<TDataBool>(kCutPropTileToMedia, true)));
  ASSERT_NE(Options->GetTileData(kCutPropTrimLeft), nullptr);
  ASSERT_TRUE(Options->SetTileData(TDataBool(kCutPropTrimTop, true)));
  EXPECT_TRUE(Model->CurrentTile()->TrimTop);
  // Starting from 2 shows that the other rotation bit survives: 2 with bit zero set is 3.
  Model->CurrentTile()->Rotation = 2;
  ASSERT_TRUE(Options->SetTileData(TDataBool(kCutPropTileRotate, true)));
  EXPECT_EQ(Model->CurrentTile()->Rotation, 3);
  EXPECT_TRUE(Options->SetTileData(TDataFloat(kCutPropTileSpaceRight, 5)));
  EXPECT_FALSE(Options->SetTileData(TDataFloat(4711, 5)));
}

TEST_F(CutJobOptionsTest, DeleteAndMergeWorkOnTheSelectedColours) {
  // Merging groups 1 and 2 leaves two groups, and deleting group 0 then leaves one. The flags are
  // set anew in between because merging renumbers the groups.
  Group(1).Selected = 1;
  Group(2).Selected = 1;
  ASSERT_TRUE(Options->MergeSelectedColors());
  EXPECT_EQ(Job->Manager()->GroupCount(), 2);
  Group(0).Selected = 1;
  Group(1).Selected = 0;
  ASSERT_TRUE(Options->DeleteSelectedColors());
  EXPECT_EQ(Job->Manager()->GroupCount(), 1);
  ASSERT_TRUE(Options->SetDisplayColor(0, 0x00336699));
  // The given colour 0x00336699 is stored with 0x10 in its top byte. Index 5 is refused, as only
  // group 0 is left.
  EXPECT_EQ(Job->Manager()->Colors[0], 0x10336699);
  EXPECT_FALSE(Options->SetDisplayColor(5, 0));
}

TEST_F(CutJobOptionsTest, TheCutterTheSpoolerUsedIsFoundWithoutRegardToCase) {
  const std::vector<std::string> names{"Roland GX-24", "Graphtec CE6000"};
  const std::string file = Temp / "CutInfo.ini";
  struct Case {
    std::string Text;
    int32_t Index;
  };
  EXPECT_EQ(ReadCurrentPlotter(file, names), -1);  // no file
  // The key counts only inside the CutSpooler section. A name that is not in the list, a key in
  // another section and a missing key give -1, the same as a missing file.
  for (const Case& c : {Case{"[CutSpooler]\nCurrentPlotter=graphtec ce6000\n", 1},
                        Case{"[CutSpooler]\nCurrentPlotter=Unknown\n", -1}, Case{"[Other]\nCurrentPlotter=Roland GX-24\n", -1},
                        Case{"[CutSpooler]\n", -1}}) {
    test::WriteTextFile(file, c.Text);
    EXPECT_EQ(ReadCurrentPlotter(file, names), c.Index) << c.Text;
  }
}

TEST(CutMediaSizes, TheListOffersRollWidthsAndEveryInchAndParsesTheMillimetres) {
  const std::vector<std::string> items = MediaSizeItems();
  // Five roll widths come first, then the whole inches from 6 to 100, which makes 95 entries.
  // Millimetres are whole numbers: 6 inches are 152.4 mm, shown as 152.
  ASSERT_EQ(items.size(), 5u + 95u);
  EXPECT_EQ(items[5], "152mm (6 inch)");
  EXPECT_EQ(items.back(), "2540mm (100 inch)");
  struct Case {
    std::string Item;
    std::optional<float> Width;
  };
  // A width needs a positive number followed by "mm". So "610" without the unit and "0mm" both
  // give no value.
  for (const Case& c : {Case{"584mm (23 inch)", 584.0f}, Case{"", std::nullopt}, Case{"mm", std::nullopt},
                        Case{"wide mm", std::nullopt}, Case{"0mm", std::nullopt}, Case{"610", std::nullopt}})
    EXPECT_EQ(MediaSizeOfItem(c.Item), c.Width) << c.Item;
}

}  // namespace
}  // namespace zn
