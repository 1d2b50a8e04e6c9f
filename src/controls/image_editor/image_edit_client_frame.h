#pragma once
// TImageEditClientFrame: the working panel of the "Image Editor" on one
// image object. Its pages follow the mode: "Crop Image" (margins dragged in
// the view or typed), "Resample" (new pixel size, scale, resolution and
// filter), "Adjust" (ten colour sliders) and "Advanced" (blur, colour
// reduction, effects). Each change previews on a worker thread; Accept
// builds the new object, which the caller takes with Result().
// Every control of the frame (the crop margins, the new size, scale and
// resolution, the aspect lock, the ten adjustments, the advanced settings,
// the view mode and the command buttons) is a tool control of a property of
// the frame's owner id, so lessons record and play back its edits.
#include <memory>

#include <QWidget>

#include "controls/core/tool_ctrl_host_base.h"
#include "controls/image_editor/edit_job_runner.h"
#include "controls/image_editor/image_editor_host.h"
#include "framework/builder/own_controls.h"
#include "images/edit/image_edit_session.h"

class QLabel;
class QStackedWidget;

namespace zn {

// The frame's properties.
enum : int32_t {
  kImageFrameOne = 1,     // always 1
  kImageFrameTwo = 2,     // always 1
  kImageFrameResult = 3,  // 0 while a result exists
  kImageFrameViewMode = kEditorViewMode,
  kImageFramePhysWidth = 10060,  // read only, document length units
  kImageFramePhysHeight = 10061,
  kImageFrameScaleX = 10070,
  kImageFrameScaleY = 10071,
  kImageFrameNewWidth = 1378,
  kImageFrameNewHeight = 1379,
  kImageFrameResolution = 100183,  // 0 custom, then 72, 96, 150, 300 dpi
  kImageFrameDpiX = 100184,
  kImageFrameDpiY = 100185,
  kImageFrameFreeAspect = 100186,  // not the aspect lock; any write toggles it
  kImageFrameCropLeft = 100189,    // then top, right, bottom
  kImageFrameCropWidth = 100193,
  kImageFrameCropHeight = 100194,
  kImageFrameTemperature = 100195,
  kImageFrameSaturation = 1385,
  kImageFrameBrightness = 1382,
  kImageFrameGamma = 1384,
  kImageFrameRed = 100196,  // then yellow, green, cyan, blue, magenta
  // The resample filter, the preview switch, linear hues, the advanced
  // operation (list index), the blur's channels, fast samples of the colour
  // reduction and the effect's amount.
  kImageFrameFilter = 30,
  kImageFramePreview = 31,
  kImageFrameLinearHues = 32,
  kImageFrameOperation = 33,
  kImageFrameBlurRed = 34,  // then green, blue
  kImageFrameFastSamples = 37,
  kImageFrameEffectAmount = 38,
  // The blur's kernel radius and the wanted number of colours.
  kImageFrameBlurRadius = 39,
  kImageFrameColorCount = 40,
  // Command buttons: a write runs the command. The crop page's "Reset", the
  // adjustments' "Reset" and "Grayscale", the colour correction's "Reset",
  // "Display", "Reset Size", the scale list (its entry's index; it shows
  // the entry of the new size's scale), the
  // "Apply" of the blur, the colour reduction and the effect, and
  // "Optimize" (answered only once there is a palette). The blur's
  // "Reset" writes kImageFrameResult, so it is enabled only while there is
  // a result to drop.
  kImageFrameResetCrop = 41,
  kImageFrameResetImage = 42,
  kImageFrameGrayscale = 43,
  kImageFrameResetColors = 44,
  kImageFrameDisplay = 45,
  kImageFrameResetSize = 46,
  kImageFrameScaleList = 47,
  kImageFrameApplyBlur = 48,
  kImageFrameApplyReduce = 49,
  kImageFrameOptimize = 50,
  kImageFrameApplyEffect = 51,
};

class TBtnDrawerSlot;

class TImageEditClientFrame final : public QWidget,
                                    public IImageEditorClient,
                                    public TToolCtrlHost,
                                    protected TOwnControls {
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

  // The frame's properties; a handled write previews the change.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;
  void BindControls() override;
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override { return CtrlRect(ctrlID, rect, true); }
  // The tool controls, then the fields that are none.
  void UpdateControls() override;
  int32_t ViewMode() const { return viewMode_; }

 protected:
  void showEvent(QShowEvent* event) override;
  int32_t ValueOwnerID() const override { return kImageEditFrameOwnerID; }

 private:
  QWidget* BuildCropPage();
  QWidget* BuildResamplePage();
  QWidget* BuildAdjustPage();
  QWidget* BuildAdvancedPage();
  void Refresh();
  void SetViewMode(int32_t mode);
  bool SetCropData(int32_t id, int32_t value);
  bool SetSizeData(int32_t id, double value);
  bool SetAdjustData(int32_t id, float value);
  // The filter, switches, operation and amount.
  std::unique_ptr<TData> OptionData(int32_t id);
  bool SetOptionData(int32_t id, double value);
  // The command buttons' properties: 0 while the command can run.
  std::unique_ptr<TData> CommandData(int32_t id);
  bool RunCommand(int32_t id, int32_t value);
  void Preview(TEditJob job);
  void PreviewResample();
  // After a change of the new size: the fields, then a preview.
  void SizesChanged();
  void ApplyAdjustments();
  void Accept();
  void Mouse(const TEditorCommand& command);
  void Zoom(int32_t command);

  TImageEditSession session_;
  bool loaded_ = false;
  TEditJobRunner runner_;
  TRef<TznImageShape> result_;
  bool dragging_ = false;
  int32_t dragHandle_ = 0;
  TPoint2D last_;

  int32_t viewMode_ = 0;
  // Resample page.
  bool previewOn_ = true;
  QLabel* sizeOnDisc_ = nullptr;
  // Advanced page.
  QStackedWidget* groups_ = nullptr;
};

}  // namespace zn
