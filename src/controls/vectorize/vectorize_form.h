#pragma once
// The "Vectorizer" dialog: traces one picture into filled curves. The
// picture and its colour classification (or, once traced, the curves) are
// shown side by side, or one of them alone; both views zoom (to fit, by
// steps, to a dragged rectangle) and pan together. The user edits the trace
// colours and the classification with the pixel tools (paint, replace,
// magic brush, flood fill), can smooth the picture or crop, adjust and
// resample it in the image editor, picks a trace mode and the smoothing,
// corner and detail sliders, and runs "Trace Now".
// Tracing runs on a worker thread; after the first run every change of
// the colours or settings stops a running trace and starts a new one a
// moment later, and "Accept" stays disabled until the result is up to
// date. "Accept" closes with the traced group (ResultGroup); "Cancel"
// changes nothing.
//
// The form answers its properties under its owner id and its setting
// controls are tool controls, so their edits are commands that lessons
// record and play back.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/release_obj.h"
#include "framework/builder/dlg_tools.h"
#include "geometry/affine_matrix.h"
#include "images/trace/trace_job.h"
#include "images/trace/vectorize_session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;
class QGroupBox;
class QMenuBar;

namespace zn {

class IHelpDesk;
class TColorSlider;
class TTraceColourStrip;
class TTracePreview;
class TZnLink;

// The tools of the left column (the numbers of property 16).
enum class TTraceTool { Pan = 0, Pick = 1, AddColour = 2, Paint = 3, Replace = 4, MagicBrush = 5, Fill = 6, ZoomTo = 10 };

// A picture to trace and where its pixels lie in the document.
struct TTracePicture {
  std::shared_ptr<const TBitmap32> Bitmap;
  TAffineMatrix Frame;
};

inline constexpr int32_t kVectorizeOwnerID = 240;

// The form's properties.
enum : int32_t {
  kVecPropAlways = 1,           // Boolean True: buttons with a handler of their own
  kVecPropHasColour = 9,        // 1 while a trace colour is current
  kVecPropHasResult = 10,       // 1 while a trace result exists
  kVecPropHasResultTwin = 11,
  kVecPropSilhouette = 12,
  kVecPropPreviewMode = 13,     // 0 solid, 1 wire, 2 both; while a result exists
  kVecPropSplit = 14,           // the second view is shown; write: shows or hides it
  kVecPropBackground = 15,      // write: the current colour's background flag flips
  kVecPropTool = 16,            // TTraceTool
  kVecPropUseBackground = 17,
  kVecPropUndo = 18,            // 1 while undo is possible; write: undo
  kVecPropRedo = 19,
  kVecPropPreset = 100215,
  kVecPropFilter = 100216,
  kVecPropSmoothing = 100217,
  kVecPropDetail = 100218,
  kVecPropCorners = 100219,
  kVecPropColorCount = 100220,  // the number of trace colours
  kVecPropCurrentColor = 100221,
  // The advanced settings of the trace, in the order of the "Advanced"
  // page (RawSmooth .. Max Cnr Angle), then its check boxes and the page
  // itself.
  kVecPropAdvancedFirst = 30,
  kVecPropRawTrace = 40,
  kVecPropSolidOnly = 41,
  kVecPropAutoAdjust = 42,
  kVecPropReplaceSource = 43,  // while not tracing a mask
  kVecPropShowAdvanced = 44,
  // Write: the current colour takes this colour (0xAARRGGBB).
  kVecPropEditColour = 45,
  // Read while there is a current colour and another to merge it into;
  // write: it is merged into the colour of that number.
  kVecPropMergeColour = 46,
  // Write (a text): the sliders are kept as a trace mode of that name.
  kVecPropSavePreset = 47,
  // The paint brush's size in picture pixels (the "+" and "-" keys), at
  // most 100.
  kVecPropBrushSize = 48,
};

// The commands of the form's buttons, the values they write to the
// property that enables them (1, 9 or 10).
enum class TVecCommand : int32_t {
  ZoomAll = 1,
  ZoomIn = 2,
  ZoomOut = 3,
  ApplyFilter = 4,  // "Apply" of the image correction
  TraceNow = 5,
  SmoothImage = 6,
  DeleteColour = 7,
  Reset = 8,
  Accept = 9,
};

inline constexpr char kVectorizeHelpLink[] = "ImageVectorizerDlg";
inline constexpr char kImageCorrectionHelpPage[] = "vect_image_correction.html";
inline constexpr char kTraceOptionsHelpPage[] = "vect_trace_options.html";

class TVectorizeForm final : public TModalDlgToolForm {
 public:
  // Help (may be null) opens the dialog's help pages ("Help", Ctrl+H and
  // the groups' popup buttons). With ShowSetup the picture is classified
  // when the dialog first shows, the edge map appearing row by row
  // meanwhile; otherwise at once.
  TVectorizeForm(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame, IHelpDesk* help,
                 bool maskMode = false, QWidget* parent = nullptr, bool showSetup = false);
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
  TTraceTool Tool() const { return tool_; }

