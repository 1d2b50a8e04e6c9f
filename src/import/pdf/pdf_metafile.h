#pragma once
// The page metafile: one PDF page as a flat list of painted objects (the
// media box, filled and stroked paths, clipping paths, images, text
// blocks), each with the transformation and graphics-save depth in force
// when it was painted, plus the page's list of colours and stroke styles.
// Coordinates stay in PDF user space; the page loader maps them.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "geometry/affine_matrix.h"
#include "import/model/vector_path.h"
#include "import/pdf/pdf_image.h"
#include "import/pdf/pdf_shading.h"

namespace zn {

// A PDF matrix (a, b, c, d, e, f): the same row-vector map as TAffineMatrix.
inline TAffineMatrix PdfMatrix(float a, float b, float c, float d, float e, float f) { return {e, f, a, b, c, d}; }

class TPmfGeneric {
 public:
  virtual ~TPmfGeneric() = default;
};
using TPmfList = std::vector<std::unique_ptr<TPmfGeneric>>;

// The media box as written: x1, y1, x2, y2.
class TPmfPageObj final : public TPmfGeneric {
 public:
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Rotate = 0;  // clockwise degrees for display: 0, 90, 180 or 270
};

class TPmfAffine : public TPmfGeneric {
 public:
  TAffineMatrix Matrix;
  int32_t SaveDepth = 0;
};

class TPmfShapeObj final : public TPmfAffine {
 public:
  TVectorPath Path;  // its fill mode: alternate (even-odd) or winding
  int32_t StrokeIndex = -1;
  int32_t FillIndex = -1;
  int32_t GradientIndex = -1;  // a gradient that fills in place of the colour
};

class TPmfClippingPath final : public TPmfAffine {
 public:
  TVectorPath Path;  // every figure closed
};

// Shown images share the extraction of their object within one page.
class TPmfImageObj final : public TPmfAffine {
 public:
  std::shared_ptr<const TPDFImageRaw> Image;
};

class TPmfTextMatrix final : public TPmfAffine {};

class TPmfFontStyle final : public TPmfGeneric {
 public:
  int32_t FontIndex = -1;
  float HorizScaling = 100;
  float CharSpacing = 0;
  float WordSpacing = 0;
  float FontSize = 0;
  int32_t FillIndex = -1;
  int32_t StrokeIndex = -1;
  float Rise = 0;
  bool SameAs(const TPmfFontStyle& other) const;
};

class TPmfTextString final : public TPmfGeneric {
 public:
  float Adjustment = 0;  // the TJ adjustment; 0 for none
  std::string Bytes;
  float X = 0, Y = 0;  // the text matrix's translation when shown
  uint8_t Hex = 0;     // written in hex: two-byte codes
};

// The matrix is the CTM at "BT".
class TPmfTextBlock final : public TPmfAffine {
 public:
  TPmfList Items;  // TPmfFontStyle, TPmfTextMatrix, TPmfTextString in order
  const TPmfFontStyle* CurrentStyle = nullptr;
  int32_t RenderMode = 0;
};

struct TPmfStrokeObj {
  float Width = 0;  // PDF units
  int32_t ColorIndex = 0;
};

// Fill colours and stroke styles of one page. Colours are shared by value;
// every stroked paint adds a stroke style of its own.
class TPmfReslist {
 public:
  int32_t ColorIndex(uint32_t argb);
  int32_t AddStroke(float width, uint32_t argb);
  // An equal stroke style when there is one (text styles compare by it).
  int32_t FindOrAddStroke(float width, uint32_t argb);
  const std::vector<uint32_t>& Colors() const { return colors_; }
  const std::vector<TPmfStrokeObj>& Strokes() const { return strokes_; }
  // Gradients are shared by identity: one per shading painted.
  int32_t GradientIndex(std::shared_ptr<const TPdfGradient> gradient);
  const std::vector<std::shared_ptr<const TPdfGradient>>& Gradients() const { return gradients_; }

 private:
  std::vector<uint32_t> colors_;
  std::vector<TPmfStrokeObj> strokes_;
  std::vector<std::shared_ptr<const TPdfGradient>> gradients_;
  std::unordered_map<const TPdfGradient*, int32_t> gradientIndex_;
  // Lookups by value, so that pages with many colours stay fast.
  std::unordered_map<uint32_t, int32_t> colorIndex_;
  std::map<std::pair<float, int32_t>, int32_t> strokeIndex_;
};

}  // namespace zn
