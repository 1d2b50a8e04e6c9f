#pragma once
// TEngraveFillFrame: the working panel of the "Create Engraving Fill"
// dialog. Its "Tool Settings" (tool controls) set the tool parameters of its
// model; the paths follow 4 countdown ticks (about 240 ms) after the last
// change, so a run of quick changes builds them once. The main picture shows
// the tool paths, the second the source outlines (closed black, open red).
// Accept applies a pending change first and keeps one curve of all paths, which
// RunEngraveFillFrame then places on the page.
#include <string>

#include "controls/curve_frames/curve_frame_services.h"
#include "controls/curve_frames/curve_preview_frame.h"
#include "controls/curve_frames/engrave_fill_model.h"

class QGroupBox;
class QTimer;

namespace zn {

// The hidden "Apply" button's command: a write applies the parameters now.
inline constexpr int32_t kEngraveApply = 34;

class TEngraveFillFrame final : public TCurvePreviewFrame {
 public:
  static constexpr int32_t kTickInterval = 60;  // ms
  static constexpr int32_t kCountdownTicks = 4;

  explicit TEngraveFillFrame(QWidget* parent = nullptr);

  // Gathers Doc's selection into the model's source job.
  void Init(TZnDocument* doc);
  bool HasSource() const { return model_.HasSource(); }

  std::unique_ptr<TData> GetData(int32_t id) const override;
  // A parameter (stored, then the countdown restarts), Apply or the view
  // mode.
  bool SetData(const TData& data) override;

  // Applies the parameters now and shows the paths.
  void Apply();
  // One countdown tick (the timer's; tests call it directly).
  void Tick();
  bool CountdownRunning() const;
  int32_t TicksLeft() const { return ticksLeft_; }

  TEngraveFillModel& Model() { return model_; }
  // Builder work units to view pixels.
  TAffineMatrix WorkViewMatrix() const;
  QSize sizeHint() const override { return {260, 600}; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool HasContent() const override { return model_.Source && RectIsValid(model_.SourceBounds); }
  bool HasResult() const override { return static_cast<bool>(model_.Result); }
  void PaintMain(TBitmap32& bitmap) override;
  void PaintSecond(TBitmap32& bitmap) override;
  void FinishResult() override;

 private:
  void RestartCountdown();
  void UpdateControls();

  TEngraveFillModel model_;
  QTimer* timer_ = nullptr;
  int32_t ticksLeft_ = 0;
  bool shown_ = false;
  QGroupBox* settings_ = nullptr;
};

// The "Create Engraving Fill" dialog on Doc's selection, shown modally over
// Parent when the selection has closed outlines to fill (null otherwise, no
// dialog): the accepted tool paths in document coordinates, null on Cancel.
// The caller places them, drawn as lines.
TRef<TCompoundGeo> RunEngraveFillFrame(TZnDocument& doc, QWidget* parent, const TCurveFrameServices& services = {});

}  // namespace zn
