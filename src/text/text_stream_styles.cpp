// Style setters of a text stream. They change values only: the caller
// measures (MeasureAll) and lays out again.
#include <cmath>

#include "foundation/general_utils.h"
#include "text/nice_value.h"
#include "text/text_stream.h"

namespace zn {
namespace {

// An inch is 25.4 mm and 72 points, so one millimetre is about 2.835 points.
constexpr float kStylePointsPerMillimetre = 72.0f / 25.4f;

}  // namespace

// Runs the change on each character in scope that has both a text style and a fill style. One that
// lacks either is passed over even if the change needs only the other, so the setters below get
// plain references and need no null checks. The stream is invalidated once, after the loop.
template <class F>
void TZNTextStream::ForEachAffected(bool selectedOnly, F&& change) {
  for (TTextChar* c : chars_) {
    if (selectedOnly && !c->GetState(ccSelected)) continue;
    if (c->TextStyle() && c->FillStyle()) change(*c->TextStyle(), *c->FillStyle());
  }
  Invalidate();
}

void TZNTextStream::SetStyleVar(int32_t index, int32_t value, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle& style, TFillStyle&) { style.SetIntVar(index, value); });
}

void TZNTextStream::SetFillSlot(int32_t slot, int32_t value, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) { TFillStyle::SetSlotDirect(fill, slot, value); });
}

void TZNTextStream::SetOutlineOn(bool on, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) {
    // Switching on touches only line style 0, so a character whose line style is already 3 keeps
    // it. Switching off overwrites the 3 with 0, and switching on again then gives 1.
    if (!on)
      fill.SetInt(kLineStyleSlot, 0);
    else if (fill.GetLineStyle() == 0)
      fill.SetInt(kLineStyleSlot, 1);
  });
}

void TZNTextStream::SetFillFlag5(bool on, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) { fill.SetFillFlag5(on); });
}

void TZNTextStream::SetLineMode(bool on, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) { fill.SetLineMode(on); });
}

void TZNTextStream::SetPenFlag0(bool on, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) { fill.SetPenFlag0(on); });
}

void TZNTextStream::SetPenFlag1(bool on, bool selectedOnly) {
  ForEachAffected(selectedOnly, [&](TTextStyle&, TFillStyle& fill) { fill.SetPenFlag1(on); });
}

void TZNTextStream::StepFontSize(int32_t direction, bool selectedOnly, float scale) {
  const float toPoints = scale * kStylePointsPerMillimetre;
  // The size is divided by this factor below, so a zero or non-finite scale would store an
  // infinite or NaN size.
  if (AlmostZero(toPoints) || !std::isfinite(toPoints)) return;
  ForEachAffected(selectedOnly, [&](TTextStyle& style, TFillStyle&) {
    // Each character steps from its own size, so mixed sizes are not levelled. At scale 1 a size
    // of 50 mm is stepped as about 141.7 points and the result is turned back into millimetres.
    const double points = static_cast<double>(style.GetFloatVar(kStyleSize)) * toPoints;
    style.SetFloatVar(kStyleSize, static_cast<float>(StepToNiceValue(points, direction) / toPoints));
  });
}

template <class F>
void TZNTextStream::ForEachInRange(int32_t a, int32_t b, F&& change) {
  ClampRange(a, b);
  // Both ends are inclusive. The count is tested as well, so an empty stream visits nothing
  // whatever the clamped range is.
  for (int32_t i = a; i <= b && i < chars_.Count(); ++i)
    if (TTextStyle* style = chars_[i]->TextStyle()) change(*chars_[i], *style);
  Invalidate();
}

void TZNTextStream::SetRangeMode(int32_t a, int32_t b, int32_t mode) {
  ForEachInRange(a, b, [mode](TTextChar&, TTextStyle& style) { style.SetAlignment(mode); });
}

void TZNTextStream::SetRangeBullet(int32_t a, int32_t b, bool on) {
  ForEachInRange(a, b, [on](TTextChar&, TTextStyle& style) { style.SetBullet(on); });
}

void TZNTextStream::SetRangeIndent(int32_t a, int32_t b, float x) {
  ForEachInRange(a, b, [x](TTextChar& c, TTextStyle& style) {
    // Value 4 is a left indent only on a paragraph mark. On other characters it is the spacing in
    // em, so writing X there would push the letters apart.
    if (c.IsParagraphEnd()) style.SetFloatVar(kStyleLeftIndent, x);
  });
}

}  // namespace zn
