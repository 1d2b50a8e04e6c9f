#pragma once
// The program's pop-up menus, painted by the menu theme: TXPMenuAction is a
// menu entry that carries its tool's id (Tag) and icon-set handle
// (ImageIndex) and a shortcut text shown beside the caption (no accelerator
// is registered for it: the tool framework handles shortcut keys itself).
// TXPMenu paints its entries through the theme, then their captions.
// Menu-bar entries keep the platform's drawing.
#include <QAction>
#include <QMenu>
#include <QString>
#include <cstdint>

namespace zn {

class TXPMenuAction : public QAction {
 public:
  explicit TXPMenuAction(QObject* parent = nullptr) : QAction(parent) {}

  int32_t Tag = 0;
  int32_t ImageIndex = -1;
  int32_t GroupIndex = 0;
  QString ShortCutText;
};

class TXPMenu : public QMenu {
 public:
  explicit TXPMenu(QWidget* parent = nullptr);

  // Wide enough for the band, the captions and the shortcut texts.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintEntry(QPainter& canvas, QAction* action);
};

}  // namespace zn
