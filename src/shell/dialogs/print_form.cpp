/*
 * Builds the print dialog around a TPrintDialogModel and keeps its controls, preview picture and
 * thumbnails in step with it. GetData answers the controls from the form's own state or from the
 * model; SetData routes an incoming value to the matching step, which changes the model and then
 * refreshes what depends on it. The preview is rendered into the model's bitmap and copied into
 * the box, while a drag frame is drawn only as an overlay. Printing runs from OnPrintClicked
 * through PrintAndClose to PrintJob, and the model's Busy flag holds off edits and a second job
 * while events are processed between sheets.
 */
#include "shell/dialogs/print_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/core/help_buttons.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "output/printing/qt_printer_device.h"
#include "shell/dialogs/output_pictures.h"
#include "shell/dialogs/page_selection_form.h"
#include "shell/dialogs/preview_box.h"
#include "shell/dialogs/system_printers.h"

namespace zn {
namespace {

// Thumbnail cells of the item list.
constexpr int kThumbnailWidth = 150;
constexpr int kThumbnailHeight = 164;

const char* const kRegMarkItems[] = {"None", "Corner Marks", "Frame", "Dashed Frame", "Frame and Corner Marks"};
const char* const kLayoutItems[] = {"Automatic", "Automatic with Content", "Actual Size, Centred",
                                    "Actual Size, Top Left", "Manual"};

// Qt's positions are double and the model's points are float; the casts are explicit because
// braces do not allow that narrowing.
TPoint2D FromPointF(const QPointF& p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }

// Drops the alpha byte and pads to six hex digits: 0xFF00000A becomes #00000a. Without the padding
// it would be "#a", which is no colour to a style sheet.
QString SwatchStyle(TColor32 color) {
  return QString("background-color: #%1").arg(color & 0xFFFFFF, 6, 16, QChar('0'));
}

}  // namespace

// The order of the steps matters. The model comes first because BuildAdvanced already reads its
// system colours; the widgets come next because ChoosePrinter and the refreshes write to them; the
// preview's links are set before the first refresh.
TPrintForm::TPrintForm(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job, IHelpDesk* help,
                       QWidget* parent, const TOutputServices& output, const TBtnDrawerSlot* drawers)
    : TModalDlgToolForm(kPrintOwnerID, nullptr, LiveDialogHostServices(), parent),
      dimensions_(output.Dimensions),
      showMessage_(output.ShowMessage) {
  setWindowTitle(kPrintDialogCaption);
  const TPrinterList printers = SystemPrinters();
  // A negative DefaultIndex means there is no default printer, and the name stays empty.
  const QString printerName = printers.DefaultIndex >= 0 ? printers.Names[printers.DefaultIndex] : QString();
  model_ = std::make_unique<TPrintDialogModel>(std::move(document), std::move(page), std::move(job),
                                               printers.DefaultIndex, printerName.toStdString());

  // Printer.
  printers_ = ListControl(kPrintFormPrinter);
  // Rows are added in the order of printers.Names, so a row number and an index into Names are the
  // same thing. The choice of the first printer below relies on this.
  for (const QString& name : printers.Names) printers_->addItem(PrinterPicture(), name);
  auto* properties = new QPushButton("Properties", this);
  printerLabel_ = new QLabel(this);
  auto* printerBox = new QGroupBox("Printer Make, Model and Port", this);
  auto* printerRow = new QGridLayout(printerBox);
  printerRow->addWidget(printers_, 0, 0);
  printerRow->addWidget(properties, 0, 1);
  printerRow->addWidget(printerLabel_, 1, 0, 1, 2);
  printerRow->addWidget(CheckControl("Print as Image", kPrintPropAsImage), 2, 0);
  printerRow->addWidget(CheckControl("Print to File", kPrintPropToFile), 2, 1);

  auto* sheets = new TThemePageControl(drawers, this);
  sheets->addTab(BuildOptions(), "Print Options");
  sheets->addTab(BuildAdvanced(), "Advanced");

  print_ = new QPushButton("Print", this);
  print_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  abortButton_ = new QPushButton("Abort Print", this);
  // The abort button and the progress bar are shown by PrintJob for the length of a job only.
  abortButton_->hide();
  progress_ = new QProgressBar(this);
  progress_->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckControl("Show Thumbnails", kPrintFormShowThumbnails));
  buttons->addWidget(progress_, 1);
  buttons->addStretch(1);
  buttons->addWidget(abortButton_);
  buttons->addWidget(print_);
  buttons->addWidget(cancel);
  QPushButton* helpButton = HelpButton(this);
  ConnectHelpLink(*helpButton, help, kPrintHelpLink);
  buttons->addWidget(helpButton);

