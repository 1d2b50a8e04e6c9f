/*
 * Lays out the image editor's dialog and turns its buttons, mouse and wheel input into commands
 * for a client, the frame widget that does the editing. Commands leave through Send(), and the
 * client acts back on the form through the host methods, which set the view mode and cursors,
 * refresh views or close the dialog. Pictures take their own path: Redraw() lets the client render
 * into the buffer of each visible view and then schedules the repaint. The view mode ties layout,
 * drawing and buttons together, so SetViewMode() updates all three.
 */
#include "controls/image_editor/image_editor_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/core/static_tool_btn.h"
#include "foundation/data/data_values.h"
#include "controls/image_editor/image_view_box.h"

namespace zn {

namespace {

constexpr int kFormWidth = 998;
constexpr int kFormHeight = 717;
constexpr int kTopPanelHeight = 56;
constexpr int kBottomPanelHeight = 46;
// Kept free on each side of the middle line, so the two views stand 8 pixels apart, the thickness
// of the bevel between them.
constexpr int kViewGap = 4;
constexpr int kBevelSize = 8;
constexpr int kWheelNotchesPerZoom = 5;
// Fills the views when there is no client to render them.
constexpr TColor32 kButtonFace = 0xFFF0F0F0;

}  // namespace

// The search starts at the widget itself and climbs its parents, so a frame finds its host only
// after it has been placed inside the form. Null when no ancestor is a host.
IImageEditorHost* FindEditorHost(QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto* host = dynamic_cast<IImageEditorHost*>(widget)) return host;
  return nullptr;
}

