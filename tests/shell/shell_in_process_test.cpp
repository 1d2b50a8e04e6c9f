// The shell with its real parts, headless and in this process: the
// background painting shut down and its worker threads ended on close; the
// main window built on the standard start-up sequence, painted once and
// closed; the sample document opened in a window whose view paints it.
#include <QLabel>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/doc_window/doc_window.h"
#include "drawing/background_painter.h"
#include "drawing/overlay/layer_manager.h"
#include "drawing/view/view_window.h"
#include "shell/main_form.h"
#include "shell/painter_control.h"
#include "serve_events.h"
#include "startup_test_support.h"

namespace zn {
namespace {

class TPaintingWorkers {
 public:
  TPaintingWorkers()
      : preview_(PreviewWorker().weak_from_this()), painting_(BackgroundPainter().Worker().weak_from_this()) {}
  bool Ended() const { return preview_.expired() && painting_.expired(); }

 private:
  std::weak_ptr<TWorkerThread> preview_, painting_;
};

class BackgroundPaintingTest : public testing::Test {
 protected:
  BackgroundPaintingTest() { CreateBackgroundPainting(); }
  ~BackgroundPaintingTest() override { FreeBackgroundPainting(); }
};

TEST_F(BackgroundPaintingTest, ShutdownWaitsUntilTheWorkerThreadsHaveEnded) {
  TPaintingWorkers workers;
  TProcessPainterControl painter;
  EXPECT_EQ(painter.JobCount(), 0);
  EXPECT_FALSE(painter.IsBusy());
  painter.StopPainting();
  painter.ShutdownWorker();
  EXPECT_TRUE(workers.Ended());
  EXPECT_TRUE(painter.IsShutDown());
  // Afterwards the control answers without a painter and does nothing.
  EXPECT_EQ(painter.JobCount(), 0);
  EXPECT_FALSE(painter.IsBusy());
  painter.StartNextJob();
  painter.StopPainting();
  painter.ShutdownWorker();
}

TEST_F(BackgroundPaintingTest, MainWindowEndsThePaintingWhenItCloses) {
  test::TShellFixture fixture;
  fixture.InstallAll();
  auto context = fixture.MakeContext();
  {
    TZnAppMainform form(*context, TMainFormParts());
    TPaintingWorkers workers;
    form.BuildGui(false);
    EXPECT_TRUE(form.StartupDone());
    form.show();
    ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }, 5000));
    form.RunIdlePass();
    EXPECT_EQ(form.findChild<QLabel*>("labelPJ")->text(), "0");
    EXPECT_EQ(form.findChild<QLabel*>("LabelDoc")->text(), "");
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(workers.Ended());
    EXPECT_FALSE(context->StatusText);
  }
}

TEST_F(BackgroundPaintingTest, TheOpenedSampleIsPaintedInItsWindow) {
  test::TShellFixture fixture;
  fixture.InstallAll();
  auto context = fixture.MakeContext();
  context->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
  {
    TZnAppMainform form(*context, TMainFormParts());
    form.BuildGui(false);
    form.show();
    ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }, 5000));
    auto* window = form.findChild<TZnDocWindow*>();
    ASSERT_NE(window, nullptr);
    TViewWindow& view = *window->ViewBox()->Window;
    ASSERT_TRUE(test::ServeUntil([&] { return view.Layers != nullptr; }, 5000)) << "the window comes to the front";
    view.InvalidateAll();
    while (BackgroundPainter().PaintNow({dqNormal, dqHighQuality})) {
    }
    // The sample's shapes are strongly coloured; the empty view is white.
    const TBitmap32& pixels = view.Layers->Base;
    int coloured = 0;
    for (int32_t y = 0; y < pixels.Height(); ++y)
      for (int32_t x = 0; x < pixels.Width(); ++x) {
        const TColor32 c = pixels.Pixel(x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        coloured += std::max({r, g, b}) - std::min({r, g, b}) > 100;
      }
    EXPECT_GT(coloured, 500);
    EXPECT_TRUE(form.close());
  }
}

}  // namespace
}  // namespace zn
