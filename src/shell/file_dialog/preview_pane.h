#pragma once
// The open dialog's preview of the selected file, on a checkerboard: a
// clip-art file's paths drawn to fit, or an image with its type and size.
// Pictures are drawn centred with a soft shadow along their right and bottom
// edges; a folder, no file or a box smaller than 50 pixels shows only the
// checkerboard.
#include <string>

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace zn {

// What a preview paint box shows.
enum class TPreviewKind { ClipArt, Image };

class TFilePreviewBox final : public QWidget {
 public:
  TFilePreviewBox(TPreviewKind kind, QWidget* parent = nullptr);
  // An empty name blanks the box.
  void SetFile(const std::string& fullPath);
  // The image shown (image kind), null when none.
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Reload();

  TPreviewKind kind_;
  std::string file_;
  QImage picture_;
};

// The panel: a caption, the box and, for images, the type and size labels.
class TFilePreviewPanel final : public QWidget {
 public:
  TFilePreviewPanel(TPreviewKind kind, QWidget* parent = nullptr);
  void SetFile(const std::string& fullPath);
  QString TypeText() const { return typeValue_ ? typeValue_->text() : QString(); }
  QString SizeText() const { return sizeValue_ ? sizeValue_->text() : QString(); }

 private:
  TFilePreviewBox* box_;
  QLabel* typeValue_ = nullptr;
  QLabel* sizeValue_ = nullptr;
};

// The checkerboard of 8-pixel squares in white and light grey.
void PaintCheckerboard(QPainter& painter, const QRect& rect);

}  // namespace zn
