/*
 * Lays out a caption box on the left and an editor area on the right, and passes data, commands
 * and the enabled state on to the hosted editor. A placeholder fills the area until the first
 * SetEditCtrl call. Setters that change the geometry go through Arrange, while those that change
 * only the caption's look repaint it. The caption box holds no state of its own: its painting and
 * clicks come back to the row.
 */
#include "controls/core/static_edit_ctrl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace zn {
namespace {

// The row is also the box's Qt parent, which destroys it, so the plain back pointer needs no
// guard.
class TCaptionBox : public QWidget {
 public:
  explicit TCaptionBox(TStaticEditCtrl* row) : QWidget(row), row_(row) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    row_->PaintCaption(canvas, rect());
  }
  void mousePressEvent(QMouseEvent*) override { row_->CaptionClicked(); }

 private:
  TStaticEditCtrl* row_;
};

// Looks like an empty edit field.
class TPlaceholderField : public QWidget {
 public:
  explicit TPlaceholderField(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().color(QPalette::Base));
    canvas.setPen(palette().color(QPalette::Dark));
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

TStaticEditCtrl::TStaticEditCtrl(const TControlServices& services, QWidget* parent)
    : QWidget(parent), live_(services.Counter), captionBox_(new TCaptionBox(this)),
      placeholder_(new TPlaceholderField(this)) {
  // The row is transparent: the panel shows through around caption and editor.
  setAttribute(Qt::WA_NoSystemBackground);
  // While there is no editor the row itself is the tab stop; SetEditCtrl hands that role to the
  // editor.
  setFocusPolicy(Qt::TabFocus);
  placeholder_->resize(defWidth_, kPlaceholderHeight);
  resize(100, 27);
  // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
  // made by hand.
  Arrange();
}

TStaticEditCtrl::~TStaticEditCtrl() {
  // The editor goes while the row's members still exist; left to Qt, it would be destroyed as a
  // child only after them.
  delete editor_;
  editor_ = nullptr;
}

void TStaticEditCtrl::SetRightJustify(bool value) {
  rightJustify_ = value;
  captionBox_->update();
}

void TStaticEditCtrl::SetMargin(int32_t value) {
  margin_ = value;
  Arrange();
}

void TStaticEditCtrl::SetIconGap(int32_t value) {
  iconGap_ = value;
  captionBox_->update();
}

void TStaticEditCtrl::SetDefWidth(int32_t value) {
  defWidth_ = value;
  Arrange();
}

void TStaticEditCtrl::SetDefHeight(int32_t value) {
  defHeight_ = value;
  Arrange();
}

void TStaticEditCtrl::SetToolText(const TToolText& text) {
  toolText_ = text;
  setToolTip(QString::fromStdString(text.Hint));
  update();
}

void TStaticEditCtrl::SetEditCtrl(QWidget* editor) {
  // Hosting the same editor again must stop here, or the next line would delete the widget about
  // to be hosted.
  if (editor == editor_) return;
  delete editor_;
  editor_ = editor;
  if (editor_) {
    // The first editor starts with the placeholder's size, so with a DefHeight of 0 it keeps the
    // height of 21. A later editor finds no placeholder and keeps the height it came with.
    if (placeholder_) editor_->setGeometry(placeholder_->geometry());
    editor_->setParent(this);
    editor_->setEnabled(isEnabled());
    editor_->setFocusPolicy(Qt::StrongFocus);
    // Changing the parent hides a widget, so the editor has to be shown again.
    editor_->show();
    setFocusPolicy(Qt::NoFocus);
  }
  delete placeholder_;
  placeholder_ = nullptr;
  Arrange();
}

void TStaticEditCtrl::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

std::unique_ptr<TData> TStaticEditCtrl::GetPayload() {
  // The cast gives null both for a missing editor and for one that is not a tool control, so one
  // test covers the two cases.
  auto* control = dynamic_cast<IToolCtrl*>(editor_);
  return control ? control->GetPayload() : nullptr;
}

void TStaticEditCtrl::DisplayData(const TData* data) {
  auto* control = dynamic_cast<IToolCtrl*>(editor_);
  if (control) control->DisplayData(data);
  // A change of state here reaches the editor too, through changeEvent.
  setEnabled(control && data);
}

void TStaticEditCtrl::SimulateCmd(IUserCmd* cmd) {
  if (auto* control = dynamic_cast<ISimulateCtrl*>(editor_)) control->SimulateCmd(cmd);
}

TShowCtrlRes TStaticEditCtrl::DisplayCtrl(const TData*) { return ShowCtrlRes(editor_); }

void TStaticEditCtrl::HighlightCtrl(bool isHighlighted) {
  if (highlighted_ == isHighlighted) return;
  highlighted_ = isHighlighted;
  update();
  // An update alone waits for the event loop; the direct repaint shows the frame at once.
  if (parentWidget() && parentWidget()->isVisible()) repaint();
}

void TStaticEditCtrl::Arrange() {
  if (QWidget* area = EditorArea()) {
    const int32_t areaHeight = defHeight_ != 0 ? defHeight_ : area->height();
    // With the defaults, a row of 100 x 27 puts the area at x = 100 - 65 - 2 = 33 and y = (27 -
    // 21) / 2 = 3. The caption starts at 2 and is 100 - 8 - 65 - 4 = 23 wide, so it ends at 25,
    // the margin of 8 before the editor. The 2 pixels at the right leave room for the highlight
    // frame.
    area->setGeometry(width() - defWidth_ - 2, (height() - areaHeight) / 2, defWidth_, areaHeight);
  }
  captionBox_->setGeometry(2, 0, width() - margin_ - defWidth_ - 4, height());
  update();
}

void TStaticEditCtrl::PaintCaption(QPainter& canvas, const QRect& box) {
  const bool disabled = !isEnabled();
  canvas.setPen(disabled ? palette().color(QPalette::Disabled, QPalette::Text)
                         : palette().color(QPalette::Active, QPalette::ButtonText));
  canvas.setFont(font());
  const int32_t iconSize = ToolIcon.Size();
  const int32_t iconY = (box.height() - iconSize) / 2;
  QRect textRect = box;
  const QFontMetrics metrics(canvas.font());
  if (!rightJustify_) {
    if (iconSize > 0) {
      // Hot and on are passed as false, so a caption shows either the normal or the grey picture.
      // An icon of 16 with a gap of 4 moves the text's start to 20.
      DrawMultiStateIcon(canvas, &ToolIcon, 0, iconY, false, disabled, false);
      textRect.setLeft(textRect.left() + iconGap_ + iconSize);
    }
    const QString text = metrics.elidedText(QString::fromStdString(toolText_.Caption), Qt::ElideRight,
                                            std::max(0, textRect.width()));
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return;
  }
  const QString text =
      metrics.elidedText(QString::fromStdString(toolText_.Caption), Qt::ElideRight, std::max(0, box.width()));
  canvas.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
  if (iconSize > 0) {
    const int32_t textWidth = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    // The icon stands directly before the right-aligned text: in a box 100 wide, a text of 40, a
    // gap of 4 and an icon of 16 put it at x = 40.
    DrawMultiStateIcon(canvas, &ToolIcon, box.width() - textWidth - iconGap_ - iconSize, iconY, false, disabled,
                       false);
  }
}

void TStaticEditCtrl::CaptionClicked() {
  if (editor_ && editor_->isEnabled() && editor_->focusPolicy() != Qt::NoFocus) editor_->setFocus();
}

void TStaticEditCtrl::resizeEvent(QResizeEvent*) { Arrange(); }

void TStaticEditCtrl::paintEvent(QPaintEvent*) {
  QWidget* area = EditorArea();
  // The placeholder counts as an area as well, so a row without an editor can be framed until the
  // placeholder is gone.
  if (!highlighted_ || !area) return;
  QPainter canvas(this);
  canvas.setPen(QPen(Qt::red, 2));
  canvas.setBrush(Qt::NoBrush);
  // The 2-pixel pen straddles the line: drawn 1 pixel in, the frame fills
  // the ring 2 pixels outside the editor.
  canvas.drawRect(area->geometry().adjusted(-1, -1, 1, 1));
}

void TStaticEditCtrl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // Qt also sends this event when an ancestor is enabled or disabled, so the editor follows
    // those changes too.
    if (editor_) editor_->setEnabled(isEnabled());
    captionBox_->update();
    // The row paints no background, so the parent must redraw what lies behind the caption; the
    // rectangle is moved into the parent's coordinates for that.
    if (parentWidget()) parentWidget()->update(captionBox_->geometry().translated(pos()));
  }
  QWidget::changeEvent(event);
}

}  // namespace zn
