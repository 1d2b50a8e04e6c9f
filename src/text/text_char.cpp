/*
 * Keeps a character's kind, state bits and fill consistent, and makes independent copies of it.
 * Class and state changes mask single bits, so the other bits in the same word survive.
 */
#include "text/text_char.h"

namespace zn {

void TTextChar::SetCharClass(uint16_t classBits) {
  // A bullet (kind 2) offered kClassLetter ends up as plain 2; class bits it already had are
  // cleared too.
  const uint16_t bits = IsOrdinary() ? (classBits & kCharClassMask) : 0;
  kind_ = static_cast<uint16_t>((kind_ & ~kCharClassMask) | bits);
}

void TTextChar::SetFillStyle(std::unique_ptr<TFillStyle> fill) {
  // Without this test, handing back the character's own fill would delete the object it still
  // holds.
  if (fill.get() == fill_.get()) {
    fill.release();  // already ours
    return;
  }
  fill_ = std::move(fill);
}

TTextChar* TTextChar::SetState(int32_t bit, bool on) {
  if (bit < 0 || bit > 15) return this;
  const auto b = static_cast<uint16_t>(1u << bit);
  state_ = static_cast<uint16_t>(on ? state_ | b : state_ & ~b);
  return this;
}

bool TTextChar::GetState(int32_t bit) const { return bit >= 0 && bit <= 15 && (state_ >> bit) & 1; }

void TTextChar::SetStateMask(uint32_t mask, bool on) {
  // Mask bits above 15 are cut off here.
  const auto m = static_cast<uint16_t>(mask);
  state_ = static_cast<uint16_t>(on ? state_ | m : state_ & ~m);
}

TRef<TTextChar> TTextChar::Clone() const {
  auto c = MakeRef<TTextChar>();
  c->kind_ = kind_;
  c->Code = Code;
  c->KerningPartner = KerningPartner;
  c->state_ = state_;
  c->style_ = TTextStyle::Clone(style_.get());
  if (fill_) c->fill_ = TFillStyle::CloneValues(fill_.get());
  c->glyphBox_ = glyphBox_;
  if (cell_) c->cell_ = cell_->Clone();
  if (measured_) c->measured_ = measured_->Clone();
  return c;
}

}  // namespace zn
