#pragma once
// The intermediate vector model of the imports: a TmfpLogo is a flat list of
// drawing items in the units of the source file, in drawing order (first
// item lowest), with the frame that maps the source onto the document in
// millimetres. Readers fill it and hand it on; the converter
// (mfp_converter.h) turns it into document objects. The model is not changed
// after it has been handed on.
//
// Colours are already fill references: an RGB colour is
// 0x10000000 | (R << 16) | (G << 8) | B, and -1 means none.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "import/model/vector_path.h"

namespace zn {

// The fill reference of an RGB colour and the one of black.
inline constexpr int32_t MfpRgb(uint8_t r, uint8_t g, uint8_t b) { return 0x10000000 | r << 16 | g << 8 | b; }
inline constexpr int32_t kMfpBlack = 0x10000000;
inline constexpr int32_t kMfpNone = -1;

// Pen styles of the outline: 0 none, 1 solid, above 1 a dash id.
enum : int32_t { kMfpPenNone = 0, kMfpPenSolid = 1 };

class TmfpGeneric : public TRefObj {
 public:
  // Maps the item's own coordinates into the units of the logo's
  // SourceBounds. A new item starts with the zero matrix: producers set it.
  TAffineMatrix Matrix{0, 0, 0, 0, 0, 0};

 protected:
  ~TmfpGeneric() override = default;
};

class TmfpFilled : public TmfpGeneric {
 public:
  int32_t FillColor = kMfpNone;
  int32_t PenColor = kMfpNone;
  int32_t PenStyle = kMfpPenNone;
  float PenWidth = 0;  // source units, taken over unscaled

 protected:
  ~TmfpFilled() override = default;
};

class TmfpGeoPath final : public TmfpFilled {
 public:
  // Takes Path over; null clears it.
  void SetPath(std::unique_ptr<TVectorPath> path) { path_ = std::move(path); }
  const TVectorPath* GetPath() const { return path_.get(); }
  // Computed by the first call and kept: a call before the path is set
  // keeps the empty rectangle, and SetPath does not reset it.
  TRect2D GetBounds();

 private:
  std::unique_ptr<TVectorPath> path_;
  TRect2D bounds_ = kEmptyImportRect;
  bool boundsComputed_ = false;
};

class TmfpLogo final : public TRefObj {
 public:
  // Appends Item; null is ignored.
  void Add(TRef<TmfpGeneric> item);
  // A producer treats 0 as nothing decoded and drops the logo.
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  // Null for an index out of range.
  TmfpGeneric* GetItem(int32_t index) const;
  void Clear() { items_.clear(); }

  TRect2D Bounds;        // millimetres
  TRect2D SourceBounds;  // the same frame in source units
  TAffineMatrix Matrix;  // SourceBounds onto Bounds

 private:
  std::vector<TRef<TmfpGeneric>> items_;
};

// A black hairline outline without fill holding Path, placed by the
// identity: what the DXF and plotter readers make of every figure.
TRef<TmfpGeoPath> MakeHairlinePath(std::unique_ptr<TVectorPath> path);

}  // namespace zn
