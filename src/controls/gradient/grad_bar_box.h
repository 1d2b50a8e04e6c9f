#pragma once
// TGradBarBox: the gradient editor's bar (575 x 95). It paints the edited
// gradient over a checkerboard with its transparency curve, soft shadow and
// node markers, and hands the mouse to the editor's model; what the model
// asks for (redraw, show the node, the node's colour dialog) goes to the
// owner through OnResult.
#include <QWidget>
#include <functional>

#include "controls/gradient/grad_edit_model.h"

namespace zn {

class TCursorTable;

class TGradBarBox final : public QWidget {
 public:
  static constexpr int kWidth = 575;
  static constexpr int kHeight = 95;

  // Model (borrowed) outlives the box; Cursors may be null (Qt's shapes).
  TGradBarBox(TGradEditModel& model, const TCursorTable* cursors, QWidget* parent = nullptr);

  std::function<void(const TGradMouseResult&)> OnResult;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Report(const TGradMouseResult& result);
  void ShowCursor(int16_t id);

  TGradEditModel& model_;
  const TCursorTable* cursors_;
};

}  // namespace zn
