// The view modes on the sample sign, in the running program: the four
// buttons at the right end of the status bar switch the document view
// between the solid view and the three wireframe views, and each view draws
// the sign as it should at pinned pixels.
#include <QImage>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_window/doc_window.h"
#include "controls/core/static_hot_btn.h"
#include "drawing/background_painter.h"
#include "drawing/overlay/layer_manager.h"
#include "drawing/qt_bridge.h"
#include "drawing/view/view_window.h"
#include "shell/gui_view/view_mode_panel.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "main_form_fixture.h"
#include "serve_events.h"
#include "startup_test_support.h"

namespace zn {
namespace {

using ViewModesTest = test::TMainWindowTest;

// Whether a pixel of Area of Picture passes Test (edges are smoothed, so an
// outline is looked for across a few pixels).
bool ViewModesAnyPixel(const QImage& picture, const QRect& area, const std::function<bool(QColor)>& test) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (test(picture.pixelColor(x, y))) return true;
  return false;
}

bool ViewModesRed(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool ViewModesBlue(QColor c) { return c.blue() > 150 && c.red() < 110; }
bool ViewModesWhite(QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }
bool ViewModesDark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

// The view's picture after every pending paint job ran.
QImage ViewModesPicture(TViewWindow& view) {
  view.InvalidateAll();
  while (BackgroundPainter().PaintNow({dqNormal, dqHighQuality})) {
  }
  return WrapBitmap(view.Layers->Base).copy();
}

TEST_F(ViewModesTest, TheFourButtonsSwitchTheViewAndItsDrawing) {
  test::TShellFixture fixture;
  fixture.InstallProgram();
  auto context = fixture.MakeContext();
  context->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
  const std::unique_ptr<TZnAppMainform> main = test::MakeMainForm(*context);
  TZnAppMainform& form = *main;
  form.show();
  ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }));
  auto* window = form.findChild<TZnDocWindow*>();
  ASSERT_NE(window, nullptr);
  TViewWindow& view = *window->ViewBox()->Window;
  ASSERT_TRUE(test::ServeUntil([&] { return view.Layers != nullptr; }));
  auto* panel = form.findChild<TViewModePanel*>(kViewModePanelName);
  ASSERT_NE(panel, nullptr) << "the panel is docked in the status bar";
  auto* state = dynamic_cast<TAppState*>(context->AppState);

  QImage pictures[4];
  const TViewModeButton order[] = {vmColourWireframe, vmBlackWireframe, vmCutWireframe, vmSolid};
  for (TViewModeButton button : order) {
    QTest::mouseClick(panel->Button(button), Qt::LeftButton);
    form.RunIdlePass();
    for (int i = vmSolid; i <= vmCutWireframe; ++i)
      EXPECT_EQ(panel->Button(TViewModeButton(i))->Down(), i == button) << button << " pressed, " << i;
    EXPECT_EQ(state->Settings.Bool(kPropWireframeOn), button != vmSolid);
    pictures[button] = ViewModesPicture(view);
  }
  // Pinned points of the sample: inside the red circle and the blue square,
  // and across the circle's left edge, found in the solid view.
  const QPoint circleInside(240, 130), squareInside(360, 130);
  ASSERT_TRUE(ViewModesRed(pictures[vmSolid].pixelColor(circleInside)));
  EXPECT_TRUE(ViewModesBlue(pictures[vmSolid].pixelColor(squareInside)));
  int edgeX = circleInside.x();
  while (edgeX > 0 && ViewModesRed(pictures[vmSolid].pixelColor(edgeX - 1, circleInside.y()))) --edgeX;
  const QRect circleEdge(edgeX - 4, circleInside.y() - 4, 9, 9);
  for (TViewModeButton wireframe : {vmColourWireframe, vmBlackWireframe, vmCutWireframe}) {
    EXPECT_TRUE(ViewModesWhite(pictures[wireframe].pixelColor(circleInside))) << wireframe << ": not filled";
    EXPECT_TRUE(ViewModesWhite(pictures[wireframe].pixelColor(squareInside))) << wireframe << ": not filled";
  }
  EXPECT_TRUE(ViewModesAnyPixel(pictures[vmColourWireframe], circleEdge, ViewModesRed)) << "outline in its colour";
  EXPECT_FALSE(ViewModesAnyPixel(pictures[vmColourWireframe], circleEdge, ViewModesDark));
  EXPECT_TRUE(ViewModesAnyPixel(pictures[vmBlackWireframe], circleEdge, ViewModesDark)) << "outline in black";
  EXPECT_FALSE(ViewModesAnyPixel(pictures[vmBlackWireframe], circleEdge, ViewModesRed));
  EXPECT_TRUE(ViewModesAnyPixel(pictures[vmCutWireframe], circleEdge, ViewModesRed)) << "the cutable circle stays";
  // Solid view again keeps the kind for the next wireframe view.
  EXPECT_EQ(state->Settings.Int(kPropWireframeKind), 2);
  EXPECT_TRUE(form.close());
}

}  // namespace
}  // namespace zn
