/*
 * Turns the image editor's commands into changes of one view state and repaints through the host.
 * The host is looked up at each use and may be absent. Derived frames supply the pictures and hear
 * of matrix changes through ViewChanged, which runs before the repaint. Controls and the property
 * oracle read values through the virtual GetData, so view ids and a frame's own settings take the
 * same path.
 */
#include "controls/curve_frames/curve_preview_frame.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>

#include "foundation/data/data_values.h"

namespace zn {

namespace {

constexpr TColor32 kButtonFace = 0xFFF0F0F0;
constexpr float kZoomOutStep = 0.9090909f;

std::string PixelText(float v) { return std::to_string(std::lround(v)); }

}  // namespace

QWidget* WithUnit(QWidget* field, const QString& unit) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Only the field has a stretch factor, so extra width goes to it and the unit stays beside it.
  layout->addWidget(field, 1);
  layout->addWidget(new QLabel(unit, row));
  return row;
}

TCurvePreviewFrame::TCurvePreviewFrame(QWidget* parent) : QWidget(parent) { owner_.RegisterOwner(); }

void TCurvePreviewFrame::TFrameProps::SetDataList(const TDataList* list) {
  // A null list sets nothing. Items are applied in list order, and a refused one does not stop the
  // rest.
  for (int32_t i = 0; list && i < list->GetCount(); ++i) SetData(list->GetItem(i));
}

void TCurvePreviewFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The dialog opens on the split view, the source beside the result.
  if (splitShown_) return;
  // Set even when no host is found, so a later show does not override the view mode chosen since.
  splitShown_ = true;
  if (IImageEditorHost* host = FindEditorHost(this)) {
    view_.ViewMode = 1;
    host->SetViewMode(1);
  }
}

void TCurvePreviewFrame::RenderView(TBitmap32& bitmap, int32_t index) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  if (!HasContent() || w <= 1 || h <= 1) return;
  // Until ManualView is set, each render fits the content to this bitmap, so a resized view is
  // fitted again. Both views share the one matrix.
  if (!view_.ManualView) {
    view_.FitView(w, h);
    ViewChanged();
  }
  bitmap.Clear(kButtonFace);
  // In other view modes both indexes get the main picture.
  if (view_.ViewMode == 1 && index == kAfterView)
    PaintSecond(bitmap);
  else
    PaintMain(bitmap);
}

void TCurvePreviewFrame::Redraw() {
  IImageEditorHost* host = FindEditorHost(this);
  if (!host) return;
  for (const int32_t index : {kAfterView, kBeforeView})
    if (host->ViewVisible(index)) RenderView(host->GetViewBitmap(index), index);
  host->RefreshView(kAfterView);
  host->RefreshView(kBeforeView);
}

void TCurvePreviewFrame::FitToView() {
  IImageEditorHost* host = FindEditorHost(this);
  if (!host) return;
  const TBitmap32& bitmap = host->GetViewBitmap(kAfterView);
  view_.FitView(bitmap.Width(), bitmap.Height());
  ViewChanged();
}

void TCurvePreviewFrame::HandleCommand(const TEditorCommand& command) {
  IImageEditorHost* host = FindEditorHost(this);
  switch (command.Id) {
    case kEditorCancel:
      if (host) host->CloseEditor(2);
      break;
    case kEditorAccept:
      // The result is finished before HasResult is asked, because finishing may change the answer.
      // Accepting without a result closes with 2, as Cancel does.
      FinishResult();
      if (host) host->CloseEditor(HasResult() ? 1 : 2);
      break;
    case kEditorZoomAll:
    case kEditorActualSize:
      // Set before the redraw: after "zoom all" RenderView fits each view again, while "actual
      // size" keeps the matrix that FitToView leaves.
      view_.ManualView = command.Id == kEditorActualSize;
      FitToView();
      Redraw();
      break;
    case kEditorZoomIn:
    case kEditorZoomOut:
      // Without this the next render would fit the view again and undo the zoom.
      view_.ManualView = true;
      if (host) {
        view_.Zoom(command.Id == kEditorZoomIn ? TPreviewView::kZoomStep : kZoomOutStep);
        ViewChanged();
      }
      Redraw();
      break;
    case kEditorViewMode: SetViewData(TDataInt(kFrameIdViewMode, command.Value)); break;
    case kEditorMouse: Mouse(command); break;
    default: break;
  }
}

void TCurvePreviewFrame::Mouse(const TEditorCommand& command) {
  IImageEditorHost* host = FindEditorHost(this);
  switch (command.Mouse) {
    case TEditorMouseKind::Press:
      view_.MouseDown = true;
      view_.LastX = command.Pos.X;
      view_.LastY = command.Pos.Y;
      break;
    case TEditorMouseKind::Move:
      if (!view_.MouseDown) break;
      if (host)
        host->SetStatusText(0, "(MD) Mouse Moving : " + PixelText(command.Pos.X) + " , " + PixelText(command.Pos.Y));
      // In a fitted view a drag only updates the status text, since the next render would discard
      // a pan.
      if (view_.ManualView) {
        view_.Pan(static_cast<int32_t>(std::lround(command.Pos.X - view_.LastX)),
                  static_cast<int32_t>(std::lround(command.Pos.Y - view_.LastY)));
        view_.LastX = command.Pos.X;
        view_.LastY = command.Pos.Y;
        ViewChanged();
        Redraw();
      }
      break;
    case TEditorMouseKind::Release:
      view_.MouseDown = false;
      if (host) host->SetStatusText(0, {});
      break;
  }
}

std::unique_ptr<TData> TCurvePreviewFrame::GetViewData(int32_t id) const {
  switch (id) {
    case kFrameIdOne:
    case kFrameIdTwo: return std::make_unique<TDataInt>(id, 1);
    // The presence of a value is the answer here, not the 0 in it; null means there is no result.
    case kFrameIdHasResult: return HasResult() ? std::make_unique<TDataInt>(id, 0) : nullptr;
    case kFrameIdViewMode: return std::make_unique<TDataInt>(id, view_.ViewMode);
    default: return nullptr;
  }
}

void TCurvePreviewFrame::ShowValues() {
  // The search covers nested children, as controls sit inside groups and rows. Controls of another
  // owner id are left alone, and an id that GetData does not know hands its control null.
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* control = dynamic_cast<IToolCtrl*>(child);
    if (!control) continue;
    const TCtrlInfo info = control->GetCtrlInfo();
    if (info.OwnerID == owner_.OwnerID()) control->DisplayData(GetData(info.PropertyID).get());
  }
}

bool TCurvePreviewFrame::SetViewData(const TData& data) {
  int32_t mode = 0;
  // Another id, or a value that is not an integer, leaves the mode unchanged.
  if (data.ID != kFrameIdViewMode || !data.GetInt(mode)) return false;
  view_.ViewMode = mode;
  if (IImageEditorHost* host = FindEditorHost(this)) host->SetViewMode(mode);
  return true;
}

}  // namespace zn
