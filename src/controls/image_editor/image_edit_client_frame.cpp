/*
 * Connects the tool controls of the image editor's pages with an edit session and draws the before
 * and after views. A control's value arrives in SetData, is stored in the session and may start a
 * job on the runner; the job's outcome returns to the session on the GUI thread, and controls and
 * views are then updated from it. GetData is the way back, from the session to the controls.
 * Commands for zoom, mouse, accept and cancel come in through HandleCommand. Both views share the
 * session's zoom and offset.
 */
#include "controls/image_editor/image_edit_client_frame.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/core/theme_page_control.h"
#include "foundation/data/data_values.h"
#include "framework/builder/dlg_tools.h"
#include "images/filters/image_effects.h"

namespace zn {

namespace {

// The cursor of each crop handle code.
Qt::CursorShape CropCursor(int32_t handle) {
  // A corner code joins two edge codes. Opposite corners lie on one diagonal, so top right and
  // bottom left share a cursor.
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
    : QWidget(parent),
      TToolCtrlHost(this, LiveDialogHostServices()),
      TOwnControls(this, *this, kImageEditFrameOwnerID, 0),
      runner_([this](TEditOutcome outcome) {
        // The outcome enters the session first, because the controls and views updated next read
        // it from there.
        session_.TakeOutcome(std::move(outcome));
        UpdateControls();
        Refresh();
      }) {
  // When loaded_ is false the pages are still built, but Preview starts no job and Accept commits
  // nothing.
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
      // The requested mode, not PageMode, picks the tab here, so that blur and colour reduction
      // open on the advanced page.
      if (mode == TImageEditMode::Blur || mode == TImageEditMode::ReduceColors) pages->setCurrentIndex(1);
      break;
  }
  RegisterOwner();
  UpdateControls();
}

// The view mode is set here and not in the constructor, because the frame is built before the form
// that hosts it and would find no host there.
void TImageEditClientFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The editor opens on the split view, before beside after.
  if (FindEditorHost(this)) SetViewMode(1);
}

void TImageEditClientFrame::BindControls() { BindTo(kImageEditFrameOwnerID, 0, false); }

void TImageEditClientFrame::SetViewMode(int32_t mode) {
  viewMode_ = mode;
  if (IImageEditorHost* host = FindEditorHost(this)) host->SetViewMode(mode);
  UpdateControls();
}

// Fixed values are looked up first, then the colour bands, the options and the commands. The crop
// edges use consecutive IDs, so kImageFrameCropLeft + 2 is the right edge.
std::unique_ptr<TData> TImageEditClientFrame::GetData(int32_t id) {
  const TCropBox& crop = session_.Crop;
  const TResampleSizes& sizes = session_.Sizes;
  const TImageAdjustments& adjust = session_.Adjust;
  const auto whole = [id](int32_t value) { return std::make_unique<TDataInt>(id, value); };
  const auto real = [id](float value) { return std::make_unique<TDataFloat>(id, value); };
  switch (id) {
    case kImageFrameOne:
    case kImageFrameTwo: return whole(1);
    case kImageFrameResult: return session_.Result() ? whole(0) : nullptr;
    case kImageFrameViewMode: return whole(viewMode_);
    case kImageFrameCropLeft: return whole(crop.Left);
    case kImageFrameCropLeft + 1: return whole(crop.Top);
    case kImageFrameCropLeft + 2: return whole(crop.Right);
    case kImageFrameCropLeft + 3: return whole(crop.Bottom);
    case kImageFrameCropWidth: return whole(crop.CropWidth());
    case kImageFrameCropHeight: return whole(crop.CropHeight());
    case kImageFrameNewWidth: return whole(sizes.NewWidth);
    case kImageFrameNewHeight: return whole(sizes.NewHeight);
    case kImageFramePhysWidth: return real(sizes.PhysWidth);
    case kImageFramePhysHeight: return real(sizes.PhysHeight);
    case kImageFrameScaleX: return real(sizes.ScaleX);
    case kImageFrameScaleY: return real(sizes.ScaleY);
    case kImageFrameResolution: return whole(sizes.Resolution);
    case kImageFrameDpiX: return real(sizes.DpiX);
    case kImageFrameDpiY: return real(sizes.DpiY);
    case kImageFrameFreeAspect: return std::make_unique<TDataBool>(id, !sizes.LockAspect);
    case kImageFrameTemperature: return real(adjust.Temperature);
    case kImageFrameSaturation: return real(adjust.Saturation);
    case kImageFrameBrightness: return real(adjust.Brightness);
    case kImageFrameGamma: return real(adjust.Gamma);
    default: break;
  }
  // Six consecutive IDs map to Bands[0] to Bands[5]; SetAdjustData must keep the same range.
  if (id >= kImageFrameRed && id < kImageFrameRed + 6) return real(adjust.Bands[size_t(id - kImageFrameRed)]);
  if (std::unique_ptr<TData> option = OptionData(id)) return option;
  return CommandData(id);
}

// Null means that the ID is no option and sends GetData on to CommandData. An option added here
// also needs its case in SetOptionData to be editable.
std::unique_ptr<TData> TImageEditClientFrame::OptionData(int32_t id) {
  const auto flag = [id](bool on) { return std::make_unique<TDataBool>(id, on); };
  switch (id) {
    case kImageFrameFilter: return std::make_unique<TDataInt>(id, int32_t(session_.Filter));
    case kImageFramePreview: return flag(previewOn_);
    case kImageFrameLinearHues: return flag(session_.Adjust.LinearHues);
    case kImageFrameOperation: return std::make_unique<TDataInt>(id, session_.Operation);
    case kImageFrameBlurRed: return flag(session_.Channels.Red);
    case kImageFrameBlurRed + 1: return flag(session_.Channels.Green);
    case kImageFrameBlurRed + 2: return flag(session_.Channels.Blue);
    case kImageFrameFastSamples: return flag(session_.FastSamples);
    case kImageFrameEffectAmount: return std::make_unique<TDataInt>(id, session_.EffectPosition);
    case kImageFrameBlurRadius: return std::make_unique<TDataFloat>(id, session_.BlurRadius);
    case kImageFrameColorCount: return std::make_unique<TDataInt>(id, session_.ColorCount);
    default: return nullptr;
  }
}

// Takes the unrounded number because the blur radius keeps its fraction, while the other options
// use the rounded value: 2.6 is stored as radius 2.6 but as operation 3. False means an unknown ID
// or a filter or operation out of range, with nothing changed.
bool TImageEditClientFrame::SetOptionData(int32_t id, double number) {
  const auto value = int32_t(std::lround(number));
  switch (id) {
    case kImageFrameFilter:
      if (value < 0 || value >= kStretchFilterCount) return false;
      // A filter choice previews once even with "Preview" off.
      session_.Filter = TStretchFilter(value);
      Preview(session_.ResampleJob());
      break;
    case kImageFramePreview:
      // The flag is set before PreviewResample reads it, so switching it on previews at once and
      // switching it off starts no job.
      previewOn_ = value != 0;
      PreviewResample();
      break;
    case kImageFrameLinearHues:
      session_.Adjust.LinearHues = value != 0;
      ApplyAdjustments();
      break;
    case kImageFrameOperation:
      if (value < 0 || value >= kEditOpFirstEffect + kImageEffectCount) return false;
      session_.Operation = value;
      // All effects share one page: operation kEditOpFirstEffect + 3 still shows page
      // kEditOpFirstEffect, while lower operations have a page each. The pages are missing when
      // the frame shows only crop or resample.
      if (groups_) groups_->setCurrentIndex(std::min(value, kEditOpFirstEffect));
      break;
    // The channels, sampling, radius and colour count are only stored here and start no job.
    case kImageFrameBlurRed: session_.Channels.Red = value != 0; break;
    case kImageFrameBlurRed + 1: session_.Channels.Green = value != 0; break;
    case kImageFrameBlurRed + 2: session_.Channels.Blue = value != 0; break;
    case kImageFrameFastSamples: session_.FastSamples = value != 0; break;
    case kImageFrameEffectAmount:
      session_.EffectPosition = std::clamp(value, 0, 255);
      Preview(session_.EffectJob());
      break;
    case kImageFrameBlurRadius: session_.BlurRadius = std::clamp(float(number), 0.0f, kMaxBlurRadius); break;
    case kImageFrameColorCount: session_.ColorCount = ClampColorCount(float(number)); break;
    default: return false;
  }
  UpdateControls();
  return true;
}

// Offers the value to one group of settings after the other until one returns true, so a setter
// must return false for an ID that is not its own. Values that are not finite are refused first,
// as lround has no defined result for them.
bool TImageEditClientFrame::SetData(const TData* value) {
  const std::optional<double> number = NumberOf(value);
  if (!number || !std::isfinite(*number)) return false;
  const int32_t id = value->ID;
  if (id == kImageFrameViewMode) {
    SetViewMode(int32_t(std::lround(*number)));
    return true;
  }
  const auto whole = int32_t(std::lround(*number));
  return SetCropData(id, whole) || SetSizeData(id, *number) || SetAdjustData(id, float(*number)) ||
         SetOptionData(id, *number) || RunCommand(id, whole);
}

// Needs no job: the crop box is drawn over the picture, so a redraw of the views is enough to show
// the new box.
bool TImageEditClientFrame::SetCropData(int32_t id, int32_t value) {
  TCropBox& crop = session_.Crop;
  switch (id) {
    case kImageFrameCropLeft: crop.Left = value; break;
    case kImageFrameCropLeft + 1: crop.Top = value; break;
    case kImageFrameCropLeft + 2: crop.Right = value; break;
    case kImageFrameCropLeft + 3: crop.Bottom = value; break;
    case kImageFrameCropWidth: crop.SetCropWidth(value); break;
    case kImageFrameCropHeight: crop.SetCropHeight(value); break;
    default: return false;
  }
  UpdateControls();
  Refresh();
  return true;
}

bool TImageEditClientFrame::SetSizeData(int32_t id, double value) {
  TResampleSizes& sizes = session_.Sizes;
  switch (id) {
    case kImageFrameNewWidth: sizes.SetNewWidth(int32_t(std::lround(value))); break;
    case kImageFrameNewHeight: sizes.SetNewHeight(int32_t(std::lround(value))); break;
    case kImageFrameScaleX: sizes.SetScaleX(float(value)); break;
    case kImageFrameScaleY: sizes.SetScaleY(float(value)); break;
    case kImageFrameResolution: sizes.SetResolutionPreset(int32_t(std::lround(value))); break;
    case kImageFrameDpiX: sizes.SetDpiX(float(value)); break;
    case kImageFrameDpiY: sizes.SetDpiY(float(value)); break;
    // Returns before SizesChanged, so switching the lock starts no preview.
    case kImageFrameFreeAspect:
      sizes.ToggleLockAspect();
      UpdateControls();
      return true;
    default: return false;
  }
  SizesChanged();
  return true;
}

bool TImageEditClientFrame::SetAdjustData(int32_t id, float value) {
  TImageAdjustments& adjust = session_.Adjust;
  // Settings run from -1 to 1, so 1.5 is stored as 1. An ID outside this group returns false below
  // before anything is stored or previewed.
  value = std::clamp(value, -1.0f, 1.0f);
  switch (id) {
    case kImageFrameTemperature: adjust.Temperature = value; break;
    case kImageFrameSaturation: adjust.Saturation = value; break;
    case kImageFrameBrightness: adjust.Brightness = value; break;
    case kImageFrameGamma: adjust.Gamma = value; break;
    default:
      if (id < kImageFrameRed || id >= kImageFrameRed + 6) return false;
      adjust.Bands[size_t(id - kImageFrameRed)] = value;
      break;
  }
  ApplyAdjustments();
  return true;
}

void TImageEditClientFrame::SizesChanged() {
  // A large result is not previewed unless asked for.
  UpdateControls();
  // Must come before PreviewResample, which reads the flag. The user can switch the preview on
  // again for a large size, until the next size change clears it.
  if (session_.Sizes.IsLargeResult()) previewOn_ = false;
  UpdateControls();
  PreviewResample();
}

void TImageEditClientFrame::RenderView(TBitmap32& bitmap, int32_t index) {
  const TBitmap32* picture = index == kBeforeView ? session_.Source() : session_.AfterPicture();
  if (!picture) {
    bitmap.Clear(kEditViewBackground);
    return;
  }
  // The fit is measured on the after picture even when the before view is drawn, so both use the
  // same scale rule. With a manual zoom the view stays as the user left it.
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
  // A hidden view is not rendered, so it has to be drawn by a later Refresh once it is shown.
  for (const int32_t index : {kAfterView, kBeforeView}) {
    if (!host->ViewVisible(index)) continue;
    RenderView(host->GetViewBitmap(index), index);
    host->RefreshView(index);
  }
}

void TImageEditClientFrame::Preview(TEditJob job) {
  // An empty job is dropped here. Calling this in quick succession is cheap, as the runner keeps
  // only the newest waiting job.
  if (loaded_ && job) runner_.Start(std::move(job));
}

void TImageEditClientFrame::HandleCommand(const TEditorCommand& command) {
  IImageEditorHost* host = FindEditorHost(this);
  switch (command.Id) {
    case kEditorCancel:
      // The host is closed with 2 when there is no result and with 1 when Accept has one.
      if (host) host->CloseEditor(2);
      break;
    case kEditorAccept: Accept(); break;
    case kEditorZoomAll:
    case kEditorActualSize:
    case kEditorZoomIn:
    case kEditorZoomOut: Zoom(command.Id); break;
    case kEditorViewMode: SetViewMode(command.Value); break;
    case kEditorMouse: Mouse(command); break;
    default: break;
  }
}

void TImageEditClientFrame::Accept() {
  IImageEditorHost* host = FindEditorHost(this);
  // Waits for the running and waiting jobs, so that the session holds the outcome of the last edit
  // before it is committed. The wait blocks the GUI thread.
  runner_.Finish();
  // Cleared first, so that a declined confirmation or a failed load leaves no earlier result
  // behind.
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
  // Only "zoom all" clears the flag, and RenderView then fits the picture anew at each drawing.
  // The other commands set it, or the Refresh below would undo their zoom.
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
      // The handle is fixed at the press for the whole drag: a nonzero one moves the crop box, and
      // 0 makes the drag pan the view, even if the pointer later crosses a handle.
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
        // Panning needs the manual zoom, because RenderView would replace the offset of a fitted
        // view at once. The last position is kept up to date either way.
        if (session_.View.ManualZoom) {
          session_.View.OffsetX += int32_t(std::lround(command.Pos.X - last_.X));
          session_.View.OffsetY += int32_t(std::lround(command.Pos.Y - last_.Y));
          Refresh();
        }
        last_ = command.Pos;
      } else if (cropping && host) {
        // Without a button held, the pointer only previews in its cursor which handle a press
        // would take.
        host->SetViewCursor(kAfterView, CropCursor(session_.Crop.HitHandle(session_.View, command.Pos)));
      }
      break;
    case TEditorMouseKind::Release:
      dragging_ = false;
      dragHandle_ = 0;
      break;
  }
}

// Unlike resampling, adjustments are previewed whether or not previewOn_ is set.
void TImageEditClientFrame::ApplyAdjustments() {
  UpdateControls();
  Preview(session_.AdjustJob());
}

// Size changes come through here and obey the preview switch; a filter choice calls Preview
// directly and so bypasses it.
void TImageEditClientFrame::PreviewResample() {
  if (previewOn_) Preview(session_.ResampleJob());
}

}  // namespace zn
