#pragma once
// Underlines, strike-through and overlines of laid-out text. They are not
// drawn per character: after each layout the stream rebuilds its
// TUnderlinePaths, one TUnderlinePath per line of marking and per run of
// characters that share underline kind, fill and size. A path joins the
// characters' segments into as few straight pieces as it can (consecutive
// characters on a straight baseline give one piece; on an arc each keeps its
// own) and turns each piece into a filled quadrilateral drawn in the run's
// fill.
//
// Geometry is in document units (millimetres, y down), offsets positive
// below the baseline.
#include <cstdint>
#include <vector>

#include "foundation/ref_obj_list.h"
#include "geometry/transformed_bounds.h"

namespace zn {

class TBaseTextStream;
class TTextChar;

// Underline kinds (style value 8): 1 underline, 2 double underline, 3
// strike-through, 4 thick underline, 5 overline.
inline constexpr int32_t kUnderlineKindCount = 6;

// One line of marking in em of the run's size: offset from the baseline and
// half the line's thickness; offset 0 means no line.
struct TUnderlineLine {
  float Offset = 0;
  float HalfWidth = 0;
};

// The kind's two lines; zeros for kind 0 and for unknown kinds.
void UnderlineGeometry(int32_t kind, TUnderlineLine& first, TUnderlineLine& second);

struct TPureUnderline {
  TPoint2D P0;
  TPoint2D P1;
  float HalfWidth = 0;
};
using TPureUnderlineArray = std::vector<TPureUnderline>;
// One quadrilateral per segment (closed: the first corner repeated).
using TPolyBoundsArray = TTransformedBoundsArray;

class TUnderlinePath : public TRefObj {
 public:
  // Slot 0 of the run's fill style: the colour the path is drawn in.
  int32_t FillRef = 0;

  // Stores the segment, or extends the last one to P1 when it continues it
  // (same half-width, starts where the last ends, same direction).
  void AddSegment(const TPoint2D& p0, const TPoint2D& p1, float halfWidth);
  // Builds the polygons from the segments.
  void Finish();
  // Corners P0 + n, P1 + n, P1 - n, P0 - n per segment, n the left normal
  // of the segment scaled to its half-width.
  void GetPolygons(TPolyBoundsArray& polygons) const;
  void Clear();
  TRef<TUnderlinePath> Clone() const;

  const TPureUnderlineArray& Segments() const { return segments_; }
  const TPolyBoundsArray& Polygons() const { return polygons_; }

 private:
  TPureUnderlineArray segments_;
  TPolyBoundsArray polygons_;
};

class TUnderlinePaths : public TRefObj {
 public:
  // Rebuilds the paths from the stream's characters up to its last placed
  // one.
  void Build(const TBaseTextStream& stream);
  void Clear() { paths_.ReleaseAll(); }
  TRef<TUnderlinePaths> Clone() const;
  int32_t Count() const { return paths_.Count(); }
  // Borrowed; null out of range.
  TUnderlinePath* GetPath(int32_t index) const;

 private:
  struct TRun {
    int32_t Kind = 0;
    int32_t FillRef = -1;
    float Size = 0;
    std::vector<const TTextChar*> Chars;
  };
  // Adds the run's paths and empties it.
  void FlushRun(TRun& run);

  TReleaseList<TUnderlinePath> paths_;
};

}  // namespace zn
