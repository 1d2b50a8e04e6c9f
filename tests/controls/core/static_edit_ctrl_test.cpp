/*
 * Checks an editor row, with a caption box on the left and one hosted editor on the right, and
 * then two smaller controls that hold a value or pass calls on to assigned events. The fixture
 * puts one row on a form. Tests read geometry from the widgets, or grab the form into an image and
 * look for exact colours. Tests of forwarding first host a fake tool control, which logs the
 * values and commands the row passes on.
 */
#include "controls/core/static_edit_ctrl.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/demo_ctrl.h"
#include "controls/core/icon_fixtures.h"
#include "controls/core/static_preview_box.h"
#include "controls/core/tool_host_fakes.h"

namespace zn {
namespace {

using test::TFakeToolCtrl;

class StaticEditCtrlTest : public testing::Test {
 protected:
  StaticEditCtrlTest() : row_(new TStaticEditCtrl(fakes_.Services(), &form_)) { form_.resize(200, 60); }

  // A 21-pixel tool-control editor hosted by the row.
  TFakeToolCtrl* HostEditor() {
    // The editor starts without a parent. SetEditCtrl makes it a child of the row, which frees it
    // once another editor or null replaces it, so a test must not delete it.
    auto* editor = new TFakeToolCtrl(nullptr);
    row_->SetEditCtrl(editor);
    return editor;
  }
  QImage Grab() { return form_.grab().toImage(); }

