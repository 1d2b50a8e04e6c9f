#pragma once
// How the property inspector shows a line's caps and dash pattern: a small
// sample of the catalogue item the value names. Without their server they
// show the value as text.
#include <cstdint>

#include "resources/prop_formatter.h"

namespace zn {

class TEndCapFormatter : public TFormat_Integer {
 public:
  // Mirrored draws the cap pointing left (a line's start cap).
  explicit TEndCapFormatter(bool mirrored) : Mirrored(mirrored) {}

  bool Mirrored;

 protected:
  // The cap sample in the cell's top-left 16 x 16 pixels on white.
  void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop) override;
};

class TDashCapFormatter : public TFormat_Integer {
 protected:
  // On white: "(None)" for the solid line, else the value and a half-size
  // dashed strip.
  void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop) override;
};

}  // namespace zn