  auto* left = new QVBoxLayout;
  left->addWidget(printerBox);
  left->addWidget(sheets, 1);
  auto* centre = new QVBoxLayout;
  centre->addWidget(BuildToolBar());
  centre->addWidget(BuildPreview(), 1);
  body_ = new QWidget(this);
  auto* bodyLayout = new QHBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addLayout(left);
  bodyLayout->addLayout(centre, 1);
  bodyLayout->addWidget(BuildThumbnails());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addLayout(buttons);

  connect(properties, &QPushButton::clicked, this, [this] { ShowPrinterProperties(); });
  connect(print_, &QPushButton::clicked, this, [this] { OnPrintClicked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // Two flags are needed: the running job reads abort_ through its TPrintRunState, and
  // AbortRequested later lets PrintAndClose tell an abort from a failure.
  connect(abortButton_, &QPushButton::clicked, this, [this] {
    abort_.Abort = 1;
    model_->AbortRequested = true;
  });

  // The preview holds plain pointers to the units and the dimension drawer. The units must
  // therefore outlive the form, and the form keeps the drawer in dimensions_.
  model_->Preview().WorkSpace = &output.Units();
  model_->Preview().Dimensions = dimensions_.get();
  model_->Preview().OnRepaint = TDelegate<void(TPrintPreview*)>::Bind<&TPrintForm::PreviewRepainted>(this);
  // A job kept from an earlier print names its printer.
  const int keptPrinter = printers.Names.indexOf(QString::fromStdString(model_->Job().PrinterName));
  Start();
  // indexOf gives -1 for a printer that is not in the list, and the default takes its place. That
  // may be -1 too, which ChoosePrinter accepts as no printer.
  ChoosePrinter(keptPrinter >= 0 ? keptPrinter : printers.DefaultIndex);
  RefreshThumbnails();
  RefreshControls();
  resize(1100, 720);
}

// The preview calls back into this form, so the delegate is cleared before the members go; a
// repaint during teardown then finds nothing to call.
TPrintForm::~TPrintForm() { model_->Preview().OnRepaint = {}; }

// ---- Building ---------------------------------------------------------------------

QWidget* TPrintForm::BuildOptions() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  auto* extras = new QGroupBox("Print Options", page);
  auto* grid = new QGridLayout(extras);
  QStringList regMarks;
  for (const char* item : kRegMarkItems) regMarks << item;
  grid->addWidget(new QLabel("Registration Marks", extras), 0, 0);
  grid->addWidget(ListControl(kPrintPropRegMarks, regMarks), 0, 1);
  const std::pair<const char*, int32_t> boxes[] = {
      {"Guides", kPrintPropGuides},       {"Use Masters", kPrintPropUseMasters},   {"Grid", kPrintPropGrid},
      {"Background", kPrintPropBackground}, {"Rulers", kPrintPropPrintRulers},   {"Wireframe", kPrintPropWireframe},
      {"Dimensions", kPrintPropDimensions}, {"Border", kPrintPropBorder},        {"Print in Black", kPrintPropInBlack},
      {"Images", kPrintPropImages},       {"Cut-Color", kPrintPropCutColor},       {"Reg-Color", kPrintPropRegColor},
      {"Base-Color", kPrintPropBaseColor}};
  // Counts cells, two to a row: at / 2 is the row and at % 2 the column. Starting at 2 leaves row
  // 0 to the registration marks, so "Guides" lands in row 1, column 0, "Use Masters" beside it,
  // and "Base-Color", with at = 14, in row 7, column 0.
  int at = 2;
  for (const auto& [caption, id] : boxes) {
    grid->addWidget(CheckControl(caption, id), at / 2, at % 2);
    ++at;
  }
  layout->addWidget(extras);

  auto* rangeBox = new QGroupBox("Print Range", page);
  auto* rangeGrid = new QGridLayout(rangeBox);
  range_ = ListControl(kPrintFormRange);
  // The position in kPrintRangeItems picks the picture as well as the caption, so a new range
  // needs both at the same index.
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kPrintRangeItems)); ++i)
    range_->addItem(PrintRangePicture(i), kPrintRangeItems[i]);
  auto* select = new QPushButton("Select", rangeBox);
  rangeGrid->addWidget(range_, 0, 0);
  rangeGrid->addWidget(select, 0, 1);
  rangeGrid->addWidget(CheckControl("Include Masters", kPrintPropIncludeMasters), 1, 0);
  connect(select, &QPushButton::clicked, this, [this] { SelectPages(); });
  layout->addWidget(rangeBox);

  auto* copiesRow = new QHBoxLayout;
  copiesRow->addWidget(new QLabel("Copies", page));
  copiesRow->addWidget(NumberControl(kPrintPropCopies, 1, 9999, 0));
  copiesRow->addWidget(CheckControl("Collate", kPrintPropCollate));
  layout->addLayout(copiesRow);
  layout->addStretch(1);
  return page;
}

