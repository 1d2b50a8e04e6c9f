// The overlays of a 3-D logo in the editor: axes, the bent bounding box and
// the two handles, drawn in view pixels with inverting pens.
#include <array>
#include <vector>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "effects/logo3d/geo_logo.h"
#include "foundation/data/data_mouse.h"

namespace zn {
namespace {

// Records the logo's editing graphics into vector layers. A painter opens a layer, its drawing
// methods turn logo-space points into view pixels, draw them and add them to the drawn area, and
// Finish turns that area plus a margin into the layer's bounds and gives the layer away. The
// logo's own methods choose what to draw: the full edit picture, the plain box or a single handle.
// A painter serves one layer and must not be used after Finish.
constexpr int32_t kOverlayNodeEditMode = 3;
constexpr TColor32 kBoxColour = 0xFF0080FF;
constexpr TColor32 kAxesColour = 0xFF0000FF;
constexpr TColor32 kLightLineColour = 0xFFC0C000;
constexpr TColor32 kLightDotColour = 0xFFFF8000;
constexpr int32_t kLogoLayerMargin = 8;
constexpr int32_t kHandleLayerMargin = 12;
constexpr int16_t kHandleCursor = 4;

class TOverlayPainter {
 public:
  TOverlayPainter(const TGeoLogo& logo, const IMatrix& view, bool preview, int32_t layerID)
      : logo_(logo), view_(view), preview_(preview), layer_(std::make_unique<TVectorLayer>(layerID, kLayerInBase)),
        canvas_(layer_->BeginPaintEx({})) {}

  // The view pixel of the logo-space point.
  TPoint2D At(float x, float y, float z) const { return view_.TransformPt(logo_.ProjectParam(preview_, x, y, z)); }

  void Line(const std::vector<TPoint2D>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
      canvas_.DrawToF(points[i], i == 0);
      canvas_.IncludePointF(points[i]);
    }
  }

  void Box() {
    const TGeoCurve* welded = logo_.Logo->Welded.get();
    if (!welded) return;
    const TRect2D b = welded->GetBounds();
    canvas_.SetPenMode(pmNotXor, true, kBoxColour);
    // BendPoint overwrites x and z, so they are taken by value; the bend has to come before At,
    // which turns and projects the point.
    const auto bent = [&](float x, float y, float z) {
      logo_.Logo->BendPoint(x, z);
      return At(x, y, z);
    };
    for (float z : {0.0f, logo_.Logo->Depth}) {
      for (float y : {b.Top, b.Bottom}) {
        std::vector<TPoint2D> edge;
        // Bending turns an edge along x into an arc, so it is sampled at eleven points; from -1 to
        // 1, i = 5 gives 0. Edges along y stay straight because BendPoint leaves y alone.
        for (int32_t i = 0; i <= 10; ++i) edge.push_back(bent(b.Left + (b.Right - b.Left) * i / 10, y, z));
        Line(edge);
      }
      for (float x : {b.Left, b.Right}) Line({bent(x, b.Top, z), bent(x, b.Bottom, z)});
    }
    for (float x : {b.Left, b.Right})
      for (float y : {b.Top, b.Bottom}) Line({bent(x, y, 0), bent(x, y, logo_.Logo->Depth)});
  }

  void Axes() {
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) canvas_.IncludePointF(At(x, y, z));
    canvas_.SetPenMode(pmNot, true, kAxesColour);
    Line({At(-1, 0, 0), At(1, 0, 0)});
    Line({At(0, -1, 0), At(0, 1, 0)});
    Line({At(0, 0, -1), At(0, 0, 1)});
  }

  void RotateHandle(bool hot) {
    const TPoint2D p = view_.TransformPt(logo_.HandlePos(kLogoRotateHandle, false));
    canvas_.SetPenMode(pmNot, false, kAxesColour);
    canvas_.DrawSquareF(p, hot ? -5 : -3);
    canvas_.IncludePointF(p);
  }

