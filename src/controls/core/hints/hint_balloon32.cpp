/*
 * Lays out a hint and paints it into an image. Build splits the text, measures it, picks the side
 * of the anchor that has room and then calls Render; Placement comes last because it needs the
 * image's size and Tip. Render works in passes over one image: the shape with marker-coloured
 * text, a blurred mask of what was painted, the recolouring together with the shadow, and finally
 * the icon. The passes tell balloon from background by a non-zero pixel.
 */
#include "controls/core/hints/hint_balloon32.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Text goes down in these colours and is recognised by them afterwards.
constexpr QRgb kBodyMarker = qRgb(1, 1, 1);
constexpr QRgb kTitleMarker = qRgb(2, 2, 2);
constexpr QRgb kTitleColour = 0xFF000080;
constexpr int32_t kMinTextWidth = 50;
constexpr int32_t kMinTextHeight = 20;
constexpr int32_t kTextMargin = 8;
constexpr int32_t kTitleHeight = 26;
constexpr int32_t kIconGap = 24;
constexpr int32_t kShadowOffset = 4;
// BoxBlur divides by 49, which is (2 * 3 + 1) squared, so the radius and that divisor change
// together.
constexpr int32_t kBlurRadius = 3;

QFont HintFont(bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  font.setBold(bold);
  // Smoothed glyph edges would be blends of two colours, which Render's exact comparison with the
  // markers would miss.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The mask averaged over 7 x 7 squares; pixels within 4 of the edge keep
// their value.
std::vector<uint8_t> BoxBlur(const std::vector<uint8_t>& mask, int w, int h) {
  // Sums are read from the mask and written to a copy, so a pixel already averaged does not feed
  // its neighbours.
  std::vector<uint8_t> out = mask;
  for (int y = kBlurRadius + 1; y < h - kBlurRadius - 1; ++y)
    for (int x = kBlurRadius + 1; x < w - kBlurRadius - 1; ++x) {
      int sum = 0;
      for (int dy = -kBlurRadius; dy <= kBlurRadius; ++dy)
        for (int dx = -kBlurRadius; dx <= kBlurRadius; ++dx) sum += mask[size_t(y + dy) * w + size_t(x + dx)];
      out[size_t(y) * w + size_t(x)] = static_cast<uint8_t>(sum / 49);
    }
  return out;
}

}  // namespace

THintBalloon32::THintBalloon32(QImage infoIcon) : Image(1, 1, QImage::Format_ARGB32), infoIcon_(std::move(infoIcon)) {
  Image.fill(Qt::transparent);
}

// Measures on a 32-bit image, the kind Render paints on, so that both use the same font
// resolution. MinWidth must be set before the call, because it limits the narrowing.
QRect THintBalloon32::MeasureBody(const QString& body) const {
  QImage device(1, 1, QImage::Format_ARGB32);
  const QFontMetrics metrics(HintFont(false), &device);
  const auto measure = [&](int limit) {
    const QRect r = metrics.boundingRect(QRect(0, 0, limit, 1 << 20), Qt::TextWordWrap, body);
    return QRect(0, 0, std::max(r.width(), kMinTextWidth), std::max(r.height(), kMinTextHeight));
  };
  // Balanced wrapping: a body much wider than tall is narrowed a quarter at
  // a time, never below the title.
  QRect rect = measure(kHintMaxWrapWidth);
  int narrowed = -1;
  for (int round = 0; round < kHintNarrowRounds; ++round) {
    const int w = rect.width(), h = rect.height();
    // A body 360 wide and 20 high has 6 * 20 = 120 < 360 and is measured again at 270, provided
    // MinWidth is below 270. Narrowing ends once the height reaches a sixth of the width, the
    // width is 100 or less, or the text exactly fills the last limit.
    if (w == narrowed || w <= 100 || 6 * h >= w || MinWidth >= 3 * w / 4) break;
    narrowed = 3 * w / 4;
    rect = measure(narrowed);
  }
  return rect;
}

void THintBalloon32::Build(const QString& text, QPoint anchor, bool preferRight, const QRect& bounds) {
  ZN_ASSERT(!text.isEmpty());
  // Only the first bar divides title from body; later ones stay in the body as text.
  const int bar = text.indexOf(QLatin1Char('|'));
  const QString title = bar < 0 ? QString() : text.left(bar);
  const QString body = bar < 0 ? text : text.mid(bar + 1);
  QImage device(1, 1, QImage::Format_ARGB32);
  MinWidth = std::max(100, QFontMetrics(HintFont(true), &device).horizontalAdvance(title) + kIconGap);
  TextRect = MeasureBody(body);
  // The 16 is a margin of 8 on both sides: a 200 x 40 text without a title makes a body of 216 x
  // 56.
  BodyWidth = std::max(TextRect.width(), MinWidth) + 16;
  BodyHeight = TextRect.height() + 16 + (title.isEmpty() ? 0 : kTitleHeight);

  const int x = anchor.x(), y = anchor.y();
  // QRect's bottom and right are the last pixels inside, hence the + 1. With a body height of 56
  // and 1080 as the bottom edge, y = 1000 gives 1076 and fits below, while y = 1010 gives 1086 and
  // goes above.
  const bool below = BodyHeight + y + 20 + TextRect.top() < bounds.bottom() + 1;
  // A pointer at the left means that the body extends to the right of the anchor. A width of 216
  // at x = 1700 reaches 1900, which fits a desktop 1920 wide.
  bool pointerLeft = preferRight ? BodyWidth + x - 16 < bounds.right() + 1 : !(bounds.left() < x - BodyWidth + 16);
  Layout = below ? (pointerLeft ? THintLayout::BelowLeft : THintLayout::BelowRight)
                 : (pointerLeft ? THintLayout::AboveLeft : THintLayout::AboveRight);
  // Near the right edge the anchor is pulled back to 16 pixels before it: x = 1915 becomes 1904 on
  // that desktop.
  const int anchorX = pointerLeft ? std::max(x, 16) : (x + 16 > bounds.right() + 1 ? bounds.right() + 1 - 16 : x);

  Render(title, body);
  Placement = QRect(QPoint(anchorX - Tip.x(), y - Tip.y()), Image.size());
}

