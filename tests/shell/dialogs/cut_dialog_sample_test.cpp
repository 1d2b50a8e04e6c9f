// The cut file manager on the sample sign document: the page's colours
// become the dialog's colour groups and the view draws them. With
// ZN_CUT_DIALOG_SHOT set, the dialog's picture is saved there (for a look
// at it on a real display).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>

#include "app/output_commands/doc_cut_page.h"
#include "document/file/doc_saver.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "output/cut_dialog/cut_view_widget.h"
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

  std::unique_ptr<TShellContext> context;
  TTempFolder spool;
};

TEST_F(CutDialogSampleTest, TheSampleOpensWithItsColourGroupsDrawn) {
  std::string error;
  const TRef<TZnDocument> doc =
      TznDocSaver::LoadDocumentFile(kProgramDataDir + "/samples/sign_sample.zDoc", &error);
  ASSERT_TRUE(doc) << error;
  TznPageObj* page = doc->PageList->GetPage(0);
  ASSERT_NE(page, nullptr);
  {
    TRef<TCutMaker> maker = TCutMaker::Create(MakeDocCutPage(doc.get(), page), cmCut);
    maker->SpoolFolderOverride = spool.Path() + "/";
    TCutDialogForm form(maker);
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

}  // namespace
}  // namespace zn::test
