// The resource pickers of Page Setup, in the real main window with a new
// document: a paper size, a library texture and a library gradient, each
// dropped down, its category chosen in the list beside the items and the
// item clicked; the dialog shows the pick, and the accepted page takes it in
// one undo step.
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "app/page_commands/page_commands.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "controls/themed/pickers/painter_list_grid.h"
#include "document/link_document.h"
#include "document/pages/page_data.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/item_reference.h"
#include "foundation/undo/undo_man.h"
#include "geometry/fill/fill_kinds.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "main_window_road.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/texture_local_server.h"
#include "serve_events.h"
#include "shell/dialogs/page_setup_form.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"

namespace zn {
namespace {

// What the picker shows as its value.
std::string PickerText(TDynamicCtrl& picker) {
  const std::unique_ptr<TData> value = picker.GetPayload();
  return picker.Formatter ? picker.Formatter->GetValueText(value.get(), picker.Property) : std::string();
}

// Drops down the list of Picker, chooses Category in the list beside the
// items and clicks the catalogue item named Name, as a user does.
void PickFromCategory(TDynamicCtrl* picker, const QString& category, const std::string& name) {
  ASSERT_NE(picker, nullptr) << "no picker";
  QTest::mouseClick(picker, Qt::LeftButton, {}, picker->ButtonRect().center());
  auto* list = dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget());
  ASSERT_NE(list, nullptr) << "the picker does not drop down";
  ASSERT_TRUE(list->CategoryBar()->isVisible()) << "the items come without their categories";
  QListWidget* categories = list->CategoryList();
  const QList<QListWidgetItem*> found = categories->findItems(category, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << category.toStdString();
  QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, categories->visualItemRect(found[0]).center());
  EXPECT_EQ(list->CategoryCombo()->currentText(), category);
  TPainterListGrid* catalogue = list->CatalogueGrid();
  int32_t pos = catalogue->Count() - 1;
  while (pos >= 0 && picker->GetPainter()->GetItemName(MakeChoiceRef(pos)) != name) --pos;
  ASSERT_GE(pos, 0) << name;
  // Hovering selects the item; the click picks it.
  const QPoint cell = catalogue->CellRect(pos).center();
  QTest::mouseMove(catalogue, cell);
  EXPECT_EQ(catalogue->Selection(), pos);
  QTest::mouseClick(catalogue, Qt::LeftButton, {}, cell);
}

class PageSetupPickersRoad : public test::TMainWindowRoad {
 protected:
  void SetUp() override { Start(TDialogs::Real); }

  float PageWidth() const { return Page()->GetPageData().GetWidth(); }
  float PageHeight() const { return Page()->GetPageData().GetHeight(); }

  // Opens Page Setup from the menu and lets Pick work its controls; once
  // Picked holds, the picker of property ID shows its value into Shown and
  // the page is accepted. One undo step follows.
  void RunPageSetup(const std::function<void(TPageSetupForm&)>& pick,
                    const std::function<bool(TPageSetupForm&)>& picked, int32_t id, std::string& shown) {
    const int32_t steps = doc_->UndoMan->GetUndoCount();
    bool started = false;
    bool done = false;
    test::TModalAnswers answers({[&](QWidget* window) {
      auto* setup = dynamic_cast<TPageSetupForm*>(window);
      if (!setup) return false;
      if (!started) {
        started = true;
        pick(*setup);
        if (testing::Test::HasFatalFailure()) {
          done = true;
          test::ClickButton(setup, "Cancel");
        }
      } else if (!done && picked(*setup)) {
        done = true;
        if (auto* picker = test::PropertyControl<TDynamicCtrl>(*setup, id)) shown = PickerText(*picker);
        test::ClickButton(setup, "Accept");
      }
      return true;
    }});
    ASSERT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kActionPageSetup, [this] { form_->RunIdlePass(); }));
    ASSERT_TRUE(test::ServeUntil([&] { return done && !QApplication::activeModalWidget(); }));
    test::ServeIdlePasses(*context_, *form_, 50);
    EXPECT_EQ(doc_->UndoMan->GetUndoCount(), steps + 1);
  }
};

