#pragma once
// TGeoWelder: the front end of the boolean operations on closed outlines.
// It takes geometric curves and compounds in drawing coordinates, turns
// their closed contours into segment lists in the integer work square,
// runs the engine (TCurveWelder) and turns the results back into new
// curves. Open contours take no part. Conic weights are not carried: every
// conic piece is taken as the quadratic piece with the same three points,
// so callers hand in quadratic copies (TGeoCurve::MakeQuadraticCopy).
//
// Work box: the first operation fits a drawing-space box around its input
// (the input grown by its width plus height on every side) and maps it onto
// the work square; later operations reuse the box while their input lies
// inside it and fit a new one when it does not, so that every mapped
// coordinate stays a whole number that a single holds exactly.
//
// Results are new and the caller's; they carry the fill reference of their
// source, have the identity matrix and lie in drawing coordinates. No
// operation changes its inputs. An input without closed contours, or
// whose points all coincide, gives no result (null; an empty group for
// the group operations). A failed check inside the engine raises the
// assertion error; the operation is abandoned and nothing is returned.
//
// Members are implemented in geo_welder.cpp (work box, conversions, list
// combination), geo_welder_ops.cpp (the operations) and
// geo_welder_offset.cpp (the offsets).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "curves/weld/curve_list.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/curve/geo_curve.h"

namespace zn::weld {

class TCurveWelder;

class TGeoWelder {
 public:
  // Merge tolerance of the result curves (drawing units).
  static constexpr float kMergeTol = 0.0001f;

  TGeoWelder() = default;

  // ---- Work box ----

  // WorkBox := R grown by its width plus height on every side.
  void FitBounds(const TRect2D& r);
  // WorkBox := Box; Scale := 2^24 over its larger side (0 for a box of no
  // size).
  void SetBounds(const TRect2D& box);
  TPoint2D UnmapPoint(const TPoint2D& p) const;

  // ---- Conversions ----

  // The closed contours of Curve (reversed with Reverse), in the work
  // square, with contours and numbered; null when there is none. Pieces
  // smaller than one work unit stay in it, marked degenerate.
  // With Contours, only the contours of those indices (ascending). Fresh,
  // when given, receives whether the list comes back fresh
  // (TCurveList::ComesBackFresh), told while its pieces are made: no piece
  // degenerate in the work square and no ring of a single piece.
  std::unique_ptr<TCurveList> CurveToList(const TGeoCurve& curve, bool reverse,
                                          const std::vector<int32_t>* contours = nullptr,
                                          bool* fresh = nullptr) const;
  // The ends of the lines CurveToList(Curve, false) would make, in ring
  // order, when Curve is one closed contour of lines alone and the work box
  // maps it; false for any other curve. A weld takes such a member ring
  // straight from its ends (TCurveWelder::NormalizeLoneLinesInto).
  bool LoneContourLines(const TGeoCurve& curve, std::vector<TLineEnds>& lines) const;
  // The contours of class Level as a closed, filled curve in drawing
  // coordinates; null for a null list or one without contours, an empty
  // curve when no contour has that class.
  TGeoCurvePtr ListToCurve(const TCurveList* list, int32_t level) const;
  // Appends copies of Source's class-0 contours (null ignored) to Dest,
  // each contour reversed with Reverse.
  static void AddContours(TCurveList& dest, const TCurveList* source, bool reverse);
  // AddContours (not reversed) of a list the caller is done with: the same
  // segments, made of Source's own instead of copies of them, each renewed
  // in ring order (Source may come from
  // TCurveWelder::NormalizeFreshToRenew), each ring closed as a contour
  // (CloseRing).
  static void MoveContours(TCurveList& dest, std::unique_ptr<TCurveList> source);
  // Replaces List, as CurveToList made it, by its normalisation (null when
  // nothing remains).
  static void NormalizeList(std::unique_ptr<TCurveList>& list);
  // The weld of A and B; with Reverse A minus B (class-0 outline).
  static std::unique_ptr<TCurveList> CombineLists(const TCurveList* a, const TCurveList* b, bool reverse);

  // The closed contours of Curve in batches that weld apart, each batch
  // whole groups of contours whose bounds come within kApartMargin of one
  // another, and no batch near another: a long text's words and glyphs.
  // The batches depend on the input alone (not on the machine), so that a
  // weld in batches gives the same result everywhere. Empty when Curve is
  // too small to be worth splitting or forms fewer than two groups.
  std::vector<std::vector<int32_t>> WeldBatches(const TGeoCurve& curve) const;
  // Batches as WeldBatches makes them, of the members of Group, each member
  // whole in one batch.
  std::vector<std::vector<int32_t>> MemberBatches(const TCompoundGeo& group) const;

  // ---- Operations (null inputs give null) ----

