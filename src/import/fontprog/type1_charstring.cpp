/*
 * Turns Type 1 charstring bytes into a list of numbers and commands and interprets that list as a
 * path with side bearing and width. Build resets the per-glyph state and calls Run, which stacks
 * numbers and hands commands to Command; subroutine calls and seac come back into Run. Results of
 * othersubrs travel over a second stack, psStack_, from which "pop" moves them back to the
 * operands. A false result from Command means the glyph is finished and unwinds through the nested
 * Run calls.
 */
#include "import/fontprog/type1_charstring.h"

#include <algorithm>
#include <cmath>

#include "foundation/checked_int.h"
#include "import/fontprog/charstring_ops.h"

namespace zn {
namespace {

constexpr int32_t kEscape = kCharStringEscape;
constexpr size_t kType1MaxStack = 24;
constexpr size_t kMaxPsStack = 24;
constexpr size_t kFlexPoints = 7;
// Subroutines may call others many times over: a glyph that needs more
// commands than this stops there.
constexpr int64_t kMaxCommands = 200'000;
// The same for all glyphs a builder runs, so that a hostile font cannot
// make every one of its glyphs run the per-glyph maximum.
constexpr int64_t kMaxFontCommands = 20'000'000;

enum : int32_t {
  kClosePath = 9,
  kHsbw = 13,
  kSeac = kEscape + 6,
  kSbw = kEscape + 7,
  kDiv = kEscape + 12,
  kCallOtherSubr = kEscape + 16,
  kPop = kEscape + 17,
  kSetCurrentPoint = kEscape + 33,
};

enum : int32_t { kFlexEnd = 0, kFlexStart = 1, kFlexPoint = 2 };

}  // namespace

bool DecodeType1CharString(std::string_view bytes, TT1CharString& out) {
  out.clear();
  const auto byte = [&](size_t i) { return static_cast<int32_t>(static_cast<uint8_t>(bytes[i])); };
  for (size_t i = 0; i < bytes.size();) {
    const int32_t b0 = byte(i);
    if (b0 < 32) {
      if (b0 == 12) {
        if (i + 1 >= bytes.size()) return false;
        out.push_back({kEscape + byte(i + 1), true});
        i += 2;
      } else {
        out.push_back({b0, true});
        ++i;
      }
    } else if (b0 <= 246) {
      // One byte covers -107 (byte 32) to 107 (byte 246); byte 139 is 0.
      out.push_back({b0 - 139, false});
      ++i;
    } else if (b0 <= 254) {
      if (i + 1 >= bytes.size()) return false;
      // Two bytes continue where one byte ends: 247 0 is 108, 250 255 is 768 + 255 + 108 = 1131,
      // 251 0 is -108 and 254 255 is -1131.
      const int32_t v = (b0 <= 250 ? (b0 - 247) * 256 + byte(i + 1) + 108 : -(b0 - 251) * 256 - byte(i + 1) - 108);
      out.push_back({v, false});
      i += 2;
    } else {
      if (i + 4 >= bytes.size()) return false;
      // The bytes are shifted as unsigned values, so a top byte of 128 or more does not overflow a
      // signed int; FF FF FF FF becomes -1.
      const uint32_t v = static_cast<uint32_t>(byte(i + 1)) << 24 | static_cast<uint32_t>(byte(i + 2)) << 16 |
                         static_cast<uint32_t>(byte(i + 3)) << 8 | static_cast<uint32_t>(byte(i + 4));
      out.push_back({static_cast<int32_t>(v), false});
      i += 5;
    }
  }
  return true;
}

// Resets everything but fontCommands_, which keeps counting over all glyphs of this builder. Once
// that budget is spent, later glyphs stop at their first command.
TT1GlyphOutline TT1_Glyph_Builder::Build(const TT1CharString& charString) {
  out_ = {};
  stack_.clear();
  psStack_.clear();
  flexing_ = open_ = accent_ = false;
  x_ = y_ = originX_ = originY_ = 0;
  // Run lowers this on entry, so the outermost charstring works at 10 and the tenth nested
  // subroutine at 0, where kCsCallSubr refuses to go deeper.
  depth_ = 11;
  seacDepth_ = 0;
  commands_ = 0;
  Run(charString);
  return std::move(out_);
}

void TT1_Glyph_Builder::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
  if (flexing_) return;  // flex points are collected, not drawn
  out_.Path.MoveTo({static_cast<float>(x_), static_cast<float>(y_)});
  open_ = true;
}