  void LightHandle(bool hot) {
    const TVec3 v = logo_.LightVector(preview_);
    // The handle sits at twice the light vector. PointToLightVector reads it back from a sphere of
    // radius 2, so the two must change together.
    const TPoint2D tip = At(2 * v.X, 2 * v.Y, 2 * v.Z);
    canvas_.SetPenMode(pmNotXor, true, kLightLineColour);
    Line({At(0, 0, 0), tip});
    canvas_.SetPenMode(pmNotXor, false, kLightDotColour);
    canvas_.FillCircleF(tip, hot ? 5 : 3);
  }

  void Handle(int32_t handle, bool hot) {
    if (handle == kLogoRotateHandle)
      RotateHandle(hot);
    else if (handle == kLogoLightHandle)
      LightHandle(hot);
  }

  std::unique_ptr<TVectorLayer> Finish(int32_t margin) {
    const TRect drawn = canvas_.DrawnArea();
    layer_->EndPaintEx();
    // The handles pass only their centre to IncludePointF, so the margin has to cover their size,
    // up to 5 when hot. A drawn area from 10 to 50 with margin 8 becomes 2 to 58.
    layer_->Bounds = {drawn.Left - margin, drawn.Top - margin, drawn.Right + margin, drawn.Bottom + margin};
    return std::move(layer_);
  }

 private:
  const TGeoLogo& logo_;
  const IMatrix& view_;
  bool preview_;
  // Declared before canvas_ because members are initialised in declaration order and canvas_ is
  // obtained from this layer.
  std::unique_ptr<TVectorLayer> layer_;
  TCanvasEx& canvas_;
};

}  // namespace

std::unique_ptr<TVectorLayer> TGeoLogo::EditOverlay(const IMatrix& view, bool preview) const {
  TOverlayPainter painter(*this, view, preview, kLogoOverlayLayer);
  painter.Axes();
  painter.Box();
  if (Logo->LightMode == 2) painter.LightHandle(false);
  painter.RotateHandle(false);
  return painter.Finish(kLogoLayerMargin);
}

std::unique_ptr<TVectorLayer> TGeoLogo::BoxOverlay(const IMatrix& view) const {
  TOverlayPainter painter(*this, view, false, kLogoOverlayLayer);
  painter.Box();
  return painter.Finish(kLogoLayerMargin);
}

std::unique_ptr<TVectorLayer> TGeoLogo::HandleLayer(const IMatrix& view, int32_t handle) const {
  if (handle <= 0) return nullptr;
  TOverlayPainter painter(*this, view, false, kLogoHandleLayer);
  // Both pen modes undo themselves when repeated over the same pixels. Where EditOverlay has
  // already drawn the plain handle, this one cancels it and the larger hot handle takes its place.
  painter.Handle(handle, false);
  painter.Handle(handle, true);
  return painter.Finish(kHandleLayerMargin);
}

void TGeoLogo::GetHintLayer(int32_t mode, const TEditLayerCallback& callback, const IMatrix& view) const {
  callback(kLogoOverlayLayer, mode == kOverlayNodeEditMode ? EditOverlay(view, false) : BoxOverlay(view));
}

// Announces the layer numbers only; the callback gets null for each layer and must accept that.
void TGeoLogo::EnumLayerIDs(const TEditLayerCallback& callback) {
  for (int32_t id : {kLogoOverlayLayer, kLogoHandleLayer, kLogoDragLayer}) callback(id, nullptr);
}

std::unique_ptr<TFocusInfo> TGeoLogo::GetFocusInfo(int32_t mode, const TMouseData& mouse, const IMatrix& view) const {
  if (mode != kOverlayNodeEditMode) return nullptr;
  const int32_t handle = HitHandle({mouse.X, mouse.Y}, mouse.Scale);
  if (handle <= 0) return nullptr;
  auto focus = std::make_unique<TFocusInfo>();
  focus->Layer = HandleLayer(view, handle);
  focus->Cursor = kHandleCursor;
  focus->Hint = handle == kLogoRotateHandle ? "Rotate Logo" : "Light Src";
  return focus;
}

}  // namespace zn