QWidget* TPrintForm::BuildAdvanced() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  auto* layoutBox = new QGroupBox("Layout Options", page);
  auto* layoutRow = new QHBoxLayout(layoutBox);
  QStringList layouts;
  for (const char* item : kLayoutItems) layouts << item;
  auto* resetLayout = new QPushButton("Reset", layoutBox);
  // A reset changes the model directly and not through SubmitValue, so it has to do the refreshes
  // itself.
  connect(resetLayout, &QPushButton::clicked, this, [this] {
    model_->ResetLayoutOptions();
    RefreshControls();
    RefreshPreview();
  });
  layoutRow->addWidget(new QLabel("Layout", layoutBox));
  layoutRow->addWidget(ListControl(kPrintPropLayout, layouts), 1);
  layoutRow->addWidget(resetLayout);
  layout->addWidget(layoutBox);

  auto* colors = new QGroupBox("System Colors", page);
  auto* colorGrid = new QGridLayout(colors);
  const std::pair<const char*, int32_t> pickers[] = {{"Contour Cut Color", kPrintFormContourCutColor},
                                                     {"Registration Color", kPrintFormRegistrationColor}};
  // Serves as grid row and as index into swatches_. ShowSystemColors expects the contour cut
  // colour at 0 and the registration colour at 1, so the order of pickers must stay.
  int row = 0;
  for (const auto& [caption, id] : pickers) {
    auto* swatch = new QPushButton(colors);
    // The object name is the caption without its spaces, such as "ContourCutColor".
    swatch->setObjectName(QString(caption).remove(' '));
    swatch->setFixedWidth(40);
    swatches_[row] = swatch;
    // The chosen colour is a command of the form's own.
    connect(swatch, &QPushButton::clicked, this, [this, caption = caption, id = id] {
      const QColor chosen = QColorDialog::getColor(QColor::fromRgba(*SystemColor(id)), this, caption);
      // A cancelled colour dialog returns an invalid colour and nothing is submitted. The unsigned
      // colour travels as a signed integer with the same bits: opaque red, 0xFFFF0000, goes out as
      // -65536, and SetData casts it back.
      if (chosen.isValid()) SubmitOwnData(std::make_unique<TDataInt>(id, static_cast<int32_t>(chosen.rgba())));
    });
    colorGrid->addWidget(new QLabel(caption, colors), row, 0);
    colorGrid->addWidget(swatch, row++, 1);
  }
  // Both swatches must exist by now, as this call styles the two of them.
  ShowSystemColors();
  // This property and the next one also have check boxes on the options page. Two controls show
  // one value, so a change to it must be followed by RefreshControls.
  colorGrid->addWidget(CheckControl("Print Cut-Contours", kPrintPropCutColor), row++, 0, 1, 2);
  colorGrid->addWidget(CheckControl("Print Registration Color", kPrintPropRegColor), row++, 0, 1, 2);
  colorGrid->addWidget(CheckControl("Use Dotted Line", kPrintPropDottedLine), row++, 0, 1, 2);
  layout->addWidget(colors);

  auto* size = new QGroupBox("Size / Position", page);
  auto* sizeGrid = new QGridLayout(size);
  const std::tuple<const char*, int32_t, double, double, int> numbers[] = {
      {"Width", kPrintPropWidth, 1, 100000, 2}, {"Height", kPrintPropHeight, 1, 100000, 2},
      {"Scale", kPrintPropScale, 0, 1000, 4},   {"Top", kPrintPropTop, -100000, 100000, 2},
      {"Left", kPrintPropLeft, -100000, 100000, 2}};
  // The second grid counts its rows afresh; after the five numbers row is 5, where the reset
  // button goes.
  row = 0;
  for (const auto& [caption, id, minimum, maximum, decimals] : numbers) {
    sizeGrid->addWidget(new QLabel(caption, size), row, 0);
    sizeGrid->addWidget(NumberControl(id, minimum, maximum, decimals), row++, 1);
  }
  auto* resetSize = new QPushButton("Reset", size);
  connect(resetSize, &QPushButton::clicked, this, [this] {
    // As with the layout reset, the model is changed directly and the refreshes follow here.
    model_->ResetSizeAndPosition();
    RefreshControls();
    RefreshPreview();
  });
  sizeGrid->addWidget(resetSize, row, 1);
  layout->addWidget(size);
  layout->addStretch(1);
  return page;
}

