/*
 * Turns a surface's flags and the application's view into a mode, and the mode plus a fill style
 * into a pen and brushes that then paint the shape's paths. DrawShapePaths runs the whole chain:
 * GetShapeDrawMode picks the bits, MakeShapeBrushes resolves the references to colours and lets
 * ApplyModeColors override them, and the results are painted in a fixed order. Printing ignores
 * the wireframe view and takes the colours of system references from the shared print options.
 */
#include "document/shapes/shape_draw.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "document/fill_ref_names.h"
#include "document/fill_source.h"
#include "document/shapes/app_draw_options.h"
#include "document/shapes/print_color_options.h"
#include "drawing/draw_surface.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

// Drawing-flag bits read here: outlines only, and on a printer black only.
constexpr uint16_t kDrawFlagOutline = 0x04;
constexpr uint16_t kDrawFlagPrintBlack = 0x10;
// Also used as the line reference of a style without an outline, so that it matches no system
// colour.
constexpr int32_t kNoFillRef = -1;
constexpr int32_t kContourCutRef = kSystemColorFillRef | kContourCutColor;
// Dash patterns of contour-cut lines: longer dashes around filled areas.
constexpr float kCutDashFilled[2] = {10, 5};
constexpr float kCutDashOpen[2] = {3, 3};
constexpr float kOutlineWidth = 1.0f;

bool IsPrinting(const TDrawSurface& surface) { return (surface.DrawFlags & kDrawFlagPrinterOutput) != 0; }

bool IsSystemColor(int32_t ref) {
  return ref == kContourCutRef || ref == (kSystemColorFillRef | kRegistrationColor) ||
         ref == (kSystemColorFillRef | kUnderBaseColor);
}

QPen MakePen(uint32_t color, float width) {
  QPen pen(QColor::fromRgba(color));
  pen.setWidthF(width);
  return pen;
}

void SetCutDash(QPen& pen, bool filled) {
  const float* dash = filled ? kCutDashFilled : kCutDashOpen;
  SetPenDash(pen, dash[0], dash[1]);
}

// The colour changes of the draw mode, in their fixed order.
void ApplyModeColors(uint8_t mode, const TShapeBrushParams& params, int32_t fillRef, int32_t lineRef,
                     uint32_t& fillColor, uint32_t& lineColor) {
  // Each later step overwrites the earlier ones, so the order decides which wins: grey replaces
  // capped colours, black replaces the print options' colours, and the invisible colour replaces
  // everything.
  if (mode & kDrawModeOutline) {
    fillColor = CapLightness(fillColor);
    lineColor = CapLightness(lineColor);
  }
  if ((mode & kDrawModeGrey) && !params.Slot1) fillColor = lineColor = kGreyedShapeColor;
  if (mode & kDrawModePrint) {
    const TPrintColorOptions options = GetPrintColorOptions();
    bool printed = false;
    // Only the colour matters here. An ordinary reference leaves it as it was, so a shape with a
    // contour-cut line and a plain fill changes its line colour alone.
    SystemColorPrintOption(options, fillRef, printed, fillColor);
    SystemColorPrintOption(options, lineRef, printed, lineColor);
  }
  if (mode & kDrawModeBlack) fillColor = lineColor = kBlackShapeColor;
  if (!params.Visible) fillColor = lineColor = kInvisibleShapeColor;
}

}  // namespace

uint8_t GetShapeDrawMode(const TDrawSurface& surface) {
  uint8_t mode = (surface.DrawFlags & kDrawFlagOutline) ? kDrawModeOutline : 0;
  // A printer returns before the wireframe view is read, so the screen setting can't alter a
  // print. With both the outline and print-black flags the mode is 2 | 1 | 4 = 7.
  if (IsPrinting(surface)) {
    const uint8_t print = (surface.DrawFlags & kDrawFlagPrintBlack) ? kDrawModePrint | kDrawModeBlack : kDrawModePrint;
    return mode | print;
  }
  const TAppDrawOptions view = GetAppDrawOptions();
  if (view.Wireframe) {
    switch (view.WireframeStyle) {
      case 1:
        return kDrawModeOutline | kDrawModeBlack;
      case 2:
        return kDrawModeOutline | kDrawModeGrey;
      default:
        return kDrawModeOutline;
    }
  }
  return mode;
}

bool WantsFill(uint8_t mode) { return !(mode & kDrawModeOutline) || (mode & kDrawModePrint); }

uint32_t CapLightness(uint32_t color) {
  const QColor hsl = QColor::fromRgba(color).toHsl();
  // Darker colours return untouched and skip the round trip through HSL. Opaque white, lightness
  // 1.0, comes out as 0xFFCCCCCC.
  if (hsl.lightnessF() < kOutlineLightnessCap) return color;
  return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), kOutlineLightnessCap, hsl.alphaF()).rgba();
}

void SetPenDash(QPen& pen, float dash, float gap) {
  pen.setStyle(Qt::DashLine);
  // Qt measures dash patterns in pen widths, so the contour-cut dash of 10 and 5 on a pen of width
  // 1 is 10 units drawn and 5 left open.
  pen.setDashPattern({dash, gap});
}

bool IsFillDrawable(int32_t fillRef, const TDrawSurface* surface) {
  if (surface == nullptr || surface->IsAborted()) return false;
  if (!IsPrinting(*surface)) return true;
  // Starts true because the lookup writes nothing for ordinary references, which must stay
  // drawable.
  bool printed = true;
  uint32_t color = 0;
  SystemColorPrintOption(GetPrintColorOptions(), fillRef, printed, color);
  return printed;
}

