#pragma once
// The handles of a text in edit, one manager per layout: artistic and
// vertical text (TTextLayerMan_Text), text in a frame (TTextLayerMan_Textbox),
// text on an arc (TTextLayerMan_TextArc) and text on a path
// (TTextLayerMan_TextPath). A manager knows, for one text
// at one moment, where each handle lies, at which editing level it exists,
// how it is drawn and which one lies under the pointer. The text object
// makes one on the stack whenever it needs one; a manager never
// changes the text.
//
// Frame maps the frame's own coordinates (origin at its top left, y down)
// to the document. Offsets in pixels are taken along the frame's own axes,
// each axis rescaled to one pixel (PixelSize, document units), so handles
// keep their distance from the text at any zoom and follow a turned frame.
// Editing levels: 1 object mode, 2 text mode, 3 node editing; 0 none.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "text/text_stream.h"

namespace zn {

class TCanvasEx;
class TWorkSpace;

// Handle codes shared by the text object and its managers.
enum : int32_t {
  kTextHandleNone = -1,
  kTextHandleOrigin = 100,
  kTextHandleFrameLeft = 101,
  kTextHandleFrameRight = 102,
  kTextHandleFrameTop = 103,
  kTextHandleFrameBottom = 104,
  kTextHandleLineSpacing = 105,
  kTextHandleCharSpacing = 106,
  kTextHandleIndent = 107,
  kTextHandleFrameCorner = 108,
  kTextHandleArcCentre = 110,
  kTextHandleArcRadius = 111,
  kTextHandleArcAngle = 112,
  kTextHandlePathStart = 120,
  kTextHandlePathDistance = 121,
  kTextHandleNewTab = 200,
  kTextHandleFirstTab = 201,
  kTextHandleLastTab = 299,
  kTextHandleFirstNode = 100000,
  kTextHandleFirstMark = 200000,
  kTextHandleMarkEnd = 300000,
};
// A level no editing reaches.
inline constexpr int32_t kTextHandleNever = 0x7FFFFFFF;
// A handle position that can never be hit.
inline constexpr float kNoHandlePos = -2147483648.0f;
// Handles are hit within this many pixels.
inline constexpr float kTextHandleReach = 8.0f;

// What the managers share: the stream, the frame and the drawing of the
// character nodes and paragraph marks.
class TTextLayerManBase {
 public:
  // The stream reference is exchanged only when it differs.
  void SetStream(TZNTextStream* stream);
  TZNTextStream* Stream() const { return stream_.get(); }
  TAffineMatrix Frame;

 protected:
  // Frame-local (X, Y) in the document, moved by (PX, PY) pixels along the
  // frame's axes.
  TPoint2D Place(float x, float y, float px, float py, float pixelSize) const;
  // Node of character I (not a paragraph end) or its paragraph mark, placed
  // MarkShift pixels against the x axis; false when absent.
  bool NodePos(int32_t i, TPoint2D& p, float pixelSize) const;
  bool MarkPos(int32_t i, TPoint2D& p, float pixelSize) const;
  // The nearest node or mark of characters 0..last placed within reach of
  // P, replacing Best when strictly nearer.
  void HitNodesAndMarks(const TPoint2D& p, float pixelSize, int32_t& best, float& bestDistance) const;
  // Whether P is strictly nearer than Best (and within reach); then both
  // are replaced.
  static bool TakeIfNearer(const TPoint2D& handle, const TPoint2D& p, int32_t code, int32_t& best,
                           float& bestDistance);
  static float Reach(float pixelSize) { return kTextHandleReach * pixelSize * kTextHandleReach * pixelSize; }
  int32_t LastPlaced() const { return stream_ ? stream_->GetLastPlacedIndex() : -1; }

 private:
  TRef<TZNTextStream> stream_;
};

class TTextLayerMan_Text final : public TTextLayerManBase {
 public:
  void Setup(TZNTextStream* stream, const TAffineMatrix& frame);
  int32_t GetHandleLevel(int32_t code) const;
  bool GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const;
  void DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const;
  void DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const;
  int32_t HitTest(const TPoint2D& p, int32_t level, float pixelSize) const;

 private:
  // The right and bottom edges of the placed characters' cells.
  void Size(float& w, float& h) const;
};

class TTextLayerMan_Textbox final : public TTextLayerManBase {
 public:
  void Setup(TZNTextStream* stream, const TAffineMatrix& frame, int32_t columns, float columnGap, float indentPos,
             int32_t level);
  int32_t GetHandleLevel(int32_t code) const;
  bool GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const;
  void DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const;
  void DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level, int32_t hotCode) const;
  int32_t HitTest(const TPoint2D& p, int32_t level, float pixelSize) const;

  // The dotted outline, the column gutters and, when the text did not fit,
  // a small circle at the bottom-right corner.
  void DrawFrame(TCanvasEx& canvas, const IMatrix& view) const;
  // Columns and gaps that fill the width exactly; false without width or
  // columns.
  bool GetColumnLayout(float& columnWidth, float& gapWidth) const;
  int32_t GetTabCount() const;
  float GetTabPos(int32_t i) const;
  int32_t GetTabKind(int32_t i) const;
  // Squared document distance of P from tab I's line across the frame;
  // 2147483648 when there is no such line.
  float TabLineDistance(int32_t i, const TPoint2D& p) const;
  void DrawIndentGuide(TCanvasEx& canvas, const IMatrix& view, int32_t level, bool highlighted) const;
  float IndentX() const;

  int32_t Columns = 1;
  float ColumnGap = 0;
  float IndentPos = 0;
  int32_t Level = 0;
  // The user's length unit, in which a highlighted paragraph mark writes
  // its baseline's distance from the frame's top; none: the mark writes
  // nothing.
  const TWorkSpace* Units = nullptr;

 private:
  float Width() const;
  float Height() const;
  bool TabInside(int32_t i) const;
};

class TTextLayerMan_TextArc final : public TTextLayerManBase {
 public:
  void Setup(TZNTextStream* stream, const TAffineMatrix& frame, float radius, float angle);
  int32_t GetHandleLevel(int32_t code) const;
  bool GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const;
  void DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const;
  void DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const;
  int32_t HitTest(const TPoint2D& p, int32_t level, float pixelSize) const;

  float Radius = 0;
  float Angle = 0;
};

// The start of the text on its path (120) and the path itself (121), both
// at every editing level.
class TTextLayerMan_TextPath final : public TTextLayerManBase {
 public:
  // Path: the curve the glyphs follow, in the text's own coordinates; the
  // manager keeps a copy placed by Frame. Null: no path, no handles.
  void Setup(TZNTextStream* stream, const TAffineMatrix& frame, const TGeoCurve* path);
  int32_t GetHandleLevel(int32_t code) const;
  bool GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const;
  void DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const;
  void DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const;
  int32_t HitTest(const TPoint2D& p, int32_t level, float pixelSize) const;

 private:
  TGeoCurvePtr placed_;
};

}  // namespace zn