bool TT1_Glyph_Builder::Run(const TT1CharString& cs) {
  --depth_;
  bool going = true;
  for (size_t i = 0; i < cs.size() && going; ++i) {
    if (!cs[i].Command) {
      // Numbers beyond the stack limit are dropped; the ones already stacked stay.
      if (stack_.size() < kType1MaxStack) stack_.push_back(cs[i].Value);
      continue;
    }
    // "return" ends only this charstring: going stays true and the caller resumes after its
    // callsubr. A spent command budget also breaks here, and each outer Run then stops at its own
    // next command.
    if (cs[i].Value == kCsReturn || ++commands_ > kMaxCommands || ++fontCommands_ > kMaxFontCommands) break;
    going = Command(cs[i].Value);
  }
  ++depth_;
  return going;
}

void TT1_Glyph_Builder::Seac() {
  // asb adx ady bchar achar: the base glyph, then the accent displaced so
  // that its side bearing point lands at (adx - asb, ady) from the origin.
  const double asb = stack_[0], adx = stack_[1], ady = stack_[2];
  // Character codes from the program's numbers: anything out of range
  // names no glyph.
  const int32_t base = ClampedToInt(stack_[3], -1), accent = ClampedToInt(stack_[4], -1);
  // Commands read their operands from the bottom of the stack, so it must be empty before the base
  // runs, and again before the accent.
  stack_.clear();
  // A seac inside a base or accent glyph is ignored, so composites cannot recurse.
  if (seacDepth_ > 0 || !standardGlyph_) return;
  ++seacDepth_;
  accent_ = true;  // the composite's own hsbw gives the metrics
  if (const TT1CharString* b = standardGlyph_(base)) Run(*b);
  stack_.clear();
  if (const TT1CharString* a = standardGlyph_(accent)) {
    // The accent's own hsbw adds its side bearing to this origin: with asb 50 and adx 200 the
    // origin is 150, and an accent with side bearing 50 starts at x = 200.
    originX_ = adx - asb;
    originY_ = ady;
    Run(*a);
    originX_ = originY_ = 0;
  }
  accent_ = false;
  --seacDepth_;
}

// The stack holds the arguments, their count and, on top, the othersubr number. For "4 1 3
// callothersubr pop callsubr" the number is 3 and the one argument 4 goes to psStack_, so "pop"
// returns it and subroutine 4 is called.
void TT1_Glyph_Builder::OtherSubr() {
  const int32_t number = ClampedToInt(stack_.back(), -1);
  stack_.pop_back();
  const double count = stack_.empty() ? 0 : stack_.back();
  if (!stack_.empty()) stack_.pop_back();
  // A count that is negative or larger than the stack is taken as 0, which keeps the iterator
  // arithmetic below inside the stack.
  const size_t n = count >= 0 && count <= static_cast<double>(stack_.size()) ? static_cast<size_t>(count) : 0;
  std::vector<double> args(stack_.end() - static_cast<std::ptrdiff_t>(n), stack_.end());
  stack_.resize(stack_.size() - n);
  if (number == kFlexStart) {
    flexing_ = true;
    flex_.clear();
  } else if (number == kFlexPoint) {
    // Each moveto of the sequence has only moved x_ and y_; the position reached is recorded here.
    if (flexing_ && flex_.size() < kFlexPoints) flex_.emplace_back(x_, y_);
  } else if (number == kFlexEnd && flexing_) {
    flexing_ = false;
    if (flex_.size() == kFlexPoints) {
      const auto p = [&](size_t k) { return TPoint2D{static_cast<float>(flex_[k].first), static_cast<float>(flex_[k].second)}; };
      // Point 0 is the flex reference point and is not drawn; points 1 to 6 are the control and
      // end points of the two curves.
      out_.Path.CubicTo(p(1), p(2), p(3));
      out_.Path.CubicTo(p(4), p(5), p(6));
      x_ = flex_[6].first;
      y_ = flex_[6].second;
    }
    // The two "pop"s that follow read the end point, x first.
    args = {y_, x_};
  }
  // Reversed, the first argument ends on top of psStack_ and is popped first. The flex end pair is
  // already in that order.
  if (number != kFlexEnd) std::reverse(args.begin(), args.end());
  for (const double a : args)
    if (psStack_.size() < kMaxPsStack) psStack_.push_back(a);
}