QWidget* TPrintForm::BuildToolBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  const char* const scales[] = {"1:1", "10:1", "Fit Page", "Fit All"};
  for (int32_t i = 0; i < 4; ++i) row->addWidget(ButtonControl(scales[i], kPrintPropScaleMode, i));
  auto* enlarge = new QToolButton(bar);
  enlarge->setText("Enlarge");
  auto* reduce = new QToolButton(bar);
  reduce->setText("Reduce");
  // The new scale goes the way a typed one does.
  connect(enlarge, &QToolButton::clicked, this, [this] {
    // Enlarge multiplies and Reduce divides by the same step, so one takes back the other apart
    // from rounding and limits.
    SubmitOwnData(NumberData(kPrintPropScale, model_->Job().Scale * kPrintZoomStep));
  });
  connect(reduce, &QToolButton::clicked, this, [this] {
    SubmitOwnData(NumberData(kPrintPropScale, model_->Job().Scale / kPrintZoomStep));
  });
  row->addWidget(enlarge);
  row->addWidget(reduce);
  const char* const positions[] = {"Center", "Top Left", "Origin"};
  for (int32_t i = 0; i < 3; ++i) row->addWidget(ButtonControl(positions[i], kPrintPropPositionMode, i));
  for (const auto& [caption, id] : {std::pair{"Rotate", kPrintPropRotate}, std::pair{"Mirror", kPrintPropMirror}})
    row->addWidget(ButtonControl(caption, id));
  row->addStretch(1);
  return bar;
}

