#include "document/edit/edit_state_data.h"

#include <gtest/gtest.h>

#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// An edit window that is also the view and, when asked, a snap manager that
// always reports Shift and snaps when Snaps is set.
class TFakeWindow final : public TInterfacedObj, public IMouseEditWindow, public IViewLayer, public ISnapManager {
 public:
  void SetAutoScroll(uint8_t) override {}
  void SetCapture(IMouseClient*) override {}
  IInterface* GetEditWindow() override { return this; }
  void SetZone(int32_t, std::unique_ptr<TScreenZone>) override {}
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  void AddClient(IMouseClient*) override {}
  void RemoveClient(IMouseClient*) override {}

  void SetCursor(int16_t) override {}
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return TMatrixObj::Create(); }
  TRect2D GetVisibleRect() override { return {}; }
  TRect GetClientRect() override { return {0, 0, 400, 300}; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void SetLayer(int32_t, std::unique_ptr<TLayerObject>) override {}
  void MergeLayer(int32_t, bool, bool) override {}
  TCanvas* BeginDirectPaint() override { return nullptr; }
  void EndDirectPaint(bool) override {}
  void SetDirectPaintRect(const TRect&) override {}

  TSnapData* GetSnapData() override { return &Data; }
  void ClearSnap() override { Data = {}; }
  void SnapRect(const TRect2D&, TSnapEdges, float) override { Snap(); }
  void SnapPoint(const TPoint2D&, float radius) override {
    Radius = radius;
    Snap();
  }
  void Snap() {
    Data.OffsetX = Shift.X;
    Data.OffsetY = Shift.Y;
    if (Snaps) Data.SnappedEdges = TSnapEdges{seLeft};
  }

  TSnapData Data;
  TPoint2D Shift;
  bool Snaps = false;
  float Radius = 0;
};

class TFakeMode final : public TInterfacedObj, public IEditMode {
 public:
  explicit TFakeMode(TFakeWindow* window) : Window(window) {}
  int32_t GetModeID() override { return 4; }
  TRef<IznLinkObj> GetLayerLink() override { return nullptr; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return TRef<IMouseEditWindow>(Window.get()); }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface*, TZnUndo*, int32_t) override {}
  void SuspendOverlay(int32_t) override {}
  TRef<TFakeWindow> Window;
};

TMouseData Mouse(float x, float y, uint32_t time, float scale = 1.5f) {
  TMouseData m;
  m.X = x;
  m.Y = y;
  m.Time = time;
  m.Scale = scale;
  return m;
}

class EditState : public ::testing::Test {
 protected:
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TEditStateData state;
};

TEST_F(EditState, BeginTakesTheModesServices) {
  state.BeginDrag(mode.get(), Mouse(10, 20, 1000), false);
  EXPECT_EQ(state.ModeID, 4);
  EXPECT_EQ(state.Tolerance, 1.5f);
  EXPECT_FLOAT_EQ(state.SnapRadius, 1 / 1.5f);
  EXPECT_EQ(state.ViewLayer.get(), static_cast<IViewLayer*>(window.get()));
  EXPECT_EQ(state.SnapData, &window->Data);
  EXPECT_EQ(state.StartMouse.X, 10);
  EXPECT_FALSE(state.DragStarted);

  TEditStateData zero;
  zero.BeginDrag(mode.get(), Mouse(0, 0, 0, 0), false);
  EXPECT_EQ(zero.SnapRadius, 2147483648.0f);
}

TEST_F(EditState, DragStartsBeyondTwiceTheTolerance) {
  struct Case {
    float dx;
    bool started;
  } cases[] = {{3.0f, false}, {3.01f, true}, {-3.01f, true}, {0, false}};
  for (const Case& c : cases) {
    TEditStateData s;
    s.BeginDrag(mode.get(), Mouse(10, 20, 1000), false);
    s.UpdateDrag(Mouse(10 + c.dx, 20, 1010), false);
    EXPECT_EQ(s.DragStarted, c.started) << c.dx;
    EXPECT_EQ(s.JustStarted, c.started) << c.dx;
    EXPECT_FLOAT_EQ(s.OffsetX, c.dx);
    s.UpdateDrag(Mouse(10, 20, 1020), false);
    EXPECT_EQ(s.DragStarted, c.started) << "never goes back";
    EXPECT_FALSE(s.JustStarted);
  }
}

TEST_F(EditState, PauseOfThreeHundredMillisecondsSticks) {
  state.BeginDrag(mode.get(), Mouse(0, 0, 1000), false);
  state.UpdateDrag(Mouse(1, 0, 1299), false);
  EXPECT_FALSE(state.Paused);
  state.UpdateDrag(Mouse(2, 0, 1599), false);
  EXPECT_TRUE(state.Paused);
  state.UpdateDrag(Mouse(3, 0, 1600), false);
  EXPECT_TRUE(state.Paused);
}

TEST_F(EditState, SnapShiftMovesTheOffsetEvenWithoutASnap) {
  state.BeginDrag(mode.get(), Mouse(0, 0, 0), false);
  window->Shift = {0.5f, -0.25f};
  state.UpdateDrag(Mouse(10, 10, 5), true);
  EXPECT_FLOAT_EQ(state.OffsetX, 10.5f);
  EXPECT_FLOAT_EQ(state.OffsetY, 9.75f);
  EXPECT_FLOAT_EQ(window->Radius, 1 / 1.5f);
  EXPECT_FALSE(state.SnapRect({0, 0, 1, 1}, TSnapEdges{seLeft}));
  window->Snaps = true;
  EXPECT_TRUE(state.SnapPoint({0, 0}));

  // The start point is moved by the snap shift; the offset keeps it.
  TEditStateData snapped;
  snapped.BeginDrag(mode.get(), Mouse(4, 4, 0), true);
  EXPECT_EQ(snapped.StartMouse.X, 4.5f);
  EXPECT_EQ(snapped.StartMouse.Y, 3.75f);
}

TEST_F(EditState, FeedbackLayerFadesInUnlessPaused) {
  CreateGlobalWorkSpace();
  state.BeginDrag(mode.get(), Mouse(0, 0, 0), false);
  EXPECT_EQ(state.CreateRepoLayer({10, 10, 10, 20}, 404), nullptr);
  auto layer = state.CreateRepoLayer({10, 10, 110, 60}, 404);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->LayerID, 404);
  EXPECT_EQ(layer->Level, kLayerOnScreen);
  EXPECT_EQ(layer->Bounds, (TRect{-8, -8, 408, 308}));
  EXPECT_TRUE(layer->Fading);
  EXPECT_EQ(layer->FadeDelay, 300);
  state.Paused = true;
  EXPECT_FALSE(state.CreateRepoLayer({10, 10, 110, 60}, 404)->Fading);
  FreeGlobalWorkSpace();
}

}  // namespace
}  // namespace zn