// Operands are taken from the bottom of the stack. Cases that leave by break clear it, also when a
// command had too few operands and was skipped; callsubr, div, callothersubr and pop return
// directly, because what they leave is operands for the next command.
bool TT1_Glyph_Builder::Command(int32_t code) {
  const size_t n = stack_.size();
  const auto at = [&](size_t i) { return stack_[i]; };
  const auto line = [&](double dx, double dy) {
    x_ += dx;
    y_ += dy;
    out_.Path.LineTo({static_cast<float>(x_), static_cast<float>(y_)});
  };
  const auto curve = [&](double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    const double x1 = x_ + dx1, y1 = y_ + dy1, x2 = x1 + dx2, y2 = y1 + dy2;
    x_ = x2 + dx3;
    y_ = y2 + dy3;
    out_.Path.CubicTo({static_cast<float>(x1), static_cast<float>(y1)}, {static_cast<float>(x2), static_cast<float>(y2)},
                      {static_cast<float>(x_), static_cast<float>(y_)});
  };
  switch (code) {
    case kHsbw:
    case kSbw: {
      const bool full = code == kSbw;
      if (n < (full ? 4u : 2u)) break;
      const double sbx = at(0), sby = full ? at(1) : 0;
      // While seac runs its parts the metrics stay those of the composite, but the start point
      // below is still set for each part.
      if (!accent_) {
        out_.Sbx = sbx;
        out_.Sby = sby;
        out_.Wx = full ? at(2) : at(1);
        out_.Wy = full ? at(3) : 0;
      }
      x_ = originX_ + sbx;
      y_ = originY_ + sby;
      break;
    }
    case kCsRMoveTo:
      if (n >= 2) MoveTo(x_ + at(0), y_ + at(1));
      break;
    case kCsHMoveTo:
      if (n >= 1) MoveTo(x_ + at(0), y_);
      break;
    case kCsVMoveTo:
      if (n >= 1) MoveTo(x_, y_ + at(0));
      break;
    case kCsRLineTo:
      if (n >= 2) line(at(0), at(1));
      break;
    case kCsHLineTo:
      if (n >= 1) line(at(0), 0);
      break;
    case kCsVLineTo:
      if (n >= 1) line(0, at(0));
      break;
    case kCsRRCurveTo:
      if (n >= 6) curve(at(0), at(1), at(2), at(3), at(4), at(5));
      break;
    case kCsVHCurveTo:
      if (n >= 4) curve(0, at(0), at(1), at(2), at(3), 0);
      break;
    case kCsHVCurveTo:
      if (n >= 4) curve(at(0), 0, at(1), at(2), 0, at(3));
      break;
    case kClosePath:
      // The current point stays where it is, so the next relative moveto counts from the last
      // point drawn and not from the start of the figure.
      if (open_) out_.Path.CloseFigure();
      open_ = false;
      break;
    case kSetCurrentPoint:
      if (n >= 2) {
        x_ = at(0);
        y_ = at(1);
      }
      break;
    case kCsCallSubr: {
      if (stack_.empty()) return true;
      const double number = stack_.back();
      stack_.pop_back();
      // The range is tested on the double, before the cast, so a huge value never reaches the
      // conversion. An invalid call is skipped and the glyph goes on.
      if (number < 0 || number >= static_cast<double>(subrs_.size()) || depth_ <= 0) return true;
      return Run(subrs_[static_cast<size_t>(number)]);
    }
    case kCsEndChar:
      if (open_) out_.Path.CloseFigure();
      open_ = false;
      return false;
    case kSeac:
      if (n >= 5) Seac();
      return false;
    case kDiv:
      // "7 2 div" leaves 3.5, which is why the stack holds doubles. With a zero divisor both
      // operands stay.
      if (n >= 2 && at(n - 1) != 0) {
        const double q = at(n - 2) / at(n - 1);
        stack_.resize(n - 2);
        stack_.push_back(q);
      }
      return true;
    case kCallOtherSubr:
      if (n >= 2) OtherSubr();
      return true;
    case kPop:
      if (!psStack_.empty() && stack_.size() < kType1MaxStack) {
        stack_.push_back(psStack_.back());
        psStack_.pop_back();
      }
      return true;
    default:
      break;  // hints and dotsection
  }
  stack_.clear();
  return true;
}

}  // namespace zn
