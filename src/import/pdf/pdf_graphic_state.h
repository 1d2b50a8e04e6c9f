#pragma once
// The graphics state of the content interpreter: the current record with
// its stack of saved copies ("q"/"Q"), and the path under construction
// with its current point (not saved by "q").
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/affine_matrix.h"
#include "import/model/vector_path.h"
#include "import/pdf/pdf_colors.h"

namespace zn {

struct TPdfGradient;

// What the operands of "sc"/"scn" mean in the selected colour space.
enum class TPdfColorSpaceKind : uint8_t {
  Device,   // grey, RGB or CMYK by their count (also ICC and calibrated)
  Spot,     // a tint of the spot colour shown: the tint is not applied
  Pattern,  // a pattern's name
  Other,    // indexed, Lab ...: the colour stays
};

struct TPDFGraphicRecord {
  TAffineMatrix CTM;
  TPdfColorSpaceKind FillSpace = TPdfColorSpaceKind::Device;
  TPdfColorSpaceKind StrokeSpace = TPdfColorSpaceKind::Device;
  // The last clipping path set, in page space; what "sh" paints.
  std::shared_ptr<const TVectorPath> Clip;
  uint32_t FillColor = kOpaqueBlack;
  // A shading pattern's gradient that fills paint with instead of FillColor.
  std::shared_ptr<const TPdfGradient> FillGradient;
  uint32_t StrokeColor = kOpaqueBlack;
  float LineWidth = 0;
  TAffineMatrix TextMatrix;
  float CharSpacing = 0;
  float WordSpacing = 0;
  float HorizScaling = 100;
  float Leading = 0;
  int32_t FontIndex = 0;  // in the page font table; -1 for an unknown name
  float FontSize = 0;
  int32_t RenderMode = 0;
  float Rise = 0;
};

// Saved copies beyond this many are refused: no real page nests that deep.
inline constexpr size_t kMaxPdfSaveDepth = 4096;

class TPDFGraphicStack {
 public:
  TPDFGraphicRecord Current;
  void Save();
  // The depth is lowered first; an unbalanced "Q" only lowers it.
  void Restore();
  int32_t Depth() const { return depth_; }
  void Reset();

 private:
  std::vector<TPDFGraphicRecord> saved_;
  int32_t depth_ = 0;
};

class TPDFPathStack {
 public:
  // "m": a new figure starts at P once something is drawn.
  void MoveTo(const TPoint2D& p);
  void LineTo(const TPoint2D& p);
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p);
  void Rectangle(float x, float y, float w, float h);
  void CloseFigure();
  // The path under construction, handed over; none when there is none.
  std::optional<TVectorPath> Take();
  void Drop();
  const TPoint2D& CurrentPoint() const { return current_; }
  void Reset();

 private:
  TVectorPath& Path();
  void StartFigure();

  std::optional<TVectorPath> path_;
  TPoint2D current_;
  bool figureOpen_ = false;
};

struct TPDFGraphicState {
  TPDFGraphicStack Graphics;
  TPDFPathStack Paths;
  void Reset() {
    Graphics.Reset();
    Paths.Reset();
  }
};

// A copy of Path with every figure closed.
TVectorPath CloseAllFigures(const TVectorPath& path);

}  // namespace zn
