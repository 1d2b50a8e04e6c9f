/*
 * Lays out and paints a balloon hint in one pass: the text is split and measured, the measurements
 * give the box size, and the box size and the given area decide to which side and whether above or
 * below the balloon opens. That choice fixes the stem's tip inside the image, from which both the
 * painted shape and the final bounds follow. Measuring and painting must use the same fonts and
 * paddings, or the text would no longer fit its box.
 */
#include "drawing/overlay/hint_balloon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"

namespace zn {

namespace {

// Half the title padding on each side, 12 pixels, so title and body share the same margins.
constexpr int32_t kSidePadding = kHintTitlePadding / 2;
constexpr int32_t kVerticalPadding = 6;
constexpr int32_t kTitleGap = 4;
constexpr int32_t kCornerRadius = 6;
// With an inset of 16 the stem's base spans 16 to 30 from the side, clear of the rounded corner
// and inside even the narrowest box.
constexpr int32_t kStemBaseWidth = 14;
// Body lines longer than this wrap.
constexpr int32_t kMaxBodyWidth = 320;
constexpr TColor32 kBalloonColor = 0xFFFFFFE1;
constexpr TColor32 kBalloonBorder = 0xFF646464;
constexpr TColor32 kBalloonText = 0xFF000000;

// CR LF and lone CRs become LFs, which Qt breaks lines at.
QString BodyText(const std::string& body) {
  QString text = QString::fromUtf8(body);
  // Pairs go first; replacing lone CRs before them would turn each CR LF into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

THintBalloon::THintBalloon() : Bitmap(std::make_unique<TBitmap32>(1, 1)) {}

void THintBalloon::RenderHint(const std::string& text, const TPoint& p, bool preferRight, const TRect& area) {
  ZN_ASSERT(!text.empty());
  const size_t bar = text.find('|');
  // Only the first bar splits; later ones stay in the body. A text starting with a bar has an
  // empty title and is laid out as if it had none.
  const QString title = bar == std::string::npos ? QString() : QString::fromUtf8(text.substr(0, bar));
  const QString body = BodyText(bar == std::string::npos ? text : text.substr(bar + 1));

  // Measured on an image, as drawn.
  QImage device(1, 1, QImage::Format_ARGB32);
  const QFont bodyFont = UiFont(FontName.c_str(), FontSize);
  QFont titleFont = bodyFont;
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont, &device), bodyMetrics(bodyFont, &device);
  const int32_t titleWidth = title.isEmpty() ? 0 : titleMetrics.horizontalAdvance(title);
  const int32_t titleHeight = title.isEmpty() ? 0 : titleMetrics.height();
  const QRect bodyExtent =
      body.isEmpty() ? QRect() : bodyMetrics.boundingRect(QRect(0, 0, kMaxBodyWidth, 1 << 16), Qt::TextWordWrap, body);
  // A title 60 wide and a body 150 wide give max(100, 84, 174) = 174.
  const int32_t width =
      std::max({kHintMinWidth, titleWidth + kHintTitlePadding, bodyExtent.width() + 2 * kSidePadding});
  const int32_t gap = title.isEmpty() || body.isEmpty() ? 0 : kTitleGap;
  const int32_t height = kVerticalPadding + titleHeight + gap + bodyExtent.height() + kVerticalPadding;

  // The tip sits 16 pixels in from the side, so opening right ends at p.X - 16 + width. With p.X =
  // 500, width 174 and area.Right = 640 that is 658, so it opens left, from 342. The fallback side
  // is not tested itself.
  const bool right =
      preferRight ? width + p.X - kHintStemInset < area.Right : !(area.Left < p.X - width + kHintStemInset);
  const bool below = height + p.Y + kHintStemHeight < area.Bottom;

  // The stem's tip in the image, which lands on P.
  const int32_t imageHeight = height + kHintStemHeight;
  const int32_t tipX = right ? kHintStemInset : width - kHintStemInset;
  const int32_t tipY = below ? 0 : imageHeight;
  const int32_t boxTop = below ? kHintStemHeight : 0;
  const int32_t stemBaseY = below ? boxTop : height;
  const int32_t stemOtherX = right ? tipX + kStemBaseWidth : tipX - kStemBaseWidth;

  // Bitmap must not be null here; once a caller has taken it over, another render needs a new one.
  Bitmap->SetSize(width, imageHeight);
  Bitmap->Clear(0);
  {
    QImage image = WrapBitmap(*Bitmap);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half-pixel offsets centre the one-pixel border on pixel centres, keeping it sharp under
    // antialiasing and inside the image.
    shape.addRoundedRect(QRectF(0.5, boxTop + 0.5, width - 1, height - 1), kCornerRadius, kCornerRadius);
    QPainterPath stem;
    stem.moveTo(tipX + 0.5, tipY + (below ? 0.5 : -0.5));
    // The stem's base reaches one pixel past the box's edge, so that the united shape has a single
    // outline with no line between the two.
    stem.lineTo(tipX + 0.5, stemBaseY + (below ? 1.5 : -1.5));
    stem.lineTo(stemOtherX + 0.5, stemBaseY + (below ? 1.5 : -1.5));
    stem.closeSubpath();
    painter.setPen(QPen(QColor::fromRgba(kBalloonBorder), 1));
    painter.setBrush(QColor::fromRgba(kBalloonColor));
    painter.drawPath(shape.united(stem));

    painter.setPen(QColor::fromRgba(kBalloonText));
    int32_t y = boxTop + kVerticalPadding;
    if (!title.isEmpty()) {
      painter.setFont(titleFont);
      painter.drawText(QRect(kSidePadding, y, width - 2 * kSidePadding, titleHeight), Qt::AlignLeft, title);
      y += titleHeight + gap;
    }
    if (!body.isEmpty()) {
      painter.setFont(bodyFont);
      painter.drawText(QRect(kSidePadding, y, width - 2 * kSidePadding, bodyExtent.height()), Qt::TextWordWrap, body);
    }
  }
  const int32_t left = p.X - tipX, top = p.Y - tipY;
  Bounds = {left, top, left + width, top + imageHeight};
}

}  // namespace zn
