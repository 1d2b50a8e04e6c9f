// The resource picker: the drop-down value box, the list window with its
// two grids, extra entry, categories and preview, and the commands a pick
// or the extra entry submits.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/themed/pickers/drop_down_form.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "controls/themed/pickers/painter_list_grid.h"
#include "foundation/data/data_values.h"
#include "foundation/resource_server_fakes.h"
#include "foundation/resources/item_reference.h"
#include "resources/category_server.h"

namespace zn {
namespace {

constexpr int32_t kPickedProp = 10210;
constexpr int32_t kMoreAction = 500274;

// Names its items "Item: <id>" and finds them by the start of the name.
class TPickerTestPainter : public TBaseDynamicPainter {
 public:
  using TBaseDynamicPainter::TBaseDynamicPainter;
  // Starts at the place in start itself and wraps round, so with 30 choices and place 20 it looks
  // at 20 to 29 and then 0 to 19. Without a match start comes back unchanged. With no choices the
  // loop does not run, so the modulo never divides by zero.
  int32_t FindChoiceByName(int32_t start, const std::string& text) const override {
    for (int32_t i = 0; i < GetChoiceCount(); ++i) {
      // The low 24 bits of a choice reference are taken as its place; MakeChoiceRef turns the
      // place back into a reference.
      const int32_t pos = ((start & 0xFFFFFF) + i) % GetChoiceCount();
      const std::string name = GetItemName(MakeChoiceRef(pos));
      // Skips the 6 characters of "Item: " and compares only as many as were typed. A name shorter
      // than 6 would make compare throw.
      if (name.compare(6, text.size(), text) == 0) return MakeChoiceRef(pos);
    }
    return start;
  }
};

// Being an ICategoryServer as well as a painter is what brings up the category bar. Setting a
// category here only records the index, which the test reads back; the choices stay the same.
class TCategoryTestPainter final : public TPickerTestPainter, public ICategoryServer {
 public:
  using TPickerTestPainter::TPickerTestPainter;
  int32_t GetCategoryCount() const override { return 3; }
  int32_t GetCategoryIndex() const override { return category_; }
  std::string GetCategoryName(int32_t index) const override { return "Group " + std::to_string(index); }
  void SetCategoryIndex(int32_t index) override { category_ = index; }

 private:
  int32_t category_ = 0;
};

struct TPickerSubmissions {
  std::vector<TRef<IUserCmd>> Commands;
  // Keeps a reference to each command, so that a test can examine it after the callback has
  // returned.
  void Take(IUserCmd* cmd, TCmdContext) { Commands.emplace_back(cmd); }
};

class ResourcePickerTest : public ::testing::Test {
 protected:
  // Items 100.. in the document, 600.. in the catalogue.
  void Fill(int32_t active, int32_t choices) {
    // IDs start at 600, so place 3 has ID 603 and a test can tell an item's ID from its place.
    for (int32_t i = 0; i < choices; ++i) server_->AddChoice(test::NewItem(i, 600 + i));
    local_ = server_->CreateLocalServer();
    local_->Activate();
    for (int32_t i = 0; i < active; ++i) local_->GetActiveList()->AddItem(test::NewItem(1000 + i, 100 + i));
  }
  // Runs even when an ASSERT has left a test with its list still open. The popups are closed and
  // their pending events handled before the server that supplies their items is cleared.
  ~ResourcePickerTest() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
    server_->ClearServer();
  }
  template <class T = TPickerTestPainter>
  TRef<T> Painter(int32_t columns, int32_t activeRows, int32_t choiceRows) {
    auto painter = MakeRef<T>(TRef<IDynamicServer>(server_.get()));
    painter->Columns = columns;
    painter->ActiveRows = activeRows;
    painter->ChoiceRows = choiceRows;
    painter->ItemWidth = 40;
    painter->ItemHeight = 20;
    // No preview, so the width test can count just the cells and the scroll bar.
    painter->PreviewWidth = 0;
    return painter;
  }
  // Builds a picker whose commands end in submitted_, so it must be gone before the fixture is;
  // the tests hold it in a local variable. A null painter is allowed and gives a picker without a
  // list.
  std::unique_ptr<TDynamicCtrl> Picker(TRef<IDynamicPainter> painter, int32_t actionID) {
    auto picker = std::make_unique<TDynamicCtrl>();
    picker->SetCtrlInfo({0, kPickedProp, 504, -kPickedProp});
    picker->OnSubmitData = TCmdProc::Bind<&TPickerSubmissions::Take>(&submitted_);
    picker->ActionID = actionID;
    picker->SetPainter(std::move(painter));
    picker->ConfigureButton();
    picker->show();
    return picker;
  }
  static TFDynamicListCatFrm* OpenList() {
    // Null when no popup is open or the popup is of another type, so the tests also use it to
    // check that the list has closed.
    return dynamic_cast<TFDynamicListCatFrm*>(QApplication::activePopupWidget());
  }

