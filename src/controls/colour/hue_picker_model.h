#pragma once
// The hue ring with its colour triangle, without pixels: the colour
// parameters (hue, hue weight, white weight), the geometry of the handle and
// the triangle's corners for the current hue, the hit test and the mouse
// drags. The hue picker box paints what this model describes. The static
// conversions between a colour and its parameters are the program's one
// smooth hue scale, shared by every colour dialog.
#include <cstdint>

#include "resources/colour/colour_types.h"

namespace zn {

struct TPickerPoint {
  float X = 0;
  float Y = 0;
};

// What a point of the picker hits.
enum THuePickerHit : int32_t { hpNone = -1, hpHandle = 0, hpMarker = 1, hpRing = 2 };

class THuePickerModel {
 public:
  THuePickerModel();

  // Set before Prepare of the box; Rebuild after a change.
  int32_t RingWidth = 22;
  int32_t Size = 256;
  int32_t OuterRadius = 115;

  float Hue() const { return hue_; }
  float HueWeight() const { return hueWeight_; }
  float WhiteWeight() const { return whiteWeight_; }

  // Stores the three when the hue differs (the triangle turns) or when the
  // weights differ (the marker moves); false when nothing changed.
  bool SetColorParams(float hue, float hueWeight, float whiteWeight);
  // Opaque ARGB of the current parameters.
  uint32_t GetColor() const;
  // Recomputes the corners and the handle for the current hue.
  void Rebuild();

  TPickerPoint WhiteCorner() const { return white_; }
  TPickerPoint HueCorner() const { return hueCorner_; }
  TPickerPoint BlackCorner() const { return black_; }
  TPickerPoint HueHandle() const { return handle_; }
  // The colour marker: the weighted mix of the three corners.
  TPickerPoint MarkerPoint() const;
  float InnerRadius() const { return static_cast<float>(OuterRadius - RingWidth); }

  // The hue of the direction from the centre to (X, Y); with Snap a hue
  // near a primary or secondary is pulled onto it.
  float HueAtPoint(float x, float y, bool snap) const;
  THuePickerHit HitTest(float x, float y) const;
  // The weights of the white and hue corners at (X, Y).
  void Barycentric(float x, float y, float& white, float& hue) const;

  // Mouse: true when the parameters changed (the box repaints and reports).
  bool MouseDown(float x, float y, bool shift);
  bool MouseMove(float x, float y, bool leftDown, bool shift);
  THuePickerHit DragState() const { return drag_; }

  // The smooth hue scale: the pure colour of a hue, the colour of the
  // parameters (S x hue colour + W per channel) and back.
  static TRGBFloat ParamsToRGB(float hueWeight, float whiteWeight, float hue);
  static uint32_t ParamsToColor(float hueWeight, float whiteWeight, float hue);
  static void ColorToParams(float r, float g, float b, float& hue, float& hueWeight, float& whiteWeight);

 private:
  TPickerPoint Rotated(float x, float y) const;

  float hue_ = 0;
  float hueWeight_ = 1;
  float whiteWeight_ = 0;
  TPickerPoint white_, hueCorner_, black_, handle_;
  THuePickerHit drag_ = hpNone;
  TPickerPoint dragStart_, downPoint_;
};

// Each channel held to 0..1, x 255 rounded, alpha 255.
uint32_t OpaqueColor32(const TRGBFloat& c);
TRGBFloat Color32ToRgb(uint32_t color);

}  // namespace zn
