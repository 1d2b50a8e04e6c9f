#pragma once
// The trace run: turns the colour classification of a TVectorizer into
// document curves in three phases. ScanRows feeds the index map row by row
// to the raster tracer; AssembleContours builds the fragment graph, merges
// tiny regions into their most similar neighbour and drops the contours of
// background colours; GenerateCurves turns every fragment into a chain of
// conic segments (whole-pixel traces through the fragment's outline
// polygon, sub-pixel traces by smoothing its points) and joins the chains of each region's outline into closed
// contours, grouped as outer contour plus holes. BuildResult makes a group
// object with one filled curve object per region group.
//
// Every border between two regions is one fragment whose chain both
// regions use (one of them reversed), so neighbouring colours meet without
// gaps or overlaps.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include <optional>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/segment/qr_segment.h"
#include "images/trace/contour_smoother.h"
#include "images/trace/frag_graph.h"
#include "images/trace/image_vectorizer.h"

namespace zn {

class TZnLink;
class TznImageShape;

struct TTraceSettings {
  // Advanced smoothing settings. Whole-pixel traces use only the corner
  // angle, the corner deviation (how far a rounded corner would stray
  // before it stays sharp, in pixels) and the accuracy (how far merged
  // conics may stray, in pixels; at least half a pixel, as pixel centres
  // hold them).
  float RawSmooth = 0;
  float SplineLevel = 3;
  float BezierLevel = 2;
  float QSAccuracy = 0.1f;
  float QSFlatness = 0.01f;
  float EdgeStrength = 0.012f;
  float LineTolerance = 0.015f;
  int32_t MaxCornerSep = 8;
  float MaxCornerDev = 2.1f;
  float MaxCornerAngleDeg = 90;
  // Whole pixels instead of the interpolated 4 x 4 sub-pixel grid; unset:
  // whole pixels for pictures of fewer than 30 colours (drawn artwork).
  std::optional<bool> RawTrace;
  // Boundary marking, edge refinement and despeckling before the scan.
  bool AutoAdjust = true;
  // Only filled outer outlines, no holes.
  bool SolidOnly = false;
  // 1 keeps everything; 0 drops regions below 20 x 20 pixels.
  float Detail = 1;
  // Palette indices that are not traced: the outside entry and the most
  // frequent colour (the paper a logo was scanned on).
  uint32_t BackgroundMask = 0b11;
  // The colour each palette index is shown and filled with; the palette's
  // own colours where this is shorter. Trace colours shown alike are traced
  // as one region.
  std::vector<TColor32> DisplayColors;
};

// Thrown by a run whose stop flag was raised.
struct ETraceStopped {};

// A chain of conic segments: a fragment's (colour pair) or a region
// outline's (its colour index).
struct TRealSegFrag {
  void AppendChain(const TRealSegFrag* source, bool reverse);
  float GetArea();

  TQRSegmentList Segments;
  uint16_t Colors = 0;
  bool Closed = false;
  float Area = 0;  // 0: not computed yet
};

struct TRealSegGroup {
  TRealSegFrag* Outer = nullptr;
  std::vector<TRealSegFrag*> Holes;
};

class TTraceRun {
 public:
  TTraceRun(TVectorizer& vectorizer, const TTraceSettings& settings);

  // Checked between rows and between boundaries; when it turns true the
  // running phase throws ETraceStopped. Not owned; null for none.
  const std::atomic<bool>* Stop = nullptr;
  // Smoothing settings for the next GenerateCurves (the classification and
  // the fragments stay as they are).
  void SetSettings(const TTraceSettings& settings) { settings_ = settings; }
  const TTraceSettings& Settings() const { return settings_; }

  // All three phases.
  void Run();
  // Throws std::length_error for a picture wider or higher than 16383 pixels.
  void ScanRows();
  void AssembleContours();
  void GenerateCurves();
  // The traced regions as a group of curve objects in image pixels mapped
  // by Placement; null when no region is big enough.
  TRef<TZnLink> BuildResult(const TAffineMatrix& placement) const;

  // One real point per quarter-pixel step, at the centre of its lattice cell.
  static std::unique_ptr<TRealFragment> ToRealFragment(const TFragment* f);

  const std::vector<std::unique_ptr<TRealSegFrag>>& FragmentChains() const { return fragmentChains_; }
  const std::vector<TRealSegGroup>& Groups() const { return groups_; }
  int32_t MinSize() const;
  // The colour index I is shown and filled with.
  TColor32 DisplayColor(int32_t i) const;

 private:
  std::unique_ptr<TRealSegFrag> ContourChain(const TFragContour& c) const;
  TRef<TZnLink> CurveFromGroup(const TRealSegGroup& g, const TAffineMatrix& placement) const;
  void CheckStop() const;

  TVectorizer& vectorizer_;
  TTraceSettings settings_;
  // Raw traces follow whole-pixel outlines with polygons; sub-pixel traces
  // are smoothed.
  bool pixelOutlines_ = false;
  std::vector<std::unique_ptr<TRealSegFrag>> fragmentChains_;
  std::vector<std::unique_ptr<TRealSegFrag>> contourChains_;
  std::vector<TRealSegGroup> groups_;
};

// The image object's picture as the tracer sees it: composed with its
// filters and mask, flattened onto white. Frame maps the bitmap's pixels
// into the document.
std::unique_ptr<TBitmap32> TraceBitmapOf(TznImageShape& image, TAffineMatrix& frame);

// Traces the image with default settings; the group of curve objects, or
// null when nothing was traced.
TRef<TZnLink> TraceImageShape(TznImageShape& image, const TTraceSettings& settings = {});

}  // namespace zn
