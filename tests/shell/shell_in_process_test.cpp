// The shell with its real parts, headless and in this process: the
// background painting shut down and its worker threads ended on close; the
// main window built on the standard start-up sequence, painted once and
// closed; the sample document opened in a window whose view paints it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/clipboard/global_clipboard.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "app/doc_window/doc_window.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "foundation/data/data_action.h"
#include "controls/core/static_hot_btn.h"
#include "drawing/background_painter.h"
#include "drawing/qt_bridge.h"
#include "drawing/overlay/layer_manager.h"
#include "drawing/view/view_window.h"
#include "shell/main_form.h"
#include "shell/painter_control.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "serve_events.h"
#include "startup_test_support.h"

namespace zn {
namespace {

// Watches the preview and painting threads through weak pointers, so watching does not keep them
// alive. Build it while background painting exists and before the shutdown under test: a pointer
// taken from a thread without shared owners would be empty, and Ended would be true from the
// start.
class TPaintingWorkers {
 public:
  TPaintingWorkers()
      : preview_(PreviewWorker().weak_from_this()), painting_(BackgroundPainter().Worker().weak_from_this()) {}
  bool Ended() const { return preview_.expired() && painting_.expired(); }

 private:
  std::weak_ptr<TWorkerThread> preview_, painting_;
};

// Pixels of a strong colour (not white, grey or black).
int CountColoured(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      // The spread between the strongest and weakest channel measures colour: 0xE02020 gives 224 -
      // 32 = 192 and counts, while any grey gives 0. The comparison adds 1 or 0 to the count.
      count += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 100;
    }
  return count;
}

// Creates the background painting before the test body and frees it after, so a main form local to
// the body is destroyed while the fixture still stands.
class BackgroundPaintingTest : public testing::Test {
 protected:
  BackgroundPaintingTest() { CreateBackgroundPainting(); }
  ~BackgroundPaintingTest() override { FreeBackgroundPainting(); }
};

TEST_F(BackgroundPaintingTest, ShutdownWaitsUntilTheWorkerThreadsHaveEnded) {
  // Taken before the shutdown, while both threads are still there to be watched.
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
  // Fixture and context stand outside the inner block, so the form, which holds a reference to the
  // context, is destroyed before them.
  test::TShellFixture fixture;
  fixture.InstallAll();
  auto context = fixture.MakeContext();
  {
    TZnAppMainform form(*context, TMainFormParts());
    TPaintingWorkers workers;
    form.BuildGui(false);
    EXPECT_TRUE(form.StartupDone());
    form.show();
    // The first document is finished while events are served, not inside show(), so the test has
    // to wait before it looks at the status fields.
    ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }));
    form.RunIdlePass();
    EXPECT_EQ(form.findChild<QLabel*>("labelPJ")->text(), "0");
    EXPECT_EQ(form.findChild<QLabel*>("LabelDoc")->text(), "");
    EXPECT_TRUE(form.close());
    // Checked while the form object still exists: closing ends the threads and clears the status
    // callback, without waiting for the destructor.
    EXPECT_TRUE(workers.Ended());
    EXPECT_FALSE(context->StatusText);
  }
}

TEST_F(BackgroundPaintingTest, TheOpenedSampleIsPaintedInItsWindow) {
  test::TShellFixture fixture;
  fixture.InstallAll();
  auto context = fixture.MakeContext();
  // Set before the form is built, so the sample is there to be opened as the first document.
  context->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
  {
    TZnAppMainform form(*context, TMainFormParts());
    form.BuildGui(false);
    form.show();
    ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }));
    auto* window = form.findChild<TZnDocWindow*>();
    ASSERT_NE(window, nullptr);
    TViewWindow& view = *window->ViewBox()->Window;
    // The view has no layers until its window comes to the front, and the code below dereferences
    // them.
    ASSERT_TRUE(test::ServeUntil([&] { return view.Layers != nullptr; })) << "the window comes to the front";
    view.InvalidateAll();
    // Repeats until PaintNow reports nothing left at either quality, so the picture is complete
    // before its pixels are counted.
    while (BackgroundPainter().PaintNow({dqNormal, dqHighQuality})) {
    }
    // The sample's shapes are strongly coloured; the empty view is white.
    EXPECT_GT(CountColoured(WrapBitmap(view.Layers->Base)), 500);
    // The tool strip's buttons are drawn with their pictures.
    TStaticHotBtn* zoomIn = window->Button(kPropZoomIn);
    ASSERT_NE(zoomIn, nullptr);
    const QImage button = zoomIn->grab().toImage();
    int drawn = 0;
    // The corner pixel stands for the button's background: a blank button would count 0, a drawn
    // picture counts wherever it differs from that corner.
    for (int y = 0; y < button.height(); ++y)
      for (int x = 0; x < button.width(); ++x) drawn += button.pixel(x, y) != button.pixel(0, 0);
    EXPECT_GT(drawn, 20);
    EXPECT_TRUE(form.close());
  }
}

// Runs the document editor's published action Id; false when it is not
// published.
bool RunEditorAction(TDocEditor& editor, int32_t id) {
  // The list is published afresh on each call, so an action is found according to the editor's
  // state at that moment, such as the current selection.
  TActionDatalist list;
  editor.PublishActions(list);
  // The cast gives null both for an id that is not in the list and for an entry of another type,
  // so both end as false.
  auto* action = dynamic_cast<TDataAction*>(list.Find(id));
  if (!action) return false;
  action->Action(nullptr);
  return true;
}

TEST_F(BackgroundPaintingTest, CopiedObjectsPasteIntoAnotherDocumentThroughTheSystemClipboard) {
  enum : int32_t { kCopy = 500239, kPaste = 500241 };
  test::TShellFixture fixture;
  fixture.InstallAll();
  auto context = fixture.MakeContext();
  context->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
  // The object mode, in which the clipboard commands are published.
  InstallEditModes(*context);
  {
    TZnAppMainform form(*context, TMainFormParts());
    form.BuildGui(false);
    form.show();
    ASSERT_TRUE(test::ServeUntil([&] { return form.FirstDocumentDone(); }));
    TDocEditor* editor = context->DocEditor;
    ASSERT_NE(editor, nullptr);
    TZnDocument* sample = editor->State().GetActiveDocument();
    ASSERT_NE(sample, nullptr);
    TznPageObj* page = sample->PageList->GetPage(0);
    ASSERT_GT(page->GetChildCount(), 0);
    TRef<IznLinkObj> first;
    page->GetChild(0, first);
    // Copy works on the selection, so exactly one object is selected; the paste check below
    // expects a count of 1 for that reason.
    sample->Selection->SetList({first});
    ASSERT_TRUE(RunEditorAction(*editor, kCopy));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(mime && mime->hasFormat(kBundleMimeType));

    context->FileCommands->NewDocument();
    TZnDocument* target = editor->State().GetActiveDocument();
    // The new document must have become the active one, or the paste would land back in the
    // sample.
    ASSERT_NE(target, sample);
    ASSERT_TRUE(RunEditorAction(*editor, kPaste));
    EXPECT_EQ(target->PageList->GetPage(0)->GetChildCount(), 1);
    // The paste changed the new document; with both marked as saved, close finds no unsaved
    // changes to hold it up.
    target->Saved = true;
    sample->Saved = true;
    EXPECT_TRUE(form.close());
  }
}

}  // namespace
}  // namespace zn
