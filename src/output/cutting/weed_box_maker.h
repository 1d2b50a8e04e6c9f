#pragma once
// The line spans of weed boxes: free columns and rows between objects, and
// straight lines broken wherever they would cut into an object. All spans
// start as one forward span, so the lists come out in ascending order.
#include <vector>

#include "foundation/release_obj.h"
#include "output/cutting/line_span.h"

namespace zn {

class TCompoundGeo;
class TGeoCurve;

using TLineSpanList = std::vector<TLineSpan>;

class TWeedBoxMaker {
 public:
  TWeedBoxMaker();
  ~TWeedBoxMaker();

  void SetGeometry(TRef<TCompoundGeo> Geo);
  const TCompoundGeo* Geometry() const { return Geometry_.get(); }

  // Every span (last to first) loses [Lo, Hi]; pieces take its place.
  static void CutSpans(TLineSpanList& Spans, float Lo, float Hi);
  static void CutSpansV(TLineSpanList& Spans, float Lo, float Hi);
  // Along R's top edge, minus the x-range of every curve: the free columns.
  static TLineSpanList HGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R);
  // Along R's left edge, minus the y-range of every curve: the free rows.
  static TLineSpanList VGapSpans(const std::vector<TGeoCurve*>& Curves, const TRect2D& R);
  // The line at Y from FromX to ToX, broken from the first to the last
  // crossing of every curve it meets.
  static TLineSpanList HLineSpans(const std::vector<TGeoCurve*>& Curves, float FromX, float ToX, float Y);
  static TLineSpanList VLineSpans(const std::vector<TGeoCurve*>& Curves, float FromY, float ToY, float X);

 private:
  TRef<TCompoundGeo> Geometry_;
};

}  // namespace zn