  // Declaration order matters: row_ is built from fakes_ and form_, so both come before it. On
  // teardown form_ goes before fakes_, so the services still exist while the form's children are
  // destroyed.
  test::TFakeControlServices fakes_;
  QWidget form_;
  TStaticEditCtrl* row_;
};

TEST_F(StaticEditCtrlTest, DefaultsAndTheAreasOfAHundredPixelRow) {
  EXPECT_EQ(row_->size(), QSize(100, 27));
  EXPECT_EQ(row_->Margin(), 8);
  EXPECT_EQ(row_->IconGap(), 4);
  EXPECT_EQ(row_->DefWidth(), 65);
  EXPECT_EQ(row_->DefHeight(), 0);
  EXPECT_EQ(row_->PropertyID, 0);
  EXPECT_EQ(row_->OwnerID, -1);
  EXPECT_EQ(row_->CaptionBox()->geometry(), QRect(2, 0, 23, 27)) << "100 - 8 - 65 - 4 pixels from x 2";
  ASSERT_NE(row_->Placeholder(), nullptr);
  // The area ends 2 pixels before the right edge, 100 - 2 - 65 = 33, and its 21 pixels are centred
  // in the row: (27 - 21) / 2 = 3.
  EXPECT_EQ(row_->Placeholder()->geometry(), QRect(33, 3, 65, 21)) << "editor area x 33 to 98";
  EXPECT_EQ(fakes_.Counter.Count(), 1);
}

// DefHeight 0 keeps the editor's own height, here the fake's 21 pixels. The other values become
// the height and are centred: 19 gives y (27 - 19) / 2 = 4, and 27 fills the row from y 0.
TEST_F(StaticEditCtrlTest, EditorPlacementFollowsDefHeight) {
  struct TCase {
    int32_t DefHeight;
    QRect Expected;
  };
  for (const TCase& c : {TCase{0, QRect(33, 3, 65, 21)}, TCase{19, QRect(33, 4, 65, 19)},
                         TCase{27, QRect(33, 0, 65, 27)}}) {
    // A fresh editor for each case has its own 21 pixels again, not the height forced by the case
    // before.
    TFakeToolCtrl* editor = HostEditor();
    row_->SetDefHeight(c.DefHeight);
    EXPECT_EQ(editor->geometry(), c.Expected) << "DefHeight " << c.DefHeight;
  }
  row_->SetDefWidth(50);
  // The right edge stays at x 98, so a width of 50 moves the left edge to 98 - 50 = 48.
  EXPECT_EQ(row_->EditCtrl()->geometry().left(), 48) << "a new width re-arranges at once";
  EXPECT_EQ(row_->CaptionBox()->width(), 100 - 8 - 50 - 4);
}

TEST_F(StaticEditCtrlTest, HostingReplacesThePlaceholderAndNullLeavesNoField) {
  TFakeToolCtrl* editor = HostEditor();
  EXPECT_EQ(row_->Placeholder(), nullptr);
  EXPECT_EQ(editor->parentWidget(), row_);
  EXPECT_EQ(row_->focusPolicy(), Qt::NoFocus) << "the editor takes the tab stop";
  auto payload = row_->GetPayload();
  ASSERT_NE(payload, nullptr);

  // QPointer turns null when its widget is destroyed. No event loop runs before the check, so
  // SetEditCtrl has to delete the old editor itself; with deleteLater it would still be alive.
  QPointer<QWidget> first(editor);
  row_->SetEditCtrl(nullptr);
  EXPECT_TRUE(first.isNull()) << "the previous editor is freed";
  EXPECT_EQ(row_->EditCtrl(), nullptr);
  EXPECT_EQ(row_->Placeholder(), nullptr);
  EXPECT_EQ(row_->GetPayload(), nullptr);
  TDataInt value(1, 5);
  row_->DisplayData(&value);
  EXPECT_FALSE(row_->isEnabled());
}

TEST_F(StaticEditCtrlTest, ShownValuesReachTheEditorAndEnableTheRow) {
  TFakeToolCtrl* editor = HostEditor();
  // Null is passed on to the editor too, which logs it as nullopt, and it disables the row.
  row_->DisplayData(nullptr);
  EXPECT_FALSE(row_->isEnabled());
  EXPECT_FALSE(editor->isEnabled());
  EXPECT_EQ(editor->Shown.size(), 1u);
  TDataInt value(1, 9);
  row_->DisplayData(&value);
  EXPECT_TRUE(row_->isEnabled());
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_EQ(editor->LastShown(), 9);

  TRef<IUserCmd> cmd = MakeControlCmd(row_->GetCtrlInfo(), nullptr, ctNumEdit);
  row_->SimulateCmd(cmd.get());
  EXPECT_EQ(editor->Played.size(), 1u);
}

// SetEditCtrl takes any QWidget, but values, payloads and commands need the tool control
// interfaces. With a plain widget these calls must end quietly, and even a real value leaves the
// row disabled.
TEST_F(StaticEditCtrlTest, AnEditorThatIsNoToolControlGivesNothing) {
  row_->SetEditCtrl(new QWidget);
  EXPECT_EQ(row_->GetPayload(), nullptr);
  TDataInt value(1, 9);
  row_->DisplayData(&value);
  EXPECT_FALSE(row_->isEnabled());
  TRef<IUserCmd> cmd = MakeControlCmd(row_->GetCtrlInfo(), nullptr, ctNumEdit);
  row_->SimulateCmd(cmd.get());  // nothing to play on, no failure
}

TEST_F(StaticEditCtrlTest, PlaybackPointsAtTheEditorOnceTheRowHasAWindow) {
  EXPECT_FALSE(row_->DisplayCtrl(nullptr).Shown) << "no editor";
  HostEditor();
  EXPECT_FALSE(row_->DisplayCtrl(nullptr).Shown) << "no window yet";
  form_.show();
  const TShowCtrlRes shown = row_->DisplayCtrl(nullptr);
  const QPoint topLeft = row_->EditCtrl()->mapToGlobal(QPoint(0, 0));
  EXPECT_TRUE(shown.Shown);
  EXPECT_EQ(shown.Style, 38);
  // The place is worked out from the editor's geometry; the fake's own answer would have the
  // anchor {1, 2}. Right and bottom are left + 65 and top + 21, and the anchor is the middle in
  // whole pixels: 65 / 2 = 32, 21 / 2 = 10.
  EXPECT_EQ(shown.Bounds, (TRect{topLeft.x(), topLeft.y(), topLeft.x() + 65, topLeft.y() + 21}));
  EXPECT_EQ(shown.Anchor, (TPoint{topLeft.x() + 32, topLeft.y() + 10}));
}

TEST_F(StaticEditCtrlTest, HighlightDrawsARedRingAroundTheEditorArea) {
  form_.show();
  const QRect area = row_->Placeholder()->geometry().translated(row_->pos());
  // With the area starting at x 33 of the row, the samples lie at 32 and 31, so the ring must be
  // at least 2 pixels wide and outside the editor. Grabs are in form coordinates, hence the shift
  // by row_->pos() above.
  const QPoint ring(area.left() - 1, area.center().y());
  EXPECT_NE(QColor(Grab().pixel(ring)), QColor(Qt::red));
  row_->HighlightCtrl(true);
  EXPECT_TRUE(row_->Highlighted());
  EXPECT_EQ(QColor(Grab().pixel(ring)), QColor(Qt::red));
  EXPECT_EQ(QColor(Grab().pixel(area.left() - 2, area.center().y())), QColor(Qt::red));
  row_->UnDisplayCtrl();
  EXPECT_FALSE(row_->Highlighted());
  EXPECT_NE(QColor(Grab().pixel(ring)), QColor(Qt::red));
}

// Where the icon of the caption lands, found by its colour.
int32_t IconLeft(const QImage& image, int32_t y) {
  // Scans one pixel line from the left. Only pure green counts, so the icon must be drawn unscaled
  // and unblended; -1 means that the line has no such pixel.
  for (int32_t x = 0; x < image.width(); ++x)
    if (QColor(image.pixel(x, y)) == QColor(Qt::green)) return x;
  return -1;
}

TEST_F(StaticEditCtrlTest, CaptionIconSitsLeftOrBeforeTheRightAlignedText) {
  row_->resize(160, 27);
  row_->ToolIcon.SetPicture(isNormal, test::SolidIcon(16, qRgb(0, 255, 0)));
  form_.show();
  const int32_t boxLeft = row_->CaptionBox()->x();
  const int32_t boxWidth = row_->CaptionBox()->width();
  EXPECT_EQ(IconLeft(Grab(), 13), boxLeft);
  row_->SetRightJustify(true);
  // By the widths of the default row, 160 pixels leave a caption box of 160 - 8 - 65 - 4 = 83 from
  // x 2. The icon then starts at 2 + 83 - 4 - 16 = 65, after taking off the gap and its own width.
  EXPECT_EQ(IconLeft(Grab(), 13), boxLeft + boxWidth - 4 - 16) << "empty caption";
  row_->SetToolText(TToolText{"", "Tile Width", "", "", ""});
  const int32_t withText = IconLeft(Grab(), 13);
  EXPECT_LT(withText, boxLeft + boxWidth - 4 - 16 - 10) << "moved left by the text";
}

// Pixels of exactly Color inside Rect.
int32_t CountPixels(const QImage& image, const QRect& rect, const QColor& color) {
  // QRect's right() and bottom() are the last pixels inside, hence <= in both loops. Blended edge
  // pixels of letters do not match exactly and are not counted.
  int32_t count = 0;
  for (int32_t y = rect.top(); y <= rect.bottom(); ++y)
    for (int32_t x = rect.left(); x <= rect.right(); ++x) count += QColor(image.pixel(x, y)) == color;
  return count;
}

TEST_F(StaticEditCtrlTest, CaptionTextIsGreyWhileTheRowIsDisabled) {
  row_->resize(160, 27);
  row_->SetToolText(TToolText{"", "WWWW", "", "", ""});
  const QColor text = row_->palette().color(QPalette::Active, QPalette::ButtonText);
  const QColor grey = row_->palette().color(QPalette::Disabled, QPalette::Text);
  // With equal colours the counts below could not tell an enabled caption from a disabled one, so
  // the test stops here.
  ASSERT_NE(text, grey);
  form_.show();
  const QRect box = row_->CaptionBox()->geometry().translated(row_->pos());
  EXPECT_GT(CountPixels(Grab(), box, text), 0);
  row_->setEnabled(false);
  EXPECT_EQ(CountPixels(Grab(), box, text), 0);
  EXPECT_GT(CountPixels(Grab(), box, grey), 0);
}

TEST_F(StaticEditCtrlTest, ClickingTheCaptionFocusesTheEditor) {
  TFakeToolCtrl* editor = HostEditor();
  form_.show();
  form_.activateWindow();
  // Keyboard focus needs an active window, and activation arrives later through the event loop.
  // Without the wait, hasFocus() could still be false after a correct click.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  QTest::mouseClick(row_->CaptionBox(), Qt::LeftButton);
  EXPECT_TRUE(editor->hasFocus());
}

TEST(StaticEditCtrlCount, RowsAreCountedWhileTheyLive) {
  test::TFakeControlServices fakes;
  {
    TStaticEditCtrl a(fakes.Services()), b(fakes.Services());
    EXPECT_EQ(fakes.Counter.UnfreeReport(), "2 controls unfree");
  }
  EXPECT_EQ(fakes.Counter.Count(), 0);
}

// The box stores the new value in either case and calls OnUpdateData when it differs from the held
// one. Flags do not count as a difference: a mixed 3 equals a plain 3. Null after null does count,
// so a listener can be called with nothing new to show.
TEST(StaticPreviewBox, AnEqualValueReplacesTheCopyWithoutAnUpdate) {
  TStaticPreviewBox box;
  EXPECT_EQ(box.PropertyID, -1);
  int updates = 0;
  box.OnUpdateData = [&](TStaticPreviewBox* sender) {
    EXPECT_EQ(sender, &box);
    ++updates;
  };
  TDataInt first(5, 3);
  box.DisplayData(&first);
  EXPECT_EQ(updates, 1) << "nothing held before";
  TDataInt equal(5, 3);
  equal.Flags = kDataFlagMixed;
  box.DisplayData(&equal);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(IsMixed(box.Value())) << "the held copy is replaced anyway";
  TDataInt other(5, 4);
  box.DisplayData(&other);
  EXPECT_EQ(updates, 2);
  auto payload = box.GetPayload();
  int32_t value = 0;
  ASSERT_TRUE(payload && payload->GetInt(value));
  EXPECT_EQ(value, 4);
  box.DisplayData(nullptr);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(box.GetPayload(), nullptr);
  box.DisplayData(nullptr);
  EXPECT_EQ(updates, 4) << "nothing held and nothing shown count as a change";
}

TEST(StaticPreviewBox, PaintingHandsTheHeldValueToTheOwner) {
  TStaticPreviewBox box;
  box.resize(30, 20);
  TDataInt value(5, 7);
  box.DisplayData(&value);
  int32_t painted = 0;
  QRect paintedRect;
  box.OnPaintPreview = [&](QPainter&, const QRect& rect, const TData* held) {
    // A failed ASSERT_TRUE leaves just the lambda, not the test; painted and paintedRect then keep
    // their start values and the checks after the grab fail too.
    ASSERT_TRUE(held && held->GetInt(painted));
    paintedRect = rect;
  };
  // grab() paints before it returns, so the handler has run by the next line although the box was
  // never shown.
  box.grab();
  EXPECT_EQ(painted, 7);
  EXPECT_EQ(paintedRect, QRect(0, 0, 30, 20));
}

TEST(DemoCtrl, UnassignedEventsAnswerNothing) {
  TDemoCtrl demo;
  EXPECT_EQ(demo.GetCtrlInfo().CtrlID, -1);
  EXPECT_FALSE(demo.DisplayCtrl(nullptr).Shown);
  EXPECT_EQ(demo.GetPayload(), nullptr);
  // These calls give no result to compare; the test is that they return normally with no event
  // assigned and a null argument.
  demo.DisplayData(nullptr);
  demo.HighlightCtrl(true);
  demo.UnDisplayCtrl();
  demo.SimulateCmd(nullptr);
}

TEST(DemoCtrl, EventsAnswerTheContract) {
  TDemoCtrl demo;
  demo.ToolText.Caption = "Selection";
  std::vector<std::string> calls;
  demo.OnDisplayCtrl = [&](const TData*) { return TShowCtrlRes{true, 38, {5, 6}, {}, {}}; };
  demo.OnUnDisplayCtrl = [&](TDemoCtrl*) { calls.push_back("undisplay"); };
  demo.OnHighlightCtrl = [&](bool on) { calls.push_back(on ? "on" : "off"); };
  demo.OnSimulateCmd = [&](IUserCmd*) { calls.push_back("play"); };
  demo.OnGetData = [] { return std::make_unique<TDataInt>(1, 2); };
  demo.OnSetData = [&](const TData* data) { calls.push_back(data ? "set" : "set nil"); };
  // OnDisplayCtrl and OnGetData answer through their return values and log nothing, so calls ends
  // with four entries for the six forwarded calls.
  EXPECT_EQ(demo.DisplayCtrl(nullptr).Anchor, (TPoint{5, 6}));
  demo.UnDisplayCtrl();
  demo.HighlightCtrl(true);
  demo.SimulateCmd(nullptr);
  demo.DisplayData(nullptr);
  EXPECT_NE(demo.GetPayload(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"undisplay", "on", "play", "set nil"}));
  EXPECT_EQ(demo.GetToolText().Caption, "Selection");
}

}  // namespace
}  // namespace zn
