// The roads of shapes welded and node-edited, in the real main window
// offscreen: a rectangle and an ellipse drawn with the tool box, welded,
// one node deleted in node editing with the Delete key, the result cut
// with the knife, and everything undone back to the empty page; and a
// rectangle bent by waves from the Envelope Warp menu whose amplitude node
// is dragged in node editing, then given a wrap mode from the property
// road so that box text flows around its bent outline. Tools run by their ids; the pointer and the
// keys reach the document view as a user's would. The first road writes
// nothing to the console.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window.h"
#include "curves/base_curve.h"
#include "controls/palette/property_cmd.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/object_param_blocks.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "drawing/overlay/layer_manager.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "drawing/view/view_box.h"
#include "drawing/view/view_window.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/undo_man.h"
#include "geometry/matrix_obj.h"
#include "framework/tools/tool_man.h"
#include "serve_events.h"
#include "main_form_fixture.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"
#include "support/console_capture.h"
#include "text/object/text_wrap_utils.h"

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
// The Envelope Warp menu's property and its Waves entry.
constexpr int32_t kWarpSelectedProp = 100117;
constexpr int32_t kWavesWarp = 6;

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
    EXPECT_TRUE(test::ServeUntilRepublished(*context_, *form_));
  }
  void RunTool(int32_t toolID) {
    Settle();
    context_->ToolMan->ExecuteAutoTool(toolID);
    Settle();
  }

  TAppState& State() const { return context_->DocEditor->State(); }
  TZnDocument* Document() const { return context_->DocEditor ? State().GetActiveDocument() : nullptr; }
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
    test::DragInView(*View(), from, to);
    Settle();
  }
  TznCurveObj* OnlyCurve() const {
    if (Page()->GetChildCount() != 1) return nullptr;
    TRef<IznLinkObj> child;
    Page()->GetChild(0, child);
    return dynamic_cast<TznCurveObj*>(child.get());
  }

  // Starts the program and opens a new document whose view has its matrix.
  void StartWithNewDocument() {
    ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }));
    RunTool(kNewTool);
    ASSERT_NE(Document(), nullptr);
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(test::ServeUntil([&] { return View()->Window->GetMatrix() != nullptr; }));
  }

  // A new document's rectangle drawn with the tool box and bent by waves
  // from the Envelope Warp menu: its warp group, null when none came.
  TznWarpGroup* WavedRectangle() {
    StartWithNewDocument();
    if (HasFatalFailure()) return nullptr;
    RunTool(kRectangleTool);
    Drag({40, 40}, {120, 100});
    RunTool(kSelectAllTool);
    EXPECT_TRUE(test::RunMenuAction(*form_, *context_->ToolMan, kWarpSelectedProp, [&] { form_->RunIdlePass(); },
                                    kWavesWarp));
    Settle();
    return dynamic_cast<TznWarpGroup*>(Page()->GetChildObj(0));
  }

  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
};

TEST_F(ShapesNodeEditRoadTest, DrawWeldDeleteANodeKnifeAndUndoAll) {
  test::TConsoleCapture console;
  // The offscreen platform's note on a window's size limits, which a
  // desktop platform passes on.
  console.IgnoreQtMessage("This plugin does not support propagateSizeHints()");
  ASSERT_NO_FATAL_FAILURE(StartWithNewDocument());
  // The new window takes the keys at once.
  EXPECT_TRUE(test::ServeUntil([&] { return View()->hasFocus(); }));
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
  EXPECT_EQ(console.Stop(), "") << "the road writes nothing to the console";
}

