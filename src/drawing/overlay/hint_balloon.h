#pragma once
// THintBalloon: a balloon hint rendered into a bitmap with alpha: a rounded
// box holding an optional bold title and the body text, with a stem whose
// tip points at a spot of the view. Overlay layers show it.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

inline constexpr char kHintFontName[] = "Tahoma";
inline constexpr int32_t kHintFontSize = 8;
// The balloon is at least this wide, and at least the title's width plus
// kHintTitlePadding.
inline constexpr int32_t kHintMinWidth = 100;
inline constexpr int32_t kHintTitlePadding = 24;
// The stem: its height, and how far its tip lies from the balloon's side.
inline constexpr int32_t kHintStemHeight = 20;
inline constexpr int32_t kHintStemInset = 16;

class THintBalloon {
 public:
  // A 1 x 1 bitmap, empty bounds.
  THintBalloon();

  // Renders Text pointing at P (pixels) and fitting into Area. The part of
  // Text before the first "|" is the bold title, the rest the body; CR, LF
  // and CR LF break body lines. The balloon opens to the preferred side
  // (right with PreferRight, else left) when it fits there, else to the
  // other; below P when it fits, else above. Afterwards Bitmap holds the
  // image and Bounds its rectangle, placed so that the stem's tip lies on P.
  // Fails with the assertion "Assertion failure" for an empty text.
  void RenderHint(const std::string& text, const TPoint& p, bool preferRight, const TRect& area);

  // The caller may take the bitmap over.
  std::unique_ptr<TBitmap32> Bitmap;
  TRect Bounds;
  std::string FontName = kHintFontName;
  int32_t FontSize = kHintFontSize;
};

}  // namespace zn
