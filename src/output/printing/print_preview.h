#pragma once
// TPrintPreview: the print dialog's picture of the job. It holds what the
// dialog shows (the job, the printer, the print items, the current one, the
// preview switches) and draws:
// - the preview: the paper of the chosen printer with its unprintable
//   margins, the current item where it will print, tinted by the colour
//   mode, with rulers, paper dimensions and the placed bounds;
// - a print item onto any drawing surface (the preview's, a thumbnail's, the
//   printer's): its page or the selection, then registration marks, grid
//   and rulers;
// - the thumbnail cells of the item tree.
// Drawing on a surface stops between objects once the surface is aborted.
// GUI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/rulers/rulers.h"
#include "foundation/delegate.h"
#include "foundation/bitmap/bitmap32.h"
#include "output/printing/color_lut33.h"
#include "output/printing/print_draw_flags.h"
#include "output/printing/print_job_info.h"
#include "output/printing/print_page.h"
#include "output/printing/zn_printer.h"

class QPainter;

namespace zn {

class TDrawSurface;
class TWorkSpace;
class IPreviewDimensionDrawer;

// PreviewColorMode.
enum : uint8_t {
  kPreviewRGB = 0,
  kPreviewGrayscale = 1,
  kPreviewCMYK = 2,
};

// Preview colours.
inline constexpr TColor32 kPreviewBackColor = 0xFFEBEBEB;
inline constexpr TColor32 kPreviewMarginColor = 0xFFC0C0C0;
inline constexpr TColor32 kPlacedBoundsColor = 0xFF0080FF;
inline constexpr TColor32 kPreviewRulerBackColor = 0x80F8F8F8;
// The paper dimensions stand this far from the paper's edges.
inline constexpr float kPaperDimensionDistance = 26;
// The path table's entry of the CMYK lookup table file.
inline constexpr int32_t kCmykLutPathId = 40;
// The default grid spacing, millimetres.
inline constexpr float kDefaultPrintGridSpacing = 10;

class TPrintPreview {
 public:
  TPrintPreview(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job,
                TRef<TznPrinter> printer);
  ~TPrintPreview();
  TPrintPreview(const TPrintPreview&) = delete;
  TPrintPreview& operator=(const TPrintPreview&) = delete;

  // The current print item, or null.
  TznPrintPage* CurrentPrintPage() const;
  // The document page of an item: its page, or the active page for the
  // selection; null when the index is no page.
  TznPageObj* GetItemPage(const TznPrintPage& item) const;

  // ---- The preview picture (into Preview, of the paint box's size) ----
  // Draws every step into Preview, then asks for the paint box's repaint.
  void RefreshPreview();
  void DrawPaper();
  void DrawCurrentPage();
  void DrawFrameAndMargins();
  void DrawPaperDimensions();
  void DrawPlacedBounds();

  // ---- A print item on a surface ----
  // The setup of print (ForPrint) or preview drawing.
  TPrintDrawSetup GetDrawFlags(bool forPrint) const;
  void DrawPrintPage(TDrawSurface& surface, const TznPrintPage& item);
  void DrawPageContent(TDrawSurface& surface, TznPageObj& page);
  void DrawSelection(TDrawSurface& surface);
  // The master page Page shows, when it shows one that is another page of
  // the page list; else null.
  TznPageObj* GetMasterPage(const TznPageObj& page) const;
  bool IncludeObject(const TZnLink& object) const;
  void DrawRegistrationMarks(TDrawSurface& surface, const TznPrintPage& item);
  void DrawGrid(TDrawSurface& surface, const TznPrintPage& item);
  void DrawRulers(TDrawSurface& surface, const TznPrintPage& item);

  // ---- Colour modes ----
  // Builds the tables the first time a mode other than RGB is chosen.
  void EnsureColorLuts();
  // The grey table, and the CMYK table when its file exists.
  void BuildColorLuts();

  // ---- Thumbnail cells ----
  // Cell of print item Index, Focused for the current one, drawn into
  // Cell (whose size is the cell's).
  void DrawPageThumbnail(TBitmap32& cell, int32_t index, bool focused);
  // The page's cached thumbnail, rendered and cached first when missing.
  const TBitmap32* GetPageThumbnail(TznPageObj& page);

  TRef<TZnDocument> Document;
  // The active page when the dialog opened.
  TRef<TznPageObj> Page;
  TRef<TznPrintJobInfo> Job;
  TRef<TznPrinter> Printer;
  std::vector<TRef<TznPrintPage>> PrintPages;
  int32_t CurrentIndex = -1;
  bool ShowRulers = false;
  uint8_t PreviewColorMode = kPreviewRGB;
  // The "Contour Cut Color" and "Registration Color" pickers.
  TColor32 ContourCutColor = 0xFF000000;
  TColor32 RegistrationColor = 0xFF000000;
  bool ShowBounds = true;
  // The application's grid spacing, millimetres.
  float GridSpacingX = kDefaultPrintGridSpacing;
  float GridSpacingY = kDefaultPrintGridSpacing;
  // Units of rulers and dimensions; millimetres without one.
  TWorkSpace* WorkSpace = nullptr;
  // Draws the paper's dimensions; none without one.
  IPreviewDimensionDrawer* Dimensions = nullptr;
  // The CMYK lookup table file (the path table's entry at first); no CMYK
  // view without it.
  std::string CmykLutFile;
  std::unique_ptr<TColorLut33Obj> GrayLut;
  std::unique_ptr<TColorLut33Obj> CmykLut;
  bool CmykLutLoaded = false;
  std::unique_ptr<TRulers> Rulers;
  // The paint box's picture.
  TBitmap32 Preview;
  // Raised when Preview holds a new picture.
  TDelegate<void(TPrintPreview*)> OnRepaint;

 private:
  // Draws Link's drawable children that print, until the surface aborts.
  void DrawObjects(TDrawSurface& surface, TZnLink& link);
  void DrawObject(TDrawSurface& surface, TZnLink& object);
  void BlendPreviewRulers();
};

}  // namespace zn
