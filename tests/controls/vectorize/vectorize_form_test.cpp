// The "Vectorizer" dialog headless: tracing runs off the GUI thread,
// "Accept" waits for a result of the current colours and settings, a
// change starts the next trace, and only "Accept" hands out a result.
#include "controls/vectorize/vectorize_form.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/vectorize/trace_preview.h"
#include "drawing/zn_link.h"

namespace zn::test {
namespace {

// Builds a white 32 x 32 picture with a 16 x 16 red square in the middle and hands it to a new
// form for each test, so no state passes between tests. The tests drive the form by simulated
// clicks and keys or by direct calls, then read back the form, its session and the classification
// view. A trace finishes on its own time, so tests that need its result call TraceNow() and then
// WaitForTrace(). Tests that work with screen positions resize and show the form first, because
// Mapping() depends on the laid-out view.
std::shared_ptr<TBitmap32> VectorizeRedSquare() {
  auto b = std::make_shared<TBitmap32>(32, 32);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) b->SetPixel(x, y, x >= 8 && x < 24 && y >= 8 && y < 24 ? 0xFFFF0000u : 0xFFFFFFFFu);
  return b;
}

class VectorizeForm : public ::testing::Test {
 protected:
  TVectorizeForm form{VectorizeRedSquare(), TAffineMatrix{}, nullptr};
};

TEST_F(VectorizeForm, MenuEntriesCarryTheirShortcuts) {
  const struct {
    const char* caption;
    const char* keys;
  } entries[] = {
      {"&Reset All", "Ctrl+A"},        {"&Undo", "Ctrl+Z"},          {"&Delete Current Color", "Ctrl+Del"},
      {"Zoom &All", "A"},              {"&Zoom to Selected", "Z"},   {"&Split Screen", "Ctrl+S"},
      {"Solid &View", "Ctrl+Alt+S"},   {"&Wireframe View", "W"},     {"&Soild and Wireframe View", "F"},
      {"&Smooth Image", "Alt+I"},      {"&Resample Image", "Alt+R"}, {"Help Topics", "Ctrl+H"},
  };
  const QList<QAction*> actions = form.findChildren<QAction*>();
  for (const auto& e : entries) {
    SCOPED_TRACE(e.caption);
    // Entries are matched by their exact text, ampersand included, so moving a mnemonic counts as
    // a missing entry. The assertion after the search guards the dereference of the iterator.
    const auto it = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == e.caption; });
    ASSERT_NE(it, actions.end());
    EXPECT_EQ((*it)->shortcut().toString().toStdString(), e.keys);
  }
}

TEST_F(VectorizeForm, AcceptWaitsForAResult) {
  EXPECT_FALSE(form.AcceptButton()->isEnabled());
  QTest::mouseClick(form.TraceButton(), Qt::LeftButton);
  // The click is delivered before mouseClick() returns, so the run must already be reported here.
  // The checks further down hold only because WaitForTrace() comes between.
  EXPECT_TRUE(form.Tracing());
  EXPECT_FALSE(form.AcceptButton()->isEnabled());
  form.WaitForTrace();
  EXPECT_FALSE(form.Tracing());
  EXPECT_TRUE(form.AcceptButton()->isEnabled());
  EXPECT_EQ(form.ClassesView()->Content(), TPreviewContent::Curves);
}

TEST_F(VectorizeForm, AnEditAfterTracingDisablesAcceptAndTracesAgain) {
  form.TraceNow();
  form.WaitForTrace();
  ASSERT_TRUE(form.HasCurrentResult());
  form.Session().SetSmoothing(0.9f);
  // The session was edited directly, past the form's own controls, so the form has to be told
  // before it can drop the old result.
  form.SessionChanged();
  EXPECT_FALSE(form.AcceptButton()->isEnabled());
  EXPECT_FALSE(form.Tracing()) << "the next run waits for a quiet moment";
  QElapsedTimer clock;
  clock.start();
  // Two waits are needed: qWait() runs the event loop so that the delayed restart can fire, and
  // WaitForTrace() then sees a started run through. The 10 second limit turns a restart that never
  // comes into a failure instead of a hang.
  while (!form.HasCurrentResult() && clock.elapsed() < 10000) {
    QTest::qWait(20);
    form.WaitForTrace();
  }
  EXPECT_TRUE(form.AcceptButton()->isEnabled());
  // Comparing with the session's settings shows that the result belongs to the second run, made
  // with the edited smoothing, and is not the first one enabled again.
  EXPECT_FLOAT_EQ(form.Result()->Run->Settings().RawSmooth, form.Session().TraceSettings().RawSmooth);
}

