/*
 * Joins a value editor and a painted label in one transparent widget. AutoSize derives the
 * control's size from Measures, and Arrange feeds the same measures with the actual size to
 * ArrangeEditCtrl to place both parts. The label widget holds no content of its own: it sends
 * painting and presses back to the control. Setting a caption or icon only repaints the label, so
 * AutoSize must follow when the control should fit the new text.
 */
#include "controls/themed/base_edit_ctrl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/core/btn_drawer.h"
#include "controls/core/gui_server.h"

namespace zn {
namespace {

class TEditCtrlLabel : public QWidget {
 public:
  explicit TEditCtrlLabel(TBaseEditCtrl* owner) : QWidget(owner), owner_(owner) {
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    owner_->PaintLabel(canvas, rect());
  }
  void mousePressEvent(QMouseEvent*) override { owner_->LabelPressed(); }

 private:
  // The label is a child of its owner and is deleted with it, so a plain pointer is enough.
  TBaseEditCtrl* owner_;
};

const QColor kDisabledLabelText(128, 128, 128);

// The line of an edit field without a theme: the theme font and the
// borders of a themed field.
constexpr int32_t kPlainFieldBorders = 6;

int32_t PlainLineHeight() { return QFontMetrics(TGUI_Server::ThemeFont()).height() + kPlainFieldBorders; }

}  // namespace

// A positive width without a theme is taken as pixels. A negative one counts characters and is
// capped before the multiplication, so -4 gives four times the width of \"M\".
QSize ThemeEditSize(TGUI_Server* theme, int32_t width) {
  if (theme) return theme->GetEditSize(width);
  int32_t w = width;
  if (width < 0)
    w = std::min(-width, kMaxEditChars) * QFontMetrics(TGUI_Server::ThemeFont()).horizontalAdvance(QLatin1Char('M'));
  else if (width == 0)
    w = kDefaultEditWidth;
  return {w, PlainLineHeight()};
}

TBaseEditCtrl::TBaseEditCtrl(const TControlServices& services, TGUI_Server* theme, QWidget* editor,
                             int32_t editWidth, QWidget* parent)
    : QWidget(parent), EditWidth(editWidth), live_(services.Counter), theme_(theme), editor_(editor),
      label_(new TEditCtrlLabel(this)) {
  // Drawn over the panel: no background of its own.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  if (editor_) {
    editor_->setParent(this);
    // Sets the height before any layout, because Measures reads it back as EditHeight.
    editor_->resize(editor_->width(), LineHeight());
    // setParent hides a widget, so the editor must be shown again to appear with the control.
    editor_->show();
  }
  resize(32, 32);
}

TBaseEditCtrl::~TBaseEditCtrl() = default;

int32_t TBaseEditCtrl::LineHeight() const {
  return theme_ ? theme_->GetLineHeight() : PlainLineHeight();
}

TEditCtrlMeasures TBaseEditCtrl::Measures() const {
  TEditCtrlMeasures m;
  m.Style = Style;
  m.EditWidth = EditWidth;
  // This is the editor's current height, which an earlier Arrange may have set.
  m.EditHeight = editor_ ? editor_->height() : 0;
  // The measured text has a trailing blank that PaintLabel does not draw.
  const QString text = caption_ + QLatin1Char(' ');
  if (theme_) {
    const TRect extent = theme_->MeasureText(text);
    m.TextWidth = extent.Right - extent.Left;
    m.TextHeight = extent.Bottom - extent.Top;
  } else {
    const QFontMetrics metrics(TGUI_Server::ThemeFont());
    m.TextWidth = metrics.horizontalAdvance(text);
    m.TextHeight = metrics.height();
  }
  m.IconSize = IconSize;
  m.MarginX = MarginX;
  m.MarginY = MarginY;
  m.Gap = Gap;
  m.GapAbove = GapAbove;
  m.LineHeight = LineHeight();
  return m;
}

bool TBaseEditCtrl::AutoSize() {
  const QSize size = EditCtrlSize(Measures());
  const bool changed = size != this->size();
  resize(size);
  // Called directly because an unchanged size sends no resize event, yet a new style or caption
  // can still move the parts.
  Arrange();
  return changed;
}

