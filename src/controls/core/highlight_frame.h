#pragma once
// The red frame command playback puts around a system control it is about
// to use: a child of the control's parent, 2 pixels outside the control,
// drawn with a 2-pixel red pen and letting the pointer through.
#include <QWidget>
#include <memory>

namespace zn {

class THighlightFrame : public QWidget {
 public:
  explicit THighlightFrame(QWidget* control);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Shows (On) or frees Frame around Control, repainting the parent at once.
void ShowHighlightFrame(std::unique_ptr<THighlightFrame>& frame, QWidget* control, bool on);

}  // namespace zn
