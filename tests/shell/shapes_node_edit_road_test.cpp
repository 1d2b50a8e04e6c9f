// The road of shapes welded and node-edited, in the real main window
// offscreen: a rectangle and an ellipse drawn with the tool box, welded,
// one node deleted in node editing with the Delete key, the result cut
// with the knife, and everything undone back to the empty page. Tools run
// by their ids; the pointer and the keys reach the document view as a
// user's would.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window.h"
#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "drawing/view/view_box.h"
#include "drawing/view/view_window.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/undo_man.h"
#include "geometry/matrix_obj.h"
#include "framework/tools/tool_man.h"
#include "serve_events.h"
#include "main_form_fixture.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"

namespace zn {
namespace {

// Tools of the shipped GUI definition.
enum : int32_t {
  kNewTool = 11001,
  kUndoTool = 11101,
  kSelectAllTool = 11120,
  kWeldTool = 11350,
  kNodeEditTool = 13002,
  kKnifeTool = 13713,
  kRectangleTool = 13111,
  kEllipseTool = 13112,
};

class ShapesNodeEditRoadTest : public testing::Test, protected test::TShellFixture {
 protected:
  ShapesNodeEditRoadTest() {
    CreateBackgroundPainting();
    InstallAll();
    InstallGuiDefinition();
    context_ = MakeContext();
    form_ = test::MakeMainForm(*context_);
    form_->resize(1200, 900);
    form_->show();
    QApplication::setActiveWindow(form_.get());
  }
  ~ShapesNodeEditRoadTest() override {
    if (TZnDocument* doc = Document()) doc->Saved = true;
    form_->close();
    form_.reset();
    context_.reset();
    FreeBackgroundPainting();
  }

  // Lets queued commands run and idle passes follow until one has
  // republished what the last step changed: while the background painter
  // has jobs, a pass only paints, so one pass after an edit is not enough.
  void Settle() {
    EXPECT_TRUE(test::ServeUntil(
        [&] {
          form_->RunIdlePass();
          return !context_->Oracle.Invalid;
        },
        5000));
  }
  void RunTool(int32_t toolID) {
    Settle();
    context_->ToolMan->ExecuteAutoTool(toolID);
    Settle();
  }

  TAppState& State() const { return GlobalDocEditor()->State(); }
  TZnDocument* Document() const { return GlobalDocEditor() ? State().GetActiveDocument() : nullptr; }
  TznPageObj* Page() const { return Document()->PageList->GetPage(0); }
  int32_t UndoCount() const { return Document()->UndoMan->GetUndoCount(); }

  TViewBox* View() const {
    auto* window = form_->findChild<TZnDocWindow*>();
    return window ? window->ViewBox() : nullptr;
  }
  QPoint ScreenOf(const TPoint2D& p) const {
    const TPoint pixel = View()->Window->GetMatrix()->TransformPtRounded(p);
    return {pixel.X, pixel.Y};
  }
  // A press, a few moves and a release, in document coordinates.
  void Drag(const TPoint2D& from, const TPoint2D& to) {
    QTest::mousePress(View(), Qt::LeftButton, {}, ScreenOf(from));
    for (int step = 1; step <= 4; ++step) {
      const float t = step / 4.0f;
      const QPoint at = ScreenOf({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t});
      QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(View(), &move);
    }
    QTest::mouseRelease(View(), Qt::LeftButton, {}, ScreenOf(to));
    Settle();
  }
  TznCurveObj* OnlyCurve() const {
    if (Page()->GetChildCount() != 1) return nullptr;
    TRef<IznLinkObj> child;
    Page()->GetChild(0, child);
    return dynamic_cast<TznCurveObj*>(child.get());
  }

  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
};

TEST_F(ShapesNodeEditRoadTest, DrawWeldDeleteANodeKnifeAndUndoAll) {
  ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }, 5000));
  RunTool(kNewTool);
  ASSERT_NE(Document(), nullptr);
  ASSERT_NE(View(), nullptr);
  ASSERT_TRUE(test::ServeUntil([&] { return View()->Window->GetMatrix() != nullptr; }, 5000));
  // The new window takes the keys at once.
  EXPECT_TRUE(test::ServeUntil([&] { return View()->hasFocus(); }, 2000));
  EXPECT_TRUE(Document()->Saved) << "a new document starts unchanged";

  RunTool(kRectangleTool);
  Drag({40, 40}, {120, 100});
  // The ellipse is drawn out from its centre and overlaps the rectangle's
  // lower right corner.
  RunTool(kEllipseTool);
  Drag({130, 100}, {150, 120});
  ASSERT_EQ(Page()->GetChildCount(), 2);
  ASSERT_EQ(UndoCount(), 2);

  RunTool(kSelectAllTool);
  RunTool(kWeldTool);
  TznCurveObj* welded = OnlyCurve();
  ASSERT_NE(welded, nullptr) << "the weld leaves one curve";
  const TRect2D weldedBox = welded->GetBounds(nullptr);
  EXPECT_NEAR(weldedBox.Left, 40, 1) << "the rectangle's side";
  EXPECT_GT(weldedBox.Right, 150) << "the ellipse's side";
  const int32_t nodes = welded->GetCurve()->GetControlPtCount();
  ASSERT_GT(nodes, 4);

  RunTool(kNodeEditTool);
  ASSERT_EQ(State().GetActiveEditModeID(), 3);
  // A click on the first node makes it the current node; Delete removes it.
  TPoint2D node;
  ASSERT_TRUE(welded->GetCurve()->GetNodePoint(0, true, node));
  QTest::mouseClick(View(), Qt::LeftButton, {}, ScreenOf(node));
  Settle();
  const int32_t undosBefore = UndoCount();
  QTest::keyClick(View(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(OnlyCurve(), welded) << "Delete in node editing keeps the object";
  EXPECT_EQ(welded->GetCurve()->GetControlPtCount(), nodes - 1);
  EXPECT_EQ(UndoCount(), undosBefore + 1);

  RunTool(kKnifeTool);
  const int32_t contours = welded->GetCurve()->GetContourCount();
  // Straight across the middle of the shape, from outside to outside.
  const TRect2D box = welded->GetBounds(nullptr);
  const float middle = (box.Top + box.Bottom) / 2;
  Drag({box.Left - 10, middle}, {box.Right + 10, middle});
  EXPECT_EQ(UndoCount(), undosBefore + 2) << "the knife's cut is one step";
  EXPECT_GT(welded->GetCurve()->GetContourCount(), contours);

  for (int guard = 0; UndoCount() > 0 && guard < 10; ++guard) RunTool(kUndoTool);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Page()->GetChildCount(), 0);
}

}  // namespace
}  // namespace zn
