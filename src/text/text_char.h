#pragma once
// TTextChar: one UTF-16 code unit of a text stream with everything it needs
// to be measured, laid out, drawn and hit: its own text style and fill
// style, the glyph box it shares with the font's glyph cache, its measured
// glyph and, once placed, its packed cell. TEraseChar keeps the screen area
// a character covered before its placement changed.
//
// Ownership: the setters take the new object over and let a different
// previous one go. Styles, cells and measured glyphs are never shared
// between characters; glyph boxes are. Geometry is in document units
// (millimetres, y downward); operations that need the cell answer false (or
// 0) for a character that is not placed.
#include <cstdint>
#include <memory>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/fill/fill_style.h"
#include "geometry/matrix_obj.h"
#include "geometry/transformed_bounds.h"
#include "text/glyph_metrics.h"
#include "text/proxy_line.h"
#include "text/text_style.h"

namespace zn {

// State bits of a character; only bits 0 to 15 exist.
enum : int32_t {
  ccSelected = 1,     // selected
  ccVisible = 2,      // the last placement put it on the page
  ccMoved = 3,        // placement changed since the last redraw
  ccMisspelled = 5,   // part of a misspelled word
  ccLineStart = 6,    // starts a layout line
  ccHidden = 9,       // left unplaced (overflow)
  ccComposing = 10,   // typed in the current burst, not yet committed
  ccInserted = 11,    // inserted during the current typing run
  ccDeleted = 12,     // deleted during the current typing run
  ccObjectMark = 13,  // the text object's own bookkeeping
};

// Kind word: bits 0-1 the special kind, bits 2-4 the character class.
enum : uint16_t {
  kSpecialKindMask = 0x0003,
  kBulletKind = 2,           // bullet and number characters
  kClassOpensWord = 0x0004,  // may stand before a word
  kClassLetter = 0x0008,
  kClassClosesWord = 0x0010,
  kCharClassMask = 0x001C,
};

inline constexpr char16_t kParagraphCode = 13;
inline constexpr char16_t kTabCode = 9;
inline constexpr char16_t kSpaceCode = 32;

// Screen area of a character before its placement changed.
class TEraseChar : public TRefObj {
 public:
  TTransformedBounds CellQuad{};
  TTransformedBounds GlyphQuad{};
  bool CellValid = false;
  bool GlyphValid = false;
};

class TTextChar : public TRefObj {
 public:
  char16_t Code = 0;
  // Glyph index of the following character that Measured's kerning was
  // computed for; -1 when none.
  int16_t KerningPartner = -1;

  uint16_t Kind() const { return kind_; }
  // Bits outside the special kind and the class are dropped.
  void SetKind(uint16_t kind) { kind_ = kind & (kSpecialKindMask | kCharClassMask); }
  // The class bits the spell checker reports for the code; special
  // characters get none.
  void SetCharClass(uint16_t classBits);
  uint16_t StateSet() const { return state_; }

  // ---- Owned and shared parts (borrowed pointers; null when missing) ----
  TTextStyle* TextStyle() const { return style_.get(); }
  TFillStyle* FillStyle() const { return fill_.get(); }
  TGlyphBox* GlyphBox() const { return glyphBox_.get(); }
  TPackedCell* Cell() const { return cell_.get(); }
  TMeasuredGlyph* Measured() const { return measured_.get(); }
  void SetTextStyle(TRef<TTextStyle> style) { style_ = std::move(style); }
  void SetFillStyle(std::unique_ptr<TFillStyle> fill);
  // The box is shared: pass a counted reference of the caller's.
  void SetGlyphBox(TRef<TGlyphBox> box) { glyphBox_ = std::move(box); }
  void SetCell(TRef<TPackedCell> cell) { cell_ = std::move(cell); }
  void SetMeasured(TRef<TMeasuredGlyph> measured) { measured_ = std::move(measured); }

  // ---- State bits ----
  // Bits outside 0..15 are ignored (SetState) and read false (GetState).
  TTextChar* SetState(int32_t bit, bool on);
  bool GetState(int32_t bit) const;
  void SetStateMask(uint32_t mask, bool on);

