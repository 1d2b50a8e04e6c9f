/*
 * Checks how printer files become a list of printers and how the dialog model turns choices and
 * mouse positions into tiling values. The file tests write small printer files into a folder of
 * their own and load them. The model tests start from artwork of 200 x 100 and go through the
 * model's Tiling and View: the first holds media width, scale and crop, the second maps artwork
 * units to view pixels.
 */
#include "output/print_dialogs/rip_dialog_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

class RipPrinterFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and the test's name keep folders of different tests apart. Anything left from an
    // earlier run is removed first, since a stray printer file would change the count.
    folder = std::filesystem::temp_directory_path() /
             ("zn_rip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  std::filesystem::path folder;
};

TEST_F(RipPrinterFilesTest, ListsOnlyPrintersWithAnIdAndNamesTheUnnamed) {
  Write("a.znPrinter", "[General]\nPrinterID=$0000000000000001\n");
  Write("b.znPrinter", "[General]\nPrinterID=0\nPrinterName=Zero\n");
  Write("c.znPrinter", "[General]\nPrinterName=None\n");
  Write("d.znPrinter", "[General]\nPrinterID=-4\n");
  Write("e.znPrinter", "[General]\nPrinterID=7\nMaxWidthMM=1600\nPrinterName=\n");  // an empty name
  Write("f.txt", "[General]\nPrinterID=9\n");
  // Files a and e remain: b has the ID 0, c has none, d is negative and f has another extension.
  // An empty name counts as no name, so both get a number.
  const std::vector<TRipPrinter> printers = LoadRipPrinters(folder.string());
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0].Name, "Unknown 1");
  EXPECT_EQ(printers[1].Name, "Unknown 2");
  EXPECT_FLOAT_EQ(printers[0].MaxWidthMM, 1200);
  EXPECT_FLOAT_EQ(printers[1].MaxWidthMM, 1600);
  EXPECT_TRUE(LoadRipPrinters((folder / "missing").string()).empty());
}

class RipDialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    artwork = MakeRef<TcmfFile>();
    artwork->Bounds = {0, 0, 200, 100};
  }
  TRef<TcmfFile> artwork;
};

TEST_F(RipDialogModelTest, PrinterChoiceSetsTheMediaWidth) {
  // The first printer is taken at once, without a call to SelectPrinter.
  TRipDialogModel model(artwork, {{"a", 1, "Wide", 1600}, {"b", 2, "Plain", kDefaultRipMediaWidth}});
  EXPECT_FLOAT_EQ(model.Tiling.MediaWidthEntry, 1600);
  model.SelectPrinter(1);
  EXPECT_FLOAT_EQ(model.Tiling.MediaWidthEntry, 1200);
  TRipDialogModel none(artwork, {});
  EXPECT_EQ(none.PrinterIndex(), -1);
  EXPECT_FLOAT_EQ(none.Tiling.MediaWidthEntry, 1200);
}

TEST_F(RipDialogModelTest, PrintMethodChangesOnlyToAnotherKnownMethod) {
  TRipDialogModel model(artwork, {});
  // Printing only is already the method at the start, so choosing it again reports no change.
  EXPECT_FALSE(model.SetPrintMethod(kRipPrintOnly));
  EXPECT_TRUE(model.SetPrintMethod(kRipCutOnly));
  EXPECT_FALSE(model.SetPrintMethod(3));
  EXPECT_EQ(model.PrintMethod(), kRipCutOnly);
}

TEST_F(RipDialogModelTest, ShiftClickSetsTheCropCornerInOutputUnits) {
  TRipDialogModel model(artwork, {});
  model.Tiling.SetScale(2);
  // A view of one pixel per artwork unit moved by (24, 24).
  model.View = TMatrixObj::CreateScaleOffset(1, 1, 24, 24);
  // The view is undone first and the scale applied after: (34 - 24) * 2 = 20 and (44 - 24) * 2 =
  // 40.
  model.SetCropCorner({34, 44}, true);
  EXPECT_FLOAT_EQ(model.Tiling.CropRect.Left, 20);
  EXPECT_FLOAT_EQ(model.Tiling.CropRect.Top, 40);
}

TEST_F(RipDialogModelTest, ZoomAndPanChangeTheViewOnly) {
  TRipDialogModel model(artwork, {});
  model.FitView(400, 300);
  const TPoint2D before = model.View->TransformXY(0, 0);
  model.Pan(30, 0);
  EXPECT_FLOAT_EQ(model.View->TransformXY(0, 0).X, before.X + 30);
  model.ZoomIn();
  model.ZoomOut();
  // Zooming in and out again multiplies floats, so the origin returns within a tolerance, not
  // exactly.
  EXPECT_NEAR(model.View->TransformXY(0, 0).X, before.X + 30, 1e-3);
}

}  // namespace
}  // namespace zn::test