  TRef<test::TTestGlobalServer> server_ = MakeRef<test::TTestGlobalServer>(120, true);
  TRef<TLocalServer> local_;
  TPickerSubmissions submitted_;
};

TEST_F(ResourcePickerTest, GridsShowTheirRowsAndShareTheWiderWidth) {
  Fill(10, 30);
  TFDynamicListCatFrm list;
  list.Setup(Painter(7, 4, 3), 0);
  const TPainterListGrid& active = *list.ActiveGrid();
  const TPainterListGrid& catalogue = *list.CatalogueGrid();
  // 10 items in 7 columns need 2 rows, within the 4 allowed, so no scroll bar. The 30 choices need
  // 5 rows but only 3 are allowed, hence the bar; the active grid is not allowed to stay narrower.
  EXPECT_EQ(active.ShownRows(), 2);
  EXPECT_FALSE(active.HasScrollBar());
  EXPECT_EQ(catalogue.RowCount(), 5);
  EXPECT_EQ(catalogue.ShownRows(), 3);
  EXPECT_TRUE(catalogue.HasScrollBar());
  EXPECT_EQ(catalogue.width(), 7 * 40 + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_EQ(list.width(), catalogue.width() + 1);
  EXPECT_FALSE(list.MoreEntry()->isVisibleTo(&list)) << "no extra entry without its action";
}

TEST_F(ResourcePickerTest, PickingSubmitsTheItemIDAfterTheListClosed) {
  Fill(2, 5);
  auto picker = Picker(Painter(1, 4, 10), kMoreAction);
  // The host hears of the pick once its command went out.
  size_t submittedWhenPicked = 0;
  picker->OnPicked = [&] { submittedWhenPicked = submitted_.Commands.size(); };
  // The value 1 is a place in the document's list, while the pick below is sent as an item ID.
  const TDataInt shown(kPickedProp, 1);
  picker->DisplayData(&shown);
  EXPECT_TRUE(submitted_.Commands.empty()) << "showing a value submits nothing";
  QTest::keyClick(picker.get(), Qt::Key_F4);
  TFDynamicListCatFrm* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(DynamicListOpen()) << "fly-out panels stay open under it";
  EXPECT_EQ(list->ActiveGrid()->Selection(), 1) << "the value is selected";
  // Hovering selects but does not pick.
  TPainterListGrid* catalogue = list->CatalogueGrid();
  QTest::mouseMove(catalogue, catalogue->CellRect(3).center());
  EXPECT_EQ(catalogue->Selection(), 3);
  EXPECT_TRUE(submitted_.Commands.empty());
  QTest::mouseClick(catalogue, Qt::LeftButton, {}, catalogue->CellRect(3).center());
  // Lets the list finish closing, since the command is expected only after that.
  QApplication::processEvents();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_FALSE(DynamicListOpen());
  ASSERT_EQ(submitted_.Commands.size(), 1u);
  const IUserCmd& cmd = *submitted_.Commands[0];
  int32_t id = 0;
  EXPECT_TRUE(cmd.GetPayload()->GetInt(id));
  EXPECT_EQ(id, 603) << "the item's ID, not its place";
  EXPECT_EQ(cmd.GetPayload()->ID, kPickedProp);
  EXPECT_EQ(cmd.GetPayload()->Desc, u"Item: 603");
  EXPECT_EQ(cmd.GetCmdType(), ctDynList);
  EXPECT_EQ(submittedWhenPicked, 1u);
}

// A command's picker shows no value of its own: with the focus, as after a
// pick, it shows no selection bar, which would be an empty blue field.
TEST_F(ResourcePickerTest, BoxWithoutFormatterStaysBlankWithTheFocus) {
  Fill(0, 3);
  auto picker = Picker(Painter(1, 4, 10), 0);
  picker->activateWindow();
  // A widget has the focus only in an active window, so the test stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get()));
  picker->setFocus();
  ASSERT_TRUE(picker->hasFocus());
  const QImage shown = picker->grab().toImage();
  // A selection bar would cover the centre of the value box, so one pixel there is enough to tell.
  EXPECT_EQ(shown.pixelColor(picker->ValueRect().center()), picker->palette().color(QPalette::Base));
}

TEST_F(ResourcePickerTest, ExtraEntrySubmitsTheActionWithMinusOne) {
  Fill(1, 3);
  auto picker = Picker(Painter(1, 4, 10), kMoreAction);
  bool picked = false;
  // Must stay false: a host that took the focus back after a pick would take the keys from the
  // dialog.
  picker->OnPicked = [&] { picked = true; };
  picker->OpenList();
  TFDynamicListCatFrm* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->MoreEntry()->isVisible());
  QTest::mouseClick(list->MoreEntry(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(submitted_.Commands.size(), 1u);
  int32_t value = 0;
  EXPECT_EQ(submitted_.Commands[0]->GetPayload()->ID, kMoreAction);
  EXPECT_TRUE(submitted_.Commands[0]->GetPayload()->GetInt(value));
  // No item was chosen, so the payload carries -1 under the action's ID instead of the picked
  // property.
  EXPECT_EQ(value, -1);
  EXPECT_EQ(submitted_.Commands[0]->GetCmdType(), ctDynList);
  EXPECT_FALSE(picked) << "the extra entry opens the action's dialog, which takes the keys";
}

TEST_F(ResourcePickerTest, EscapeClosesWithoutPicking) {
  Fill(1, 3);
  auto picker = Picker(Painter(1, 4, 10), kMoreAction);
  picker->OpenList();
  ASSERT_NE(OpenList(), nullptr);
  // The key goes to a grid inside the list, and must still close the whole window.
  QTest::keyClick(OpenList()->CatalogueGrid(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_TRUE(submitted_.Commands.empty());
}

TEST_F(ResourcePickerTest, TypedKeysSearchTogetherUntilAPause) {
  Fill(0, 30);
  TFDynamicListCatFrm list;
  int64_t now = 0;
  // The list reads time from this variable, so the test makes a pause by adding to it instead of
  // waiting.
  list.Clock = [&now] { return now; };
  list.Setup(Painter(1, 4, 40), -1);
  TPainterListGrid* catalogue = list.CatalogueGrid();
  QTest::keyClick(catalogue, '6');
  now += 100;
  QTest::keyClick(catalogue, '2');
  EXPECT_EQ(list.TypedText(), "62");
  EXPECT_EQ(catalogue->Selection(), 20) << "\"Item: 620\", the first that starts with both";
  // The gap of 100 above joined the keys into one search; 1250 is long enough to end it.
  now += 1250;
  QTest::keyClick(catalogue, '6');
  EXPECT_EQ(list.TypedText(), "6") << "a pause starts a new search";
}

TEST_F(ResourcePickerTest, CategoriesFillBothListsAndSwitchTheCatalogue) {
  Fill(0, 8);
  auto painter = Painter<TCategoryTestPainter>(2, 2, 3);
  TFDynamicListCatFrm list;
  // With this handler set the extra entry would be allowed, so its absence below is due to the
  // category bar.
  list.OnMore = [] {};
  list.Setup(painter, -1);
  ASSERT_TRUE(list.CategoryBar()->isVisibleTo(&list));
  EXPECT_EQ(list.CategoryCombo()->count(), 3);
  EXPECT_EQ(list.CategoryList()->count(), 3);
  // 8 choices in 2 columns make 4 rows, of which 3 are shown.
  EXPECT_EQ(list.CatalogueGrid()->ShownRows(), 3) << "a fixed height of the catalogue's rows";
  EXPECT_FALSE(list.MoreEntry()->isVisibleTo(&list)) << "the bar's button is the extra entry";
  // One call has to reach the painter, the combo box and the list, or the three would show
  // different categories.
  list.ChooseCategory(2);
  EXPECT_EQ(painter->GetCategoryIndex(), 2);
  EXPECT_EQ(list.CategoryCombo()->currentIndex(), 2);
  EXPECT_EQ(list.CategoryList()->currentRow(), 2);
}

TEST_F(ResourcePickerTest, WithoutPainterOnlyTheOpeningKeysRunTheAction) {
  auto picker = Picker(nullptr, kMoreAction);
  EXPECT_FALSE(picker->ArrowStyle());
  // The click must do nothing, while Return submits the action as a button command, ctDynBtn, not
  // the ctDynList of a list pick.
  QTest::mouseClick(picker.get(), Qt::LeftButton, {}, picker->ButtonRect().center());
  EXPECT_TRUE(submitted_.Commands.empty());
  QTest::keyClick(picker.get(), Qt::Key_Return);
  ASSERT_EQ(submitted_.Commands.size(), 1u);
  EXPECT_EQ(submitted_.Commands[0]->GetCmdType(), ctDynBtn);
  EXPECT_EQ(submitted_.Commands[0]->GetPayload()->ID, kMoreAction);
}

TEST(DropDownForm, OpensBelowOrAboveAndStaysOnTheMonitor) {
  const QRect screen(0, 0, 1000, 800);
  const QSize size(200, 100);
  // The list starts at the field's left edge and directly under it: 100 + 20 = 120. In the next
  // case 770 + 100 would pass 800, so it goes above, at 750 - 100 = 650.
  EXPECT_EQ(TfmDropDown::DropDownPosition(QRect(50, 100, 80, 20), screen, size), QPoint(50, 120));
  EXPECT_EQ(TfmDropDown::DropDownPosition(QRect(50, 750, 80, 20), screen, size), QPoint(50, 650))
      << "above, near the bottom";
  EXPECT_EQ(TfmDropDown::DropDownPosition(QRect(900, 100, 80, 20), screen, size), QPoint(800, 120))
      << "shifted left at the right edge";
  // Neither side has room: below ends at 880, and above would start at 60 - 100 = -40, which is
  // raised to 0.
  EXPECT_EQ(TfmDropDown::DropDownPosition(QRect(50, 60, 80, 720), screen, size), QPoint(50, 0))
      << "never above the monitor";
  // The grip strip is 2 pixels wide, so in 200 by 100 it begins at x 198 and y 98. The corner
  // needs both; (50, 99) meets only the bottom one.
  EXPECT_EQ(TfmDropDown::GripAt(QPoint(198, 98), size, 2), dgBottomRight);
  EXPECT_EQ(TfmDropDown::GripAt(QPoint(50, 99), size, 2), dgBottom);
  EXPECT_EQ(TfmDropDown::GripAt(QPoint(199, 50), size, 2), dgRight);
  EXPECT_EQ(TfmDropDown::GripAt(QPoint(50, 50), size, 2), dgNone);
}

}  // namespace
}  // namespace zn
