#pragma once
// A cut file manager model over a small page: colour A holds two squares
// side by side (one group after the job is built) and a square far away;
// colour B one square. The host records refreshes and stands for an
// 800 by 600 view.
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_view_mouse.h"
#include "output/cut_maker_fixture.h"

namespace zn::test {

inline constexpr int32_t kFillA = 0x00000011;  // colour ids of the document
inline constexpr int32_t kFillB = 0x00000012;

class TRecordingHost final : public ICutDialogHost {
 public:
  int32_t ViewWidth() const override { return 800; }
  int32_t ViewHeight() const override { return 600; }
  void FillColorList() override { ++ColorFills; }
  void FillTileList() override { ++TileFills; }
  void UpdateControls() override { ++ControlUpdates; }
  void UpdateScrollBars() override {}
  void RepaintView() override { ++Repaints; }

  int32_t ColorFills = 0, TileFills = 0, ControlUpdates = 0, Repaints = 0;
};

class CutDialogTest : public CutMakerTest {
 protected:
  void SetUp() override {
    CutMakerTest::SetUp();
    Model = std::make_unique<TCutDialogModel>(Maker(TFakeCutPage::Make({
        {{{{10, 10, 30, 30}, kFillA}, {{32, 10, 52, 30}, kFillA}}},
        {{{{100, 100, 120, 120}, kFillA}}},
        {{{{10, 200, 30, 220}, kFillB}}},
    })));
    Model->Host = &Host;
    Model->BuildJob();
  }
  void TearDown() override {
    Model.reset();
    CutMakerTest::TearDown();
  }

  TCompoundGeo& Job() { return *Model->JobGeometry(); }
  TGeoCurve& Curve(int32_t i) { return *Job().GetCurve(i); }
  // Indices of the job's curves of colour index Color, in job order.
  std::vector<int32_t> CurvesOf(int32_t color) {
    std::vector<int32_t> found;
    for (int32_t i = 0; i < Job().GetCount(); ++i)
      if (static_cast<int32_t>(Curve(i).Color) == color) found.push_back(i);
    return found;
  }
  std::vector<int32_t> Selected() {
    std::vector<int32_t> found;
    for (int32_t i = 0; i < Job().GetCount(); ++i)
      if (TCutDialogModel::IsCurveSelected(&Curve(i))) found.push_back(i);
    return found;
  }
  void Arrange() { Model->SetTileView(true); }
  // A mouse event at the screen point of P (page-job space in arrange mode,
  // media space in tile mode).
  TCutMouseEvent At(TCutViewMouse& mouse, int32_t kind, TPoint2D p, uint32_t shift = csLeft) {
    const TCutGroupViewer& v = *Model->Viewer();
    const TPoint2D s = AffineTransformPt(v.ArrangeMode ? v.ScreenMatrix : v.ViewMatrix, p);
    return mouse.EventAt(kind, s, shift);
  }
  TPoint2D Centre(int32_t curve) { return Rect2DCenter(Curve(curve).GetBounds()); }

  TRecordingHost Host;
  std::unique_ptr<TCutDialogModel> Model;
};

}  // namespace zn::test
