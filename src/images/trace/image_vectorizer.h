#pragma once
// TVectorizer turns a 32-bit bitmap into the colour-classified raster that
// the raster tracer traces. It measures local colour variation (the edge
// map), gathers a colour histogram weighted against edges, clusters it into
// a palette, reduces the palette to the number of trace colours and
// classifies every pixel (the index map: bits 0-5 the palette index, bit 7
// the uncertain flag of edge and boundary pixels). Repair passes clean the
// index map; the row feeding hands it to a TFragList either pixel by pixel
// (raw trace) or as a 4 x 4 sub-pixel grid interpolated from the image
// colours (fine trace). Either way the lattice is in quarter pixels and the
// picture's outermost pixels count as the outside index 0, so that every
// region outline closes.
//
// Palette entry 0 is the reserved outside entry; entries 1.. are the trace
// colours, most frequent first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"
#include "images/trace/cluster_palette.h"
#include "images/trace/raster_tracer.h"

namespace zn {

enum TVectorizeProgress : uint8_t { vpStart = 0, vpProgress = 1, vpDone = 2 };

class TVectorizer {
 public:
  // Kind, value (a percentage), the finished area, a caption.
  using TProgressFn = std::function<void(TVectorizeProgress, int32_t, const TRect&, const std::string&)>;

  // The whole set-up for a bitmap (kept, not owned): edge map, full palette,
  // the estimated number of trace colours and the classification.
  void SetBitmap(const TBitmap32* bitmap);
  // Local colour variation per pixel, 255 at Scale and above.
  void BuildEdgeMap(float scale);
  // The used ones of 64 x 64 x 64 bins of mean colour, weighted against
  // edges, in bin order.
  TRGBItemArray BuildHistogram() const;
  void BuildFullPalette();
  void BuildTwoColorPalette();
  // Palette := the full palette merged down to Max(N, 2) colours, plus the
  // reserved entry in front.
  void ReducePalette(int32_t n);
  static void AddReservedEntry(TClusterPal& pal);
  // Rebuilds the index map; pixels whose edge value is at least 255 - T
  // are flagged uncertain.
  void ClassifyPixels(uint8_t threshold);
  // Uncertain pixels take the better of the two most frequent indices
  // around them; returns the number changed.
  int32_t RefineEdges(int32_t radius);
  // RefineEdges passes until one changes at most 9 pixels (at most 10
  // passes). BetweenPasses runs before every pass.
  void RefineEdgesUntilSettled(int32_t radius, const std::function<void()>& betweenPasses = {});
  // Pixels with fewer than MinSame equal neighbours (itself counted) take
  // the median index of their 3 x 3 block; returns the number changed.
  int32_t Despeckle(int32_t minSame);
  // Despeckle passes until one changes at most 9 pixels (at most 10 passes).
  // BetweenPasses runs before every pass.
  void DespeckleUntilSettled(int32_t minSame, const std::function<void()>& betweenPasses = {});
  // Flags both pixels of every pair of neighbours with different indices.
  void MarkBoundaries();
  // MarkBoundaries, then refinement and despeckling passes until a pass
  // changes at most 9 pixels (at most 10 passes each). BetweenPasses runs
  // before every pass (a caller may stop the work there by throwing).
  void AutoAdjust(const std::function<void()>& betweenPasses = {});

  void BeginRawTrace();
  void BeginSubpixelTrace(int32_t width, int32_t height);
  void TraceRawRow();
  void TraceSubpixelRow();
  // Ends the row feeding; the fragment list keeps the finished fragments,
  // all in quarter pixels.
  void EndTrace();
  // Fills RowMap with the sub-pixels of pixel row P.
  void FillRowMap(int32_t p);
  // The 16 palette indices of pixel (X, Y) split 4 x 4 (row by row); true
  // when its whole 3 x 3 neighbourhood has one index.
  bool SubpixelBlock(int32_t x, int32_t y, uint8_t (&block)[16]) const;

  const TBitmap32* Bitmap = nullptr;
  TByteMap EdgeMap;
  TByteMap IndexMap;
  std::unique_ptr<TClusterPal> Palette;
  std::unique_ptr<TFragList> FragList;
  std::unique_ptr<TClusterPal> FullPalette;
  TByteMap RowMap;
  TProgressFn OnProgress;
  int32_t Width = 0, Height = 0;
  // Palette index -> index traced for it in the fine trace; identity when empty.
  std::vector<uint8_t> ColorRemap;
  bool Silhouette = false;
  int32_t FullColorCount = 0;

 private:
  void Progress(TVectorizeProgress kind, int32_t value, const TRect& area, const std::string& caption) const {
    if (OnProgress) OnProgress(kind, value, area, caption);
  }
  // The index map's rows Top .. Bottom - 1; pixels whose edge value is at
  // least Limit are flagged uncertain.
  void ClassifyRows(int32_t top, int32_t bottom, int32_t limit);
  // One despeckle pass over the rows marked in ScanRows; marks the rows it
  // changed in ChangedRows.
  int32_t DespecklePass(int32_t minSame, const std::vector<uint8_t>& scanRows, std::vector<uint8_t>& changedRows);
  // One refinement pass over the rows marked in ScanRows; marks the rows it
  // changed in ChangedRows.
  int32_t RefinePass(int32_t radius, const std::vector<uint8_t>& scanRows, std::vector<uint8_t>& changedRows);
  bool rawTrace_ = false;
};

}  // namespace zn
