#pragma once
// TStripeFrm: "Create Stripes", a set of parallel stripes laid across the
// bounds of the selected objects (horizontal, vertical or graded towards
// one side), shown over a picture of the objects. The stripes always follow
// the current method, number and width; the caller reads them after Accept.
#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/curve_actions/stripe_geometry.h"
#include "foundation/interface_list.h"
#include "geometry/affine_matrix.h"

class QDoubleSpinBox;
class QPainter;
class QRadioButton;
class QSpinBox;

namespace zn {

class IHelpDesk;
class TPreviewBox;

// The width edit's unit for the user's display unit type: what it shows
// after the number and how many millimetres one of it is.
struct TStripeWidthUnit {
  const char* Suffix;
  double Millimetres;
};
TStripeWidthUnit StripeWidthUnit(uint8_t unitType);

class TStripeFrm final : public QDialog {
 public:
  // Items: the drawable objects to show; Bounds: their bounds (document
  // units); UnitType: the user's display unit (kUnitMillimeters ...);
  // Help (may be null): where "Help" goes.
  TStripeFrm(QWidget* parent, IHelpDesk* help, TInterfaceList items, const TRect2D& bounds, uint8_t unitType);

  // The method of the checked button.
  TStripeMethod Method() const;
  const std::vector<TRect2D>& Stripes() const { return stripes_; }
  // The stripe's rectangle; the empty rectangle for an index out of range.
  TRect2D GetStripeRect(int32_t index) const;

  QRadioButton* MethodButton(TStripeMethod method) const;
  QSpinBox* CountEdit() const { return count_; }
  QDoubleSpinBox* WidthEdit() const { return width_; }
  // The document-to-preview map of the last picture.
  const TAffineMatrix& ViewMatrix() const { return viewMatrix_; }

 private:
  void Recompute();
  // The objects drawn into the preview's picture, fitted into the box with
  // a margin, over the checkerboard.
  void BuildPreview();
  void PaintStripes(QPainter& painter) const;

  TInterfaceList items_;
  TRect2D bounds_;
  double widthMillimetres_;
  TAffineMatrix viewMatrix_;
  std::vector<TRect2D> stripes_;
  std::array<QRadioButton*, 6> methods_{};
  QSpinBox* count_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  TPreviewBox* preview_ = nullptr;
};

}  // namespace zn
