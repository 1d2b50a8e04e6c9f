#include "controls/image_editor/image_edit_client_frame.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/core/theme_page_control.h"

namespace zn {

namespace {

// The cursor of each crop handle code.
Qt::CursorShape CropCursor(int32_t handle) {
  switch (handle) {
    case kCropTop:
    case kCropBottom: return Qt::SizeVerCursor;
    case kCropLeft:
    case kCropRight: return Qt::SizeHorCursor;
    case kCropTop | kCropRight:
    case kCropBottom | kCropLeft: return Qt::SizeBDiagCursor;
    case kCropBottom | kCropRight:
    case kCropTop | kCropLeft: return Qt::SizeFDiagCursor;
    case kCropMove: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

TImageEditClientFrame::TImageEditClientFrame(TImageEditMode mode, TRef<TznImageShape> shape,
                                             const TBtnDrawerSlot* drawers, QWidget* parent)
    : QWidget(parent), runner_([this](TEditOutcome outcome) {
        session_.TakeOutcome(std::move(outcome));
        Refresh();
      }) {
  loaded_ = session_.Setup(mode, std::move(shape));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* pages = new TThemePageControl(drawers, this);
  layout->addWidget(pages);
  switch (session_.PageMode()) {
    case TImageEditMode::Crop: pages->addTab(BuildCropPage(), QStringLiteral("Crop Image")); break;
    case TImageEditMode::Resample: pages->addTab(BuildResamplePage(), QStringLiteral("Resample")); break;
    default:
      pages->addTab(BuildAdjustPage(), QStringLiteral("Adjust"));
      pages->addTab(BuildAdvancedPage(), QStringLiteral("Advanced"));
      if (mode == TImageEditMode::Blur || mode == TImageEditMode::ReduceColors) pages->setCurrentIndex(1);
      break;
  }
  UpdateControls();
}

void TImageEditClientFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The editor opens on the split view, before beside after.
  if (IImageEditorHost* host = FindEditorHost(this)) host->SetViewMode(1);
}

void TImageEditClientFrame::RenderView(TBitmap32& bitmap, int32_t index) {
  const TBitmap32* picture = index == kBeforeView ? session_.Source() : session_.AfterPicture();
  if (!picture) {
    bitmap.Clear(kEditViewBackground);
    return;
  }
  if (!session_.View.ManualZoom)
    session_.View.ZoomAll(bitmap.Width(), bitmap.Height(), session_.AfterPicture()->Width(),
                          session_.AfterPicture()->Height());
  RenderEditView(bitmap, picture, session_.View);
  if (index == kAfterView && session_.PageMode() == TImageEditMode::Crop)
    DrawCropOverlay(bitmap, session_.Crop, session_.View);
}

void TImageEditClientFrame::Refresh() {
  IImageEditorHost* host = FindEditorHost(this);
  if (!host) return;
  for (const int32_t index : {kAfterView, kBeforeView}) {
    if (!host->ViewVisible(index)) continue;
    RenderView(host->GetViewBitmap(index), index);
    host->RefreshView(index);
  }
}

void TImageEditClientFrame::Preview(TEditJob job) {
  if (loaded_ && job) runner_.Start(std::move(job));
}

void TImageEditClientFrame::HandleCommand(const TEditorCommand& command) {
  IImageEditorHost* host = FindEditorHost(this);
  switch (command.Id) {
    case kEditorCancel:
      if (host) host->CloseEditor(2);
      break;
    case kEditorAccept: Accept(); break;
    case kEditorZoomAll:
    case kEditorActualSize:
    case kEditorZoomIn:
    case kEditorZoomOut: Zoom(command.Id); break;
    case kEditorViewMode:
      if (host) host->SetViewMode(command.Value);
      break;
    case kEditorMouse: Mouse(command); break;
    default: break;
  }
}

void TImageEditClientFrame::Accept() {
  IImageEditorHost* host = FindEditorHost(this);
  runner_.Finish();
  result_ = nullptr;
  if (loaded_ && session_.PageMode() == TImageEditMode::Resample && session_.Sizes.IsLargeResult() &&
      ConfirmLargeResult && !ConfirmLargeResult()) {
    if (host) host->CloseEditor(2);
    return;
  }
  std::string error;
  if (loaded_) result_ = session_.CommitResult(error);
  if (host) host->CloseEditor(result_ ? 1 : 2);
}

void TImageEditClientFrame::Zoom(int32_t command) {
  IImageEditorHost* host = FindEditorHost(this);
  const TBitmap32* picture = session_.AfterPicture();
  if (!host || !picture) return;
  const TBitmap32& view = host->GetViewBitmap(kAfterView);
  const int32_t w = view.Width(), h = view.Height();
  if (w <= 0 || h <= 0) return;
  TImageEditView& v = session_.View;
  v.ManualZoom = command != kEditorZoomAll;
  if (command == kEditorZoomAll) v.ZoomAll(w, h, picture->Width(), picture->Height());
  if (command == kEditorActualSize) v.ActualSize(w, h, picture->Width(), picture->Height());
  if (command == kEditorZoomIn) v.ZoomIn(w, h);
  if (command == kEditorZoomOut) v.ZoomOut(w, h);
  Refresh();
}

void TImageEditClientFrame::Mouse(const TEditorCommand& command) {
  IImageEditorHost* host = FindEditorHost(this);
  const bool cropping = loaded_ && session_.PageMode() == TImageEditMode::Crop;
  switch (command.Mouse) {
    case TEditorMouseKind::Press:
      dragging_ = true;
      last_ = command.Pos;
      dragHandle_ = cropping ? session_.Crop.HitHandle(session_.View, command.Pos) : 0;
      break;
    case TEditorMouseKind::Move:
      if (dragging_ && dragHandle_) {
        if (command.Pos.X == last_.X && command.Pos.Y == last_.Y) break;
        session_.Crop.Drag(dragHandle_, session_.View, command.Pos);
        last_ = command.Pos;
        UpdateControls();
        Refresh();
      } else if (dragging_) {
        if (session_.View.ManualZoom) {
          session_.View.OffsetX += int32_t(std::lround(command.Pos.X - last_.X));
          session_.View.OffsetY += int32_t(std::lround(command.Pos.Y - last_.Y));
          Refresh();
        }
        last_ = command.Pos;
      } else if (cropping && host) {
        host->SetViewCursor(kAfterView, CropCursor(session_.Crop.HitHandle(session_.View, command.Pos)));
      }
      break;
    case TEditorMouseKind::Release:
      dragging_ = false;
      dragHandle_ = 0;
      break;
  }
}

void TImageEditClientFrame::ApplyAdjustments() {
  auto value = [this](int32_t i) { return float(sliders_[i]->value()) / 100; };
  TImageAdjustments& adjust = session_.Adjust;
  adjust.Temperature = value(0);
  adjust.Saturation = value(1);
  adjust.Brightness = value(2);
  adjust.Gamma = value(3);
  for (int32_t k = 0; k < 6; ++k) adjust.Bands[size_t(k)] = value(4 + k);
  adjust.LinearHues = linearHues_->isChecked();
  Preview(session_.AdjustJob());
}

void TImageEditClientFrame::PreviewResample() {
  if (preview_ && preview_->isChecked()) Preview(session_.ResampleJob());
}

}  // namespace zn
