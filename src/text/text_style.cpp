/*
 * Keeps a character's look as an array of raw 32-bit values and compares or patches it by index.
 * Floats pass bit for bit through the integer accessors, which share one range check. Diff and
 * ApplyVars form a pair: the mask and list that one produces are what the other writes back.
 */
#include "text/text_style.h"

#include <bit>
#include <string>

#include "foundation/assertion.h"

namespace zn {
namespace {

void CheckIndex(int32_t index) {
  ZN_ASSERT_MSG(index >= 0 && index < kTextStyleValueCount, "Text style index " + std::to_string(index));
}

}  // namespace

TRef<TTextStyle> TTextStyle::Clone(const TTextStyle* style) {
  auto copy = MakeRef<TTextStyle>();
  if (style) copy->values_ = style->values_;
  return copy;
}

int32_t TTextStyle::GetIntVar(int32_t index) const {
  CheckIndex(index);
  return values_[index];
}

TTextStyle* TTextStyle::SetIntVar(int32_t index, int32_t value) {
  CheckIndex(index);
  values_[index] = value;
  return this;
}

float TTextStyle::GetFloatVar(int32_t index) const { return std::bit_cast<float>(GetIntVar(index)); }

void TTextStyle::SetFloatVar(int32_t index, float value) { SetIntVar(index, std::bit_cast<int32_t>(value)); }

void TTextStyle::SetSwitches(int32_t flags) {
  values_[kStyleBold] = flags & 1;
  values_[kStyleItalic] = (flags >> 1) & 1;
}

int32_t TTextStyle::GetStyleNumber() const {
  return (values_[kStyleItalic] != 0 ? 2 : 0) + (values_[kStyleBold] != 0 ? 1 : 0);
}

void TTextStyle::SetAlignment(int32_t mode) {
  // Masking both sides protects the flags above bit 2: 24 (bullet and space before) with mode 2
  // becomes 26.
  values_[kStyleParagraph] = (values_[kStyleParagraph] & ~7) | (mode & 7);
}

void TTextStyle::SetParagraphFlag(int32_t bit, bool on) {
  if (on)
    values_[kStyleParagraph] |= bit;
  else
    values_[kStyleParagraph] &= ~bit;
}

uint32_t TTextStyle::Diff(const TTextStyle& a, const TTextStyle& b, TMultiVarArray& oldValues,
                          TMultiVarArray& newValues) {
  oldValues.clear();
  newValues.clear();
  uint32_t mask = 0;
  for (int32_t i = 0; i < kTextStyleValueCount; ++i) {
    // The raw bits are compared, so 0.0 and -0.0 count as different.
    if (a.values_[i] == b.values_[i]) continue;
    mask |= 1u << i;
    oldValues.push_back(a.values_[i]);
    newValues.push_back(b.values_[i]);
  }
  return mask;
}

void TTextStyle::ApplyVars(const TMultiVarArray& values, uint32_t mask) {
  size_t next = 0;
  // Mask 514 with two values writes them to indices 1 and 9. The list must match the mask, as it
  // holds no indices itself.
  for (int32_t i = 0; i < kTextStyleValueCount && next < values.size() && (mask >> i) != 0; ++i)
    if (mask & (1u << i)) values_[i] = values[next++];
}

}  // namespace zn
