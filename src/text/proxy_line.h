#pragma once
// Layout proxies: per layout run the stream turns each measured character
// into a TProxyChar, grouped per paragraph in a TProxyLine (the paragraph
// mark first). The packers and the composer place the proxies; the
// placements then go back into the characters' cells.
//
// Positions and sizes are in document units (millimetres). Range operations
// take First..Last inclusive and skip indexes outside the line.
#include <cstdint>

#include "foundation/ref_obj_list.h"

namespace zn {

class TTextChar;

class TProxyChar : public TRefObj {
 public:
  // Not owned.
  TTextChar* Char = nullptr;
  bool ParagraphMark = false;
  bool Tab = false;
  bool WhiteSpace = false;
  // Advance x horizontal scale (times the space factor for a space).
  float Width = 0;
  // Horizontal scale x (tracking + style value 4 + kerning); tracking only
  // for a glyph with an advance.
  float SpacingAfter = 0;
  // Minus the width for white space, else 0.
  float ShrinkAllowance = 0;
  float Ascent = 0;
  float Descent = 0;
  bool LineStart = false;
  // White space hanging past the end of a line.
  bool TrailingSpace = false;
  bool NotPlaced = false;
  float Angle = 0;
  float LineOffset = 0;
  float X = 0;
  float Advance = 0;
  float LineAscent = 0;
  float LineDescent = 0;
  float Y = 0;
  float BaselineShift = 0;
  // Running sums of the composer, and the proxy's own values.
  float SumNatural = 0;
  float SumShrink = 0;
  float SumStretch = 0;
  float Shrink = 0;
  float Stretch = 0;
  float Natural = 0;
  char16_t Code = 0;
  bool LastInLine = false;
};

class TProxyLine : public TRefObj {
 public:
  // The paragraph's proxies, its mark first.
  TReleaseList<TProxyChar> Proxies;
  // The mark's alignment mode (value 11, bits 0-2).
  int32_t Alignment = 0;
  // The stream's box width and line spacing factor.
  float LayoutWidth = 0;
  float LineSpacing = 0;
  // Set by the packers.
  float Width = 0;
  // The mark's value 5 when it holds the space before, else 0.
  float SpaceBefore = 0;
  // The mark's value 4.
  float LeftIndent = 0;
  bool Bullet = false;

  int32_t Count() const { return Proxies.Count(); }
  // Borrowed; null out of range.
  TProxyChar* GetProxy(int32_t index) const;

  void OffsetRange(int32_t first, int32_t last, float dx, float dy);
  // Y, line descent and line ascent of each proxy.
  void SetLineMetrics(int32_t first, int32_t last, float y, float descent, float ascent);
  // Lays the range out from X: each proxy's X is the running position and
  // its advance width + spacing, the last one's advance its width only.
  void SetPositions(int32_t first, int32_t last, float x);
  // The largest descent and ascent of the range, never below 0.
  void GetMaxMetrics(int32_t first, int32_t last, float& descent, float& ascent) const;
  // Widths and spacings of the range without the last spacing; 0 for an
  // empty range.
  float GetWidth(int32_t first, int32_t last) const;
  // From Index, skips at most one proxy that is not white space, then gives
  // the last index of the white-space run that follows; -1 when none follows.
  int32_t WhiteRunEnd(int32_t index) const;

 private:
  // First..Last cut to the line; empty when First > Last afterwards.
  void ClampRange(int32_t& first, int32_t& last) const;
};

}  // namespace zn
