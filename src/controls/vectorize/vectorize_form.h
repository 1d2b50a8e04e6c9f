#pragma once
// The "Vectorizer" dialog: traces one picture into filled curves. The
// picture and its colour classification (or, once traced, the curves) are
// shown side by side; the user edits the trace colours, picks a trace mode
// and the smoothing, corner and detail sliders, and runs "Trace Now".
// Tracing runs on a worker thread; after the first run every change of
// the colours or settings stops a running trace and starts a new one a
// moment later, and "Accept" stays disabled until the result is up to
// date. "Accept" closes with the traced group (ResultGroup); "Cancel"
// changes nothing.
#include <QDialog>

#include <memory>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "images/trace/trace_job.h"
#include "images/trace/vectorize_session.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QGroupBox;

namespace zn {

class TColorSlider;
class TTraceColourStrip;
class TTracePreview;
class TZnLink;

enum class TTraceTool { Pick = 0, AddColour = 2, Paint = 3, Fill = 6 };

class TVectorizeForm final : public QDialog {
 public:
  TVectorizeForm(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame, bool maskMode = false,
                 QWidget* parent = nullptr);
  ~TVectorizeForm() override;

  TVectorizeSession& Session() { return *session_; }
  // "Trace Now".
  void TraceNow();
  // Waits for a running trace and takes its result (tests).
  void WaitForTrace();
  bool Tracing() const { return job_ != nullptr; }
  // A result that matches the current colours and settings.
  bool HasCurrentResult() const;
  const TTraceResult* Result() const { return result_.get(); }
  // After "Accept": the traced group of curve objects in the picture's
  // place; null before and after "Cancel".
  TRef<TZnLink> ResultGroup() const { return resultGroup_; }
  bool ReplaceSource() const;

  // After a change of the session made from outside the form's controls.
  void SessionChanged();
  void SetTool(TTraceTool tool);
  void ApplyPreset(int32_t index);
  void SaveUserPreset(const std::string& name);

  // Half-width of the paint brush's square in picture pixels, 1 to 100.
  int32_t BrushRadius() const;

  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* TraceButton() const { return trace_; }
  QComboBox* TraceModes() const { return modes_; }
  QSpinBox* ColorsEdit() const { return colors_; }
  // Advanced setting I: "RawSmooth", "Spline Level", "Bezier Level", "QS
  // Accuracy", "QS Flatnet", "Edge Strength", "Line Tolerance", "Max Crn
  // Sep", "Max Cnr Dev", "Max Cnr Angle".
  QDoubleSpinBox* AdvancedEdit(int i) const { return spins_[i]; }
  TTracePreview* ClassesView() const { return classesView_; }

  // "Accept" (only with a current result) and "Cancel".
  void accept() override;
  void reject() override;

 protected:
  // "+" and "-" grow and shrink the paint brush.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildTopBar();
  QWidget* BuildSettings();
  QWidget* BuildAdvanced();
  void BuildCentre(QWidget* centre);
  void StartTrace();
  void PollTrace();
  void StopTrace();
  void RefreshControls();
  void RefreshSliders();
  void FillModes();
  void AdvancedEdited();
  void PixelClicked(int32_t x, int32_t y, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void PixelHover(int32_t x, int32_t y);
  void EditCurrentColour();
  void MergeCurrentColour();
  void ShowStatus(const QString& text);

  std::unique_ptr<TVectorizeSession> session_;
  std::unique_ptr<TTraceJob> job_;
  std::unique_ptr<TTraceResult> result_;
  TRef<TZnLink> resultGroup_;
  bool traced_ = false;  // after the first "Trace Now" changes trace again
  bool refreshing_ = false;
  TTraceTool tool_ = TTraceTool::Pick;
  float brushSize_ = 8;

  TTracePreview* pictureView_ = nullptr;
  TTracePreview* classesView_ = nullptr;
  TTraceColourStrip* strip_ = nullptr;
  QTimer* poll_ = nullptr;
  QTimer* restart_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* hint_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* trace_ = nullptr;
  QComboBox* modes_ = nullptr;
  QComboBox* filters_ = nullptr;
  QSpinBox* colors_ = nullptr;
  QCheckBox* silhouette_ = nullptr;
  QCheckBox* useBackground_ = nullptr;
  QCheckBox* replace_ = nullptr;
  QCheckBox* solidOnly_ = nullptr;
  QCheckBox* autoAdjust_ = nullptr;
  QCheckBox* rawTrace_ = nullptr;
  QGroupBox* advanced_ = nullptr;
  TColorSlider* sliders_[3] = {};
  QLabel* sliderValues_[3] = {};
  QDoubleSpinBox* spins_[10] = {};
  QToolButton* looks_[3] = {};
  QToolButton* tools_[4] = {};
  QToolButton* undo_ = nullptr;
  QToolButton* redo_ = nullptr;
  QToolButton* colourButtons_[3] = {};  // background, delete, edit
  QToolButton* merge_ = nullptr;
};

}  // namespace zn
