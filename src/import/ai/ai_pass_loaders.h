#pragma once
// The passes of the Illustrator reader. Each pass walks the lines of a
// range, recognises one family of operators by the operator word at the end
// of a line (or by the whole line), checks the operands on that line and
// puts one primitive into the line's slot. Lines whose operands do not fit
// (wrong count or kinds, numbers that do not parse) are skipped. Every y
// coordinate read is negated unless the file is Flipped (already y-down).
#include <string>
#include <vector>

#include "import/ai/ai_prims.h"
#include "import/ai/ai_stream.h"

namespace zn {

class TAiBaseLoader {
 public:
  TAiBaseLoader(const TAIStream& stream, TAIPrimList& prims) : stream_(stream), prims_(prims) {}
  // Runs the pass over First .. Last, cut to the lines of the list.
  void Run(int32_t first, int32_t last);

 protected:
  virtual ~TAiBaseLoader() = default;
  virtual void LoadLine(int32_t line) = 0;

  const TAIStream& stream_;
  TAIPrimList& prims_;
};

// Colours (g G k K Xa XA XX x X) and pen widths (w).
class TAiColorLoader final : public TAiBaseLoader {
 public:
  using TAiBaseLoader::TAiBaseLoader;

 private:
  void LoadLine(int32_t line) override;
};

// Group, compound, clip, text and ignored-block markers, by the whole line.
class TAiGroupLoader final : public TAiBaseLoader {
 public:
  using TAiBaseLoader::TAiBaseLoader;

 private:
  void LoadLine(int32_t line) override;
};

// Painting operators, by the whole line; "1 XR" and "0 XR" switch the
// even-odd rule on and off for the operators that follow.
class TAiPathLoader final : public TAiBaseLoader {
 public:
  using TAiBaseLoader::TAiBaseLoader;

 private:
  void LoadLine(int32_t line) override;
  bool evenOdd_ = false;
};

// Moves, lines and the curve forms (c, v, y and their kin), and "cp".
class TAiGeoLoader final : public TAiBaseLoader {
 public:
  TAiGeoLoader(const TAIStream& stream, TAIPrimList& prims, bool flipped)
      : TAiBaseLoader(stream, prims), flipped_(flipped) {}

 private:
  void LoadLine(int32_t line) override;
  float Y(float y) const { return flipped_ ? y : -y; }
  void Store(int32_t line, std::unique_ptr<TAIPrim> prim, TPoint2D last);

  bool flipped_;
  // The last point stored by this pass: the first control of a v-curve.
  TPoint2D current_;
  bool hasCurrent_ = false;
};

// Raster blocks between "%AI5_BeginRaster" and "%AI5_EndRaster" lines:
// 8-bit grey, RGB or CMYK samples in hexadecimal. A block that fails any
// test gives no image and the pass goes on.
void AiLoadRasters(const TAIStream& stream, TAIPrimList& prims, int32_t first, int32_t last, bool flipped);
// The largest sample data a raster block may declare.
inline constexpr int64_t kAiMaxRasterBytes = 75000000;

// Text blocks between the group markers "0 To" and "TO" of a filled list:
// the text operators of a block applied to the running text state, one text
// primitive on the block's end line when it has characters.
void AiLoadTexts(const TAIStream& stream, TAIPrimList& prims, int32_t first, int32_t last, bool flipped);

}  // namespace zn