bool MakeShapeBrushes(const TFillStyle* style, IznLinkObj* link, const TShapeBrushParams& params,
                      TShapeBrushes& brushes) {
  // Cleared before the first check, so that every return of false leaves the caller with no pen or
  // brush.
  brushes = {};
  const uint8_t mode = params.Mode;
  // An invisible shape gets past this only in outline mode off the printer, where ApplyModeColors
  // gives it the faint invisible colour.
  if (style == nullptr || link == nullptr || (!params.Visible && WantsFill(mode))) return false;

  const int32_t ownRef = style->GetFillRef();
  const int32_t fillRef = ResolveInheritedFill(link, ownRef);
  // The borrowed brush belongs to the inherited fill, so a style with a fill reference of its own
  // must not use it.
  TBorrowedFillBrush* borrowed = ownRef == kDefaultFillRef ? params.Borrowed : nullptr;

  const bool filled = params.FillOn && !style->GetLineMode();
  const bool hasPen = style->HasOutline();
  const bool hasFill = fillRef != kNoFillRef;
  const int32_t lineRef = hasPen ? style->GetLineColor() : kNoFillRef;
  const bool isCut = fillRef == kContourCutRef;
  const bool penIsCut = lineRef == kContourCutRef;
  if (!hasFill && !hasPen) return false;

  const bool printing = (mode & kDrawModePrint) != 0;
  if (printing) {
    bool printed = true;
    uint32_t unused = 0;
    // A system-colour fill whose print option is off suppresses the whole shape, its outline
    // included.
    if (SystemColorPrintOption(GetPrintColorOptions(), fillRef, printed, unused) && !printed) return false;
  }

  uint32_t fillColor = 0;
  uint32_t lineColor = 0;
  LinkFillRefToColor(link, fillRef, fillColor);
  LinkFillRefToColor(link, lineRef, lineColor);
  ApplyModeColors(mode, params, fillRef, lineRef, fillColor, lineColor);

  // Outline mode and contour-cut fills get a single pen of fixed width and no brush, even when
  // OutlineAsBrush is set. The dash follows the reference that gave the pen its colour: a
  // contour-cut fill with an ordinary line is drawn solid in the line's colour.
  if ((mode & kDrawModeOutline) || isCut) {
    QPen pen = MakePen(hasPen ? lineColor : fillColor, kOutlineWidth);
    if (hasPen ? penIsCut : isCut) SetCutDash(pen, filled);
    brushes.Pen = pen;
    return true;
  }

  if (filled && hasFill) {
    // Black and printed system colours exist only in fillColor by now. The other brushes are made
    // from the reference or the link and would miss that override, so these cases must come first.
    if ((printing && IsSystemColor(fillRef)) || (mode & kDrawModeBlack))
      brushes.FillBrush = TBorrowedFillBrush::CreateSolid(fillColor);
    else if (borrowed != nullptr)
      brushes.FillBrush = TRef<TBorrowedFillBrush>(borrowed);
    else if (IsMappedFill(fillRef))
      brushes.FillBrush = CreateFillBrush(link, false, params.Rect, params.Matrix);
    else
      brushes.FillBrush = CreateStyleBrush(fillRef, style, link);
  }
  if (hasPen) {
    if (params.OutlineAsBrush) {
      brushes.OutlineBrush = TBorrowedFillBrush::CreateSolid(lineColor);
    } else {
      // The paths are in device coordinates, so the style's line width is scaled to match. A width
      // of 2 under a matrix of scale 3 gives a pen of 6, and the dashes grow with it, as Qt counts
      // them in pen widths.
      const float scale = params.Matrix != nullptr ? params.Matrix->GetScale() : 1.0f;
      QPen pen = MakePen(lineColor, style->GetLineWidth() * scale);
      const std::vector<float> dashes = style->GetDashArray();
      if (!dashes.empty()) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
      brushes.Pen = pen;
    }
  }
  // A shape with neither line nor active fill would otherwise vanish. Width 0 is Qt's cosmetic
  // pen, one pixel wide at any scale.
  if (!brushes.Pen && !brushes.OutlineBrush && hasFill && !filled) brushes.Pen = MakePen(fillColor, 0);
  return true;
}

void DrawShapePaths(TDrawSurface* surface, const TFillStyle* style, IznLinkObj* link, bool freePaths, bool visible,
                    bool slot1, bool fillOn, TShapePaths& paths) {
  // The painting sits in a lambda so that its early returns still reach the release of the paths
  // below.
  auto draw = [&] {
    if (style == nullptr || surface == nullptr || link == nullptr || paths.Main == nullptr) return;
    if (surface->Graphics == nullptr) return;
    TShapeBrushParams params;
    params.Mode = GetShapeDrawMode(*surface);
    if (!visible && WantsFill(params.Mode)) return;
    params.Visible = visible;
    params.Slot1 = slot1;
    params.FillOn = fillOn;
    params.OutlineAsBrush = paths.Outline != nullptr;
    params.Matrix = surface->Matrix.get();
    params.Rect = surface->Matrix->TransformRect(surface->DocRectF);
    params.Rect.Left = 0;
    params.Rect.Top = 0;
    TShapeBrushes brushes;
    if (!MakeShapeBrushes(style, link, params, brushes)) return;
    QPainter* graphics = surface->Graphics.get();
    // The fill goes first so that the outline lies over it. OutlineBrush is made only when
    // paths.Outline exists, so that path is not null here.
    if (brushes.FillBrush) brushes.FillBrush->FillPath(graphics, paths.Main.get());
    if (brushes.Pen) graphics->strokePath(*paths.Main, *brushes.Pen);
    if (brushes.OutlineBrush) brushes.OutlineBrush->FillPath(graphics, paths.Outline.get());
  };
  draw();
  if (freePaths) paths = {};
}

}  // namespace zn