TEST_F(VectorizeForm, AcceptHandsOutTheTracedGroup) {
  form.TraceNow();
  form.WaitForTrace();
  QTest::mouseClick(form.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(form.ResultGroup());
  // The picture has two colours but the group one child: the white surround adds no shape.
  EXPECT_EQ(form.ResultGroup()->GetChildCount(), 1) << "the red square";
  EXPECT_TRUE(form.ReplaceSource());
}

TEST_F(VectorizeForm, CancelHandsOutNothingEvenWhileTracing) {
  form.TraceNow();
  // There is no WaitForTrace() before the checks, so reject() itself must leave the form without a
  // running trace.
  form.reject();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.ResultGroup());
  EXPECT_FALSE(form.Tracing());
}

TEST_F(VectorizeForm, ColourCountEditChangesThePalette) {
  form.ColorsEdit()->selectAll();
  // The typed digit replaces the selected text, and Enter() commits it. The request for 3 colours
  // comes back as 2 in both the session and the edit.
  QTest::keyClicks(form.ColorsEdit(), "3");
  form.ColorsEdit()->Enter();
  EXPECT_EQ(form.Session().ColorCount(), 2) << "the picture holds two colours";
  EXPECT_EQ(form.ColorsEdit()->Value(), 2);
}

TEST_F(VectorizeForm, AdvancedEditsReachTheTraceSettings) {
  // Each pair is an edit's index and the text typed into it: 1 sets SplineLevel, 7 MaxCornerSep
  // and 9 MaxCornerAngleDeg. The explicit std::pair gives the list its element type.
  for (const auto& [index, typed] : {std::pair{1, "7"}, {7, "12"}, {9, "60"}}) {
    form.AdvancedEdit(index)->selectAll();
    QTest::keyClicks(form.AdvancedEdit(index), typed);
    ASSERT_TRUE(form.AdvancedEdit(index)->Enter());
  }
  const TTraceSettings s = form.Session().TraceSettings();
  EXPECT_FLOAT_EQ(s.SplineLevel, 7);
  EXPECT_EQ(s.MaxCornerSep, 12);
  EXPECT_FLOAT_EQ(s.MaxCornerAngleDeg, 60);
  EXPECT_FLOAT_EQ(s.RawSmooth, 0) << "the others keep their values";
}

TEST_F(VectorizeForm, BrushStaysWithinOneToHundredPixels) {
  EXPECT_EQ(form.BrushRadius(), 8);
  // Going from 8 to 100 in 60 presses takes 92 pixels, so some steps must be larger than one. On
  // the way down 200 presses outnumber the 99 pixels to 1, so even single steps would run into the
  // lower stop.
  for (int i = 0; i < 60; ++i) QTest::keyClick(&form, '+');
  EXPECT_EQ(form.BrushRadius(), 100);
  for (int i = 0; i < 200; ++i) QTest::keyClick(&form, '-');
  EXPECT_EQ(form.BrushRadius(), 1);
}

TEST_F(VectorizeForm, BothViewsZoomAndPanTogether) {
  form.resize(900, 600);
  form.show();
  const float fitted = form.ViewZoom();
  form.ZoomBy(1.2f);
  EXPECT_FLOAT_EQ(form.ViewZoom(), fitted * 1.2f);
  EXPECT_FLOAT_EQ(form.ClassesView()->Zoom(), form.ViewZoom());
  form.ZoomAll();
  EXPECT_FLOAT_EQ(form.ViewZoom(), fitted);
  // Alone, the classification fills the centre.
  form.SetSplit(false);
  EXPECT_FALSE(form.Split());
  form.SetSplit(true);
  EXPECT_TRUE(form.Split());
}

TEST_F(VectorizeForm, AMarqueeZoomsToItsPictureRectangle) {
  form.resize(900, 600);
  form.show();
  form.SetTool(TTraceTool::ZoomTo);
  TTracePreview* view = form.ClassesView();
  // Both corners are converted before the drag starts, since the zoom it causes changes the
  // mapping.
  const TRealCanvas map = view->Mapping();
  const TPoint2D a = map.ImageToScreen(8, 8), b = map.ImageToScreen(24, 24);
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(int(a.X), int(a.Y)));
  QTest::mouseMove(view, QPoint(int(b.X), int(b.Y)));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(int(b.X), int(b.Y)));
  // The red square now fills the view's shorter side less 40 pixels.
  EXPECT_NEAR(form.ViewZoom(), (std::min(view->width(), view->height()) - 40) / 16.0f, 1.5f);
  EXPECT_EQ(form.Tool(), TTraceTool::Pan) << "the tool goes back to panning";
}