QWidget* TPrintForm::BuildPreview() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel("Preview", panel);
  preview_ = new TPreviewBox(panel);
  preview_->setMinimumSize(360, 360);
  preview_->OnResized = [this] {
    // There are two bitmaps, the one the model renders into and the box's picture. The box has
    // already resized its own, and the model's must follow before RefreshPreview copies one to the
    // other.
    model_->Preview().Preview.SetSize(preview_->Picture().Width(), preview_->Picture().Height());
    RefreshPreview();
  };
  preview_->OnMousePress = [this](QMouseEvent* e) { OnPreviewPress(e); };
  preview_->OnMouseMove = [this](QMouseEvent* e) { OnPreviewMove(e); };
  preview_->OnMouseRelease = [this](QMouseEvent* e) { OnPreviewRelease(e); };
  preview_->OnOverlay = [this](QPainter& painter) {
    if (!model_->Dragging) return;
    // DragRect is in paper coordinates and the preview matrix turns it into pixels. As the frame
    // is not part of the picture, moving it needs a repaint but no new rendering.
    const TRect r = model_->Printer().PreviewMatrix->TransformRectRounded(model_->DragRect);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.Left, r.Top, r.Right - r.Left + 1, r.Bottom - r.Top + 1));
  };
  auto* colorRow = new QHBoxLayout;
  const char* const modes[] = {"View in RGB", "View in Grayscale", "View in CMYK"};
  for (int32_t i = 0; i < 3; ++i) colorRow->addWidget(ButtonControl(modes[i], kPrintPropColorMode, i));
  colorRow->addWidget(CheckControl("Show Bounds", kPrintFormShowBounds));
  colorRow->addStretch(1);
  auto* previous = ButtonControl("Previous Page", kPrintPropPreviousPage, 1);
  auto* next = ButtonControl("Next Page", kPrintPropNextPage, 1);
  // Turning a page is a single action, not a state, so these two buttons must not stay pressed.
  previous->setCheckable(false);
  next->setCheckable(false);
  colorRow->addWidget(previous);
  colorRow->addWidget(next);
  layout->addWidget(caption_);
  layout->addWidget(preview_, 1);
  layout->addLayout(colorRow);
  return panel;
}

QWidget* TPrintForm::BuildThumbnails() {
  thumbnailPanel_ = new QWidget(this);
  auto* layout = new QVBoxLayout(thumbnailPanel_);
  layout->setContentsMargins(0, 0, 0, 0);
  pages_ = ListControl(kPrintFormItem);
  thumbnails_ = new QListWidget(thumbnailPanel_);
  thumbnails_->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
  thumbnails_->setFixedWidth(kThumbnailWidth + 30);
  layout->addWidget(pages_);
  layout->addWidget(thumbnails_, 1);
  connect(thumbnails_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that the list has no current item. A row that is already the model's current
    // one is not submitted again.
    if (row >= 0 && row != model_->Preview().CurrentIndex) SubmitOwnData(std::make_unique<TDataInt>(kPrintFormItem, row));
  });
  return thumbnailPanel_;
}

// ---- Changes ----------------------------------------------------------------------

void TPrintForm::SubmitValue(int32_t id, double value) {
  // While a job prints, SheetPrinted lets events through, so an edit can arrive here; Busy turns
  // it away. A value the model refuses also ends here without a refresh.
  if (model_->Busy || !model_->SetValue(id, value)) return;
  // Only these three properties rebuild the thumbnails, which means drawing every print page
  // again; the others go without that cost.
  if (id == kPrintPropGuides || id == kPrintPropIncludeMasters || id == kPrintPropUseMasters) RefreshThumbnails();
  RefreshControls();
  RefreshPreview();
}

// The form's own ids are answered from its members and the preview, and any other id is passed to
// the model. Colours go out as integers with their bits unchanged, the form in which SetData takes
// them.
std::unique_ptr<TData> TPrintForm::GetData(int32_t id) {
  switch (id) {
    case kPrintFormPrinter:
      return std::make_unique<TDataInt>(id, printerIndex_);
    case kPrintFormRange:
      return std::make_unique<TDataInt>(id, model_->RangeItem());
    case kPrintFormItem:
      return std::make_unique<TDataInt>(id, model_->Preview().CurrentIndex);
    case kPrintFormShowBounds:
      return NumberData(id, model_->Preview().ShowBounds);
    case kPrintFormShowThumbnails:
      return NumberData(id, showThumbnails_);
    case kPrintFormContourCutColor:
    case kPrintFormRegistrationColor:
      return std::make_unique<TDataInt>(id, static_cast<int32_t>(*SystemColor(id)));
    default:
      return NumberData(id, model_->Value(id));
  }
}