  // The curve with its own crossings and overlaps resolved.
  TGeoCurvePtr NormalizeCurve(const TGeoCurve* curve);
  // The contours of the curve welded with one another. A large curve
  // whose contours form groups far apart (WeldBatches) is welded batch by
  // batch on the helper threads: the same outlines, in batch order, each
  // batch's traced from its own draws.
  TGeoCurvePtr WeldCurve(const TGeoCurve* curve);
  // The union of all members; null for an empty group. Callers pass
  // Level 0. Large groups are welded in batches as WeldCurve welds curves
  // (MemberBatches).
  TGeoCurvePtr WeldGroup(const TCompoundGeo* group, int32_t level);
  // Every member joined with the curve, or with Reverse every member minus
  // the curve (punch-out), with the member's fill reference and fill style.
  TRef<TCompoundGeo> CombineWithGroup(const TGeoCurve* curve, const TCompoundGeo* group, bool reverse);
  // Every member minus all later members; the last one stays whole.
  TRef<TCompoundGeo> RemoveOverlaps(const TCompoundGeo* group);
  // Every contour untangled on its own, the loops gathered in one curve.
  TGeoCurvePtr UntangleCurve(const TGeoCurve* curve);
  // All loops of all contours welded into one outline.
  TGeoCurvePtr UntangleAndWeld(const TGeoCurve* curve);
  // Every closed contour offset by Distance (drawing units; positive grows
  // outlines and shrinks holes) with the corners of JoinStyle, accurate to
  // the larger of |Distance| / 400 and Tolerance; the offsets of separate
  // contours are not welded with one another. Null when no contour gives
  // an offset (also when Tolerance exceeds |Distance|). A curve that traces
  // open paths forward and back (DoubledBack) keeps the offset loops of
  // class 0 whatever each contour's orientation.
  TGeoCurvePtr OffsetCurve(const TGeoCurve* curve, uint8_t joinStyle, float distance, float tolerance);
  // The outline of the whole group at Distance: every member's filled area
  // (even-odd, whatever the direction of its contours) offset,
  // untangled and welded, and all of them welded together; with |Distance|
  // below Tolerance the plain union. Fits the work box afresh; the result
  // has the first member's fill reference. Null for a null or empty group.
  TGeoCurvePtr OffsetGroup(const TCompoundGeo* group, uint8_t joinStyle, float distance, float tolerance);

  // WeldCurve may weld large curves in batches.
  bool WeldInBatches = true;
  // Work-square units per drawing unit; 1.0 until the first fit.
  double Scale = 1.0;
  // The drawing-space rectangle mapped onto the work square.
  TRect2D WorkBox{0, 0, kWorkSquare, kWorkSquare};

 private:
  // Makes the work box fit input of bounds R: fits when none is fitted yet
  // or R reaches outside it. False, with the box untouched, when R holds no
  // points or all its points coincide: there is nothing to weld.
  bool FitTo(const TRect2D& r);
  // The same for Curve's hull grown by Reach: how far outside it a result
  // may go (an outward offset).
  bool FitToCurve(const TGeoCurve& curve, float reach = 0) { return FitTo(Grown(curve.GetHullBounds(), reach)); }
  // R grown by a positive Reach on every side; R itself when it holds no
  // points.
  static TRect2D Grown(const TRect2D& r, float reach);
  // The box fitted to Curve (grown by Reach) and its closed contours as a
  // list ready for the engine; null for a null curve or when there is
  // nothing to weld.
  std::unique_ptr<TCurveList> PreparedList(const TGeoCurve* curve, float reach = 0);
  // Every contour of List (prepared from Source) offset on its own, as
  // OffsetCurve does; null when none gives an offset.
  TGeoCurvePtr OffsetContours(const TCurveList& list, const TGeoCurve& source, uint8_t joinStyle, float distance,
                              float tolerance) const;
  // A group member's offset in OffsetGroup: its filled area, whatever the
  // direction of its contours, grown or shrunk by Distance.
  TGeoCurvePtr OffsetFilled(const TGeoCurve* member, uint8_t joinStyle, float distance, float tolerance);
  // Copies of the loops (contours) of Source, null ignored, appended to
  // Loops each as a ring of its own, their marks cleared.
  static void AppendLoops(TCurveList& loops, const TCurveList* source);
  // Batches of units (contours, members) whose hulls (drawing units) are
  // Hulls and which hold Points points each: whole groups of units within
  // kApartMargin of one another, in the order of their first units, each
  // batch's units ascending.
  std::vector<std::vector<int32_t>> BatchesOf(const std::vector<TRect2D>& hulls,
                                              const std::vector<size_t>& points) const;
  // The results of WeldBatch(0) .. WeldBatch(Count - 1), run on the helper
  // threads, joined in order; null when Count is below 2, when a batch gave
  // no result, or when the results of two batches came near each other
  // (the weld must then take them together).
  TGeoCurvePtr WeldInParts(size_t count, const std::function<TGeoCurvePtr(size_t)>& weldBatch) const;
  // The weld of Curve's contours (of those listed in Contours, ascending,
  // when given), in a segment pool of its own.
  TGeoCurvePtr WeldContours(const TGeoCurve& curve, const std::vector<int32_t>* contours) const;
  // The union of the listed members of Group at Level, in a segment pool of
  // its own.
  TGeoCurvePtr WeldMembers(const TCompoundGeo& group, const std::vector<int32_t>& members, int32_t level) const;
  // A new result curve holding Source's points and contours, with the fill
  // reference Color; its flags stay the defaults.
  static TGeoCurvePtr CopyResult(const TGeoCurve& source, uint32_t color);
  // The engine as the operations run it, one per run: coincident opposite
  // edges cut out, tiny and duplicate loops dropped.
  static TCurveWelder CleanupWelder();
};

}  // namespace zn::weld