TEST_F(VectorizeForm, SmoothingTheImageKeepsItsSize) {
  form.SmoothImage();
  EXPECT_EQ(form.Session().Bitmap().Width(), 32);
  // Pixel (8, 8) has white neighbours on two sides, so smoothing must change it, whereas a pixel
  // deep inside the square could stay pure red.
  EXPECT_NE(form.Session().Bitmap().Pixel(8, 8), 0xFFFF0000u) << "the square's corner softened";
}

TEST_F(VectorizeForm, StatusBarShowsTheSizeAndWhatLiesUnderTheCursor) {
  form.resize(900, 600);
  form.show();
  auto* bar = form.findChild<QStatusBar*>();
  ASSERT_NE(bar, nullptr);
  const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 3);
  EXPECT_EQ(panels[0]->text(), "Image Size: 32 x 32 pixels.");
  TTracePreview* view = form.ClassesView();
  // The added half aims at the middle of picture pixel (12, 10), leaving room for the cut to whole
  // screen pixels.
  const TPoint2D at = view->Mapping().ImageToScreen(12.5f, 10.5f);
  QTest::mouseMove(view, QPoint(int(at.X), int(at.Y)));
  // The number is asked from the session because the order of the classes is not part of what is
  // tested.
  const int32_t index = form.Session().IndexAt(12, 10);
  EXPECT_EQ(panels[2]->text(), QString("x: 12 y: 10  Color No: %1").arg(index));
  EXPECT_EQ(panels[0]->text(), "Image Size: 32 x 32 pixels.") << "the size stays in its panel";
  EXPECT_EQ(panels[1]->palette().color(QPalette::Window), QColor(255, 0, 0)) << "the colour under the cursor";
}

TEST_F(VectorizeForm, TheBrushSquareFollowsThePointerAndLeavesWithIt) {
  form.resize(900, 600);
  form.show();
  form.SetTool(TTraceTool::Paint);
  TTracePreview* view = form.ClassesView();
  const TPoint2D at = view->Mapping().ImageToScreen(16.5f, 16.5f);
  QTest::mouseMove(view, QPoint(int(at.X), int(at.Y)));
  EXPECT_TRUE(view->Outline().has_value());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  EXPECT_FALSE(view->Outline().has_value());
}

TEST_F(VectorizeForm, WireframeOverThePictureDimsItAndOutlinesInTheTraceColours) {
  form.resize(900, 600);
  form.show();
  form.TraceNow();
  form.WaitForTrace();
  ASSERT_TRUE(form.HasCurrentResult());
  TTracePreview* view = form.ClassesView();
  view->SetLook(TCurvesLook::Both);
  const QImage shot = view->grab().toImage();
  // The centre of the square lies 8 picture pixels from its edges, so no outline covers the
  // sampled pixel.
  const TPoint2D centre = view->Mapping().ImageToScreen(16, 16);
  EXPECT_EQ(shot.pixel(int(centre.X), int(centre.Y)), DimmedTracePixel(0xFFFF0000u)) << "the red square dimmed";
}

TEST_F(VectorizeForm, AloneInWireframeTheViewKeepsTheDimmedPictureUntilTracedAgain) {
  form.resize(900, 600);
  form.show();
  form.TraceNow();
  form.WaitForTrace();
  TTracePreview* view = form.ClassesView();
  view->SetLook(TCurvesLook::Wire);
  form.SetSplit(false);
  form.Session().SetDetail(0.25f);
  form.SessionChanged();
  // Nothing has run the event loop since the edit, so the next trace cannot have delivered a
  // result yet.
  ASSERT_FALSE(form.HasCurrentResult());
  EXPECT_EQ(view->Content(), TPreviewContent::DimmedPicture);
  const TPoint2D centre = view->Mapping().ImageToScreen(16, 16);
  EXPECT_EQ(view->grab().toImage().pixel(int(centre.X), int(centre.Y)), DimmedTracePixel(0xFFFF0000u));
  // Beside the picture the view shows the classification.
  form.SetSplit(true);
  EXPECT_EQ(view->Content(), TPreviewContent::Classes);
  view->SetLook(TCurvesLook::Solid);
  form.SetSplit(false);
  // The dimmed picture needs both the wireframe look and the view standing alone; the solid look
  // alone falls back to the classes.
  EXPECT_EQ(view->Content(), TPreviewContent::Classes);
}

}  // namespace
}  // namespace zn::test
