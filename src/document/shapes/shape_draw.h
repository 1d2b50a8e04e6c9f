#pragma once
// How a shape is painted on a drawing surface: the draw mode taken from the
// surface and the application's view, the pen and brushes made from the
// shape's fill style, the system colours (contour cut, registration, under
// base) when printing, and the painting of a shape's paths. The curve
// object, the simple shape and the text object draw through these.
#include <cstdint>
#include <memory>
#include <optional>

#include <QPen>

#include "document/fill_brush.h"
#include "drawing/link_interfaces.h"
#include "geometry/matrix_obj.h"

class QPainterPath;

namespace zn {

class TDrawSurface;
class TFillStyle;

// Draw-mode bits.
enum : uint8_t {
  // System colours print only when their print option is on, in the print
  // options' colours.
  kDrawModePrint = 1,
  // 1-unit outlines; light colours darkened to lightness 0.8.
  kDrawModeOutline = 2,
  // Fill and line colours opaque black.
  kDrawModeBlack = 4,
  // Objects whose generic slot 1 is off drawn in kGreyedShapeColor.
  kDrawModeGrey = 8,
};

inline constexpr uint32_t kGreyedShapeColor = 0x40C0C0C0;
inline constexpr uint32_t kInvisibleShapeColor = 0x20808080;
inline constexpr uint32_t kBlackShapeColor = 0xFF000000;
// Highest HSL lightness of a colour drawn in outline mode.
inline constexpr double kOutlineLightnessCap = 0.8;

// The pen and brushes a shape paints with; any of them may be absent.
struct TShapeBrushes {
  std::optional<QPen> Pen;
  TRef<TBorrowedFillBrush> OutlineBrush;
  TRef<TBorrowedFillBrush> FillBrush;
};

// The inputs of MakeShapeBrushes beside the style and link.
struct TShapeBrushParams {
  uint8_t Mode = 0;
  // Generic slots 0 (visible) and 1 of the object.
  bool Visible = true;
  bool Slot1 = true;
  bool FillOn = true;
  // The outline is a path of its own, filled by OutlineBrush.
  bool OutlineAsBrush = false;
  // Device rectangle and page-to-device matrix of mapped fills.
  TRect2D Rect{};
  const IMatrix* Matrix = nullptr;
  // A brush of the inherited fill, used only when the style inherits.
  TBorrowedFillBrush* Borrowed = nullptr;
};

// Outline, print, black and grey bits from Surface's drawing flags, the
// printer output mark and the application's wireframe view.
uint8_t GetShapeDrawMode(const TDrawSurface& surface);
// False only in outline mode when not printing.
bool WantsFill(uint8_t mode);
// Color with its HSL lightness lowered to 0.8 when it is higher; hue,
// saturation and alpha kept.
uint32_t CapLightness(uint32_t color);
void SetPenDash(QPen& pen, float dash, float gap);
// False for no surface or an aborted one, and on a printer for a system
// colour whose print option is off.
bool IsFillDrawable(int32_t fillRef, const TDrawSurface* surface);
// The pen and brushes of a shape; false, with Brushes empty, when the shape
// paints nothing.
bool MakeShapeBrushes(const TFillStyle* style, IznLinkObj* link, const TShapeBrushParams& params,
                      TShapeBrushes& brushes);

// What DrawShapePaths paints: the shape's fill path and, when it has one,
// the separate path of its outline (device coordinates).
struct TShapePaths {
  std::unique_ptr<QPainterPath> Outline;
  std::unique_ptr<QPainterPath> Main;
};

// Fills and strokes Paths.Main and fills Paths.Outline on Surface's
// graphics as the style and the draw mode say. With FreePaths both paths
// are released afterwards, whatever was drawn.
void DrawShapePaths(TDrawSurface* surface, const TFillStyle* style, IznLinkObj* link, bool freePaths, bool visible,
                    bool slot1, bool fillOn, TShapePaths& paths);

}  // namespace zn
