// The preview picture: paper, current item, colour mode, frame, rulers,
// paper dimensions and the placed bounds.
#include "output/printing/print_preview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <filesystem>

#include "drawing/draw_surface32.h"
#include "drawing/overlay/canvas.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/qt_bridge.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/float_text.h"
#include "foundation/text/work_space.h"
#include "output/printing/preview_dimension.h"
#include "output/printing/preview_rulers.h"

namespace zn {
namespace {

// The dark 3-D shadow of the desktop's palette.
TColor32 DarkShadowColor() {
  // The palette needs a QGuiApplication; with no application object, or only a core one, opaque
  // black stands in.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0xFF000000;
  return QGuiApplication::palette().color(QPalette::Shadow).rgba();
}

}  // namespace

TPrintPreview::TPrintPreview(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job,
                             TRef<TznPrinter> printer)
    : Document(std::move(document)),
      Page(std::move(page)),
      Job(std::move(job)),
      Printer(std::move(printer)),
      CmykLutFile(GetSysPath(kCmykLutPathId)) {}

TPrintPreview::~TPrintPreview() = default;

TznPrintPage* TPrintPreview::CurrentPrintPage() const {
  if (CurrentIndex < 0 || CurrentIndex >= static_cast<int32_t>(PrintPages.size())) return nullptr;
  return PrintPages[CurrentIndex].get();
}

// The order matters. DrawPaper sets the preview matrix that the later steps use, and the colour
// tables are applied before the frame, rulers, dimensions and bounds so that these keep their own
// colours. OnRepaint comes last, once the picture is complete.
void TPrintPreview::RefreshPreview() {
  if (Preview.Empty() || !Printer) return;
  DrawPaper();
  DrawCurrentPage();
  // A mode whose table has not been built or loaded leaves the picture in RGB, so EnsureColorLuts
  // has to run after the mode changes and before the refresh.
  if (PreviewColorMode == kPreviewGrayscale && GrayLut) GrayLut->ApplyToBitmap(Preview);
  if (PreviewColorMode == kPreviewCMYK && CmykLut && CmykLutLoaded) CmykLut->ApplyToBitmap(Preview);
  DrawFrameAndMargins();
  DrawPaperDimensions();
  if (ShowBounds) DrawPlacedBounds();
  if (OnRepaint) OnRepaint(this);
}

void TPrintPreview::DrawPaper() {
  // The printer must know the picture's size before it updates the matrix, or the paper would be
  // placed for the previous size.
  Printer->PreviewWidth = Preview.Width();
  Printer->PreviewHeight = Preview.Height();
  Printer->UpdatePreviewMatrix();
  Preview.ResetClipRect();
  Preview.FillRect(Preview.BoundsRect(), kPreviewBackColor);
  const TColor32 shadow = DarkShadowColor();
  Preview.FillRect({0, 0, Preview.Width(), 1}, shadow);
  Preview.FillRect({0, 0, 1, Preview.Height()}, shadow);
  if (Printer->HasPaper()) Preview.FillRect(Printer->GetPaperPreviewRect(), 0xFFFFFFFF);
}

void TPrintPreview::DrawCurrentPage() {
  TznPrintPage* item = CurrentPrintPage();
  if (!item || !RectIsValid(item->PlacedRect) || !Printer->HasPaper()) return;
  const int32_t w = Preview.Width(), h = Preview.Height();
  // Chains two mappings: the item's Transform takes document millimetres to paper millimetres, and
  // the preview matrix takes those to preview pixels.
  const TRef<IMatrix> matrix = TMatrixObj::CreateProduct(AffineToIMatrix(item->Transform).get(),
                                                         Printer->PreviewMatrix.get());
  TznDrawSurface32 surface(w, h, nullptr, nullptr, matrix.get());
  // The surface starts as a copy of the picture so far, so transparent objects blend with the
  // white paper and untouched pixels come back unchanged.
  Preview.DrawTo(*surface.Bitmap, 0, surface.BandHeight);
  surface.InitGraphics();
  const TPrintDrawSetup setup = GetDrawFlags(false);
  surface.DrawFlags = setup.SurfaceFlags;
  {
    // The inner block puts the previous colour options back as soon as the item is drawn.
    const TScopedPrintColors colors(setup.Render);
    DrawPrintPage(surface, *item);
  }
  surface.FreeGraphics();
  TBitmap32 drawn(w, h);
  surface.CopyDrawingArea(drawn);
  // The item is drawn without regard to the margins; copying back only the printable area cuts off
  // what the printer can't reach. The area is also limited to the picture, as the paper may extend
  // past it.
  const TRect area = IntersectIntRect(Printer->GetPrintablePreviewRect(), Preview.BoundsRect());
  if (!IsIntRectEmpty(area)) drawn.DrawTo(Preview, area.Left, area.Top, area);
}

void TPrintPreview::DrawFrameAndMargins() {
  if (!Printer->HasPaper()) return;
  const TRect paper = Printer->GetPaperPreviewRect();
  QImage image = WrapBitmap(Preview);
  {
    // The frame has its own block so that this painter ends before the rulers are blended straight
    // into Preview. A second painter then draws the margin lines over the rulers.
    QPainter painter(&image);
    TCanvas canvas(painter, Preview.BoundsRect());
    canvas.Brush.Style = bsClear;
    canvas.Pen = {0xFF000000, pmCopy, psSolid};
    canvas.Rectangle(paper);
  }
  if (ShowRulers) BlendPreviewRulers();
  {
    QPainter painter(&image);
    TCanvas canvas(painter, Preview.BoundsRect());
    SetCopyPenStyle(canvas, true);
    canvas.Pen.Color = kPreviewMarginColor;
    const TRect printable = Printer->GetPrintablePreviewRect();
    TCanvasEx ex(canvas);
    // Each margin line spans the whole paper instead of stopping at the printable corners, so the
    // four lines cross near the paper's corners.
    ex.Line(paper.Left, printable.Top, paper.Right, printable.Top);
    ex.Line(paper.Left, printable.Bottom, paper.Right, printable.Bottom);
    ex.Line(printable.Left, paper.Top, printable.Left, paper.Bottom);
    ex.Line(printable.Right, paper.Top, printable.Right, paper.Bottom);
  }
}

void TPrintPreview::BlendPreviewRulers() {
  // The rulers are made once and kept, so WorkSpace should be set before the first refresh that
  // shows them.
  if (!Rulers) Rulers = MakePreviewRulers(WorkSpace);
  const TRect bounds = Preview.BoundsRect();
  // Mapping the picture's bounds back through the matrix gives the range in paper millimetres that
  // the rulers have to cover.
  zn::BlendPreviewRulers(*Rulers, Preview, Printer->PreviewMatrix->UntransformRect(RectToRect2D(bounds)),
                         kPreviewRulerBackColor);
}

void TPrintPreview::DrawPaperDimensions() {
  if (!Printer->HasPaper() || !Dimensions) return;
  const IMatrix& m = *Printer->PreviewMatrix;
  const TPoint2D bottomLeft = m.TransformXY(0, Printer->PaperHeight);
  const TPoint2D bottomRight = m.TransformXY(Printer->PaperWidth, Printer->PaperHeight);
  const TPoint2D topRight = m.TransformXY(Printer->PaperWidth, 0);
  // The offsets are added after the mapping and so are in pixels: a paper edge at y = 500 gets its
  // dimension line at y = 526 at any preview scale.
  const TPoint2D down{0, kPaperDimensionDistance};
  const TPoint2D right{kPaperDimensionDistance, 0};
  // Only the labelled value is converted to the user's unit; the end points stay in pixels.
  const auto length = [this](float mm) { return WorkSpace ? static_cast<float>(WorkSpace->FromMM(mm)) : mm; };
  QImage image = WrapBitmap(Preview);
  QPainter painter(&image);
  Dimensions->DrawPreviewDimension(
      painter, {VecAdd(bottomLeft, down), VecAdd(bottomRight, down), bottomLeft, length(Printer->PaperWidth), {}});
  Dimensions->DrawPreviewDimension(
      painter, {VecAdd(topRight, right), VecAdd(bottomRight, right), topRight, length(Printer->PaperHeight), {}});
}

void TPrintPreview::DrawPlacedBounds() {
  const TznPrintPage* item = CurrentPrintPage();
  if (!item || !RectIsValid(item->PlacedRect)) return;
  QImage image = WrapBitmap(Preview);
  QPainter painter(&image);
  TCanvas canvas(painter, Preview.BoundsRect());
  SetNotXorPenStyle(canvas, kPlacedBoundsColor, true);
  // PlacedRect is already in paper millimetres, so the preview matrix alone maps it and the item's
  // Transform must not be applied.
  canvas.Rectangle(Printer->PreviewMatrix->TransformRectRounded(item->PlacedRect));
}

void TPrintPreview::EnsureColorLuts() {
  // GrayLut stands for both tables, so a missing CMYK file is not looked for again on later calls.
  // After changing CmykLutFile, call BuildColorLuts directly.
  if (PreviewColorMode != kPreviewRGB && !GrayLut) BuildColorLuts();
}

void TPrintPreview::BuildColorLuts() {
  CmykLut = std::make_unique<TColorLut33Obj>();
  std::error_code error;
  // The error_code overload keeps a bad path from throwing, and the load is tried only for a
  // regular file. On failure the flag stays false and the CMYK mode shows plain RGB.
  CmykLutLoaded = !CmykLutFile.empty() && std::filesystem::is_regular_file(CmykLutFile, error) &&
                  CmykLut->LoadFromFile(CmykLutFile);
  GrayLut = std::make_unique<TColorLut33Obj>();
  for (int32_t r = 0; r < kLutGridSize; ++r)
    for (int32_t g = 0; g < kLutGridSize; ++g)
      for (int32_t b = 0; b < kLutGridSize; ++b) {
        const TColor32 c = GrayLut->Entry(r, g, b);
        // The weights 77, 150 and 29 add up to 256, so the shift by 8 divides them out and 128
        // rounds to nearest. White stays 255, and pure red gives (255 * 77 + 128) >> 8 = 77.
        const uint32_t grey = (((c >> 16) & 0xFF) * 77 + ((c >> 8) & 0xFF) * 150 + (c & 0xFF) * 29 + 128) >> 8;
        GrayLut->SetEntry(r, g, b, grey << 16 | grey << 8 | grey);
      }
}

}  // namespace zn