void THintBalloon32::Render(const QString& title, const QString& body) {
  const int W = BodyWidth, H = BodyHeight;
  const bool below = Layout == THintLayout::BelowLeft || Layout == THintLayout::BelowRight;
  const bool right = Layout == THintLayout::AboveRight || Layout == THintLayout::BelowRight;
  const QRect bodyRect = below ? QRect(QPoint(12, 32), QPoint(W + 12, H + 32)) : QRect(QPoint(12, 12), QPoint(W + 12, H + 12));
  QPolygon pointer;
  // The triangle's base reaches 2 pixels into the body, so that uniting the two paths gives one
  // outline without a line between them.
  if (below)
    pointer << (right ? QPoint(W - 4, 34) : QPoint(28, 34)) << (right ? QPoint(W - 26, 34) : QPoint(50, 34))
            << (right ? QPoint(W - 4, 12) : QPoint(28, 12));
  else
    pointer << (right ? QPoint(W - 4, H + 10) : QPoint(28, H + 10)) << (right ? QPoint(W - 26, H + 10) : QPoint(50, H + 10))
            << (right ? QPoint(W - 4, H + 32) : QPoint(28, H + 32));
  ContentOrigin = below ? QPoint(12, 32) : QPoint(12, 12);
  // The anchor point lies 10 pixels beyond the drawn apex in both directions, which leaves a gap
  // to the pointer: for BelowLeft the apex is (28, 12) and Tip is (18, 2).
  Tip = below ? QPoint(right ? W + 6 : 18, 2) : QPoint(right ? W + 6 : 18, H + 42);

  Image = QImage(W + 24, H + 44, QImage::Format_ARGB32);
  Image.fill(0);
  {
    QPainter p(&Image);
    QPainterPath outline;
    outline.addRoundedRect(bodyRect, kHintCornerRadius / 2.0, kHintCornerRadius / 2.0);
    QPainterPath stem;
    stem.addPolygon(pointer);
    stem.closeSubpath();
    outline = outline.united(stem);
    p.setPen(QColor(Qt::gray));
    p.setBrush(QGuiApplication::palette().color(QPalette::ToolTipBase));
    p.drawPath(outline);
    const QPoint textAt = ContentOrigin + QPoint(kTextMargin, kTextMargin);
    p.setFont(HintFont(false));
    p.setPen(QColor::fromRgb(kBodyMarker));
    p.drawText(TextRect.translated(textAt + QPoint(0, title.isEmpty() ? 0 : kTitleHeight)),
               Qt::TextWordWrap | Qt::TextDontClip, body);
    if (!title.isEmpty()) {
      p.setFont(HintFont(true));
      p.setPen(QColor::fromRgb(kTitleMarker));
      p.drawText(QRect(textAt + QPoint(kIconGap, 0), QSize(W, kTitleHeight)), Qt::AlignLeft | Qt::AlignTop, title);
    }
  }
  const int w = Image.width(), h = Image.height();
  std::vector<uint8_t> mask(size_t(w) * h);
  for (int yy = 0; yy < h; ++yy) {
    const auto* row = reinterpret_cast<const QRgb*>(Image.constScanLine(yy));
    for (int xx = 0; xx < w; ++xx) mask[size_t(yy) * w + xx] = row[xx] != 0 ? kHintShadowLevel : 0;
  }
  // A second pass over the first one's result makes the shadow fall off more smoothly than a
  // single average.
  mask = BoxBlur(BoxBlur(mask, w, h), w, h);
  for (int yy = 0; yy < h; ++yy) {
    auto* row = reinterpret_cast<QRgb*>(Image.scanLine(yy));
    for (int xx = 0; xx < w; ++xx) {
      const QRgb c = row[xx];
      if (c != 0) {
        const QRgb rgb = c & 0xFFFFFF;
        if (rgb == (kBodyMarker & 0xFFFFFF)) row[xx] = 0xFF000000;
        else if (rgb == (kTitleMarker & 0xFFFFFF)) row[xx] = kTitleColour;
        else row[xx] = (uint32_t(kHintBodyAlpha) << 24) | rgb;
      } else if (xx > kShadowOffset && yy > kShadowOffset) {
        // The shadow goes only where nothing was painted and takes its alpha from the mask 4
        // pixels up and left: pixel (120, 80) reads (116, 76).
        row[xx] = uint32_t(mask[size_t(yy - kShadowOffset) * w + (xx - kShadowOffset)]) << 24;
      }
    }
  }
  // The information icon stays opaque, like the text, over the translucent body.
  if (!title.isEmpty() && !infoIcon_.isNull()) {
    // Drawn after the recolouring, which would otherwise give the icon's pixels the body's alpha.
    QPainter p(&Image);
    p.drawImage(ContentOrigin + QPoint(kTextMargin, kTextMargin), infoIcon_.scaled(16, 16));
  }
}

}  // namespace zn