  // ---- Tests ----
  bool IsOrdinary() const { return (kind_ & kSpecialKindMask) == 0; }
  bool IsParagraphEnd() const { return IsOrdinary() && Code == kParagraphCode; }
  bool IsTab() const { return IsOrdinary() && Code == kTabCode; }
  bool IsWhiteSpace() const {
    return IsOrdinary() && (Code == kTabCode || Code == kParagraphCode || Code == kSpaceCode);
  }
  bool OpensWord() const { return (kind_ & kClassOpensWord) != 0; }
  bool IsLetter() const { return (kind_ & kClassLetter) != 0; }
  bool ClosesWord() const { return (kind_ & kClassClosesWord) != 0; }
  bool HasNoClass() const { return (kind_ & kCharClassMask) == 0; }
  bool IsDrawable() const { return true; }

  // Same kind, code, kerning partner and state; style cloned, fill copied
  // by value, glyph box shared, cell and measured glyph cloned.
  TRef<TTextChar> Clone() const;

  // ---- Geometry (text_char_geometry.cpp) ----
  bool GetOrigin(TPoint2D& p) const;
  float GetCellAngle() const;
  float GetCellShift() const;
  bool GetCellMetrics(float& ascent, float& descent, float& advance) const;
  // V = size x case scale, H = V x width scale; always true.
  bool GetSizeScale(float& h, float& v) const;
  // (0, -baseline shift) turned by the cell angle.
  bool GetShiftVector(TPoint2D& d) const;
  // Origin + shift vector.
  bool GetBaselinePoint(TPoint2D& p) const;
  // Width scale, then slant shear, then rotation by style value 6 plus the
  // cell angle; no translation.
  TAffineMatrix GetMatrix() const;
  TMatrixElements GetStyleMatrix() const { return AffineToElements(GetMatrix()); }
  // GetMatrix scaled by V and moved to the baseline point: em to document.
  bool GetGlyphMatrix(TAffineMatrix& m) const;
  bool GetCellQuad(TTransformedBounds& q) const;
  // Needs glyph box, cell and valid ink bounds.
  bool GetGlyphQuad(TTransformedBounds& q) const;
  bool GetGlyphBounds(TRect2D& r) const;
  // Needs measured glyph and cell: the caret at the end of the advance on
  // the shifted baseline, 0.8 of the ascent up and of the descent down.
  bool GetCaretLine(TPoint2D& p0, TPoint2D& p1) const;
  // The baseline segment under the cell, Offset below the baseline.
  bool GetUnderlineSegment(TPoint2D& p0, TPoint2D& p1, float offset) const;
  // P (in M's space; M null = document) on the glyph: inside the glyph quad
  // grown by Tolerance, and unless QuadOnly inside the outline (with
  // InsideOutline) or within Tolerance of it.
  bool HitTest(const TPoint2D& p, const IMatrix* m, bool insideOutline, bool quadOnly, float tolerance) const;

  // ---- Layout (text_char_layout.cpp) ----
  // A cell at the origin from the measured glyph; null without one.
  TRef<TPackedCell> MakeUnplacedCell(float tracking) const;
  // A proxy of the character (given an unplaced cell first when it has
  // none); null without measured glyph.
  TRef<TProxyChar> MakeProxy(float spaceFactor, float tracking);
  // Takes the proxy's placement into the cell. Returns the old screen area
  // when a shown character moved, else null.
  TRef<TEraseChar> ApplyPlacement(const TProxyChar& proxy);
  // The current cell and glyph quads; null when neither exists.
  TRef<TEraseChar> MakeEraseRecord() const;

 private:
  float StyleFloat(int32_t index) const { return style_ ? style_->GetFloatVar(index) : 0.0f; }
  float WidthScale() const { return style_ ? style_->GetScaleVar(kStyleWidthScale) : 1.0f; }
  float CaseScale() const { return measured_ ? measured_->CaseScale : 1.0f; }
  float CaseShift() const { return measured_ ? measured_->CaseShift : 0.0f; }
  // Size x (value 5 + case shift).
  float BaselineShiftOf() const;

  uint16_t kind_ = 0;
  uint16_t state_ = 0;
  TRef<TTextStyle> style_;
  std::unique_ptr<TFillStyle> fill_;
  TRef<TGlyphBox> glyphBox_;
  TRef<TPackedCell> cell_;
  TRef<TMeasuredGlyph> measured_;
};

}  // namespace zn
