/*
 * Renders the small marker bitmaps for XOR display. Triangles, boxes, ellipses, crosses and
 * rotated rectangles become a path that RenderGlyph draws with Qt on a white canvas of double
 * size, over an optional soft shadow; it then halves the canvas for smooth edges and inverts it.
 * The inversion makes white 0, which XOR leaves invisible, and makes a colour show as itself over
 * a white background. The square glyphs skip all this and write inverted pixels at their final
 * size.
 */
#include "editing/nodes/marker_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_blur.h"
#include "foundation/bitmap/bitmap_shrink.h"

namespace zn {
namespace {

// Shrinking halves every length given in canvas units: the glyph is 24 pixels wide, its centre at
// 12 and the triangle's shadow offset 2.
constexpr int32_t kCanvasSize = 48;
constexpr float kCentre = 24;
constexpr float kTriangleShadowOffset = 4;

QColor ToQColor(TColor32 c) { return QColor::fromRgba(c); }

// What a glyph draws: a filled or outlined path.
struct TGlyphShape {
  QPainterPath Path;
  // 0 fills the path; a larger value strokes it in canvas units and leaves the inside empty.
  float PenWidth = 0;
};

void DrawShape(QPainter& painter, const TGlyphShape& shape, TColor32 color) {
  if (shape.PenWidth > 0) {
    painter.setPen(QPen(ToQColor(color), shape.PenWidth));
    painter.setBrush(Qt::NoBrush);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(color));
  }
  painter.drawPath(shape.Path);
}

// The shape drawn on white at (DX, DY) in the shadow colour, turned into a
// soft grey: darkness becomes alpha, the alpha is blurred, and the pixels
// become grey 255 - alpha again.
void DrawSoftShadow(TBitmap32& canvas, const TGlyphShape& shape, float dx, float dy, int32_t radius,
                    TColor32 shadowColor) {
  {
    // The block ends the painter, and then the image it draws on, before the loops below read the
    // canvas directly. Declaring the image first gives that order of destruction.
    QImage image = WrapBitmap(canvas);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(dx, dy);
    DrawShape(painter, shape, shadowColor);
  }
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      // Only the blue channel is read as darkness, which suits a grey shadow colour: white gives
      // alpha 0, black 255, and a blue of 96 gives 159.
      const uint8_t alpha = 255 - BlueComponent(canvas.Pixel(x, y));
      canvas.SetPixel(x, y, Color32(255, 255, 255, alpha));
    }
  BlurAlpha(canvas, radius, 0xFFFFFFFF);
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const uint8_t alpha = AlphaComponent(canvas.Pixel(x, y));
      const uint8_t grey = 255 - alpha;
      canvas.SetPixel(x, y, Color32(grey, grey, grey, alpha));
    }
}

std::unique_ptr<TBitmap32> RenderGlyph(const TGlyphShape& shape, TColor32 color, int32_t shadowRadius, float shadowDX,
                                       float shadowDY, TColor32 shadowColor) {
  // White is the neutral background: 0xFFFFFFFF inverts to 0, so the area around the shape does
  // not alter the screen.
  TBitmap32 canvas(kCanvasSize, kCanvasSize);
  canvas.FillRect(canvas.BoundsRect(), 0xFFFFFFFF);
  if (shadowRadius > 0) DrawSoftShadow(canvas, shape, shadowDX, shadowDY, shadowRadius, shadowColor);
  {
    QImage image = WrapBitmap(canvas);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawShape(painter, shape, color);
  }
  // The shadow's alpha is a drawing aid only: the glyph is blitted opaque.
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, canvas.Pixel(x, y) | 0xFF000000);
  auto glyph = std::make_unique<TBitmap32>(ShrinkBy2(canvas));
  InvertBitmap(*glyph);
  return glyph;
}

QPainterPath PolygonPath(const TPoint2DArray& points) {
  QPolygonF polygon;
  // Rounded to whole pixels as the other markers are.
  for (const TPoint2D& p : points) polygon << QPointF(std::round(p.X), std::round(p.Y));
  QPainterPath path;
  path.addPolygon(polygon);
  path.closeSubpath();
  return path;
}

}  // namespace

