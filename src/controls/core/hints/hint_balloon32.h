#pragma once
// THintBalloon32: the speech balloon of the program's control hints,
// rendered into a 32-bit image: a translucent rounded body (corner radius
// 14) with a pointer triangle, a bold title beside an information icon, a
// body text wrapped to a balanced width (narrowed while it is much wider
// than tall) and a soft drop shadow 4 pixels down and right. Text is drawn
// without anti-aliasing in marker colours that are then made opaque black
// (body) and navy (title), so that it stays crisp on the translucent body.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

namespace zn {

// Where the pointer sits: 0 above the anchor with the pointer at the
// left, 1 above with the pointer at the right, 2 below at the left, 3
// below at the right.
enum class THintLayout : uint8_t { AboveLeft, AboveRight, BelowLeft, BelowRight };

inline constexpr int32_t kHintMaxWrapWidth = 400;
inline constexpr int32_t kHintNarrowRounds = 10;
inline constexpr int32_t kHintCornerRadius = 14;
inline constexpr int32_t kHintShadowLevel = 95;
inline constexpr uint8_t kHintBodyAlpha = 0xF0;

class THintBalloon32 {
 public:
  // InfoIcon: the 16-pixel picture beside a title (may be null).
  explicit THintBalloon32(QImage infoIcon = {});

  // Lays out and renders Text (not empty: an assertion failure) for a
  // pointer at Anchor inside Bounds (screen pixels). Text before "|" is the
  // title, after it the body; without "|" all of it is the body.
  void Build(const QString& text, QPoint anchor, bool preferRight, const QRect& bounds);

  // After Build: the image (premultiplied ARGB) and where it goes so that
  // the pointer's tip lands on the anchor.
  QImage Image;
  QRect Placement;
  THintLayout Layout = THintLayout::BelowLeft;
  // The measured body text and the body's size; the body's top-left in the
  // image; the image point that lies on the anchor.
  QRect TextRect;
  int32_t BodyWidth = 0;
  int32_t BodyHeight = 0;
  int32_t MinWidth = 0;
  QPoint ContentOrigin;
  QPoint Tip;

 private:
  QRect MeasureBody(const QString& body) const;
  void Render(const QString& title, const QString& body);

  QImage infoIcon_;
};

}  // namespace zn