// Data without a number is refused with false. Otherwise the answer is true, even if SubmitValue
// then turns the value away.
bool TPrintForm::SetData(const TData* value) {
  const std::optional<double> number = NumberOf(value);
  if (!number) return false;
  // The truncated index serves the form's own lists, switches and colours. The default branch
  // passes on the full number, so a scale of 2.75 is not cut to 2.
  const auto index = static_cast<int32_t>(*number);
  switch (value->ID) {
    case kPrintFormPrinter:
      ChoosePrinter(index);
      return true;
    case kPrintFormRange:
      ChooseRange(index);
      return true;
    case kPrintFormItem:
      SelectItem(index);
      return true;
    case kPrintFormShowBounds:
      model_->Preview().ShowBounds = index != 0;
      RefreshControls();
      RefreshPreview();
      return true;
    case kPrintFormShowThumbnails:
      showThumbnails_ = index != 0;
      thumbnailPanel_->setVisible(showThumbnails_);
      // The thumbnail panel has joined or left the layout, so the dialog takes the size that suits
      // what is now shown.
      adjustSize();
      RefreshControls();
      return true;
    case kPrintFormContourCutColor:
    case kPrintFormRegistrationColor:
      *SystemColor(value->ID) = static_cast<TColor32>(index);
      ShowSystemColors();
      RefreshPreview();
      return true;
    default:
      SubmitValue(value->ID, *number);
      return true;
  }
}

// Makes a new printer object for each choice and gives the model its name and metrics. A negative
// index stands for no printer and yields an empty name.
void TPrintForm::ChoosePrinter(int index) {
  printerIndex_ = index;
  const QString name = index >= 0 ? printers_->itemText(index) : QString();
  printer_ = MakeSystemPrinter(name);
  // A new printer object knows nothing of the job, so the copies are carried over.
  printer_->setCopyCount(model_->Job().Copies);
  TPrinterDeviceMetrics metrics;
  const bool known = TQtPrinterDevice(*printer_).GetDeviceMetrics(metrics);
  // A null pointer tells the model that the device reported no metrics; the unfilled structure
  // must not be passed as if it were valid.
  model_->SetPrinter(index, name.toStdString(), known ? &metrics : nullptr);
  printerLabel_->setText(QString::fromStdString(model_->PrinterLabel()));
  RefreshControls();
  RefreshPreview();
}

void TPrintForm::ShowPrinterProperties() {
  // The job's copies may have changed since the printer object was made, and the system dialog
  // should open with the current number.
  printer_->setCopyCount(model_->Job().Copies);
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The model is first touched after the dialog is accepted, so cancelling changes nothing in it.
  // The job keeps at least one copy.
  model_->Job().Copies = std::max(1, printer_->copyCount());
  TPrinterDeviceMetrics metrics;
  // The user may have switched printers in the system dialog, so the row is looked up by name;
  // findText gives -1 for a name that is not listed.
  const int index = printers_->findText(printer_->printerName());
  if (TQtPrinterDevice(*printer_).GetDeviceMetrics(metrics))
    model_->SetPrinter(index, printer_->printerName().toStdString(), &metrics);
  printerIndex_ = index;
  printerLabel_->setText(QString::fromStdString(model_->PrinterLabel()));
  RefreshControls();
  RefreshPreview();
}

void TPrintForm::ChooseRange(int item) {
  model_->SetRangeItem(item);
  // The lists are rebuilt before RefreshControls because clearing them loses the current row,
  // which RefreshControls then sets again from the model.
  RefreshThumbnails();
  RefreshControls();
  RefreshPreview();
}

void TPrintForm::SelectPages() {
  TPageSelectionForm form(model_->Preview().Document, 20, model_->CurrentPageIndex(), model_->PagesToPreselect(),
                          this);
  // The selection is made in the other form's own model; it is copied into this one only on
  // acceptance, so cancelling keeps the earlier pages.
  if (form.ShowModal() != QDialog::Accepted) return;
  model_->SetSelectedPages(form.Model().SelectedPages);
  RefreshThumbnails();
  RefreshControls();
  RefreshPreview();
}

void TPrintForm::SelectItem(int index) {
  // Read before the model moves on; afterwards CurrentIndex names the new item, and the old
  // thumbnail would keep its frame.
  const int32_t previous = model_->Preview().CurrentIndex;
  model_->SelectPrintPage(index);
  // The focus frame moves to the new current item.
  RefreshThumbnail(previous);
  // The index is read back from the model, which has the last word on which item is current.
  RefreshThumbnail(model_->Preview().CurrentIndex);
  RefreshControls();
  RefreshPreview();
}

// ---- Refreshing -------------------------------------------------------------------