TEST_F(PageSetupPickersRoad, ASizePickedFromItsCategoryResizesThePageInOneUndoStep) {
  const float oldWidth = PageWidth();
  const float oldHeight = PageHeight();
  QString pageType;
  std::string shown;
  RunPageSetup(
      [](TPageSetupForm& setup) {
        PickFromCategory(test::PropertyControl<TDynamicCtrl>(setup, kPagePaperSizeDataID), "US Paper", "Tabloid");
      },
      [&](TPageSetupForm& setup) {
        if (setup.Model().Data()->GetWidth() == oldWidth) return false;
        // The page type follows the category of the pick.
        if (auto* types = test::PropertyControl<QComboBox>(setup, kPageSetupMediaDataID))
          pageType = types->currentText();
        return true;
      },
      kPagePaperSizeDataID, shown);
  EXPECT_EQ(shown, "Tabloid");
  EXPECT_EQ(pageType, "US Paper");
  EXPECT_NEAR(PageWidth(), 11 * 25.4f, 0.01f);
  EXPECT_NEAR(PageHeight(), 17 * 25.4f, 0.01f);
  doc_->UndoMan->Undo();
  EXPECT_FLOAT_EQ(PageWidth(), oldWidth);
  EXPECT_FLOAT_EQ(PageHeight(), oldHeight);
}

TEST_F(PageSetupPickersRoad, ALibraryTexturePickedInTheImageListBecomesTheBackground) {
  std::string shown;
  RunPageSetup(
      [](TPageSetupForm& setup) {
        if (auto* pages = setup.findChild<TThemePageControl*>()) pages->setCurrentIndex(kPageSetupTabBackground);
        setup.ChooseFillKind(kPageFillImage);
        PickFromCategory(test::PropertyControl<TDynamicCtrl>(setup, kPageSetupTexture), "Natural", "Wood Grain");
      },
      [](TPageSetupForm& setup) { return setup.Model().Fill != kTextureFillRef; }, kPageSetupTexture, shown);
  EXPECT_EQ(shown, "Wood Grain");
  const int32_t fill = Page()->GetPageData().Style.GetFillRef();
  ASSERT_EQ(GetFillKind(fill), fkTexture);
  const TStorageItem* texture = GetLinkTextureServer(Page())->GetItem(fill & kFillIndexMask);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetName(), "Wood Grain");
}

TEST_F(PageSetupPickersRoad, ALibraryGradientPickedInTheGradientListBecomesTheBackground) {
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(Page());
  ASSERT_NE(gradients, nullptr);
  const int32_t documentGradients = gradients->GetCount();
  std::string shown;
  RunPageSetup(
      [](TPageSetupForm& setup) {
        if (auto* pages = setup.findChild<TThemePageControl*>()) pages->setCurrentIndex(kPageSetupTabBackground);
        setup.ChooseFillKind(kPageFillGradient);
        PickFromCategory(test::PropertyControl<TDynamicCtrl>(setup, kPageSetupGradient), "Sunset", "Dusk");
      },
      [documentGradients](TPageSetupForm& setup) {
        return (setup.Model().Fill & kFillIndexMask) == documentGradients;
      },
      kPageSetupGradient, shown);
  // The pick joined the document's gradients and the page shows it.
  ASSERT_EQ(gradients->GetCount(), documentGradients + 1);
  const int32_t fill = Page()->GetPageData().Style.GetFillRef();
  EXPECT_EQ(GetFillKind(fill), fkGradient);
  EXPECT_EQ(fill & kFillIndexMask, documentGradients);
  // The document's copy is the catalogue's gradient (copies carry no name).
  auto* library = dynamic_cast<TGlobalGradientServer*>(context_->Servers.FindServer(kGradientServerID).get());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->GetCategoryName(library->GetCategoryIndex()), "Sunset");
  const TStoredGradient* dusk = library->GetChoiceGradient(1);
  ASSERT_TRUE(dusk && dusk->GetName() == "Dusk");
  EXPECT_TRUE(gradients->GetItem(documentGradients)->Equals(*dusk));
  EXPECT_EQ(shown, "Gradient " + std::to_string(documentGradients));
  doc_->UndoMan->Undo();
  EXPECT_NE(GetFillKind(Page()->GetPageData().Style.GetFillRef()), fkGradient);
}

}  // namespace
}  // namespace zn
