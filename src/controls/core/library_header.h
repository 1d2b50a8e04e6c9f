#pragma once
// The header band of the library dialogs (clip art, effects, textures): 53
// pixels of white with a grey ramp over its first 256 pixels, a bold title
// and a line telling what to do, with room for a picture on the left.
#include <QColor>
#include <QString>
#include <QWidget>

namespace zn {

class TLibraryHeader final : public QWidget {
 public:
  TLibraryHeader(QString title, QString line, QColor titleColour, QWidget* parent = nullptr);

  // The ramp's grey at X (0..255): 229 at the left edge rising to 254.
  static int RampGrey(int x) { return (x * 25 + 58650) >> 8; }

  // The texts start this far from the left edge, after the picture.
  int TextIndent = 12;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString line_;
  QColor titleColour_;
};

}  // namespace zn
