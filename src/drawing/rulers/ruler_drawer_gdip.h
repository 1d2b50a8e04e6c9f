#pragma once
// TRulerDrawerGDIP: draws printable rulers (print and cut previews) with a
// painter, through a mapper from ruler coordinates to the device. Texts are
// filled outlines, so they scale and turn with the mapping; lines are drawn
// between mapped points with a pen of the given width.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/rulers/ruler_drawer.h"
#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

class QPainter;
class QPainterPath;

namespace zn {

// Ruler coordinates (Along, Across) to device coordinates; the print dialogs
// decide what they mean.
class IRulerMapper {
 public:
  virtual ~IRulerMapper() = default;
  virtual TPoint2D MapPoint(float along, float across) const = 0;
  // The same mapping as a matrix, applied to text outlines.
  virtual TAffineMatrix GetTextMatrix() const = 0;
};

class TRulerDrawerGDIP final : public TRulerDrawer {
 public:
  // Unit: the tick unit; FontSize: the em size of the labels and PenWidth the
  // line width, in ruler and device units. Length and Thickness are rounded.
  // Graphics and Mapper must outlive the drawer.
  TRulerDrawerGDIP(QPainter& graphics, const IRulerMapper& mapper, float unit, const std::string& fontName,
                   float fontSize, float penWidth, float length, float thickness);
  ~TRulerDrawerGDIP() override;

  // Bold is not used: every label has the regular face.
  void DrawText(const std::string& text, bool bold, float along, float across) override;
  // The rounded extents of the text's outline (blanks at either end add
  // nothing).
  int32_t TextWidth(const std::string& text) const override;
  int32_t TextHeight(const std::string& text) const override;
  void DrawTick(TColor32 color, float along, float from, float to) override;
  void DrawLine(TColor32 color, float across, float from, float to) override;
  int32_t GetLength() const override { return length_; }
  int32_t GetThickness() const override { return thickness_; }
  int32_t GetThickness2() const override { return thickness_; }
  int32_t GetLabelOffset() const override;
  int32_t GetUnitRounded() const override;
  float GetTickUnit() const override { return unit_; }

 private:
  struct TTools;

  // The outline of Text with its top-left at (0, 0), in ruler units.
  QPainterPath TextPath(const std::string& text) const;
  void StrokeLine(TColor32 color, const TPoint2D& a, const TPoint2D& b);

  QPainter& graphics_;
  const IRulerMapper& mapper_;
  float unit_;
  float fontSize_;
  int32_t length_;
  int32_t thickness_;
  // Pen, brush, font and text matrix.
  std::unique_ptr<TTools> tools_;
};

}  // namespace zn