// Corners at 4/3 and -2/3 of Length keep the centroid on Centre when the triangle turns. Length 9
// puts the tip at 12 and the base at -6, 18 canvas units or 9 final pixels. The first point is
// repeated to close the outline.
TPoint2DArray TrianglePoints(const TPoint2D& centre, float angle, float length, float halfWidth) {
  const TPoint2D corners[] = {
      {4.0f / 3 * length, 0}, {-2.0f / 3 * length, -halfWidth}, {-2.0f / 3 * length, halfWidth}};
  TPoint2DArray points;
  for (const TPoint2D& c : corners) points.push_back(VecAdd(VecRotate(c, angle), centre));
  points.push_back(points.front());
  return points;
}

std::unique_ptr<TBitmap32> MakeTriangleGlyph(int32_t shadowRadius, float angle, float length, float halfWidth,
                                             TColor32 fillColor, TColor32 shadowColor) {
  const TGlyphShape shape{PolygonPath(TrianglePoints({kCentre, kCentre}, angle, length, halfWidth)), 0};
  return RenderGlyph(shape, fillColor, shadowRadius, kTriangleShadowOffset, kTriangleShadowOffset, shadowColor);
}

// Left, top, right and bottom are distances outwards from the centre: 6 and 6 span 18 to 30 on the
// canvas.
std::unique_ptr<TBitmap32> MakeShapeGlyph(float left, float top, float right, float bottom, float shadowDX,
                                          float shadowDY, int32_t shadowRadius, float penWidth, bool isEllipse,
                                          TColor32 fillColor, TColor32 shadowColor) {
  TGlyphShape shape;
  const QRectF box(QPointF(kCentre - left, kCentre - top), QPointF(kCentre + right, kCentre + bottom));
  if (isEllipse)
    shape.Path.addEllipse(box);
  else
    shape.Path.addRect(box);
  shape.PenWidth = penWidth;
  return RenderGlyph(shape, fillColor, shadowRadius, shadowDX, shadowDY, shadowColor);
}

std::unique_ptr<TBitmap32> MakeCrossGlyph(float dx, float dy, TColor32 color) {
  TGlyphShape shape;
  shape.Path.moveTo(kCentre - dx, kCentre - dy);
  shape.Path.lineTo(kCentre + dx, kCentre + dy);
  shape.Path.moveTo(kCentre - dx, kCentre + dy);
  shape.Path.lineTo(kCentre + dx, kCentre - dy);
  shape.PenWidth = 3;
  return RenderGlyph(shape, color, 0, 0, 0, 0);
}

// B is the half length along Angle and A the half width across it, both in canvas units.
std::unique_ptr<TBitmap32> MakeSquareArrowGlyph(TColor32 color, float a, float b, float angle) {
  TPoint2DArray points;
  for (const TPoint2D& c : {TPoint2D{-b, -a}, TPoint2D{b, -a}, TPoint2D{b, a}, TPoint2D{-b, a}})
    points.push_back(VecAdd(VecRotate(c, angle), {kCentre, kCentre}));
  return RenderGlyph({PolygonPath(points), 0}, color, 0, 0, 0, 0);
}

// Flips all 32 bits in place, so an opaque alpha becomes 0 and a second call restores the bitmap.
void InvertBitmap(TBitmap32& bitmap) {
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, ~bitmap.Pixel(x, y));
}

std::unique_ptr<TBitmap32> MakeSquareFrameGlyph(int32_t size, TColor32 color) {
  auto glyph = std::make_unique<TBitmap32>(size, size);
  glyph->FillRect(glyph->BoundsRect(), 0);
  const TColor32 inverted = ~color;
  const int32_t last = size - 1;
  // For size 5, last is 4 and the lines run over 0 to 3, so the frame is 4 pixels wide and row and
  // column 4 stay 0. Size 1 draws nothing.
  for (int32_t i = 0; i < last; ++i) {
    glyph->SetPixel(i, 0, inverted);
    glyph->SetPixel(i, last - 1, inverted);
    glyph->SetPixel(0, i, inverted);
    glyph->SetPixel(last - 1, i, inverted);
  }
  return glyph;
}

// Fills the whole bitmap, so size 5 covers 5 pixels where the frame glyph covers 4.
std::unique_ptr<TBitmap32> MakeSquareGlyph(int32_t size, TColor32 color) {
  auto glyph = std::make_unique<TBitmap32>(size, size);
  glyph->FillRect(glyph->BoundsRect(), ~color);
  return glyph;
}

}  // namespace zn
