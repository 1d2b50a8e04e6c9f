#pragma once
// TFatLine: the mask editor's edge tool. The user clicks a smooth centre line
// along the border of what is to be cut out and gives it a width (a fat
// line); one side of the band counts as inside, the other as outside
// (Invert swaps them), and two handles at the start of the line paint larger
// inside and outside areas. The line renders the three-colour guide picture
// (trimap) from which the mask editor solves the band's opacity with a
// TBorderMap: red fixed inside, blue fixed outside, green undecided, opaque
// black not taking part.
//
// Everything is in picture pixels; the band is 18 x Width pixels wide.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/spline/bspline_segment.h"

class QPainter;
class QPainterPath;

namespace zn {

enum TFatLineHitKind : uint8_t {
  fhNone = 0,
  fhSpan = 1,
  fhNode = 2,
  fhOutsideHandle = 3,
  fhInsideHandle = 4,
  fhOutsideArea = 5,  // drawing or continuing the outside area
  fhInsideArea = 6,
};

struct TFatLineHit {
  uint8_t Kind = fhNone;
  TBSNode* Node = nullptr;
  float Param = -1;
  TPoint2D Pt;
};

// What the pointer is over: a caption for the status line and a ring to
// highlight (picture pixels); Cursor 4 is the pointing hand.
struct TFatLineFocus {
  int32_t HitID = 0;
  std::string Caption;
  TPoint2D Pt;
  float RingRadius = 0;  // view pixels; 0: no ring
};

inline constexpr float kFatLineDefaultWidth = 0.4f;
// The band's half-width and the handles' distance, per unit of Width.
inline constexpr float kFatLineHalfBand = 9;
inline constexpr float kFatLineHandleGap = 3;
inline constexpr int32_t kFatLineSamplesPerSpan = 20;
// Hit tolerance in view pixels.
inline constexpr float kFatLineHitPixels = 8;
// The far point GetHandlePoint answers when there is no handle.
inline constexpr float kFatLineNowhere = 2147483648.0f;

class TFatLine final : public TRefObj {
 public:
  TFatLine();

  float GetWidth() const { return Width; }
  void SetWidth(float value) { Width = value; }

  // A node appended at Pt; H says it is hit.
  void AddNode(const TPoint2D& pt, TFatLineHit& h);
  // A node after the hit node; Hit and H the new node.
  void InsertNode(const TPoint2D& pt, TFatLineHit& h);
  void DeleteNode(TBSNode* node);
  void AddOutsidePoint(const TPoint2D& pt);
  void AddInsidePoint(const TPoint2D& pt);
  void ClearOutsidePoints() { OutsidePoints.clear(); }

  // What lies within 8 view pixels of Pt (Scale: picture pixels per view
  // pixel): a node, else a span, else a start handle, else an area's end.
  void HitTest(const TPoint2D& pt, TFatLineHit& h, float scale);
  // The start handles (kinds 3, 4) and the areas' ends (5, 6); the far
  // point (kFatLineNowhere) when there is none.
  void GetHandlePoint(uint8_t kind, TPoint2D& p);
  // A mouse move applied to Hit: a node follows, a start handle begins its
  // area anew, an area's end continues it.
  void Drag(const TPoint2D& pt);
  // The pointer feedback at Pt; nothing over the line's spans or nowhere.
  std::optional<TFatLineFocus> GetFocusInfo(const TPoint2D& pt, float scale);

  // The editing overlay through ToView (picture pixels to view pixels).
  void DrawOverlay(QPainter& painter, const TAffineMatrix& toView);
  // The trimap passes (the caller clears Trimap to opaque black): the band's
  // sides red and blue with the band green between them; the two areas red
  // and blue with the band black.
  void RenderEdges(TBitmap32& trimap);
  void RenderAreas(TBitmap32& trimap);

  float Width = kFatLineDefaultWidth;
  bool Invert = true;
  TBSSegment Segment;
  std::vector<TPoint2D> Samples;
  std::vector<TPoint2D> OutsidePoints;
  std::vector<TPoint2D> InsidePoints;
  TFatLineHit Hit;
  // Nothing added yet: the mask editor does not apply an empty line.
  bool Empty = true;

 protected:
  ~TFatLine() override = default;

 private:
  // Refits the spline; 20 samples per span.
  void UpdateSamples();
  // GetHandlePoint on the present samples.
  void HandlePoint(uint8_t kind, TPoint2D& p) const;
  // The two sides of the band and the band (picture pixels); false without
  // at least two samples.
  bool BuildBand(std::vector<TPoint2D>& sideA, std::vector<TPoint2D>& sideB, std::vector<TPoint2D>& band) const;
  // An area's closed polygon: along the line to the span start nearest to
  // the area's end, then back along the area; empty without one.
  std::vector<TPoint2D> BuildArea(const std::vector<TPoint2D>& area) const;
  float HalfBand() const { return kFatLineHalfBand * Width; }
  // Paint with the band's sides and outline on the trimap, unsmoothed;
  // nothing without a band.
  using TTrimapPainter = std::function<void(QPainter& painter, const std::vector<TPoint2D>& sideA,
                                            const std::vector<TPoint2D>& sideB, const std::vector<TPoint2D>& band)>;
  void PaintTrimap(TBitmap32& trimap, const TTrimapPainter& paint);
};

}  // namespace zn