TColor32* TPrintForm::SystemColor(int32_t id) {
  TPrintPreview& preview = model_->Preview();
  // Any id but the contour cut colour's gives the registration colour, so callers must pass one of
  // the two. The pointer leads into the model's preview, and writing through it changes the colour
  // itself.
  return id == kPrintFormContourCutColor ? &preview.ContourCutColor : &preview.RegistrationColor;
}

void TPrintForm::ShowSystemColors() {
  swatches_[0]->setStyleSheet(SwatchStyle(*SystemColor(kPrintFormContourCutColor)));
  swatches_[1]->setStyleSheet(SwatchStyle(*SystemColor(kPrintFormRegistrationColor)));
}

void TPrintForm::RefreshControls() {
  const TPrintDialogModel& model = *model_;
  UpdateControls();
  // The row comes from the model here, so the list must not report it as a choice by the user.
  const QSignalBlocker block(thumbnails_);
  thumbnails_->setCurrentRow(model.Preview().CurrentIndex);
  // Printing needs at least one page and no running job. PrintJob calls this after each change of
  // Busy, which disables the button for the job and enables it again.
  print_->setEnabled(!model.Busy && model.PrintPageCount() > 0);
}

void TPrintForm::RefreshPreview() {
  TPrintPreview& preview = model_->Preview();
  // Until the box has had its first resize there is no bitmap to render into; the resize callback
  // then draws the first picture.
  if (preview.Preview.Empty()) return;
  preview.RefreshPreview();
  // The fill replaces the last picture before the new one is laid over it. The update() below only
  // schedules the paint, so several refreshes in a row can end in one paint.
  preview_->Picture().Clear(kPrintPreviewFill);
  preview.Preview.DrawTo(preview_->Picture(), 0, 0);
  preview_->update();
}

QIcon TPrintForm::ThumbnailIcon(int32_t index) {
  TPrintPreview& preview = model_->Preview();
  TBitmap32 cell(kThumbnailWidth, kThumbnailHeight);
  preview.DrawPageThumbnail(cell, index, index == preview.CurrentIndex);
  // copy() gives the image pixels of its own, so the icon does not depend on cell, which ends with
  // this function.
  return QIcon(QPixmap::fromImage(WrapBitmap(cell).copy()));
}

void TPrintForm::RefreshThumbnail(int32_t index) {
  // item() returns null for an index outside the list, such as -1, and nothing is drawn.
  if (QListWidgetItem* item = thumbnails_->item(index)) item->setIcon(ThumbnailIcon(index));
}

void TPrintForm::RefreshThumbnails() {
  TPrintPreview& preview = model_->Preview();
  // Clearing and filling change the current row of both lists. Without the blockers those changes
  // would be reported as choices while the lists are half built.
  const QSignalBlocker b1(thumbnails_), b2(pages_);
  thumbnails_->clear();
  pages_->clear();
  for (int32_t i = 0; i < model_->PrintPageCount(); ++i) {
    // Both lists get their entries in the order of PrintPages, so row i means the same item in
    // each and can be submitted as the current index.
    thumbnails_->addItem(new QListWidgetItem(ThumbnailIcon(i), QString()));
    pages_->addItem(PrintItemPicture(preview.PrintPages[i]->Kind), QString::fromStdString(preview.PrintPages[i]->Title));
  }
}

// ---- Dragging ---------------------------------------------------------------------

void TPrintForm::OnPreviewPress(QMouseEvent* event) {
  // The model decides whether the press starts a drag; only then is there a frame to paint.
  if (event->button() != Qt::LeftButton || !model_->BeginDrag(FromPointF(event->position()))) return;
  preview_->update();
}

