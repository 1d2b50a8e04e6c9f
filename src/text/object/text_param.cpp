/*
 * Fills, copies and edits a text's parameter block, whose 32-bit slots hold integers directly and
 * floats as their bit patterns. Defaults are laid down in two passes, fixed values first and the
 * user's settings over them. The placement is kept as separate scale, angle, skew and origin
 * slots, which GetFrame and SetFrame convert to and from an affine matrix.
 */
#include "text/object/text_param.h"

#include <bit>

#include "document/def_props.h"

namespace zn {
namespace {

constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

// -pi/2 as stored: the arc starts at the top.
constexpr int32_t kArcStartBits = static_cast<int32_t>(0xBFC90FDBu);

// Setting-backed slots, in setting order; Single unless marked integer.
struct TSettingSlot {
  int32_t SettingID;
  int32_t Slot;
  bool IsInteger;
};

// IsInteger must match how the slot is stored: a wrong flag would make ApplySettingDefaults treat
// float bits as an integer or the reverse.
constexpr TSettingSlot kSettingSlots[] = {
    {kTextLineSpacingSetting, kTextLineSpacingSlot, false},
    {kTextCharSpacingSetting, kTextCharSpacingSlot, false},
    {kTextRadiusSetting, kTextRadiusSlot, false},
    {kTextArcModeSetting, kTextArcModeSlot, true},
    {kTextColumnsSetting, kTextColumnsSlot, true},
    {kTextColumnGapSetting, kTextColumnGapSlot, false},
    {kTextBreakModeSetting, kTextBreakModeSlot, true},
    {kTextLetterShareSetting, kTextLetterShareSlot, false},
    {kTextStretchFactorSetting, kTextStretchFactorSlot, false},
    {kTextKerningSetting, kTextKerningSlot, true},
};

}  // namespace

// The reset runs in this body because a virtual call made from the base constructor would not yet
// reach this class's GetDefaultValues.
TTextParam::TTextParam() : TParamObj(kTypeID, kTextParamSlotCount) { ResetToDefaults(); }

void TTextParam::GetDefaultValues(TParamStream& values) const {
  // A value's position is its slot number, so the list must follow the slot enum and hold
  // kTextParamSlotCount entries. For example, tkArtistic is the fourteenth value, index 13, which
  // is kTextKindSlot.
  values = {
      Bits(1.0f), Bits(1.0f),                      // kept values
      Bits(0.0f), Bits(0.0f),                      // angle, skew
      Bits(1.0f), Bits(1.0f),                      // scale x, y
      Bits(0.0f), Bits(0.0f),                      // origin
      Bits(0.0f), Bits(0.0f),                      // frame size
      Bits(1.0f), Bits(1.0f), Bits(0.0f),          // word, line, character spacing
      tkArtistic, toBreakWords,                    // kind, options
      kArcStartBits, Bits(0.0f), 0,                // arc start, radius, arc mode
      1, Bits(0.1f), 1,                            // columns, gap, break mode
      0, 0,                                        // unused
      Bits(0.0f), Bits(0.2f), Bits(0.1f),          // bullet indent, letter share, stretch
      1,                                           // pair kerning
  };
  ApplySettingDefaults(values);
}

void TTextParam::ApplySettingDefaults(TParamStream& values) {
  for (const TSettingSlot& s : kSettingSlots) {
    // A stream too short to hold the slot is left at its length, not extended.
    if (s.Slot >= static_cast<int32_t>(values.size())) continue;
    if (s.IsInteger) {
      DefPropReadInt(s.SettingID, values[s.Slot]);
    } else {
      // The reader needs a real float, so the bits are converted and back: 1.0f is stored as
      // 0x3F800000. Starting from the present value keeps the slot unchanged if nothing is read.
      float value = std::bit_cast<float>(values[s.Slot]);
      DefPropReadFloat(s.SettingID, value);
      values[s.Slot] = Bits(value);
    }
  }
}

std::unique_ptr<TParamObj> TTextParam::Clone() const { return CloneText(); }

std::unique_ptr<TTextParam> TTextParam::CloneText() const {
  auto copy = std::make_unique<TTextParam>();
  copy->Assign(*this);
  return copy;
}

void TTextParam::GetFrame(TAffineMatrix& matrix) const {
  AffineBuild(matrix, GetFloat(kTextScaleXSlot), GetFloat(kTextScaleYSlot), GetFloat(kTextOriginXSlot),
              GetFloat(kTextOriginYSlot), GetFloat(kTextAngleSlot), GetFloat(kTextSkewSlot));
}

TAffineMatrix TTextParam::GetFrame() const {
  TAffineMatrix matrix;
  GetFrame(matrix);
  return matrix;
}

void TTextParam::SetFrame(const TAffineMatrix& matrix) {
  TAffineParams p;
  AffineDecompose(matrix, p);
  SetFloat(kTextScaleXSlot, static_cast<float>(p.ScaleX));
  SetFloat(kTextScaleYSlot, static_cast<float>(p.ScaleY));
  SetFloat(kTextAngleSlot, static_cast<float>(p.Angle));
  SetFloat(kTextSkewSlot, static_cast<float>(p.Skew));
  // The translation comes straight from the matrix; only the other four values need the
  // decomposition.
  SetFloat(kTextOriginXSlot, matrix.DX);
  SetFloat(kTextOriginYSlot, matrix.DY);
}

void TTextParam::SetOrigin(const TPoint2D& p) {
  SetFloat(kTextOriginXSlot, p.X);
  SetFloat(kTextOriginYSlot, p.Y);
}

void TTextParam::SetOption(int32_t mask, bool on) {
  const int32_t options = GetInt(kTextOptionsSlot);
  // Bits outside the mask are kept: options 1 with mask 4 switched on gives 5, and switching mask
  // 1 off then gives 4.
  SetInt(kTextOptionsSlot, on ? options | mask : options & ~mask);
}

}  // namespace zn
