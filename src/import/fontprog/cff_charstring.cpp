// Running a Type 2 charstring of a CFF program into an outline.
#include <algorithm>
#include <cmath>

#include "import/fontprog/cff_parser.h"
#include "import/fontprog/charstring_ops.h"

namespace zn {

namespace {

// Run drops numbers pushed beyond this many, so an operator sees the first 48 operands.
constexpr size_t kMaxStack = 48;
// Run takes one level on entry and gives it back on exit. The glyph's own charstring uses the
// first, which leaves ten for nested calls.
constexpr int32_t kSubrDepth = 11;
// Subroutines may call others many times over: a glyph that needs more
// operators than this is taken as hostile and dropped.
constexpr int64_t kMaxOperators = 200'000;

enum : int32_t {
  kHStemHM = 18,
  kHintMask = 19,
  kCntrMask = 20,
  kVStemHM = 23,
  kRCurveLine = 24,
  kRLineCurve = 25,
  kVVCurveTo = 26,
  kHHCurveTo = 27,
  kShortInt = 28,
  kCallGSubr = 29,
  kHFlex = kCffEscape + 34,
  kFlex = kCffEscape + 35,
  kHFlex1 = kCffEscape + 36,
  kFlex1 = kCffEscape + 37,
};

}  // namespace

// The state of one glyph's run; subroutines share it.
class TCffCharStringRun {
 public:
  // The width starts as the default and changes only if the charstring carries one of its own.
  TCffCharStringRun(TType1CParser& parser, const TCffPrivateDict& priv, TVectorPath& path)
      : parser_(parser), reader_(parser.reader_), path_(path), width_(priv.DefaultWidthX),
        nominal_(priv.NominalWidthX) {
    if (priv.Subrs > 0 && !parser.ReadIndex(priv.Subrs, localSubrs_)) {
      localSubrs_ = {};
      parser.ok_ = true;  // a broken local INDEX only disables local calls
    }
    localBias_ = CffSubrBias(localSubrs_.Count);
  }

  // Runs the charstring [Start, End); false when the glyph ended (endchar,
  // an error or a bad subroutine number).
  bool Run(int64_t start, int64_t end);
  // Turns false for wrong operand counts and spent operator budgets. A bad subroutine number or a
  // truncated charstring leaves it true, so the outline drawn so far is kept.
  bool Ok() const { return ok_; }
  float Width() const { return width_; }

 private:
  // A width can only sit below the operands of the first stem, mask, move or endchar operator,
  // stored as a difference from the nominal width. With nominal 600, the operands -50 10 20 of a
  // first rmoveto give width 550 and leave 10 20. This may shorten the stack, so callers must look
  // at stack_.size() again and not at a count taken earlier.
  void TakeWidth(bool present) {
    if (firstOp_ && present) {
      width_ = nominal_ + static_cast<float>(stack_.front());
      stack_.erase(stack_.begin());
    }
    firstOp_ = false;
  }
  void Close() {
    if (open_) path_.CloseFigure();
    open_ = false;
  }
  // Charstrings have no close operator; starting a new contour is what closes the previous one.
  void MoveBy(double dx, double dy) {
    Close();
    x_ += dx;
    y_ += dy;
    path_.MoveTo(Point(x_, y_));
    open_ = true;
  }
  void LineBy(double dx, double dy) {
    // A line or curve with no contour open starts one at the current point.
    if (!open_) MoveBy(0, 0);
    x_ += dx;
    y_ += dy;
    path_.LineTo(Point(x_, y_));
  }
  // Each pair is relative to the point before it, not to the start of the curve. From (0, 0), the
  // values 10 0 10 10 0 10 give control points (10, 0) and (20, 10) and the end point (20, 20).
  void CurveBy(double dxa, double dya, double dxb, double dyb, double dxc, double dyc) {
    if (!open_) MoveBy(0, 0);
    const double x1 = x_ + dxa, y1 = y_ + dya;
    const double x2 = x1 + dxb, y2 = y1 + dyb;
    x_ = x2 + dxc;
    y_ = y2 + dyc;
    path_.CubicTo(Point(x1, y1), Point(x2, y2), Point(x_, y_));
  }
  // Positions are summed as doubles and narrowed only here, so float rounding does not build up
  // along a contour.
  static TPoint2D Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
  double At(size_t i) const { return stack_[i]; }
  // Returns false to end the glyph.
  bool Operator(int32_t op, int64_t& pos);
  void AlternatingLines(bool horizontal);
  void AlternatingCurves(bool horizontal);
  void Flex(int32_t op);

