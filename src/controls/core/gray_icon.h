#pragma once
// Grey pictures for icon sets that bring none: a light, washed-out grey of
// inverted contrast, made from the on picture (or the normal one), which
// disabled controls show in place of the platform's disabled look.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"

class QWidget;

namespace zn {

class TMultiStateIcon;

// round(0.8 ^ (V / 255) x 200 + 40), kept within 0 to 255: black gives 240,
// white 200.
int32_t GrayLevel(int32_t value);

// Every pixel becomes the grey level of its intensity (61 R + 174 G + 21 B)
// >> 8, tinted per channel by Tint (channel = round(255 (1 - (1 - G/255)
// (1 - T/255))); an opaque black tint keeps the grey), and its alpha becomes
// round(0.33 x alpha).
void GrayBitmap32(TBitmap32& bitmap, TColor32 tintColor);

// Fills Icon's grey picture from its on picture (when it has a width) or its
// normal picture; nothing for a null set, an existing grey picture or no
// source picture. Size stays as it is.
void MakeGrayIcon(TMultiStateIcon* icon);

// Controls that own a tool icon (the static buttons) implement this, so that
// MakeGrayIcons finds their icons among a form's children.
class IToolIconOwner {
 public:
  virtual TMultiStateIcon* ToolIcon() = 0;

 protected:
  ~IToolIconOwner() = default;
};

// MakeGrayIcon for the tool icon of every control below Control (all levels)
// that owns one, and for the plain buttons among them a disabled picture of
// the same grey made from their icon; nothing for a null Control.
void MakeGrayIcons(QWidget* control);

}  // namespace zn
