// The align tool window headless: its buttons act through the model, the
// controls follow the model's properties, and the editor's two actions show
// the one window on the asked page.
#include "app/align/align_tool_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

#include "app/placement/placement_fixture.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Selection() is empty throughout, so what the form enables depends on Extent, which a test sets
// by hand. Both axes report the same extent.
class TRecordingHost final : public IAlignToolHost {
 public:
  TInterfaceList Selection() override { return {}; }
  TRect2D PageRect() override { return {0, 0, 300, 200}; }
  std::optional<float> PublishedSelectionExtent(bool) override { return Extent; }
  void ExecuteAlign(const std::string& caption, const TInterfaceList&, TAlignMatrices) override {
    Captions.push_back(caption);
  }
  std::optional<float> Extent;
  std::vector<std::string> Captions;
};

// Finds a control by its Qt object name. The check is an EXPECT because gtest's ASSERT macros need
// a function returning void; the name is printed when the lookup fails.
template <class W>
W* Child(QWidget& parent, const char* name) {
  W* child = parent.findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

TEST(AlignToolForm, ControlsFollowTheModelAndApplyFollowsTheSelection) {
  TRecordingHost host;
  TAlignToolForm form(host);
  EXPECT_EQ(form.windowTitle(), "Align/Distribute Tools");
  EXPECT_FALSE(Child<QPushButton>(form, "Apply")->isEnabled()) << "nothing selected";
  const TDataFloat distance(kAlignPropDistDistance, 12.5f);
  form.Model().SetData(&distance);
  EXPECT_DOUBLE_EQ(Child<TSpinEditCtrl>(form, "DistDistance")->Value(), 12.5);
  auto* spaceDistance = Child<TSpinEditCtrl>(form, "SpaceDistance");
  // Selecting the old text first makes the typed 4 replace it instead of being added to it. The
  // model is checked after Enter() has accepted the text.
  spaceDistance->selectAll();
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
  QApplication::sendEvent(spaceDistance, &typed);
  ASSERT_TRUE(spaceDistance->Enter());
  EXPECT_EQ(form.Model().SpaceDistance, 4);
  // Setting Extent sends no notice to the form, so Refresh() is needed before the Apply button can
  // follow it.
  host.Extent = 50;
  form.Refresh();
  EXPECT_TRUE(Child<QPushButton>(form, "Apply")->isEnabled());
  Child<QPushButton>(form, "ResetToPage")->click();
  // The page of the fake host is 300 wide and 200 high, so 300 shows that the width was taken.
  EXPECT_EQ(form.Model().DistDistance, 300);
}

TEST(AlignToolForm, AdvancedShowsThePagesAndShowPageChoosesOne) {
  TRecordingHost host;
  TAlignToolForm form(host);
  QToolButton* more = Child<QToolButton>(form, "dMore");
  form.show();
  EXPECT_FALSE(more->isChecked());
  // Asking for a page also opens the advanced part, which was closed until now, and sets the
  // model's Page along with the tab.
  form.ShowPage(1);
  EXPECT_TRUE(more->isChecked());
  EXPECT_EQ(form.findChild<QTabWidget*>()->currentIndex(), 1);
  EXPECT_EQ(form.Model().Page, TAlignToolPage::Distribute);
  more->click();
  EXPECT_FALSE(more->isChecked());
  Child<QToolButton>(form, "dAsGroup")->click();
  EXPECT_TRUE(form.Model().AsGroup);
}

using AlignToolActions = PlacementFixture;

TEST_F(AlignToolActions, QuickButtonOfTheShownWindowAlignsTheSelection) {
  TZnLink* a = AddBox({10, 10, 30, 20});
  TZnLink* b = AddBox({50, 40, 60, 80});
  SelectLinks({a, b});
  ASSERT_TRUE(RunPublished(500236));
  TAlignToolForm* form = nullptr;
  // The action creates the window itself, so the test looks for it among the top-level widgets;
  // the visibility check skips hidden forms.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<TAlignToolForm*>(w); f && f->isVisible()) form = f;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QTabWidget*>()->currentIndex(), 1);
  EXPECT_EQ(dialogs.FlyoutsClosed, 1);
  Child<QToolButton>(*form, "Align Left")->click();
  // The left edge of the union is 10, so the second box moves by -40, from 50..60 to 10..20, and
  // keeps its vertical place.
  EXPECT_EQ(AllBounds(), "10,10,30,20 | 10,40,20,80");
  EXPECT_EQ(LastCaption(), "align");
  ASSERT_TRUE(RunPublished(500235));
  // The old form pointer is read again after the second action: its tab changed, so no second
  // window took over.
  EXPECT_EQ(form->findChild<QTabWidget*>()->currentIndex(), 0) << "the same window, on its first page";
}

}  // namespace
}  // namespace zn::test
