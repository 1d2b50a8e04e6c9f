#pragma once
// The print run: every item of a print preview's job printed on a QPrinter
// (a CUPS printer or a PDF file), each on its own sheet, placed by the item's
// layout and the printer's device matrix, with the job's copies (collated:
// the whole set once per copy; else each sheet's copies together). The run
// sets the printer's own copy count to 1, so no copy is printed twice over.
//
// The printer must be the one the preview's TznPrinter read its metrics
// from; the run prints on the full paper (its origin at the paper's corner).
// Failure: false when there is nothing to print, the printer cannot be
// opened or reports an error, or the run was aborted; the sheets printed
// before an abort stay printed.
#include <cstdint>
#include <optional>

#include "drawing/draw_surface.h"
#include "foundation/delegate.h"
#include "geometry/vector2d.h"

class QPrinter;

namespace zn {

class TPrintPreview;

// Items printed as one bitmap are rendered at no more than this resolution.
inline constexpr float kPrintImageMaxDpi = 300;
// ... and in no more pixels than this: a large item prints at a lower
// resolution rather than taking all memory.
inline constexpr double kPrintImageMaxPixels = 1 << 26;

struct TPrintImageSize {
  int32_t Width = 0;
  int32_t Height = 0;
  float PixelsPerMm = 0;
};

// The bitmap of an item Placed (mm) printed as one image at Dpi, less where
// the pixels would pass kPrintImageMaxPixels; nothing for an empty item or
// one whose size is not a finite number.
std::optional<TPrintImageSize> PrintImageSize(const TRect2D& placed, float dpi);

struct TPrintRunState {
  // Set by the caller to stop between objects and sheets.
  TAbortFlag* Abort = nullptr;
  // Sheets printed so far, copies counted.
  int32_t SheetsPrinted = 0;
  int32_t SheetsTotal = 0;
  // Raised after every sheet, for a progress bar.
  TDelegate<void(TPrintRunState*)> OnSheet;
};

bool PrintJobItems(QPrinter& printer, TPrintPreview& preview, TPrintRunState& state);

}  // namespace zn
