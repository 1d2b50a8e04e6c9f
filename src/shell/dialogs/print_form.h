#pragma once
// The "Print Options" dialog on Qt: printer choice, print range, copies,
// extras, scale and placement, a preview of the paper with the current item
// that can be dragged, thumbnails of the items, and the print run. Its
// state and rules live in TPrintDialogModel; the form binds controls to the
// model's property ids and refreshes them after every change.
#include "framework/builder/dlg_tools.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "output/output_services.h"
#include "output/print_dialogs/print_dialog_model.h"
#include "output/printing/print_run.h"

class QIcon;
class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zn {

class IHelpDesk;
class IPreviewDimensionDrawer;
class TBtnDrawerSlot;
class TPreviewBox;

// Property ids the form answers beside the model's: by index the printer,
// the print range item and the current print item; the preview's "Show
// Bounds" and the thumbnail panel's "Show Thumbnails"; the two system
// colours as ARGB.
enum : int32_t {
  kPrintFormPrinter = 3,
  kPrintFormRange = 4,
  kPrintFormItem = 5,
  kPrintFormShowBounds = 6,
  kPrintFormShowThumbnails = 7,
  kPrintFormContourCutColor = 8,
  kPrintFormRegistrationColor = 9,
};

inline constexpr char kPrintAborted[] = "Printing was aborted; the sheets printed so far stay printed.";
inline constexpr char kPrintFailed[] = "The job could not be printed on ";

class TPrintForm final : public TModalDlgToolForm {
 public:
  // Job may be null (a new job with the defaults); Help (may be null):
  // where "Help" goes; Output's dimension drawer (may be null) measures the
  // paper and its messages tell of a failed or aborted print.
  TPrintForm(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job, IHelpDesk* help,
             QWidget* parent = nullptr, const TOutputServices& output = {}, const TBtnDrawerSlot* drawers = nullptr);
  ~TPrintForm() override;

  TPrintDialogModel& Model() { return *model_; }
  QComboBox* RangeCombo() const { return range_; }
  QPushButton* PrintButton() const { return print_; }

  // Applies a control's value through the model, then lays out, refreshes
  // the controls and redraws.
  void SubmitValue(int32_t id, double value);
  // The model's values and the form's own above.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;
  // Prints the job's items on the chosen printer (or into OutputFile when
  // it is not empty, as PDF); true when every sheet was printed.
  bool PrintJob(const QString& outputFile = {});
  // PrintJob, then closes with OK; otherwise tells the user that the run
  // was aborted or failed and stays open.
  bool PrintAndClose(const QString& outputFile = {});
  void RefreshControls();
  void RefreshPreview();

 private:
  QWidget* BuildOptions();
  QWidget* BuildAdvanced();
  QWidget* BuildToolBar();
  QWidget* BuildPreview();
  QWidget* BuildThumbnails();

  void ChoosePrinter(int index);
  void ShowPrinterProperties();
  void ChooseRange(int item);
  void SelectPages();
  void SelectItem(int index);
  void RefreshThumbnails();
  // The cell of print item Index, framed when it is the current one.
  QIcon ThumbnailIcon(int32_t index);
  void RefreshThumbnail(int32_t index);
  void OnPrintClicked();
  void PreviewRepainted(TPrintPreview* preview);
  void SheetPrinted(TPrintRunState* run);
  void OnPreviewPress(QMouseEvent* event);
  void OnPreviewMove(QMouseEvent* event);
  void OnPreviewRelease(QMouseEvent* event);
  // The system colour of property Id (contour cut or registration).
  TColor32* SystemColor(int32_t id);
  void ShowSystemColors();

  std::shared_ptr<IPreviewDimensionDrawer> dimensions_;
  std::function<void(const std::string& text, TOutputMessageKind kind)> showMessage_;
  std::unique_ptr<TPrintDialogModel> model_;
  std::unique_ptr<QPrinter> printer_;
  TAbortFlag abort_;

  int32_t printerIndex_ = -1;
  QComboBox* printers_ = nullptr;
  QLabel* printerLabel_ = nullptr;
  QComboBox* range_ = nullptr;
  QComboBox* pages_ = nullptr;
  QLabel* caption_ = nullptr;
  TPreviewBox* preview_ = nullptr;
  QListWidget* thumbnails_ = nullptr;
  QWidget* thumbnailPanel_ = nullptr;
  bool showThumbnails_ = true;
  // The swatches of the two system colours.
  QPushButton* swatches_[2] = {};
  QPushButton* print_ = nullptr;
  QPushButton* abortButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace zn
