#pragma once
// TTextStyle: the twelve 32-bit values that give one character its look, each
// read and written as an integer or as a single by index. Import filters and
// other subsystems set styles by index, so the index table below is shared
// vocabulary. On a paragraph mark values 4, 5 and 11 carry the paragraph's
// values instead; layout reads them from the mark only.
//
// A new style has all twelve values zero; the text state holds the default
// style of new text (font entry 0, size 50). An index outside 0..11 is an
// assertion failure.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

// Lists of changed style (or fill) values, in index order.
using TMultiVarArray = std::vector<int32_t>;

enum : int32_t {
  kStyleFontEntry = 0,     // integer: entry in the document's local font server
  kStyleSize = 1,          // single: height of one em, millimetres
  kStyleWidthScale = 2,    // single, stored minus 1: horizontal stretch
  kStyleSlant = 3,         // single: radians
  kStyleSpacing = 4,       // single: extra spacing after the character, em
  kStyleLeftIndent = 4,    //   on a paragraph mark: left indent, millimetres
  kStyleBaselineShift = 5, // single: em, positive moves up
  kStyleSpaceBefore = 5,   //   on a paragraph mark: space before, times the line ascent
  kStyleRotation = 6,      // single: radians about the baseline origin
  kStyleCaseMode = 7,      // integer: kCase...
  kStyleUnderline = 8,     // integer: underline kind 0..5
  kStyleBold = 9,          // integer switch 0 or 1
  kStyleItalic = 10,       // integer switch 0 or 1
  kStyleParagraph = 11,    // flags: bits 0-2 alignment, bit 3 bullet, bit 4 space before
  kTextStyleValueCount = 12,
};

// Case modes (value 7); other values act as kCaseNormal.
enum : int32_t {
  kCaseNormal = 0,
  kCaseSuperscript = 1,
  kCaseSubscript = 2,
  kCaseSmallCaps = 3,
  kCaseAllCaps = 4,
};

// Alignment modes (value 11, bits 0-2).
enum : int32_t {
  kAlignLeft = 0,
  kAlignLeft2 = 1,
  kAlignCentre = 2,
  kAlignRight = 3,
  kAlignJustify = 4,
  kAlignJustify2 = 5,
};

class TTextStyle : public TRefObj {
 public:
  // A new style with Style's twelve values; all zero for null.
  static TRef<TTextStyle> Clone(const TTextStyle* style);

  int32_t GetIntVar(int32_t index) const;
  // Returns the style, so that calls chain.
  TTextStyle* SetIntVar(int32_t index, int32_t value);
  // The raw 32 bits of value Index.
  void SetVar(int32_t index, int32_t value) { SetIntVar(index, value); }
  float GetFloatVar(int32_t index) const;
  void SetFloatVar(int32_t index, float value);
  // Scales are stored minus 1, so that a cleared style means 1.0.
  float GetScaleVar(int32_t index) const { return GetFloatVar(index) + 1.0f; }
  void SetScaleVar(int32_t index, float value) { SetFloatVar(index, value - 1.0f); }
  // Stores the low 7 bits of B.
  void SetByteVar(int32_t index, uint8_t b) { SetIntVar(index, b & 0x7F); }
  // Bold from bit 0, italic from bit 1 of Flags.
  void SetSwitches(int32_t flags);
  bool IsVarSet(int32_t index) const { return GetIntVar(index) != 0; }
  // Italic x 2 + bold: 0 regular, 1 bold, 2 italic, 3 bold italic. A switch
  // holding any value but 0 counts as on.
  int32_t GetStyleNumber() const;

  int32_t GetAlignment() const { return values_[kStyleParagraph] & 7; }
  // Sets bits 0-2, keeping the others.
  void SetAlignment(int32_t mode);
  bool HasBullet() const { return (values_[kStyleParagraph] & kBulletBit) != 0; }
  void SetBullet(bool on) { SetParagraphFlag(kBulletBit, on); }
  bool HasSpaceBefore() const { return (values_[kStyleParagraph] & kSpaceBeforeBit) != 0; }
  void SetSpaceBefore(bool on) { SetParagraphFlag(kSpaceBeforeBit, on); }

  // Bit i set when value i of A and B differ; OldValues and NewValues are
  // cleared, then get A's and B's differing values in index order.
  static uint32_t Diff(const TTextStyle& a, const TTextStyle& b, TMultiVarArray& oldValues,
                       TMultiVarArray& newValues);
  // Writes the next entry of Values into each value whose Mask bit is set,
  // lowest index first, until the list or the mask bits run out.
  void ApplyVars(const TMultiVarArray& values, uint32_t mask);

  const std::array<int32_t, kTextStyleValueCount>& Values() const { return values_; }

 private:
  static constexpr int32_t kBulletBit = 8;
  static constexpr int32_t kSpaceBeforeBit = 16;

  void SetParagraphFlag(int32_t bit, bool on);

  std::array<int32_t, kTextStyleValueCount> values_{};
};

}  // namespace zn
