#pragma once
// Measuring text in the theme font, behind an interface so that metric
// code can be checked with fixed measures.
#include <QFont>
#include <QSize>
#include <QString>

namespace zn {

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Extent of Text (accelerator marks not shown); (0, 0) for empty text.
  virtual QSize TextExtent(const QString& text) const = 0;
  // Height of a line in the theme font and in the system's interface font.
  virtual int32_t ThemeFontHeight() const = 0;
  virtual int32_t SystemFontHeight() const = 0;
};

// Measures with Qt's font metrics of ThemeFont and the application font.
class TFontMeasurer : public ITextMeasurer {
 public:
  explicit TFontMeasurer(QFont themeFont) : themeFont_(std::move(themeFont)) {}
  QSize TextExtent(const QString& text) const override;
  int32_t ThemeFontHeight() const override;
  int32_t SystemFontHeight() const override;

 private:
  QFont themeFont_;
};

}  // namespace zn
