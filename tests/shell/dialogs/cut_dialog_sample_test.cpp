// The cut file manager on the sample sign document: the page's colours
// become the dialog's colour groups and the view draws them. With
// ZN_CUT_DIALOG_SHOT set, the dialog's picture is saved there (for a look
// at it on a real display).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/output_commands/doc_cut_page.h"
#include "document/file/doc_saver.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "output/cut_dialog/cut_cutter_panel.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "output/cut_dialog/cut_view_widget.h"
#include "output/cutting/cut_spooler_settings.h"
#include "shell/smoke_run.h"
#include "shell/startup_test_support.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

class CutDialogSampleTest : public ::testing::Test, public TShellFixture {
 protected:
  void SetUp() override {
    InstallAll();
    context = MakeContext();
    for (const TStartupFailure& f : PrepareDocumentServices(*context)) ADD_FAILURE() << f.Registration << f.Message;
  }
  void TearDown() override { context.reset(); }

  TRef<TZnDocument> LoadSample() {
    std::string error;
    TRef<TZnDocument> doc = TznDocSaver::LoadDocumentFile(kProgramDataDir + "/samples/sign_sample.zDoc", &error);
    EXPECT_TRUE(doc) << error;
    return doc;
  }
  TRef<TCutMaker> MakeCutMaker(TZnDocument& doc) {
    TRef<TCutMaker> maker = TCutMaker::Create(MakeDocCutPage(&doc, doc.PageList->GetPage(0)), cmCut);
    maker->SpoolFolderOverride = spool.Path() + "/";
    return maker;
  }
  // The spool files written, not counting the spooler's job counter.
  size_t SpoolFileCount() const {
    const auto files = std::filesystem::directory_iterator(spool.Path());
    return std::count_if(begin(files), end(files),
                         [](const auto& e) { return e.path().filename() != kCutInfoFileName; });
  }

  std::unique_ptr<TShellContext> context;
  TTempFolder spool;
};

TEST_F(CutDialogSampleTest, TheSampleOpensWithItsColourGroupsDrawn) {
  const TRef<TZnDocument> doc = LoadSample();
  ASSERT_TRUE(doc);
  {
    TCutDialogForm form(MakeCutMaker(*doc));
    form.show();
    form.Open();
    const int colours = form.ColorList()->topLevelItemCount();
    EXPECT_GE(colours, 4) << "red, blue, green, orange and the text's colour";
    EXPECT_GE(form.TileList()->count(), colours);
    // Colour 0 is the black lettering; the shapes' colours are strong.
    int mostColoured = 0;
    for (int i = 0; i < colours; ++i) {
      form.Model().SelectColorAndTile(i, 0, true);
      const QImage view = form.View()->grab().toImage();
      int coloured = 0;
      for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) coloured += view.pixelColor(x, y).saturation() > 100;
      mostColoured = std::max(mostColoured, coloured);
    }
    EXPECT_GT(mostColoured, 300) << "a colour's tile is drawn in its colour";
    if (const char* shot = getenv("ZN_CUT_DIALOG_SHOT")) {
      form.grab().save(shot);
    }
  }
  doc->Shutdown();
}

// The job's commands come with the form: their buttons and menu entries are
// enabled and run, and the cutter choice sits in the cutter box.
TEST_F(CutDialogSampleTest, JobCommandsAreBoundAndCutTheJob) {
  const TRef<TZnDocument> doc = LoadSample();
  ASSERT_TRUE(doc);
  {
    TCutDialogForm form(MakeCutMaker(*doc));
    form.show();
    form.Open();
    EXPECT_NE(form.CutterBox()->findChild<TCutCutterPanel*>(), nullptr);
    EXPECT_GT(form.CutterPanel()->Cutters()->count(), 0) << "at least the generic plotter";
    for (const char* caption : {"Load Cutfile", "Save Cutfile", "Build Vinyl Usage Report", "Launch Cut Spooler",
                                "Auto Nest", "Delete Current Color"}) {
      const auto actions = form.MenuBar()->findChildren<QAction*>();
      const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == caption; });
      ASSERT_NE(found, actions.end()) << caption;
      EXPECT_TRUE((*found)->isEnabled()) << caption;
    }
    const auto button = [&](const QString& caption) -> QPushButton* {
      for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
      return nullptr;
    };
    QPushButton* cutTile = button("Cut Tile");
    QPushButton* cutAll = button("Cut All");
    ASSERT_TRUE(cutTile && cutAll);
    ASSERT_TRUE(cutTile->isEnabled() && cutAll->isEnabled());
    cutTile->click();
    EXPECT_EQ(SpoolFileCount(), 1u) << "the current tile";
    cutAll->click();
    EXPECT_GE(SpoolFileCount(), 1u + form.ColorList()->topLevelItemCount()) << "a file per colour tile more";
    // The arrange settings are answered by the bound property levels.
    EXPECT_NE(form.Model().GetData(kCutPropTileWidth), nullptr);
  }
  doc->Shutdown();
}

// Escape closes the cut file manager, wherever in it the keyboard focus is.
TEST_F(CutDialogSampleTest, EscapeClosesTheDialog) {
  const TRef<TZnDocument> doc = LoadSample();
  ASSERT_TRUE(doc);
  {
    TCutDialogForm form(MakeCutMaker(*doc));
    form.show();
    form.Open();
    form.View()->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  doc->Shutdown();
}

}  // namespace
}  // namespace zn::test