void TPrintForm::OnPreviewMove(QMouseEvent* event) {
  const TPoint2D at = FromPointF(event->position());
  if (model_->Dragging && (event->buttons() & Qt::LeftButton)) {
    model_->DragTo(at);
    // During a drag the frame's corner is put straight into the Left and Top edits. DisplayData
    // bypasses SubmitOwnData, so the many mouse moves do not each become a command.
    for (const auto& [id, value] : {std::pair{kPrintPropLeft, model_->DragRect.Left}, std::pair{kPrintPropTop, model_->DragRect.Top}}) {
      const std::unique_ptr<TData> shown = NumberData(id, value);
      if (IToolCtrl* edit = FindCtrl(id)) edit->DisplayData(shown.get());
    }
    caption_->setText(QString::fromStdString(
        model_->Preview().WorkSpace->FormatSize(model_->DragRect.Left, model_->DragRect.Top, kFormatAddSuffix)));
    preview_->update();
    return;
  }
  preview_->setCursor(Qt::PointingHandCursor);
  // With no drag in progress the caption follows the pointer, converted from preview pixels to a
  // place on the paper.
  const TPoint2D paper = model_->PreviewToPaper(at);
  caption_->setText(
      QString::fromStdString(model_->Preview().WorkSpace->FormatSize(paper.X, paper.Y, kFormatAddSuffix)));
}

void TPrintForm::OnPreviewRelease(QMouseEvent* event) {
  if (!model_->Dragging) return;
  // The model settles the final position first; the refreshes then replace the interim numbers in
  // the edits and render the page in its new place.
  model_->EndDrag(FromPointF(event->position()));
  RefreshControls();
  RefreshPreview();
}

// ---- Printing ---------------------------------------------------------------------

void TPrintForm::OnPrintClicked() {
  QString file;
  // With no printer in the list a PDF file is the only possible target, so the file is asked for
  // even if "Print to File" is off.
  if (model_->PrintToFile || printers_->count() == 0) {
    file = QFileDialog::getSaveFileName(this, "Print to File", QString(), "PDF (*.pdf)");
    // An empty name means the user cancelled. It must not be passed on, as PrintJob takes an empty
    // name to mean the printer.
    if (file.isEmpty()) return;
  }
  PrintAndClose(file);
}

// Closes the dialog only after a successful job; after an abort or a failure it stays open with
// its settings.
bool TPrintForm::PrintAndClose(const QString& outputFile) {
  if (PrintJob(outputFile)) {
    accept();
    return true;
  }
  // PrintJob returns false for an abort as well as for a failure, so the abort is tested first and
  // does not get the error message.
  if (model_->AbortRequested) {
    if (showMessage_) showMessage_(kPrintAborted, TOutputMessageKind::Information);
    return false;
  }
  const QString target = outputFile.isEmpty() ? printers_->currentText() : outputFile;
  if (showMessage_) showMessage_(kPrintFailed + target.toStdString() + ".", TOutputMessageKind::Error);
  return false;
}

// The rendering is left alone here; the box is only asked to paint itself again.
void TPrintForm::PreviewRepainted(TPrintPreview*) { preview_->update(); }

void TPrintForm::SheetPrinted(TPrintRunState* run) {
  // The maximum is kept at 1 or more because Qt shows a range of 0 to 0 as a busy indicator
  // without progress.
  progress_->setRange(0, std::max(1, run->SheetsTotal));
  progress_->setValue(run->SheetsPrinted);
  // Lets "Abort Print" be pressed between sheets.
  QCoreApplication::processEvents();
}

bool TPrintForm::PrintJob(const QString& outputFile) {
  // Events are processed between sheets, so a second call can arrive while the first is still
  // printing.
  if (model_->Busy) return false;
  if (!outputFile.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(outputFile);
  }
  // Busy is set before RefreshControls so that the print button is disabled for the job, and both
  // abort flags are cleared so that an earlier abort does not stop this one.
  model_->Busy = true;
  model_->AbortRequested = false;
  abort_.Abort = 0;
  abortButton_->show();
  progress_->show();
  RefreshControls();
  // The run state lives on the stack and points at abort_; it serves this one call of
  // PrintJobItems.
  TPrintRunState state;
  state.Abort = &abort_;
  state.OnSheet = TDelegate<void(TPrintRunState*)>::Bind<&TPrintForm::SheetPrinted>(this);
  const bool printed = PrintJobItems(*printer_, model_->Preview(), state);
  // Must be cleared before RefreshControls, which would otherwise leave the print button disabled.
  model_->Busy = false;
  abortButton_->hide();
  progress_->hide();
  RefreshControls();
  return printed;
}

}  // namespace zn
