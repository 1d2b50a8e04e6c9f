#pragma once
// TOutlineContourFrame: the working panel of the "Create Outline/Cut-Contour"
// dialog. Its controls set the outline parameters of its model; every
// change rebuilds the outline and shows it over the objects (main picture)
// and over the source outlines (second picture). Accept keeps the outline,
// which RunOutlineContourFrame then places on the page.
#include <string>

#include "controls/curve_frames/curve_frame_services.h"
#include "controls/curve_frames/curve_preview_frame.h"
#include "controls/curve_frames/outline_contour_model.h"

class QLabel;
class QPushButton;

namespace zn {

class TSpinEditCtrl;
class TWorkSpace;

// The frame's command buttons ("Reset", "Auto Vectorize"): a write runs
// them; "Auto Vectorize" is answered only while an auto-trace option is on.
enum : int32_t {
  kOutlineReset = 34,
  kOutlineAutoVectorize = 35,
};

class TOutlineContourFrame final : public TCurvePreviewFrame {
 public:
  explicit TOutlineContourFrame(TCurveFrameServices services = {}, QWidget* parent = nullptr);

  // Gathers Doc's selection; no outline is built yet. The preview's caption
  // writes the distance in Doc's units.
  void Init(TZnDocument* doc);

  // The view ids, the model's parameters and the command buttons.
  std::unique_ptr<TData> GetData(int32_t id) const override;
  // A parameter through the model (then the controls and views follow),
  // a command, or the view mode.
  bool SetData(const TData& data) override;

  TOutlineContourModel& Model() { return model_; }
  // The question asked once when the selection holds masked images.
  static constexpr const char* kImagesQuestion =
      "Images detected, do you wish to include their auto-traced contours?";
  QSize sizeHint() const override { return {260, 600}; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool HasContent() const override { return RectIsValid(model_.ItemBounds); }
  bool HasResult() const override { return static_cast<bool>(model_.Result); }
  void PaintMain(TBitmap32& bitmap) override;
  void PaintSecond(TBitmap32& bitmap) override;

 private:
  void UpdateControls();
  void Reset();
  void AutoVectorize();
  void AskAboutImages();
  void PickSolidColor();
  std::string Caption() const;

  TCurveFrameServices services_;
  TOutlineContourModel model_;
  const TWorkSpace* units_ = nullptr;
  bool asked_ = false;
  QLabel* relativeLabel_ = nullptr;
  TSpinEditCtrl* relative_ = nullptr;
  QLabel* absoluteLabel_ = nullptr;
  QWidget* absolute_ = nullptr;  // the field and its unit
  QPushButton* solidColor_ = nullptr;
};

// The "Create Outline/Cut-Contour" dialog on Doc's selection, shown modally
// over Parent: the accepted outline in document coordinates, null on
// Cancel or when Accept came before any outline was built. The caller
// places it.
TRef<TCompoundGeo> RunOutlineContourFrame(TZnDocument& doc, QWidget* parent, const TCurveFrameServices& services = {});

}  // namespace zn
