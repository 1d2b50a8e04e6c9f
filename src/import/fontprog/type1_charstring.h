#pragma once
// Type 1 charstrings: decoding the decrypted bytes into numbers and
// commands, and running them into an outline (TT1_Glyph_Builder). The run
// keeps an operand stack, follows subroutines at most 10 deep, draws flex
// sequences as their two curves and builds accented glyphs (seac) from
// their base and accent.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "import/model/vector_path.h"

namespace zn {

struct TT1Entry {
  int32_t Value = 0;  // a number, or a command code (escape 12 x as 3072 + x)
  bool Command = false;
};
using TT1CharString = std::vector<TT1Entry>;

// False when the bytes end inside a number or an escape.
bool DecodeType1CharString(std::string_view bytes, TT1CharString& out);

struct TT1GlyphOutline {
  TVectorPath Path;  // font units, y up
  double Sbx = 0, Sby = 0;
  double Wx = 0, Wy = 0;
};

class TT1_Glyph_Builder {
 public:
  // The charstring of the glyph a StandardEncoding code names (for seac);
  // null when the font has none.
  using TStandardGlyph = std::function<const TT1CharString*(int32_t code)>;

  TT1_Glyph_Builder(const std::vector<TT1CharString>& subrs, TStandardGlyph standardGlyph)
      : subrs_(subrs), standardGlyph_(std::move(standardGlyph)) {}

  TT1GlyphOutline Build(const TT1CharString& charString);

 private:
  // Runs one charstring; false once the glyph is done.
  bool Run(const TT1CharString& cs);
  bool Command(int32_t code);
  void Seac();
  void OtherSubr();
  void MoveTo(double x, double y);

  const std::vector<TT1CharString>& subrs_;
  TStandardGlyph standardGlyph_;
  TT1GlyphOutline out_;
  std::vector<double> stack_;
  std::vector<double> psStack_;  // results of othersubrs, taken by "pop"
  std::vector<std::pair<double, double>> flex_;
  bool flexing_ = false;
  bool open_ = false;
  bool accent_ = false;  // drawing the accent of a seac: widths stay
  double x_ = 0, y_ = 0;
  double originX_ = 0, originY_ = 0;  // the accent's offset
  int32_t depth_ = 11;
  int32_t seacDepth_ = 0;
  int64_t commands_ = 0;
  int64_t fontCommands_ = 0;
};

}  // namespace zn
