#pragma once
// Draws the cut file manager's view: in tile mode the current tile on the
// vinyl media above a picture of the cutter, with the cutter's name and the
// media width; in arrange mode the current colour's curves on the media
// with the tile cells, the selection and the weed geometry. Both views add
// dimensions and rulers. The painter only reads the model.
#include <QPainter>

#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TCutDialogModel;
class TGeoCurve;
class TRulers;

inline constexpr uint32_t kCutViewBackground = 0xFFF0F0F0;
inline constexpr uint32_t kCutSelectionColor = 0xFF0080FF;
// The page under a print-and-cut tile: each pixel shifted right by 2 bits
// and or-ed with this, which lightens it.
inline constexpr uint32_t kPageBackdropLighten = 0xFFC0C0C0;

class TCutViewPainter {
 public:
  // Rulers are kept by the caller between paints (null: none drawn).
  TCutViewPainter(const TCutDialogModel& model, TRulers* rulers) : model_(model), rulers_(rulers) {}

  // Bitmap is filled with the whole view at its size.
  void Paint(TBitmap32& bitmap);

 private:
  struct TCurveLists {
    std::vector<TGeoCurve*> Plain;
    std::vector<TGeoCurve*> Selected;
  };

  void DrawArrangeView(QPainter& p);
  void DrawTileView(QPainter& p);
  void DrawArrangeBackground(QPainter& p);
  void DrawArrangeCurves(QPainter& p);
  void DrawTileBackground(QPainter& p);
  void DrawTileContent(QPainter& p);
  void DrawTileCopies(QPainter& p);
  void DrawDimensions(QPainter& p);
  void DrawCutterPicture(QPainter& p, const QRectF& r) const;
  // Print and cut: the printed page under the tile area, lightened.
  void DrawPageBackdrop(const QRectF& area);
  // Boxes, curves and weed geometry of Lists through M.
  void DrawLayer(QPainter& p, const TCurveLists& lists, bool dimmed, const TAffineMatrix& m);
  void DrawCurves(QPainter& p, const std::vector<TGeoCurve*>& curves, bool selected, bool dimmed,
                  const TAffineMatrix& m);
  void DrawCurveBoxes(QPainter& p, const std::vector<TGeoCurve*>& curves, bool selected, bool dimmed,
                      const TAffineMatrix& m);
  void DrawWeedGeometry(QPainter& p, bool dimmed, const TAffineMatrix& m);
  void DrawRulers(TBitmap32& bitmap);
  QColor CurveColor(const TGeoCurve& curve, bool dimmed) const;

  const TCutDialogModel& model_;
  TRulers* rulers_;
  // The bitmap being painted (the painter draws straight into it).
  TBitmap32* bitmap_ = nullptr;
};

}  // namespace zn