// The client is the frame seen through its other interface: it stays null if there is no frame or
// the frame does not implement IImageEditorClient, and every use of it is tested for that.
TImageEditorForm::TImageEditorForm(QWidget* parent, IHelpDesk* help, const std::string& helpName, QWidget* frame)
    : TModalDlgToolForm(kImageEditorOwnerID, nullptr, LiveDialogHostServices(), parent),
      frame_(frame), client_(dynamic_cast<IImageEditorClient*>(frame)), helpName_(helpName) {
  setWindowTitle(QStringLiteral("Image Editor"));
  resize(kFormWidth, kFormHeight);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* top = new QWidget(this);
  top->setFixedHeight(kTopPanelHeight);
  auto* topRow = new QHBoxLayout(top);
  const struct {
    const char* Caption;
    const char* Hint;
    int32_t Command;
  } zooms[] = {{"Zoom All", "Zoom to All", kEditorZoomAll},
               {"1:1", "Actual Size", kEditorActualSize},
               {"Zoom In", "Zoom In", kEditorZoomIn},
               {"Zoom Out", "Zoom Out", kEditorZoomOut}};
  for (const auto& zoom : zooms) {
    QToolButton* button = ButtonControl(zoom.Caption, zoom.Command, 0);
    // GetData() always answers 0 for the zooms, which is also these buttons' value, so as
    // checkable buttons they could appear permanently pressed.
    button->setCheckable(false);
    button->setToolTip(zoom.Hint);
    topRow->addWidget(button);
  }
  const struct {
    const char* Caption;
    const char* Hint;
  } views[] = {{"Single View", "Single Window"}, {"Split View", "Split Window (Before and After)"}};
  for (int32_t mode = 0; mode < 2; ++mode) {
    // The view mode is the frame's property: the buttons show and send it
    // under the frame's owner id.
    TStaticToolBtn* button = ButtonControl(views[mode].Caption, kEditorViewMode, mode);
    TCtrlInfo info = button->GetCtrlInfo();
    info.OwnerID = kImageEditFrameOwnerID;
    button->SetCtrlInfo(info);
    button->setToolTip(views[mode].Hint);
    topRow->addWidget(button);
  }
  topRow->addStretch();
  outer->addWidget(top);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  viewPanel_ = new QWidget(this);
  // The two views and the bevel are in no layout; LayoutViews() positions them by hand whenever
  // the panel or the mode changes.
  after_ = new TImageViewBox(viewPanel_);
  before_ = new TImageViewBox(viewPanel_);
  bevel_ = new QFrame(viewPanel_);
  bevel_->setFrameShape(QFrame::Panel);
  bevel_->setFrameShadow(QFrame::Raised);
  middle->addWidget(viewPanel_, 1);
  if (frame_) {
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // Qt's parent chain now makes the form own the frame, and it is the chain FindEditorHost()
    // climbs from the frame to this form.
    frame_->setParent(right);
    rightLayout->addWidget(frame_);
    right->setFixedWidth(frame_->sizeHint().width());
    middle->addWidget(right);
  }
  outer->addLayout(middle, 1);

  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(kBottomPanelHeight);
  auto* bottomRow = new QHBoxLayout(bottom);
  QPushButton* helpButton = HelpButton(bottom);
  // Without a help name the desk is withheld, so the button gets no topic to open.
  ConnectHelpLink(*helpButton, helpName_.empty() ? nullptr : help, helpName_);
  auto* progress = new QProgressBar(bottom);
  progress->hide();
  bottomRow->addWidget(helpButton);
  bottomRow->addWidget(progress, 1);
  bottomRow->addStretch();
  // Accept and Cancel are commands of the form's, so lessons record and
  // play back how the editor ended.
  AddCloseButtons(*this, *bottomRow,
                  {.OnAccept = [this] { SubmitOwnData(std::make_unique<TDataInt>(kEditorAccept, 0)); },
                   .OnCancel = [this] { SubmitOwnData(std::make_unique<TDataInt>(kEditorCancel, 0)); },
                   .Parent = bottom});
  outer->addWidget(bottom);

  // Only the after view reports the mouse. Whatever is neither press nor move counts as a release.
  after_->SetMouseHandler([this](TBoxMouse kind, const TPoint2D& pos, QMouseEvent& event) {
    const auto mouse = kind == TBoxMouse::Press  ? TEditorMouseKind::Press
                       : kind == TBoxMouse::Move ? TEditorMouseKind::Move
                                                 : TEditorMouseKind::Release;
    TEditorCommand command = EditorCommand(kEditorMouse);
    command.Mouse = mouse;
    command.Pos = pos;
    command.Shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    Send(command);
  });
  // The panel is a plain widget, so its resizes are caught by a filter instead of an override.
  viewPanel_->installEventFilter(this);
  // Needs both views and the bevel to exist, as it uses them without a test.
  LayoutViews();
  Start();
  UpdateControls();
}

// Besides supplying values, this decides which ids SetData() accepts: a null answer marks an id
// that is not the form's.
std::unique_ptr<TData> TImageEditorForm::GetData(int32_t id) {
  switch (id) {
    case kEditorCancel:
    case kEditorAccept:
    case kEditorZoomAll:
    case kEditorActualSize:
    case kEditorZoomIn:
    case kEditorZoomOut:
      return std::make_unique<TDataInt>(id, 0);
    case kEditorViewMode:
      return std::make_unique<TDataInt>(id, viewMode_);
    default:
      return nullptr;
  }
}

bool TImageEditorForm::SetData(const TData* value) {
  int32_t number = 0;
  if (!value || !GetData(value->ID) || !value->GetInt(number)) return false;
  // The form does not store a written view mode itself. Writing 1 sends the command to the client,
  // and viewMode_ changes when SetViewMode() is called in return. Other commands carry 0 whatever
  // was written.
  Send(EditorCommand(value->ID, value->ID == kEditorViewMode ? number : 0));
  UpdateControls();
  return true;
}

void TImageEditorForm::Send(const TEditorCommand& command) {
  if (client_) client_->HandleCommand(command);
}

void TImageEditorForm::SetViewCursor(int32_t index, Qt::CursorShape cursor) {
  (index == kBeforeView ? before_ : after_)->setCursor(cursor);
}

