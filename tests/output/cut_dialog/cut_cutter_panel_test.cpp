/*
 * Checks how the cutter panel picks its cutter and passes the media size on to the model. The
 * spooler's record names the last used cutter, the panel looks it up in its plotter list when
 * constructed, and the choice sets the job's media width and length. The record must therefore be
 * written before the panel is made.
 */
#include "output/cut_dialog/cut_cutter_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "cut_dialog_fixture.h"
#include "output/cut_dialog/cut_job_commands.h"
#include "output/cutting/plotter_manager.h"

namespace zn {
namespace {

class CutCutterPanelTest : public test::CutDialogTest {
 protected:
  // Cutters with media widths 610 and 1200 mm.
  std::unique_ptr<TPlotterManager> TwoCutters() {
    auto plotters = std::make_unique<TPlotterManager>();
    // The fourth tab-separated field is taken as the media width and the fifth as the length, so
    // the second cutter gives 1200 and 3000.
    for (const auto& [name, line] : {std::pair{"Roland GX-24", "1\tA\tB\t610\t5000"},
                                     std::pair{"Graphtec CE6000", "2\tA\tB\t1200\t3000"}}) {
      TUserPlotter cutter;
      cutter.Name = name;
      // Info has to hold an object before Parse can fill it.
      cutter.Info.emplace();
      EXPECT_TRUE(cutter.Info->Parse(line));
      plotters->UserPlotters.push_back(std::move(cutter));
    }
    return plotters;
  }
  void SpoolerUsed(const std::string& name) {
    std::filesystem::create_directories(SpoolFolder());
    test::WriteTextFile(Model->CutMaker()->CutInfoPath(), "[CutSpooler]\nCurrentPlotter=" + name + "\n");
  }
};

TEST_F(CutCutterPanelTest, OpensOnTheCutterTheSpoolerLastUsedAndTakesItsMedia) {
  SpoolerUsed("graphtec ce6000");
  TCutJobCommands commands(*Model);
  TCutCutterPanel panel(commands, TwoCutters());
  // The recorded name is in lower case, so the match must ignore case.
  EXPECT_EQ(panel.Cutters()->currentIndex(), 1);
  EXPECT_EQ(Model->JobMediaWidth, 1200);
  EXPECT_EQ(Model->JobMediaLength, 3000);
  EXPECT_EQ(Model->Manager()->MediaWidth, 1200);
  EXPECT_TRUE(Model->ApplyToAll);
  panel.ChooseCutter(0);
  EXPECT_EQ(Model->JobMediaWidth, 610);
  EXPECT_EQ(Model->CutterName, "Roland GX-24");
}

TEST_F(CutCutterPanelTest, UnknownOrMissingCuttersFallBackToTheFirstOrTheGenericOne) {
  SpoolerUsed("Unknown");
  TCutJobCommands commands(*Model);
  {
    TCutCutterPanel panel(commands, TwoCutters());
    EXPECT_EQ(panel.Cutters()->currentIndex(), 0);
  }
  // The inner panel has gone, but the media width it set stays in the model. Neither opening the
  // generic panel nor choosing its entry may alter it.
  const float width = Model->JobMediaWidth;
  TCutCutterPanel generic(commands, std::make_unique<TPlotterManager>());
  ASSERT_EQ(generic.Cutters()->count(), 1);
  EXPECT_EQ(generic.Cutters()->itemText(0), "Generic Plotter");
  generic.ChooseCutter(0);  // stands for no cutter: nothing changes
  EXPECT_EQ(Model->JobMediaWidth, width);
}

TEST_F(CutCutterPanelTest, AMediaSizeItemSetsTheTileWidth) {
  TCutJobCommands commands(*Model);
  TCutCutterPanel panel(commands, TwoCutters());
  // Looked up by caption, so the test does not depend on the order of the sizes.
  panel.ChooseMediaSize(panel.MediaSizes()->findText("508mm (20 inch)"));
  EXPECT_EQ(Model->CurrentGroup()->TileWidth, 508);
  panel.ChooseMediaSize(panel.MediaSizes()->findText(""));
  EXPECT_EQ(Model->CurrentGroup()->TileWidth, 508);
}

}  // namespace
}  // namespace zn
