/*
 * Draws ruler marks by two routes. Ticks and lines have both ends mapped by the mapper and are
 * stroked between the results, while labels become outlines in ruler coordinates that a matrix
 * then takes to the device. Text is measured on the same outlines before that matrix, so widths
 * and heights share the units of the ruler's length.
 */
#include "drawing/rulers/ruler_drawer_gdip.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "drawing/qt_bridge.h"

namespace zn {
namespace {

// Outlines are taken at this em size and scaled to the wanted one, so that
// sizes below a pixel or between whole pixels keep their exact proportions.
constexpr int kOutlineEmPixels = 256;

}  // namespace

struct TRulerDrawerGDIP::TTools {
  QPen Pen;
  QBrush Brush{Qt::black, Qt::SolidPattern};
  QFont Font;
  QTransform TextMatrix;
};

TRulerDrawerGDIP::TRulerDrawerGDIP(QPainter& graphics, const IRulerMapper& mapper, float unit,
                                   const std::string& fontName, float fontSize, float penWidth, float length,
                                   float thickness)
    : graphics_(graphics),
      mapper_(mapper),
      unit_(unit),
      fontSize_(fontSize),
      length_(RoundRulerUnits(length)),
      thickness_(RoundRulerUnits(thickness)),
      tools_(std::make_unique<TTools>()) {
  tools_->Pen = QPen(QBrush(Qt::black), penWidth, Qt::SolidLine, Qt::FlatCap);
  tools_->Font = QFont(QString::fromStdString(fontName));
  tools_->Font.setPixelSize(kOutlineEmPixels);
  // Taken once: a later change of the mapper's matrix would not reach the labels, while ticks ask
  // the mapper each time.
  tools_->TextMatrix = ToQTransform(mapper.GetTextMatrix());
}

// Defined here because the unique_ptr needs the complete TTools to delete it.
TRulerDrawerGDIP::~TRulerDrawerGDIP() = default;

QPainterPath TRulerDrawerGDIP::TextPath(const std::string& text) const {
  QPainterPath path;
  // addText places the baseline, so starting it at the ascent puts the font's top at 0.
  path.addText(QPointF(0, QFontMetricsF(tools_->Font).ascent()), tools_->Font, QString::fromStdString(text));
  // A fontSize_ of 64 gives 64 / 256 = 0.25; the float operand keeps the fraction.
  const qreal scale = fontSize_ / kOutlineEmPixels;
  return QTransform::fromScale(scale, scale).map(path);
}

void TRulerDrawerGDIP::DrawText(const std::string& text, bool, float along, float across) {
  // The shift comes before the matrix because along and across are ruler coordinates.
  const QPainterPath path = TextPath(text).translated(along, across);
  graphics_.fillPath(tools_->TextMatrix.map(path), tools_->Brush);
}

int32_t TRulerDrawerGDIP::TextWidth(const std::string& text) const {
  return RoundRulerUnits(TextPath(text).boundingRect().width());
}

int32_t TRulerDrawerGDIP::TextHeight(const std::string& text) const {
  return RoundRulerUnits(TextPath(text).boundingRect().height());
}

void TRulerDrawerGDIP::StrokeLine(TColor32 color, const TPoint2D& a, const TPoint2D& b) {
  QPainterPath line(QPointF(a.X, a.Y));
  line.lineTo(b.X, b.Y);
  tools_->Pen.setColor(QColor::fromRgba(color));
  graphics_.strokePath(line, tools_->Pen);
}

void TRulerDrawerGDIP::DrawTick(TColor32 color, float along, float from, float to) {
  StrokeLine(color, mapper_.MapPoint(along, from), mapper_.MapPoint(along, to));
}

void TRulerDrawerGDIP::DrawLine(TColor32 color, float across, float from, float to) {
  StrokeLine(color, mapper_.MapPoint(from, across), mapper_.MapPoint(to, across));
}

// Doubles before rounding: a unit of 1.3 gives 2.6 and so 3, not twice the rounded unit.
int32_t TRulerDrawerGDIP::GetLabelOffset() const { return RoundRulerUnits(2 * unit_); }

int32_t TRulerDrawerGDIP::GetUnitRounded() const { return RoundRulerUnits(unit_); }

}  // namespace zn
