#pragma once
// TTextParam: the text parameters of a text object as 27 slots of 32 bits
// (type ID 30): the text kind, the placement, spacing, arc/path and frame
// settings, option bits and the kerning mode. New blocks start from fixed
// defaults, overridden by the user's text settings where a default-property
// reader is installed.
#include <cstdint>
#include <memory>

#include "foundation/data/param_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

namespace zn {

// Text kinds (slot kTextKindSlot).
enum : int32_t {
  tkArtistic = 0,
  tkArc = 1,
  tkVertical = 2,
  tkPath = 3,
  tkFrame = 4,
};

// Slots of the text parameters.
enum : int32_t {
  kTextKeptSlot0 = 0,        // Single, kept but not used by layout
  kTextKeptSlot1 = 1,        // Single, kept but not used by layout
  kTextAngleSlot = 2,        // Single: placement angle (radians)
  kTextSkewSlot = 3,         // Single: placement skew
  kTextScaleXSlot = 4,       // Single: placement scale x
  kTextScaleYSlot = 5,       // Single: placement scale y
  kTextOriginXSlot = 6,      // Single: placement origin x (mm)
  kTextOriginYSlot = 7,      // Single: placement origin y (mm)
  kTextFrameWidthSlot = 8,   // Single: frame width, 0 unless framed
  kTextFrameHeightSlot = 9,  // Single: frame height, 0 unless framed
  kTextWordSpacingSlot = 10, // Single: factor on every space's advance
  kTextLineSpacingSlot = 11, // Single: line spacing factor
  kTextCharSpacingSlot = 12, // Single: extra advance in character sizes
  kTextKindSlot = 13,        // Integer: text kind
  kTextOptionsSlot = 14,     // Integer: option bits (below)
  kTextStartSlot = 15,       // Single: arc start angle / start along the path
  kTextRadiusSlot = 16,      // Single: arc radius / distance from the path
  kTextArcModeSlot = 17,     // Integer: 0 to 2
  kTextColumnsSlot = 18,     // Integer: frame columns
  kTextColumnGapSlot = 19,   // Single: gap as a share of one column plus gap
  kTextBreakModeSlot = 20,   // Integer: 2 optimal breaking, else line by line
  kTextUnused21Slot = 21,
  kTextUnused22Slot = 22,
  kTextBulletIndentSlot = 23,   // Single: 0 lets the packer choose
  kTextLetterShareSlot = 24,    // Single: justification share of letter spacing
  kTextStretchFactorSlot = 25,  // Single: factor on stretch and shrink
  kTextKerningSlot = 26,        // Integer: 0 none, 1 pair kerning, 2+ optical
  kTextParamSlotCount = 27,
};

// Option bits of kTextOptionsSlot.
enum : int32_t {
  toBreakWords = 1,   // a word that does not fit may be broken (frame text)
  toWrapInShape = 2,  // frame text flows around other objects
  toVertical = 4,
};

// Setting ids of the user's defaults for new text.
enum : int32_t {
  kTextLineSpacingSetting = 300006,
  kTextCharSpacingSetting = 300007,
  kTextRadiusSetting = 300008,
  kTextArcModeSetting = 300009,
  kTextColumnsSetting = 300010,
  kTextColumnGapSetting = 300011,
  kTextBreakModeSetting = 300012,
  kTextLetterShareSetting = 300013,
  kTextStretchFactorSetting = 300014,
  kTextKerningSetting = 300015,
};

class TTextParam final : public TParamObj {
 public:
  static constexpr int32_t kTypeID = 30;

  // The defaults, settings applied.
  TTextParam();

  // The fixed defaults, then ApplySettingDefaults on them.
  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;
  std::unique_ptr<TTextParam> CloneText() const;

  // Overrides the ten setting-backed slots of Values with the installed
  // reader's values; untouched without a reader.
  static void ApplySettingDefaults(TParamStream& values);

  TParamStream& GetValueArray() { return Slots; }
  int32_t GetKind() const { return GetInt(kTextKindSlot); }

  // The placement matrix of slots 2 to 7.
  void GetFrame(TAffineMatrix& matrix) const;
  TAffineMatrix GetFrame() const;
  // Splits Matrix into slots 4, 5, 2, 3 and its translation into 6, 7; each
  // changed slot marks the change mask.
  void SetFrame(const TAffineMatrix& matrix);
  void SetOrigin(const TPoint2D& p);

  // True when every bit of Mask is set.
  bool HasOptions(int32_t mask) const { return (GetInt(kTextOptionsSlot) & mask) == mask; }
  void SetOption(int32_t mask, bool on);
  bool BreaksWords() const { return HasOptions(toBreakWords); }
  bool WrapsInShape() const { return HasOptions(toWrapInShape); }
  bool IsVertical() const { return HasOptions(toVertical); }
  void SetBreaksWords(bool on) { SetOption(toBreakWords, on); }
  void SetWrapsInShape(bool on) { SetOption(toWrapInShape, on); }
  void SetVertical(bool on) { SetOption(toVertical, on); }
};

}  // namespace zn
