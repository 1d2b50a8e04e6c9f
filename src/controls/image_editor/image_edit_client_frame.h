#pragma once
// TImageEditClientFrame: the working panel of the "Image Editor" on one
// image object. Its pages follow the mode: "Crop Image" (margins dragged in
// the view or typed), "Resample" (new pixel size, scale, resolution and
// filter), "Adjust" (ten colour sliders) and "Advanced" (blur, colour
// reduction, effects). Each change previews on a worker thread; Accept
// builds the new object, which the caller takes with Result().
#include <memory>

#include <QWidget>

#include "controls/image_editor/edit_job_runner.h"
#include "controls/image_editor/image_editor_host.h"
#include "images/edit/image_edit_session.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QScrollBar;
class QSlider;
class QSpinBox;
class QStackedWidget;

namespace zn {

class TBtnDrawerSlot;
class TGaugeSpinEdit;

class TImageEditClientFrame final : public QWidget, public IImageEditorClient {
 public:
  // Without a picture the frame shows nothing and accepts nothing. Drawers
  // (may be null): the current button drawer, behind the pages.
  TImageEditClientFrame(TImageEditMode mode, TRef<TznImageShape> shape, const TBtnDrawerSlot* drawers = nullptr,
                        QWidget* parent = nullptr);

  void RenderView(TBitmap32& bitmap, int32_t index) override;
  void HandleCommand(const TEditorCommand& command) override;

  // The object built by Accept; null before or after a failed acceptance.
  TRef<TznImageShape> Result() const { return result_; }
  TImageEditSession& Session() { return session_; }
  // Waits for the running preview (tests, acceptance).
  void FinishPreview() { runner_.Finish(); }
  // Asks before a result of more than 25,000,000 pixels; unset: accepted.
  std::function<bool()> ConfirmLargeResult;
  QSize sizeHint() const override { return {300, 600}; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildCropPage();
  QWidget* BuildResamplePage();
  QWidget* BuildAdjustPage();
  QWidget* BuildAdvancedPage();
  void UpdateControls();
  void Refresh();
  void Preview(TEditJob job);
  void PreviewResample();
  void ApplyAdjustments();
  void Accept();
  void Mouse(const TEditorCommand& command);
  void Zoom(int32_t command);

  TImageEditSession session_;
  bool loaded_ = false;
  TEditJobRunner runner_;
  TRef<TznImageShape> result_;
  bool updating_ = false;
  bool dragging_ = false;
  int32_t dragHandle_ = 0;
  TPoint2D last_;

  // Crop page: left, top, right, bottom, width, height.
  QSpinBox* crop_[6] = {};
  // Resample page.
  QSpinBox* newWidth_ = nullptr;
  QSpinBox* newHeight_ = nullptr;
  QDoubleSpinBox* scaleX_ = nullptr;
  QDoubleSpinBox* scaleY_ = nullptr;
  QComboBox* resolution_ = nullptr;
  QDoubleSpinBox* dpiX_ = nullptr;
  QDoubleSpinBox* dpiY_ = nullptr;
  QCheckBox* lockAspect_ = nullptr;
  QComboBox* filter_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QLabel* sizeOnDisc_ = nullptr;
  // Adjust page: temperature, saturation, brightness, gamma, then the six
  // colour bands.
  QSlider* sliders_[10] = {};
  QCheckBox* linearHues_ = nullptr;
  // Advanced page.
  QComboBox* operation_ = nullptr;
  QStackedWidget* groups_ = nullptr;
  TGaugeSpinEdit* blurRadius_ = nullptr;
  QCheckBox* channels_[3] = {};
  TGaugeSpinEdit* colorCount_ = nullptr;
  QCheckBox* fastSamples_ = nullptr;
  QScrollBar* effectAmount_ = nullptr;
  QLabel* effectLabel_ = nullptr;
};

}  // namespace zn
