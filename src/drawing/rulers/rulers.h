#pragma once
// TRulers: the horizontal and the vertical ruler of a view over one pixel
// rectangle and the document rectangle it shows. The pair lays the rulers
// out (each may stand anywhere across the view), renders them with the
// corner box where they cross, and hit-tests and drags the rulers and their
// origin. Points handed in are fractions (0..1) of the pixel rectangle; all
// rectangles it answers are pixels relative to that rectangle.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/rulers/ruler_obj.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

// What a drag moves (DragMode).
inline constexpr uint8_t kRulerDragNone = 0;
inline constexpr uint8_t kRulerDragHorz = 3;
inline constexpr uint8_t kRulerDragVert = 4;
inline constexpr uint8_t kRulerDragOrigin = 5;

// HitTestFlags.
inline constexpr uint32_t kRulerHitHorz = 0x02;      // the horizontal ruler's rows
inline constexpr uint32_t kRulerHitVert = 0x04;      // the vertical ruler's columns
inline constexpr uint32_t kRulerHitHorzGrip = 0x08;
inline constexpr uint32_t kRulerHitVertGrip = 0x10;
inline constexpr uint32_t kRulerHitCorner = 0x20;

// Results of DragTo.
inline constexpr int32_t kRulerOriginXChanged = 2;
inline constexpr int32_t kRulerOriginYChanged = 4;
inline constexpr int32_t kRulerVertMoved = 8;
inline constexpr int32_t kRulerHorzMoved = 16;

inline constexpr int32_t kRulersAlpha = 200;

class TRulers {
 public:
  // Origin (0, 0), both rulers at the top left.
  TRulers();
  TRulers(const TRulers&) = delete;
  TRulers& operator=(const TRulers&) = delete;

  TRulerObj& HorzRuler() { return *horzRuler_; }
  TRulerObj& VertRuler() { return *vertRuler_; }

  // The rulers' lengths follow its width and height.
  void SetPixelRect(const TRect& r);
  void SetWorldRect(const TRect2D& r) { worldRect_ = r; }
  // Handed to both rulers.
  void SetStepProc(TRulerStepProc proc);
  void SetLabelProc(TRulerLabelProc proc);
  void SetUnitText(const std::string& text);
  void SetTooLargeText(const std::string& text);
  void SetTooSmallText(const std::string& text);
  // Where the rulers stand: X for the vertical one, Y for the horizontal one,
  // as fractions of the pixel rectangle.
  void SetRulerPos(const TPoint2D& pos);

  // The layout, made when something changed.
  TRect GetHorzRulerRect();
  TRect GetVertRulerRect();
  TRect GetCornerRect();
  // The larger of the two rulers' thicknesses.
  int32_t GetThickness() const;

  // The rulers as bitmaps for the caller (nullptr when there is nothing to
  // show): the horizontal one with the corner box and the origin cross, the
  // vertical one with its corner part left transparent.
  std::unique_ptr<TBitmap32> RenderHorzRuler();
  std::unique_ptr<TBitmap32> RenderVertRuler();

  // kRulerHit... flags of the point P.
  uint32_t HitTestFlags(const TPoint2D& p);
  // What a press at P would drag: kRulerDragOrigin in the corner, else
  // kRulerDragHorz / kRulerDragVert on a grip, else kRulerDragNone.
  uint8_t HitTest(const TPoint2D& p);
  // Starts dragging what lies at P; false when nothing does. Scale (document
  // units per pixel) is not needed by the pair itself.
  bool BeginDrag(const TPoint2D& p, double scale);
  // Follows the pointer once it has moved far enough from where the drag
  // began: a ruler to P, or the origin to the document point at P (not
  // across a ruler the pointer is over). The kRuler...Changed / ...Moved
  // flags of what changed.
  int32_t DragTo(const TPoint2D& p, double scale);
  // DragTo, then the drag is over.
  int32_t EndDrag(const TPoint2D& p, double scale);

  const TRect2D& WorldRect() const { return worldRect_; }
  const TRect& PixelRect() const { return pixelRect_; }
  int32_t PixelWidth() const { return pixelWidth_; }
  int32_t PixelHeight() const { return pixelHeight_; }
  const TPoint2D& RulerPos() const { return rulerPos_; }
  // The drag: what it moves, whether it has started moving, and the pointer
  // (pixels), origin and ruler positions when it began.
  uint8_t DragMode() const { return dragMode_; }
  bool DragMoved() const { return dragMoved_; }
  const TPoint& DragStart() const { return dragStart_; }
  const TPoint2D& DragOrigin() const { return dragOrigin_; }
  const TPoint2D& DragRulerPos() const { return dragRulerPos_; }

  // The document point that the rulers label 0.
  TPoint2D Origin;
  // Of the corner box.
  int32_t Alpha = kRulersAlpha;
  TColor32 BackColor = kRulerBackColor;

 private:
  void Layout();
  // P in pixels of the pixel rectangle.
  TPoint ToPixels(const TPoint2D& p) const;

  std::unique_ptr<TRulerObj> horzRuler_;
  std::unique_ptr<TRulerObj> vertRuler_;
  TRect2D worldRect_;
  TRect pixelRect_;
  int32_t pixelWidth_ = 0;
  int32_t pixelHeight_ = 0;
  TPoint2D rulerPos_;
  TRect vertRulerRect_;
  TRect horzRulerRect_;
  TRect cornerRect_;
  bool layoutValid_ = false;
  TPoint dragStart_;
  TPoint2D dragOrigin_;
  TPoint2D dragRulerPos_;
  uint8_t dragMode_ = kRulerDragNone;
  bool dragMoved_ = false;
};

}  // namespace zn
