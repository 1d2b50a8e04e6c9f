#pragma once
// What a character knows of its glyph: the TGlyphBox the font object made
// for it (shared through the font's glyph cache), the TMeasuredGlyph (the
// metrics as this character uses them, with case scaling and kerning) and,
// once laid out, the TPackedCell with its placement.
//
// Glyph metrics are in em units (1.0 = the font's em); cell values are in
// document units (millimetres, y growing downward). Ascents and descents are
// positive distances above and below the baseline.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/vector2d.h"
#include "text/gmf_path.h"

namespace zn {

// The glyph index of a character that the font has no glyph for.
inline constexpr uint16_t kNoGlyph = 0xFFFF;

class TGlyphBox : public TRefObj {
 public:
  uint16_t GlyphIndex = kNoGlyph;
  float Ascent = 1.0f;
  float Descent = 0.0f;
  float Advance = 0.0f;
  // Ink bounds in em with y growing upward: Left, then the lower edge in
  // Top, Right, then the upper edge in Bottom. All zero (no ink) at first;
  // valid when RectIsValid.
  TRect2D Bounds;
  // Before a document is stored every text object adds one per character
  // that uses the box, and the glyph cache stores the counted glyphs.
  int32_t UseCount = 0;

  // Borrowed; null when the glyph has no outline.
  TGMFPathList* Outline() const { return outline_.get(); }
  // Takes the list over; a different previous one is released.
  void SetOutline(TRef<TGMFPathList> outline) { outline_ = std::move(outline); }
  // Returns the box, so that calls chain.
  TGlyphBox* AddUse(int32_t n) {
    UseCount += n;
    return this;
  }
  // Owners minus one (see release_obj.h).
  int32_t GetRefCount() const { return Count(); }

 private:
  TRef<TGMFPathList> outline_;
};

// Case scales and shifts that measuring gives a character (em).
inline constexpr float kSuperSubScale = 0.66f;    // superscript and subscript
inline constexpr float kSuperscriptShift = 0.25f;
inline constexpr float kSubscriptShift = -0.2f;
inline constexpr float kSmallCapsScale = 0.7f;    // for a character whose upper-case form differs

class TMeasuredGlyph : public TRefObj {
 public:
  float Ascent = 0.5f;
  float CaseScale = 1.0f;
  float CaseShift = 0.0f;
  // Added to the spacing after this character towards the next one.
  float Kerning = 0.0f;
  float Descent = 0.0f;
  float Advance = 0.0f;

  TRef<TMeasuredGlyph> Clone() const;
};

class TPackedCell : public TRefObj {
 public:
  // X within the line before alignment and indent.
  float LineOffset = 0;
  // Direction of the baseline at the character, radians.
  float Angle = 0;
  // The line's ascent and descent (an unplaced cell: the character's own).
  float Ascent = 0;
  // Size x (style value 5 + case shift).
  float BaselineShift = 0;
  // Baseline origin.
  float Y = 0;
  float X = 0;
  // Distance to the next character's origin along the baseline.
  float Advance = 0;
  float Descent = 0;
  // Distance from the origin to the farthest glyph quad corner; 0 until placed.
  float Radius = 0;

  TRef<TPackedCell> Clone() const;
};

}  // namespace zn