  // The views' zoom (0: fitted) and pan, and the split layout.
  void ZoomAll();
  void ZoomBy(float factor);
  float ViewZoom() const;
  void SetSplit(bool split);
  bool Split() const { return split_; }
  // "Smooth Image": the working picture blurred a little; the source object
  // stays as it is.
  void SmoothImage();
  // "Crop Image" (1), "Resample Image" (2), "Adjust Image" (3).
  void EditSourceImage(int32_t mode);

  // The image editor on the source object: the new picture to trace, or
  // nothing when cancelled. Unset: the Image menu's editor entries do nothing.
  std::function<std::optional<TTracePicture>(int32_t mode)> EditSource;

  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* TraceButton() const { return trace_; }
  QComboBox* TraceModes() const { return modes_; }
  TSpinEditCtrl* ColorsEdit() const { return colors_; }
  // Advanced setting I: "RawSmooth", "Spline Level", "Bezier Level", "QS
  // Accuracy", "QS Flatnet", "Edge Strength", "Line Tolerance", "Max Crn
  // Sep", "Max Cnr Dev", "Max Cnr Angle".
  TSpinEditCtrl* AdvancedEdit(int i) const { return spins_[i]; }
  TTracePreview* ClassesView() const { return classesView_; }

  std::unique_ptr<TData> GetData(int32_t id) override;
  // A handled write refreshes the controls.
  bool SetData(const TData* value) override;

  // "Accept" (only with a current result) and "Cancel".
  void accept() override;
  void reject() override;

 protected:
  // "+" and "-" grow and shrink the paint brush.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Hints of the controls go to the status bar.
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildTopBar();
  void BuildMenus(QMenuBar* bar);
  void ApplyView();
  void ViewMouse(QMouseEvent& event, const TPoint2D& picture, bool inside);
  void ToolAt(int32_t x, int32_t y, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void ResetAll();
  // Classifies the picture with the edge map shown as it grows.
  void RunSetup();
  QWidget* BuildSettings();
  QWidget* BuildAdvanced();
  void BuildCentre(QWidget* centre);
  void StartTrace();
  void PollTrace();
  void StopTrace();
  void RefreshControls();
  void RefreshSliders();
  void FillModes();
  // The advanced settings' properties: null and false for other ids.
  std::unique_ptr<TData> AdvancedData(int32_t id) const;
  bool SetAdvancedData(int32_t id, double value);
  void ShowAdvanced(bool on);
  void PixelHover(int32_t x, int32_t y);
  // The questions of the colour buttons and "Save...": the value to send,
  // null when the user cancels.
  std::unique_ptr<TData> AskEditedColour();
  std::unique_ptr<TData> AskMergeTarget();
  std::unique_ptr<TData> AskPresetName();
  bool RunCommand(TVecCommand command);
  // Sends Command as the button that runs it does.
  void SendCommand(int32_t propertyID, TVecCommand command);
  void SetSlider(int32_t id, float value);
  // The status label and the status bar's hint panel.
  void ShowStatus(const QString& text);
  QStatusBar* BuildStatusBar();
  void ShowImageSize();

  std::unique_ptr<TVectorizeSession> session_;
  IHelpDesk* help_;
  std::unique_ptr<TTraceJob> job_;
  std::unique_ptr<TTraceResult> result_;
  TRef<TZnLink> resultGroup_;
  bool traced_ = false;  // after the first "Trace Now" changes trace again
  bool refreshing_ = false;
  TTraceTool tool_ = TTraceTool::Pan;
  float brushSize_ = 8;
  float zoom_ = 0, panX_ = 0, panY_ = 0;
  bool split_ = true;
  // A drag in a view: where it started (view pixels) and the picture point.
  bool dragging_ = false;
  Qt::MouseButton dragButton_ = Qt::NoButton;
  QPointF dragLast_;
  TPoint2D marqueeStart_;

  TTracePreview* pictureView_ = nullptr;
  TTracePreview* classesView_ = nullptr;
  TTraceColourStrip* strip_ = nullptr;
  QTimer* poll_ = nullptr;
  QTimer* restart_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* imageSize_ = nullptr;
  QLabel* underCursor_ = nullptr;
  QLabel* traceColour_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* trace_ = nullptr;
  QComboBox* modes_ = nullptr;
  int32_t filterIndex_ = 1;
  int32_t previewMode_ = 0;
  TSpinEditCtrl* colors_ = nullptr;
  QCheckBox* silhouette_ = nullptr;
  QCheckBox* useBackground_ = nullptr;
  QCheckBox* replace_ = nullptr;
  QCheckBox* solidOnly_ = nullptr;
  QCheckBox* autoAdjust_ = nullptr;
  QCheckBox* rawTrace_ = nullptr;
  QGroupBox* advanced_ = nullptr;
  TColorSlider* sliders_[3] = {};
  TSpinEditCtrl* sliderValues_[3] = {};
  TSpinEditCtrl* spins_[10] = {};
  bool replaceSource_ = false;
  bool showAdvanced_ = false;
  QAction* advancedEntry_ = nullptr;
  QToolButton* looks_[3] = {};
  QToolButton* tools_[8] = {};
  QToolButton* splitButton_ = nullptr;
  QWidget* centre_ = nullptr;
  QWidget* paletteRow_ = nullptr;
  QToolButton* undo_ = nullptr;
  QToolButton* redo_ = nullptr;
  QToolButton* colourButtons_[3] = {};  // background, delete, edit
};

}  // namespace zn