  TType1CParser& parser_;
  TBaseParser& reader_;
  TVectorPath& path_;
  TCffIndex localSubrs_;
  int32_t localBias_ = 107;
  std::vector<double> stack_;
  double x_ = 0, y_ = 0;
  bool open_ = false;
  bool firstOp_ = true;
  bool ok_ = true;
  float width_;
  float nominal_;
  int32_t stems_ = 0;
  int32_t depth_ = kSubrDepth;
  int64_t operators_ = 0;
};

// Starting horizontally, 10 20 30 goes 10 across, 20 up and 30 across.
void TCffCharStringRun::AlternatingLines(bool horizontal) {
  for (const double d : stack_) {
    if (horizontal) LineBy(d, 0);
    else LineBy(0, d);
    horizontal = !horizontal;
  }
}

void TCffCharStringRun::AlternatingCurves(bool horizontal) {
  const size_t n = stack_.size();
  for (size_t i = 0; i + 4 <= n; i += 4) {
    // Only the last group can have a fifth operand, which gives the curve's end a slant instead of
    // a strictly horizontal or vertical tangent. With nine operands, the group at 0 has nine left
    // and gets 0, and the group at 4 has five left and takes operand 8.
    const double last = n - i == 5 ? At(i + 4) : 0;
    if (horizontal) CurveBy(At(i), 0, At(i + 1), At(i + 2), last, At(i + 3));
    else CurveBy(0, At(i), At(i + 1), At(i + 2), At(i + 3), last);
    horizontal = !horizontal;
  }
}

// The flex operators draw two curves; the depth operand is a hint only.
void TCffCharStringRun::Flex(int32_t op) {
  const size_t n = stack_.size();
  if (op == kHFlex && n >= 7) {
    CurveBy(At(0), 0, At(1), At(2), At(3), 0);
    // The second curve undoes the first one's rise with -At(2), so the pair ends at the height
    // where it began.
    CurveBy(At(4), 0, At(5), -At(2), At(6), 0);
  } else if (op == kFlex && n >= 12) {
    CurveBy(At(0), At(1), At(2), At(3), At(4), At(5));
    CurveBy(At(6), At(7), At(8), At(9), At(10), At(11));
  } else if (op == kHFlex1 && n >= 9) {
    CurveBy(At(0), At(1), At(2), At(3), At(4), 0);
    // The last dy is the negated sum of the other three, which again returns to the starting
    // height.
    CurveBy(At(5), 0, At(6), At(7), At(8), -(At(1) + At(3) + At(7)));
  } else if (op == kFlex1 && n >= 11) {
    double dx = 0, dy = 0;
    // Sums the first five points, since the eleventh operand is a single coordinate whose axis
    // depends on the larger total. The other axis returns to its starting value: sums of 100 and 5
    // make operand 10 the final dx and -5 the final dy.
    for (size_t i = 0; i < 10; i += 2) {
      dx += At(i);
      dy += At(i + 1);
    }
    CurveBy(At(0), At(1), At(2), At(3), At(4), At(5));
    if (std::abs(dx) > std::abs(dy)) CurveBy(At(6), At(7), At(8), At(9), At(10), -dy);
    else CurveBy(At(6), At(7), At(8), At(9), -dx, At(10));
  } else {
    ok_ = false;
  }
}

// The count n is taken before TakeWidth may remove an operand. Leaving the switch by break clears
// the stack, while the subroutine calls return early and so keep it for the code that follows.
bool TCffCharStringRun::Operator(int32_t op, int64_t& pos) {
  const size_t n = stack_.size();
  switch (op) {
    case kCsHStem:
    case kCsVStem:
    case kHStemHM:
    case kVStemHM:
      // Stem hints come in pairs, so an odd count means that a width is in front.
      TakeWidth(n % 2 == 1);
      stems_ += static_cast<int32_t>(stack_.size() / 2);
      break;
    case kHintMask:
    case kCntrMask:
      TakeWidth(n % 2 == 1);
      // Operands still waiting here are stem hints whose operator was left out, and they have to
      // be counted before the mask is measured. The mask has one bit per stem, so 9 stems take 2
      // bytes. Skipping them through the caller's pos keeps mask data from being run as operators.
      stems_ += static_cast<int32_t>(stack_.size() / 2);
      pos += (stems_ + 7) / 8;
      break;
    case kCsRMoveTo:
      TakeWidth(n == 3);
      // Fails on a spare operand as well, because TakeWidth removes one only at the first
      // operator.
      if (stack_.size() != 2) return ok_ = false;
      MoveBy(At(0), At(1));
      break;
    case kCsHMoveTo:
    case kCsVMoveTo:
      TakeWidth(n == 2);
      if (stack_.size() != 1) return ok_ = false;
      if (op == kCsHMoveTo) MoveBy(At(0), 0);
      else MoveBy(0, At(0));
      break;
    case kCsEndChar:
      TakeWidth(n == 1 || n == 5);
      Close();
      // False passes up through every nested Run, so an endchar inside a subroutine ends the whole
      // glyph.
      return false;
    case kCsRLineTo:
      if (n < 2 || n % 2) return ok_ = false;
      for (size_t i = 0; i < n; i += 2) LineBy(At(i), At(i + 1));
      break;
    case kCsHLineTo:
    case kCsVLineTo:
      if (n < 1) return ok_ = false;
      AlternatingLines(op == kCsHLineTo);
      break;
    case kCsRRCurveTo:
      if (n < 6 || n % 6) return ok_ = false;
      for (size_t i = 0; i < n; i += 6) CurveBy(At(i), At(i + 1), At(i + 2), At(i + 3), At(i + 4), At(i + 5));
      break;
    case kRCurveLine:
      if (n < 8 || (n - 2) % 6) return ok_ = false;
      // The last two operands are kept for the line: with 14, curves start at 0 and 6 and the line
      // uses 12 and 13.
      for (size_t i = 0; i + 2 < n; i += 6) CurveBy(At(i), At(i + 1), At(i + 2), At(i + 3), At(i + 4), At(i + 5));
      LineBy(At(n - 2), At(n - 1));
      break;
    case kRLineCurve:
      if (n < 8 || (n - 6) % 2) return ok_ = false;
      for (size_t i = 0; i + 6 < n; i += 2) LineBy(At(i), At(i + 1));
      CurveBy(At(n - 6), At(n - 5), At(n - 4), At(n - 3), At(n - 2), At(n - 1));
      break;
    case kVVCurveTo:
    case kHHCurveTo: {
      if (n < 4 || (n % 4 != 0 && n % 4 != 1)) return ok_ = false;
      // The odd operand shifts the start tangent of the first curve only, which is why the loop
      // step sets it to 0. For hhcurveto, 3 10 20 5 30 draws the offsets (10, 3), (20, 5) and (30,
      // 0).
      double extra = n % 4 ? At(0) : 0;
      for (size_t i = n % 4; i + 4 <= n; i += 4, extra = 0) {
        if (op == kVVCurveTo) CurveBy(extra, At(i), At(i + 1), At(i + 2), 0, At(i + 3));
        else CurveBy(At(i), extra, At(i + 1), At(i + 2), At(i + 3), 0);
      }
      break;
    }
    case kCsVHCurveTo:
    case kCsHVCurveTo:
      if (n < 4 || (n % 4 != 0 && n % 4 != 1)) return ok_ = false;
      AlternatingCurves(op == kCsHVCurveTo);
      break;
    case kCsCallSubr:
    case kCallGSubr: {
      if (stack_.empty()) return true;
      const double number = stack_.back();
      // Only the subroutine number is popped. Operands below it stay for the subroutine, and what
      // that leaves behind is there for the caller.
      stack_.pop_back();
      const TCffIndex& subrs = op == kCsCallSubr ? localSubrs_ : parser_.globalSubrs_;
      // Stored numbers are shifted by the bias so that small encodings cover more subroutines:
      // with bias 107, the operand -107 calls entry 0.
      const double index = number + (op == kCsCallSubr ? localBias_ : parser_.globalBias_);
      int64_t start = 0, end = 0;
      if (!std::isfinite(index) || index < 0 || index >= subrs.Count ||
          !parser_.IndexEntry(subrs, static_cast<int32_t>(index), start, end))
        return false;
      return depth_ <= 0 || Run(start, end);  // the eleventh nested call is not made
    }
    case kCsReturn:
      return true;
    case kHFlex:
    case kFlex:
    case kHFlex1:
    case kFlex1:
      Flex(op);
      if (!ok_) return false;
      break;
    default:
      break;  // arithmetic, storage and dotsection: operands dropped
  }
  stack_.clear();
  return true;
}

bool TCffCharStringRun::Run(int64_t start, int64_t end) {
  --depth_;
  bool going = true;
  for (int64_t pos = start; pos < end && going;) {
    const uint32_t b0 = reader_.ReadByte(pos);
    if (!reader_.Ok()) break;
    double value = 0;
    // Of the low bytes only 28 starts a number here. 29 and 30 are number prefixes in a DICT but
    // operators in a charstring, so they must not reach ReadDictNumber.
    if (b0 == kShortInt || b0 >= 32) {
      if (b0 == 255) {
        // 255 introduces a 16.16 fixed-point number, which a DICT does not have: the bytes 00 01
        // 80 00 give 98304 / 65536 = 1.5.
        value = static_cast<int32_t>(reader_.ReadBytes(pos + 1, 4)) / 65536.0;
        pos += 5;
      } else if (!parser_.ReadDictNumber(pos, value)) {
        break;
      }
      if (!reader_.Ok()) break;
      if (stack_.size() < kMaxStack) stack_.push_back(value);
      continue;
    }
    ++pos;
    int32_t op = static_cast<int32_t>(b0);
    if (op == 12) op = kCffEscape + static_cast<int32_t>(reader_.ReadByte(pos++));
    if (!reader_.Ok()) break;
    // Ends this level only; going is still true, so the calling charstring carries on after its
    // call.
    if (op == kCsReturn) break;
    // Two limits apply: one counts this glyph's operators across all its subroutines, the other is
    // held by the parser and used up by all glyphs together.
    if (++operators_ > kMaxOperators || --parser_.operatorBudget_ < 0) {
      ok_ = false;
      break;
    }
    going = Operator(op, pos);
  }
  reader_.ResetOk();  // a charstring running past its end keeps what it drew
  ++depth_;
  return going;
}

// The outline is built in font units and scaled at the end, while the width is also multiplied by
// 1000. At a scale of 0.001, x = 500 becomes 0.5 and a width of 500 stays 500. On failure path is
// left as it was and width is 0.
bool TType1CParser::GetGlyphPath(int32_t glyph, TVectorPath& path, float& width) {
  width = 0;
  if (!Ok() || glyph < 0 || glyph >= glyphCount_) return false;
  // A glyph without an entry uses font DICT 0, and a missing private DICT means default widths and
  // no local subroutines.
  const size_t fd = glyph < static_cast<int32_t>(fdSelect_.size()) ? fdSelect_[static_cast<size_t>(glyph)] : 0;
  const TCffPrivateDict priv = fd < privates_.size() ? privates_[fd] : TCffPrivateDict();
  int64_t start = 0, end = 0;
  if (!IndexEntry(charStrings_, glyph, start, end)) {
    // The reader's flag is shared by all glyphs; left cleared, it would stop the next glyph's run
    // at its first byte.
    reader_.ResetOk();
    return false;
  }
  TVectorPath units;
  TCffCharStringRun run(*this, priv, units);
  run.Run(start, end);
  if (!run.Ok()) return false;
  TAffineMatrix scale;
  scale.M11 = scale.M22 = static_cast<float>(fontScale_);
  path = units.Transformed(scale);
  width = static_cast<float>(run.Width() * fontScale_ * 1000.0);
  return true;
}

}  // namespace zn