void TImageEditorForm::SetViewMode(int32_t mode) {
  // Ends a repeated request before it costs a layout and a rendering.
  if (mode == viewMode_) return;
  viewMode_ = mode;
  UpdateControls();
  // Layout goes before the redraw, so the client renders for the new geometry.
  LayoutViews();
  Redraw();
}

TBitmap32& TImageEditorForm::GetViewBitmap(int32_t index) {
  return (index == kBeforeView ? before_ : after_)->Buffer();
}

bool TImageEditorForm::ViewVisible(int32_t index) const {
  // Asks the mode and not the widget, so the answer also holds before the dialog is on screen.
  return index == kBeforeView ? viewMode_ == 1 : true;
}

void TImageEditorForm::RefreshView(int32_t index) { (index == kBeforeView ? before_ : after_)->update(); }

// Just 1 accepts; any other value closes the dialog as rejected.
void TImageEditorForm::CloseEditor(int32_t result) { done(result == 1 ? QDialog::Accepted : QDialog::Rejected); }

QRect TImageEditorForm::AfterRect() const { return after_->geometry(); }
// isVisible() is also false while the dialog itself is not shown, so until then the rectangle is
// empty even in split mode.
QRect TImageEditorForm::BeforeRect() const { return before_->isVisible() ? before_->geometry() : QRect(); }

void TImageEditorForm::LayoutViews() {
  const int w = viewPanel_->width(), h = viewPanel_->height();
  // Every mode other than 1 is laid out as a single view.
  if (viewMode_ != 1) {
    after_->setGeometry(0, 0, w, h);
    before_->setGeometry(0, 0, 0, 0);
    before_->hide();
    bevel_->hide();
    return;
  }
  // A panel taller than wide stacks the views, otherwise they stand side by side. At a height of
  // 800 the before view is 396 high, the bevel starts at 397 and the after view at 404.
  if (w < h) {
    const int half = h / 2;
    before_->setGeometry(0, 0, w, half - kViewGap);
    after_->setGeometry(0, half + kViewGap, w, half - kViewGap);
    bevel_->setGeometry(0, half - 3, w, kBevelSize);
  } else {
    const int half = w / 2;
    before_->setGeometry(0, 0, half - kViewGap, h);
    after_->setGeometry(half + kViewGap, 0, half - kViewGap, h);
    bevel_->setGeometry(half - 3, 0, kBevelSize, h);
  }
  before_->show();
  bevel_->show();
}

void TImageEditorForm::Redraw() {
  for (const int32_t index : {kAfterView, kBeforeView}) {
    if (!ViewVisible(index)) continue;
    TBitmap32& buffer = GetViewBitmap(index);
    if (client_)
      client_->RenderView(buffer, index);
    else
      buffer.Clear(kButtonFace);
    // Comes after rendering, since update() only schedules the painting of what the buffer then
    // holds.
    RefreshView(index);
  }
}

bool TImageEditorForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewPanel_ && event->type() == QEvent::Resize) {
    LayoutViews();
    Redraw();
  }
  // The event is passed on after the redraw, so the base class still sees it.
  return TModalDlgToolForm::eventFilter(watched, event);
}

void TImageEditorForm::showEvent(QShowEvent* event) {
  TModalDlgToolForm::showEvent(event);
  // Repeats the constructor's layout, because the panel gets its real size from the layouts only
  // when the dialog is shown.
  LayoutViews();
  Redraw();
}

void TImageEditorForm::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Counts wheel events, not their angle or direction: four are swallowed and the fifth zooms, in
  // whichever direction it turned itself.
  if (++wheelCount_ < kWheelNotchesPerZoom) return;
  wheelCount_ = 0;
  // A negative delta, the wheel turned towards the user, zooms in.
  Send(EditorCommand(event->angleDelta().y() < 0 ? kEditorZoomIn : kEditorZoomOut));
}

}  // namespace zn
