/*
 * Checks a control that pairs a caption label with an editor widget handed to it. The layout tests
 * set Style first and call AutoSize next, because the positions of label and editor follow from
 * the style. The others check what the control passes on to its editor: the enabled state,
 * played-back commands and the focus. The controls live on a shared panel and report to a shared
 * live counter.
 */
#include "controls/themed/base_edit_ctrl.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/themed/edits/spin_edit_ctrl.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

class BaseEditCtrlTest : public ::testing::Test {
 protected:
  // The panel is the control's parent and deletes it, so tests need not free what they get. A null
  // editor is allowed.
  TBaseEditCtrl* Make(QWidget* editor, int32_t editWidth = 70) {
    TControlServices services;
    services.Counter = &live_;
    auto* control = new TBaseEditCtrl(services, nullptr, editor, editWidth, &panel_);
    control->SetCaption(QStringLiteral("Width"));
    return control;
  }

  // Declared before the panel, so the counter is still there when the panel is destroyed and its
  // controls sign off.
  TLiveControls live_;
  QWidget panel_;
};

TEST_F(BaseEditCtrlTest, SizesItselfOnceForItsStyleAndPlacesTheEditorAtTheRight) {
  TBaseEditCtrl* control = Make(new QLineEdit);
  control->Style = ecsLeftText;
  EXPECT_TRUE(control->AutoSize());
  // The result tells whether the size changed; with the same style a second call has nothing to
  // do.
  EXPECT_FALSE(control->AutoSize());
  const int32_t lineHeight = ThemeEditSize(nullptr, 0).height();
  EXPECT_EQ(control->Editor()->geometry(),
            QRect(control->width() - 2 - 70, (control->height() - lineHeight) / 2, 70, lineHeight));
  EXPECT_GT(control->Label()->width(), 0);
  control->Style = ecsEditOnly;
  EXPECT_TRUE(control->AutoSize());
  // The editor's 70 pixels plus a margin of 2 on both sides make 74, and the height gains the same
  // 4.
  EXPECT_EQ(control->size(), QSize(74, lineHeight + 4));
  // The panel is not shown, so isVisible would be false in either case; isVisibleTo tells whether
  // the label itself was hidden.
  EXPECT_FALSE(control->Label()->isVisibleTo(control));
}

TEST_F(BaseEditCtrlTest, ResizingFromTheLayoutArrangesTheParts) {
  TBaseEditCtrl* control = Make(new QLineEdit);
  control->Style = ecsTextAbove;
  control->AutoSize();
  control->SetBounds(0, 0, 200, control->GetHeight());
  // With the text above, the editor takes the full width less the two margins instead of its own
  // 70 pixels.
  EXPECT_EQ(control->Editor()->width(), 200 - 4);
}

TEST_F(BaseEditCtrlTest, HighlightDrawsARedFrameAroundTheEditor) {
  TBaseEditCtrl* control = Make(new QLineEdit);
  control->Style = ecsIcon;
  control->AutoSize();
  const QRect editor = control->Editor()->geometry();
  // A point 2 pixels to the left of the editor at half its height, outside the editor, where the
  // frame is drawn.
  const QPoint ring(editor.left() - 2, editor.center().y());
  control->SetHighlighted(true);
  EXPECT_TRUE(control->GetHighlighted());
  EXPECT_EQ(control->grab().toImage().pixelColor(ring), QColor(Qt::red));
  control->SetHighlighted(false);
  EXPECT_NE(control->grab().toImage().pixelColor(ring), QColor(Qt::red));
}

TEST_F(BaseEditCtrlTest, DisablingReachesTheEditorAndPlaybackReachesItsContent) {
  auto* number = new TSpinEditCtrl;
  number->IntegerData = true;
  TBaseEditCtrl* control = Make(number);
  control->setEnabled(false);
  EXPECT_FALSE(number->isEnabled());
  control->setEnabled(true);
  // The command carries the integer 42; playing it on the outer control must put it into the spin
  // edit's text.
  TRef<IUserCmd> cmd = MakeControlCmd({0, 5, 1, 0}, std::make_unique<TDataInt>(5, 42), ctNumEdit);
  control->SimulateCmd(cmd.get());
  EXPECT_EQ(number->text(), QStringLiteral("42"));
}

TEST_F(BaseEditCtrlTest, PressingTheLabelFocusesTheEditor) {
  TBaseEditCtrl* control = Make(new QLineEdit);
  control->Style = ecsLeftText;
  control->AutoSize();
  panel_.show();
  // A widget reports focus just while its window is active, so the panel is shown and activated
  // before the click.
  QApplication::setActiveWindow(&panel_);
  QTest::mouseClick(control->Label(), Qt::LeftButton);
  EXPECT_TRUE(control->Editor()->hasFocus());
}

TEST_F(BaseEditCtrlTest, EveryControlIsCountedWhileItLives) {
  TBaseEditCtrl* control = Make(nullptr);
  EXPECT_EQ(live_.Count(), 1);
  // Deleting a child also removes it from its Qt parent, so the panel does not delete it again.
  delete control;
  EXPECT_EQ(live_.Count(), 0);
}

}  // namespace
}  // namespace zn