// Whether the view's overlay Layer shows anything within two pixels of P.
bool OverlayInkAt(const TLayerObject& layer, const QPoint& p) {
  TBitmap32 shown(p.x() + 8, p.y() + 8);
  shown.Clear(0xFFFFFFFF);
  const_cast<TLayerObject&>(layer).PaintTo(shown, shown.BoundsRect());
  for (int32_t y = p.y() - 2; y <= p.y() + 2; ++y)
    for (int32_t x = p.x() - 2; x <= p.x() + 2; ++x)
      if ((shown.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TEST_F(ShapesNodeEditRoadTest, AWarpNodeDraggedInNodeEditingBendsTheShapeInOneStep) {
  TznWarpGroup* group = WavedRectangle();
  ASSERT_NE(group, nullptr) << "the rectangle goes into a warp group";
  EXPECT_EQ(State().GetActiveEditModeID(), 3) << "the warp opens in node editing";
  const int32_t undosBefore = UndoCount();
  const auto warp = [group] { return group->GetWarp(); };
  // The box's 200 units span the rectangle.
  const TRect2D r = warp()->SourceBounds;
  const float yScale = (r.Bottom - r.Top) / 200;
  const auto boxToDocument = [&](const TPoint2D& p) {
    return TPoint2D{r.Left + p.X * (r.Right - r.Left) / 200, r.Top + p.Y * yScale};
  };

  // The overlay shows the waves' inner lines: a third down the box, bent
  // at the first crest by the amplitude of 20 box units.
  const TLayerObject* overlay = View()->Window->Layers->GetLayer(kShapeFeedbackLayer);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(OverlayInkAt(*overlay, ScreenOf(boxToDocument({25, 200.0f / 3 + 20}))));

  // The amplitude node rides the first crest; dragged 9 units down, the
  // amplitude grows by 9 units in box units.
  const TPoint2D crest = warp()->GetHandlePoint(3);
  EXPECT_NEAR(crest.X, boxToDocument({25, 20}).X, 0.01);
  EXPECT_NEAR(crest.Y, boxToDocument({25, 20}).Y, 0.01);
  const float bottomBefore = group->GetBounds(nullptr).Bottom;
  Drag(crest, {crest.X, crest.Y + 9});
  EXPECT_EQ(UndoCount(), undosBefore + 1) << "one step";
  EXPECT_NEAR(warp()->GetParams()->GetFloat(TGeoParamWarpWave::kAmplitude), 20 + 9 / yScale, 3);
  EXPECT_GT(group->GetBounds(nullptr).Bottom, bottomBefore + 8) << "the bottom edge bends with it";

  RunTool(kUndoTool);
  EXPECT_EQ(warp()->GetParams()->GetFloat(TGeoParamWarpWave::kAmplitude), 20);
  EXPECT_EQ(UndoCount(), undosBefore);
}

TEST_F(ShapesNodeEditRoadTest, BoxTextFlowsAroundTheBentOutlineOfAWarpedShape) {
  TznWarpGroup* group = WavedRectangle();
  ASSERT_NE(group, nullptr);
  // The waves lift the top edge at one crest and lower it at the next
  // trough.
  const TRect2D frame = group->GetWarp()->SourceBounds;
  TPoint2D crest{0, 1e9f}, trough{0, -1e9f};
  for (int32_t step = 0; step <= 40; ++step) {
    TPoint2D q;
    group->MapPoint({frame.Left + (frame.Right - frame.Left) * step / 40, frame.Top}, q);
    if (q.Y < crest.Y) crest = q;
    if (q.Y > trough.Y) trough = q;
  }
  ASSERT_GT(trough.Y - crest.Y, 6) << "a bent top edge";

  // Text along the top edge runs over the shape until the shape wraps.
  const TRect2D text{0, 0, 200, 120};
  const float bandTop = crest.Y + 1, bandBottom = crest.Y + 2;
  const auto freeAt = [&](float x) {
    const TRef<TWrapShape> shape = BuildWrapShape(Page(), text, TAffineMatrix{});
    for (const TWrapSpan& span : shape->GetFreeSpans(text.Right, text.Left, bandBottom, bandTop))
      if (span.Left <= x && x <= span.Right) return true;
    return false;
  };
  EXPECT_TRUE(freeAt(crest.X));
  const int32_t undos = UndoCount();
  SubmitIntProperty(kPropWrapMode, 1);  // around the outline, as the inspector sets it
  Settle();
  EXPECT_EQ(UndoCount(), undos + 1);
  EXPECT_EQ(group->GetState(false).Generic.GetInt(kGenericWrapMode), 1);
  EXPECT_FALSE(freeAt(crest.X)) << "the crest rises into the band";
  EXPECT_TRUE(freeAt(trough.X)) << "the trough lies below the band: the outline, not the frame, keeps the text away";
  TRect2D fitted;
  group->GetFrame(false, fitted);
  EXPECT_EQ(fitted, frame);
}

}  // namespace
}  // namespace zn
