// The page's background chosen in Page Setup, in the real main window with
// a new document: a gradient picked from the library of the gradient
// editor (the gradient list's extra entry), a colour mixed in the RGB
// colour dialog, a new spot colour made in the palette colour dialog and a
// texture made from the user's own picture file each reach the page as one
// undo step.
#include <QComboBox>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/page_commands/page_commands.h"
#include "controls/colour/colour_object_dialog.h"
#include "controls/colour/rgb_colour_dialog.h"
#include "controls/core/theme_page_control.h"
#include "controls/gradient/grad_picker_form.h"
#include "controls/gradient/static_grid.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "document/fill_ref_names.h"
#include "document/pages/page_data.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "foundation/undo/undo_man.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/colour/colour_converter.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "main_window_road.h"
#include "serve_events.h"
#include "shell/dialogs/page_setup_form.h"
#include "shell/file_dialog/load_file_dialog.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "startup_test_support.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

class PageBackgroundRoad : public test::TMainWindowRoad {
 protected:
  void SetUp() override { Start(TDialogs::Real); }

  int32_t PageFill() const { return Page()->GetPageData().Style.GetFillRef(); }
  int32_t UndoCount() const { return doc_->UndoMan->GetUndoCount(); }

  // Opens Page Setup from the menu and, on its background page, sets the
  // fill style Kind and lets Choose open the chooser (later, outside the
  // poll, so that the chooser's own dialog is answered too); accepts the
  // page once Choose has returned (Dialog answers the modal windows it
  // opens) and the style holds a fill of FillKind.
  void ChooseBackground(int32_t kind, int32_t fillKind, const std::function<void(TPageSetupForm&)>& choose,
                        const test::TModalAnswers::TAnswer& dialog) {
    bool chosen = false;
    bool chooserDone = false;
    bool accepted = false;
    test::TModalAnswers answers({
        [&](QWidget* window) {
          auto* setup = dynamic_cast<TPageSetupForm*>(window);
          if (!setup) return false;
          if (!chosen) {
            chosen = true;
            if (auto* pages = setup->findChild<TThemePageControl*>()) pages->setCurrentIndex(kPageSetupTabBackground);
            setup->ChooseFillKind(kind);
            QTimer::singleShot(0, setup, [setup, &choose, &chooserDone] {
              choose(*setup);
              chooserDone = true;
            });
          } else if (chooserDone && !accepted && GetFillKind(setup->Model().Fill) == fillKind) {
            accepted = true;
            test::ClickButton(setup, "Accept");
          }
          return true;
        },
        dialog,
    });
    const int32_t steps = UndoCount();
    ASSERT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kActionPageSetup, [this] { form_->RunIdlePass(); }));
    ASSERT_TRUE(test::ServeUntil([&] { return accepted && !QApplication::activeModalWidget(); }));
    test::ServeIdlePasses(*context_, *form_, 50);
    EXPECT_EQ(GetFillKind(PageFill()), fillKind);
    EXPECT_EQ(UndoCount(), steps + 1);
  }

};

TEST_F(PageBackgroundRoad, AGradientAColourAndAPictureFileBecomeThePagesBackground) {
  // The second gradient of the library, accepted.
  ChooseBackground(
      kPageFillGradient, fkGradient,
      [](TPageSetupForm& setup) {
        if (auto* gradients = test::PropertyControl<TDynamicCtrl>(setup, kPageSetupGradient)) gradients->SubmitMore();
      },
      [](QWidget* window) {
        auto* editor = dynamic_cast<TGradPickerFrm*>(window);
        if (!editor) return false;
        editor->ShowPage(gpLibrary);
        editor->LibraryGrid().SubmitPosition(1);
        return test::ClickButton(editor, "Accept");
      });

  // A colour mixed in the RGB colour dialog.
  ChooseBackground(
      kPageFillUniform, fkBuiltInColor, [](TPageSetupForm& setup) { test::ClickButton(&setup, "Fill Color"); },
      [](QWidget* window) {
        auto* mixer = dynamic_cast<TRgbColourDialog*>(window);
        if (!mixer) return false;
        mixer->SetColor32(0xFF3366CC);
        return test::ClickButton(mixer, "Apply");
      });
  EXPECT_EQ(PageFill() & 0xFFFFFF, 0x3366CC);

  // A spot colour the document does not have yet, made in the palette
  // colour dialog: it is added to the document's colours and the page takes
  // it (the list of the dialog did not know the new colour yet).
  ChooseBackground(
      kPageFillPalette, fkDocumentColor, [](TPageSetupForm& setup) { test::ClickButton(&setup, "Select"); },
      [](QWidget* window) {
        auto* spot = dynamic_cast<TColourObjectDialog*>(window);
        if (!spot) return false;
        TUniColorRec green;
        TStandardColorConverter::MakeRGBColor(green, 0.0f, 0.5f, 0.0f);
        spot->ShowColor(green);
        return test::ClickButton(spot, "OK");
      });
  uint32_t spotColour = 0;
  ASSERT_TRUE(LinkFillRefToColor(Page(), PageFill(), spotColour));
  EXPECT_EQ(spotColour & 0xFFFFFF, 0x008000u);

  // A texture from a picture of the user's, through the texture list's
  // extra entry.
  const test::TTempFolder folder;
  const std::string picture = folder / "bricks.png";
  QImage bricks(32, 32, QImage::Format_RGB32);
  bricks.fill(qRgb(170, 60, 40));
  ASSERT_TRUE(bricks.save(QString::fromStdString(picture)));
  ChooseBackground(
      kPageFillImage, fkTexture,
      [](TPageSetupForm& setup) {
        if (auto* textures = test::PropertyControl<TDynamicCtrl>(setup, kPageSetupTexture)) textures->SubmitMore();
      },
      [&picture](QWidget* window) {
        auto* files = dynamic_cast<TLoadFileFrm*>(window);
        if (!files) return false;
        files->NameBox()->setEditText(QString::fromStdString(picture));
        files->OpenClicked();
        return true;
      });
  EXPECT_NE(PageFill(), kTextureFillRef) << "the page kept the blank texture";
}

}  // namespace
}  // namespace zn