void TBaseEditCtrl::Arrange() {
  const TEditCtrlParts parts = ArrangeEditCtrl(Measures(), size());
  if (editor_) editor_->setGeometry(parts.Editor);
  label_->setGeometry(parts.Label);
  // A layout that gives the label no area hides it.
  label_->setVisible(!parts.Label.isEmpty());
  update();
}

void TBaseEditCtrl::SetBounds(int32_t left, int32_t top, int32_t w, int32_t h) {
  setGeometry(left, top, w, h);
  Arrange();
}

void TBaseEditCtrl::SetCaption(const QString& caption) {
  caption_ = caption;
  setToolTip(caption);
  label_->update();
}

void TBaseEditCtrl::SetIconIndex(int32_t index) {
  iconIndex_ = index;
  label_->update();
}

void TBaseEditCtrl::SetHighlighted(bool value) {
  if (highlighted_ == value) return;
  highlighted_ = value;
  // While hidden only the flag is kept; paintEvent reads it once the control is shown.
  if (!isVisible()) return;
  update();
  // The control has no background of its own, so the parent has to redraw this area to remove an
  // old highlight frame.
  if (QWidget* parent = parentWidget()) parent->repaint(geometry());
  repaint();
}

void TBaseEditCtrl::SimulateCmd(IUserCmd* cmd) {
  // A null editor, or one that is no ISimulateCtrl, makes the cast null and the command is
  // dropped.
  if (auto* simulate = dynamic_cast<ISimulateCtrl*>(editor_)) simulate->SimulateCmd(cmd);
}

void TBaseEditCtrl::PaintLabel(QPainter& canvas, const QRect& box) {
  if (Style == ecsEditOnly) return;
  const bool disabled = !isEnabled();
  TGUI_Server::SetThemeFont(canvas);
  canvas.setPen(disabled ? kDisabledLabelText : QColor(Qt::black));
  const auto drawIcon = [&] {
    // Icons come from the theme, so without one, or with a negative index, nothing is drawn.
    if (theme_ && iconIndex_ >= 0)
      theme_->DrawIconCaptionFace(canvas, TRect{0, 0, IconSize, box.height()}, QString(), 0, 0, IconSize, iconIndex_,
                                  disabled ? kStateDisabled : 0);
  };
  constexpr int kOneLine = Qt::TextSingleLine | Qt::AlignVCenter;
  switch (Style) {
    case ecsIcon:
      drawIcon();
      break;
    case ecsText:
      canvas.drawText(box, kOneLine | Qt::AlignRight, caption_);
      break;
    case ecsLeftText:
      canvas.drawText(box, kOneLine | Qt::AlignLeft, caption_);
      break;
    case ecsLeftTextAndIcon:
    case ecsIconAndTextAbove:
      drawIcon();
      // The caption is shifted by IconSize + Gap, 20 pixels with the defaults, even when no icon
      // was drawn.
      canvas.drawText(box.adjusted(IconSize + Gap, 0, 0, 0), kOneLine | Qt::AlignLeft, caption_);
      break;
    case ecsTextAbove:
      canvas.drawText(box, Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignLeft, caption_);
      break;
    case ecsEditOnly:
      break;
  }
}

void TBaseEditCtrl::LabelPressed() {
  // setFocus works whatever the focus policy is, so the policy is checked here.
  if (editor_ && editor_->isEnabled() && editor_->focusPolicy() != Qt::NoFocus) editor_->setFocus();
}

void TBaseEditCtrl::resizeEvent(QResizeEvent*) { Arrange(); }

void TBaseEditCtrl::paintEvent(QPaintEvent*) {
  if (!highlighted_) return;
  QPainter canvas(this);
  // The frame lies 2 pixels outside the editor, since a child paints over its parent; without an
  // editor it follows the control's own edge.
  const QRect around = editor_ ? editor_->geometry().adjusted(-2, -2, 2, 2) : rect();
  // QRect's right and bottom are inclusive, hence the + 1. An editor 70 wide at x = 20 gives left
  // 18 and right() 91, passed on as 92.
  TGUI_Server::DrawHighlightFrame(canvas, TRect{around.left(), around.top(), around.right() + 1, around.bottom() + 1});
}

void TBaseEditCtrl::changeEvent(QEvent* event) {
  // Qt passes the enabled state on to the editor as a child; the label
  // repaints in its disabled colour.
  if (event->type() == QEvent::EnabledChange) label_->update();
  QWidget::changeEvent(event);
}

}  // namespace zn
