#pragma once
// The strip of trace colours under the views of the "Vectorizer" dialog:
// one cell per trace colour in its display colour, a red cross on
// background colours and a white-red-white frame on the current one. A
// click on a cell picks its colour (the owner makes it current and, for a
// right click, flips its background mark); a double click edits it.
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zn {

class TVectorizeSession;

class TTraceColourStrip final : public QWidget {
 public:
  explicit TTraceColourStrip(TVectorizeSession& session, QWidget* parent = nullptr);

  // The trace colour (1..) of the cell at a position; 0 for none.
  int32_t ColorAt(QPoint at) const;
  QRect CellRect(int32_t index) const;

  // A cell clicked: its trace colour, and whether it was the right button.
  std::function<void(int32_t colour, bool rightButton)> OnPick;
  std::function<void()> OnEditColour;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TVectorizeSession& session_;
};

}  // namespace zn
