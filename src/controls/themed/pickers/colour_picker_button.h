#pragma once
// TColourPickerButton: a flat button that shows a colour and drops down a
// grid of colours with a custom entry below it (the caller says what the
// entry does: as a rule it opens a fuller colour dialog).
#include <QToolButton>
#include <cstdint>
#include <functional>

namespace zn {

class TColourPickerButton final : public QToolButton {
 public:
  TColourPickerButton(const QString& customText, QWidget* parent = nullptr);

  uint32_t Color() const { return color_; }
  // Shows $RRGGBB; reports through OnChange only when Notify.
  void SetColor(uint32_t color, bool notify = false);

  // After a colour of the grid was chosen (or SetColor with Notify).
  std::function<void(uint32_t color)> OnChange;
  // The custom entry.
  std::function<void()> OnCustom;

 private:
  void ShowSwatch();

  uint32_t color_ = 0;
};

// A swatch of $RRGGBB with a grey frame, for buttons and list rows.
QIcon ColourSwatchIcon(uint32_t color, QSize size = QSize(24, 14));

}  // namespace zn
