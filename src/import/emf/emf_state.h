#pragma once
// The graphics state of the metafile decoder (emf_decoder.h): the pen and
// brush selected, the path being built between BEGINPATH and ENDPATH, the
// clip path, the current position and the window/viewport mapping with the
// matrix it gives. SAVEDC pushes a copy; the paths are shared between the
// copies and copied only when one of them changes its path, so that saving
// a large path many times costs no memory.
#include <cstdint>
#include <memory>

#include "geometry/affine_matrix.h"
#include "import/emf/emf_path.h"
#include "import/model/mfp_text.h"

namespace zn {

struct TemfPen {
  uint32_t Style = 0;
  int32_t WidthX = 0;
  int32_t WidthY = 0;
  uint32_t Color = 0;  // COLORREF as stored
};

struct TemfBrush {
  uint32_t Style = 0;
  uint32_t Color = 0;  // COLORREF as stored
  uint32_t Hatch = 0;
};

// An entry of the metafile's object table.
struct TemfObj {
  enum TKind : uint8_t { Pen = 1, Brush = 2, Font = 3 };
  TKind Kind = Pen;
  TemfPen PenValue;
  TemfBrush BrushValue;
  TLogFontW FontValue;
};

// Text alignment flags of SETTEXTALIGN: 0 is top and left; base-line
// alignment is what a new state starts with.
inline constexpr uint32_t kTextAlignTopLeft = 0;
inline constexpr uint32_t kTextAlignBaseline = 24;

struct TemfState {
  std::shared_ptr<TEmfPath> Path;
  bool InPath = false;
  TPoint2D CurrentPos;
  TemfBrush Brush;  // a solid black brush at first
  TemfPen Pen;      // a solid black hairline at first
  TLogFontW Font;   // all zero at first
  uint32_t TextAlign = kTextAlignBaseline;
  uint32_t TextColor = 0;  // COLORREF as stored
  std::shared_ptr<const TVectorPath> ClipPath;
  TPoint2D WindowOrg, ViewportOrg;
  TPoint2D ViewportExt{1, 1}, WindowExt{1, 1};
  uint32_t MapMode = 0;  // 0: never set, the extents apply
  bool ArcClockwise = false;
  TAffineMatrix Matrix;
};

// What a failed division of the mapping gives.
inline constexpr float kEmfFailedDivision = 2147483648.0f;

// The fill reference of a stored colour: a system colour (negative) is
// looked up, a COLORREF 0x00BBGGRR becomes an RGB reference.
int32_t EmfColorToFill(uint32_t colorRef);
// The matrix of State's window/viewport mapping onto the reference device
// of Dpi pixels per inch. Fixed-scale map modes use their unit and turn the
// y axis up; the others use the window and viewport extents (isotropic
// ones with the smaller scale on both axes).
TAffineMatrix EmfMappingMatrix(const TemfState& state, const TPoint2D& dpi);

}  // namespace zn
