#pragma once
// TConvertToBitmapDlg: "Convert to Bitmap", the background (transparent or a
// solid colour) and the resolution of a selection about to become an image,
// with a preview of the objects and the pixel size and size on disk.
// Out-of-range entries are refused: the fields show the present size again.
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "images/edit/convert_to_bitmap.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zn {

class IHelpDesk;

class TConvertToBitmapDlg final : public QDialog {
 public:
  // OriginalSize is the bounds' size as the user's unit shows it; Help
  // (may be null): where "Help" goes.
  TConvertToBitmapDlg(QWidget* parent, IHelpDesk* help, std::vector<TRef<IInterface>> objects,
                      const TRect2D& bounds, float scaleFactor, const std::string& originalSize);

  // The choices after OK.
  TConvertOptions Options() const;
  const TConvertSizes& Sizes() const { return sizes_; }
  QSpinBox* WidthField() const { return width_; }
  QDoubleSpinBox* ResolutionField() const { return resolution_; }
  QComboBox* ResolutionList() const { return choices_; }
  QLabel* SizeOnDiskLabel() const { return sizeOnDisk_; }
  QRadioButton* SolidButton() const { return solid_; }

 private:
  void UpdateSizeDisplay();
  void UpdatePreview();
  void ChooseColor();

  std::vector<TRef<IInterface>> objects_;
  TConvertSizes sizes_;
  TColor32 color_ = 0xFFFFFFFF;
  QLabel* preview_ = nullptr;
  QRadioButton* transparent_ = nullptr;
  QRadioButton* solid_ = nullptr;
  QPushButton* colorButton_ = nullptr;
  QComboBox* choices_ = nullptr;
  QDoubleSpinBox* resolution_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QLabel* sizeOnDisk_ = nullptr;
};

}  // namespace zn
