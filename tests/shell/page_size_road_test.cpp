// A paper size picked in Page Setup, in the real main window with a new
// document: the size's list is dropped down, its category chosen in the
// list's category bar and the size clicked; the dialog shows it, and the
// accepted page takes it in one undo step.
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/page_commands/page_commands.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "controls/themed/pickers/painter_list_grid.h"
#include "document/pages/page_data.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "foundation/undo/undo_man.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "main_window_road.h"
#include "serve_events.h"
#include "shell/dialogs/page_setup_form.h"
#include "shell/main_form.h"

namespace zn {
namespace {

class PageSizeRoad : public test::TMainWindowRoad {
 protected:
  void SetUp() override { Start(TDialogs::Real); }

  float PageWidth() const { return Page()->GetPageData().GetWidth(); }
  float PageHeight() const { return Page()->GetPageData().GetHeight(); }
};

// The catalogue position of the size named Name in List; -1 when none.
int32_t PaperPositionOf(TFDynamicListCatFrm& list, IDynamicPainter& painter, const std::string& name) {
  for (int32_t pos = 0; pos < list.CatalogueGrid()->Count(); ++pos)
    if (painter.GetItemName(MakeChoiceRef(pos)) == name) return pos;
  return -1;
}

// What the picker shows as its value.
std::string PickerText(TDynamicCtrl& picker) {
  const std::unique_ptr<TData> value = picker.GetPayload();
  return picker.Formatter ? picker.Formatter->GetValueText(value.get(), picker.Property) : std::string();
}

// Drops down the sizes of Setup's picker, chooses the category "US Paper"
// in the list beside them and clicks Tabloid, as a user does.
void PickTabloid(TDynamicCtrl* sizes) {
  ASSERT_NE(sizes, nullptr) << "Page Size is no picker";
  QTest::mouseClick(sizes, Qt::LeftButton, {}, sizes->ButtonRect().center());
  auto* list = dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget());
  ASSERT_NE(list, nullptr) << "the sizes do not drop down";
  ASSERT_TRUE(list->CategoryBar()->isVisible()) << "the sizes come without their categories";
  QListWidget* categories = list->CategoryList();
  const QList<QListWidgetItem*> found = categories->findItems("US Paper", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, categories->visualItemRect(found[0]).center());
  EXPECT_EQ(list->CategoryCombo()->currentText(), "US Paper");
  // Hovering over Tabloid selects it; the click picks it.
  TPainterListGrid* catalogue = list->CatalogueGrid();
  const int32_t tabloid = PaperPositionOf(*list, *sizes->GetPainter(), "Tabloid");
  ASSERT_GE(tabloid, 0);
  const QPoint cell = catalogue->CellRect(tabloid).center();
  QTest::mouseMove(catalogue, cell);
  EXPECT_EQ(catalogue->Selection(), tabloid);
  QTest::mouseClick(catalogue, Qt::LeftButton, {}, cell);
}

TEST_F(PageSizeRoad, ASizePickedFromItsCategoryResizesThePageInOneUndoStep) {
  const float oldWidth = PageWidth();
  const float oldHeight = PageHeight();
  const int32_t steps = doc_->UndoMan->GetUndoCount();
  bool listDone = false;
  bool accepted = false;
  std::string shown;
  QString pageType;
  test::TModalAnswers answers({[&](QWidget* window) {
    auto* setup = dynamic_cast<TPageSetupForm*>(window);
    if (!setup) return false;
    auto* sizes = test::PropertyControl<TDynamicCtrl>(*setup, kPagePaperSizeDataID);
    if (!listDone) {
      listDone = true;
      PickTabloid(sizes);
      if (testing::Test::HasFatalFailure()) {
        accepted = true;
        test::ClickButton(setup, "Cancel");
      }
      return true;
    }
    // Once the pick reached the dialog: it shows the size and its
    // category, and the page is accepted.
    if (!accepted && sizes && setup->Model().Data()->GetWidth() != oldWidth) {
      accepted = true;
      shown = PickerText(*sizes);
      if (auto* types = test::PropertyControl<QComboBox>(*setup, kPageSetupMediaDataID))
        pageType = types->currentText();
      test::ClickButton(setup, "Accept");
    }
    return true;
  }});
  ASSERT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kActionPageSetup, [this] { form_->RunIdlePass(); }));
  ASSERT_TRUE(test::ServeUntil([&] { return accepted && !QApplication::activeModalWidget(); }));
  test::ServeIdlePasses(*context_, *form_, 50);

  EXPECT_EQ(shown, "Tabloid");
  EXPECT_EQ(pageType, "US Paper");
  EXPECT_NEAR(PageWidth(), 11 * 25.4f, 0.01f);
  EXPECT_NEAR(PageHeight(), 17 * 25.4f, 0.01f);
  EXPECT_EQ(doc_->UndoMan->GetUndoCount(), steps + 1);
  doc_->UndoMan->Undo();
  EXPECT_FLOAT_EQ(PageWidth(), oldWidth);
  EXPECT_FLOAT_EQ(PageHeight(), oldHeight);
}

}  // namespace
}  // namespace zn
