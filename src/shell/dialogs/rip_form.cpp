/*
 * Sets up and writes a RIP job in a dialog: printer, media, method, size, crop, tiles and spot
 * colors on tab pages, beside a preview that can be panned, zoomed and cropped with the mouse. A
 * control's handler passes its value to model_, and UpdateControls copies the model's state back
 * into the controls, guarded so that the refresh does not count as user input. The tiling model
 * reports to the form through its View pointer, set once the controls exist and cleared in the
 * destructor. The preview caches the rendered artwork for one size and view, so code that changes
 * either must drop previewBitmap_ before calling PaintPreview, which draws the overlays afresh on
 * top. Accepting writes the job, hands it to the spooler and closes the dialog.
 */
#include "shell/dialogs/rip_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/palette/cell_icons.h"
#include "controls/core/theme_page_control.h"
#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"
#include "foundation/text/work_space.h"
#include "geometry/fill/fill_kinds.h"
#include "output/printing/preview_rulers.h"
#include "output/render/cmf_render.h"
#include "output/rip/rip_job.h"
#include "output/rip/rip_tile_drawing.h"
#include "output/rip/rip_tile_map_clipboard.h"
#include "controls/themed/edits/mm_num_edit.h"
#include "shell/dialogs/output_pictures.h"
#include "shell/dialogs/preview_box.h"
#include "shell/dialogs/rip_swatch_delegate.h"

namespace zn {
namespace {

constexpr TColor32 kRipPreviewBack = 0xFFEBEBEB;
// White with alpha 160 of 255, so about 37 percent of the artwork's strength still shows through.
constexpr TColor32 kPrintCutVeil = 0xA0FFFFFF;
constexpr int32_t kPaperShadow = 8;
// The fill reference by which DrawCutLines finds the contour cut shapes in the artwork.
constexpr int32_t kContourCutFillRef = kSystemColorFillRef | kContourCutColor;
const QColor kCutLineColor(0, 128, 255);
constexpr float kCutLineFlatness = 0.25f;
constexpr TColor32 kRulerBack = 0xFFF0F0F0;
// The program's cursor over the preview.
constexpr int16_t kRipPreviewCursor = 322;
constexpr int kMaxDeveloperTile = 99;
constexpr TColor32 kTileBackground = 0xFFFFFF00;

// The measurement edits' unit for the user's unit: centimetres, metres,
// inches, feet (also feet and inches), yards; anything else millimetres.
TNumberFormat NumberFormatOfUnit(uint8_t unitType) {
  switch (unitType) {
    case kUnitCentimeters: return ucm;
    case kUnitMeters: return um;
    case kUnitInches: return uin;
    case kUnitFeet:
    case kUnitFeetAndInches: return uf;
    case kUnitYards: return uy;
    default: return umm;
  }
}

// Text for the size labels, in the user's unit and with the unit's suffix.
QString Length(const TWorkSpace& units, float value) {
  return QString::fromStdString(units.FormatLength(kFormatAddSuffix, value));
}

}  // namespace

// Handlers made by one page may read controls of a later one: the media width entry reads width_
// and the copies box reads scale_, both created in BuildSize. This works because no handler runs
// while the pages are being built, so keep new signal connections behind the calls that set
// initial ranges and values.
TRipForm::TRipForm(TRef<TcmfFile> artwork, std::vector<TRipPrinter> printers, TOutputServices output,
                   IHelpDesk* help, QWidget* parent, const TBtnDrawerSlot* drawers)
    : QDialog(parent), model_(std::move(artwork), std::move(printers)), output_(std::move(output)) {
  setWindowTitle(kRipDialogCaption);
  tabs_ = new TThemePageControl(drawers, this);
  tabs_->addTab(BuildGeneral(), "General");
  tabs_->addTab(BuildSize(), "Size/Cropping");
  // These two pages are built here but not added as tabs; UpdateControls shows or hides them to
  // match the model.
  tilesTab_ = BuildTiles();
  colorsTab_ = BuildColors();
  // The developer's tile check, never shown to the user.
  tabs_->setTabVisible(tabs_->addTab(BuildDeveloperTile(), "Tile"), false);

  preview_ = new TPreviewBox(this);
  preview_->setMinimumSize(480, 400);
  preview_->OnResized = [this] {
    // Fitting replaces the current zoom and pan, and the cached bitmap was rendered for the old
    // size, so it is dropped as well.
    model_.FitView(preview_->Picture().Width(), preview_->Picture().Height());
    previewBitmap_.reset();
    // Until the form is on screen the box shows a checkerboard.
    if (!firstPaintDone_) DrawCheckerboard(preview_->Picture());
    PaintPreview();
  };
  // The cursor callback is optional and may be unset.
  if (output_.SetCursor) output_.SetCursor(*preview_, kRipPreviewCursor);
  preview_->OnMousePress = [this](QMouseEvent* e) {
    // The drag start is kept in preview pixels. With Shift held the click sets a crop corner
    // instead, the left button passing true and any other button false, and the start becomes (-1,
    // -1) so that the release does not pan as well.
    dragStart_ = {static_cast<float>(e->position().x()), static_cast<float>(e->position().y())};
    if (e->modifiers() & Qt::ShiftModifier) {
      model_.SetCropCorner(dragStart_, e->button() == Qt::LeftButton);
      dragStart_ = {-1, -1};
    }
  };
  preview_->OnMouseMove = [this](QMouseEvent* e) {
    // Moving the mouse only updates the position text, given in output coordinates; a drag pans
    // the view once, on release.
    const TPoint2D p = model_.OutputPointAt({static_cast<float>(e->position().x()), static_cast<float>(e->position().y())});
    status_->setText(QString::fromStdString(output_.Units().FormatSize(p.X, p.Y, kFormatAddSuffix)));
  };
  preview_->OnMouseRelease = [this](QMouseEvent* e) {
    // A negative start marks a click already used for cropping, and Shift held at release cancels
    // the pan too. Otherwise a press at (100, 80) released at (130, 60) pans by (30, -20) pixels.
    if (dragStart_.X < 0 || (e->modifiers() & Qt::ShiftModifier)) return;
    model_.Pan(static_cast<float>(e->position().x()) - dragStart_.X, static_cast<float>(e->position().y()) - dragStart_.Y);
    previewBitmap_.reset();
    PaintPreview();
  };

  auto* zoomRow = new QHBoxLayout;
  const std::pair<const char*, int> zooms[] = {{"Zoom All", 0}, {"Zoom In", 1}, {"Zoom Out", 2}};
  for (const auto& [caption, which] : zooms) {
    auto* button = new QToolButton(this);
    button->setText(caption);
    // The button number is copied into the handler because the table is a local array that is gone
    // when the button is clicked. Each of the three actions changes the view, so the cached
    // artwork has to be rendered again.
    connect(button, &QToolButton::clicked, this, [this, which = which] {
      if (which == 0) model_.FitView(preview_->Picture().Width(), preview_->Picture().Height());
      if (which == 1) model_.ZoomIn();
      if (which == 2) model_.ZoomOut();
      previewBitmap_.reset();
      PaintPreview();
    });
    zoomRow->addWidget(button);
  }
  zoomRow->addStretch(1);
  status_ = new QLabel(this);
  zoomRow->addWidget(status_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  AddCloseButtons(*this, *buttons,
                  {.OnAccept = [this] { AcceptJob(); }, .HelpLink = kRipHelpLink, .Help = help, .Parent = this});

  auto* right = new QVBoxLayout;
  right->addLayout(zoomRow);
  right->addWidget(preview_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(tabs_);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  // The model reports its changes once every control exists.
  model_.Tiling.View = this;
  // Has to follow the building of the pages, since it searches the form's children for measurement
  // edits. UpdateControls then fills in the first values and adds the optional tabs.
  ApplyUserUnit();
  UpdateControls();
}

// The destructor body runs before the members and child widgets are destroyed, so from here on the
// tiling model can no longer report to a form that is being torn down.
TRipForm::~TRipForm() { model_.Tiling.View = nullptr; }

void TRipForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (firstPaintDone_) return;
  // The zero timer puts the first paint behind the events already waiting, so the dialog can
  // appear with its checkerboard before the artwork is rendered. Until the flag is set
  // PaintPreview returns at once. Later shows skip this.
  QTimer::singleShot(0, this, [this] {
    firstPaintDone_ = true;
    PaintPreview();
  });
}

QWidget* TRipForm::BuildDeveloperTile() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  auto* column = new QSpinBox(page);
  auto* line = new QSpinBox(page);
  for (QSpinBox* box : {column, line}) {
    box->setRange(0, kMaxDeveloperTile);
    row->addWidget(box);
  }
  auto* render = new QPushButton("Tile", page);
  row->addWidget(render);
  connect(render, &QPushButton::clicked, this,
          [this, column, line] { ShowTileAlone(column->value(), line->value()); });
  return page;
}

// Renders one tile to the width of the preview and draws it straight into the preview picture,
// leaving the cached artwork alone, so the next PaintPreview replaces it. When no tile bitmap
// comes back, just the background is shown and copied.
void TRipForm::ShowTileAlone(int32_t column, int32_t row) {
  TBitmap32& picture = preview_->Picture();
  if (picture.Empty()) return;
  picture.Clear(kTileBackground);
  if (const std::unique_ptr<TBitmap32> tile =
          RenderRegionBitmap(&model_.Artwork(), model_.Tiling.GetTileRect(column, row), picture.Width()))
    tile->DrawTo(picture, 0, 0);
  preview_->update();
  // The wrapped image shares the preview's pixels; copy() gives the clipboard its own, which later
  // painting cannot change.
  QGuiApplication::clipboard()->setImage(WrapBitmap(picture).copy());
}

// ---- Building ---------------------------------------------------------------------

TmmNumEdit* TRipForm::Measure(double maximum, std::function<void()> onEntry) {
  // The edit starts as a child of the form and moves under its page when a layout there takes it.
  // ApplyUserUnit finds it in either place because it searches the whole child tree.
  auto* edit = new THackEdit(true, this);
  edit->SetMaxValue(maximum);
  edit->OnValidEntry = std::move(onEntry);
  return edit;
}

void TRipForm::ApplyUserUnit() {
  const TNumberFormat format = NumberFormatOfUnit(output_.Units().UnitType());
  // Plain spin boxes such as copies, scale and tile counts fail the cast and keep their own
  // format.
  for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
    if (auto* edit = dynamic_cast<TmmNumEdit*>(box)) edit->SetNumberFormat(format);
}

QWidget* TRipForm::BuildGeneral() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  printers_ = new QComboBox(page);
  for (const TRipPrinter& printer : model_.Printers())
    printers_->addItem(PrinterPicture(), QString::fromStdString(printer.Name));
  printers_->setCurrentIndex(model_.PrinterIndex());
  // A new media width re-runs the artwork width entry, which fits the tiles to it.
  mediaWidth_ = Measure(100000, [this] {
    // The new media width must be stored before the artwork width is entered again, or the tiles
    // would be fitted to the old one.
    model_.Tiling.MediaWidthEntry = static_cast<float>(mediaWidth_->Value());
    model_.Tiling.SetArtworkWidth(static_cast<float>(width_->Value()));
  });
  auto* reset = new QPushButton("Reset", page);
  auto* mediaRow = new QHBoxLayout;
  mediaRow->addWidget(mediaWidth_, 1);
  mediaRow->addWidget(reset);
  // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
  // box above does not select a printer again.
  connect(printers_, &QComboBox::activated, this, [this](int index) {
    model_.SelectPrinter(index);
    UpdateControls();
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    model_.ResetMediaWidth();
    UpdateControls();
  });
  form->addRow("Printer", printers_);
  form->addRow("Media Width", mediaRow);

  method_ = new QComboBox(page);
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kRipPrintMethodItems)); ++i)
    method_->addItem(RipMethodPicture(i), kRipPrintMethodItems[i]);
  connect(method_, &QComboBox::activated, this, [this](int index) { SetMethod(index); });
  form->addRow("Output", method_);
  auto* methodRow = new QHBoxLayout;
  const char* const methodCaptions[] = {"Print", "Print & Cut", "Cut only"};
  // A second way to make the same choice as the combo box. The index doubles as the print method
  // number in both, so the captions must stay in the order of the method values.
  for (int32_t i = 0; i < 3; ++i) {
    methodButtons_[i] = new QToolButton(page);
    // "&" would mark a shortcut key on a button.
    methodButtons_[i]->setText(QString(methodCaptions[i]).replace("&", "&&"));
    methodButtons_[i]->setCheckable(true);
    connect(methodButtons_[i], &QToolButton::clicked, this, [this, i] { SetMethod(i); });
    methodRow->addWidget(methodButtons_[i]);
  }
  form->addRow(methodRow);

  copies_ = new QSpinBox(page);
  // The range is set before the handler is connected: it moves the value from 0 to 1, and the
  // handler would then read scale_, which BuildSize has not created yet.
  copies_->setRange(1, kRipMaxCopies);
  // Like the scale edit, the copies edit applies the scale typed there.
  connect(copies_, &QSpinBox::valueChanged, this, [this](int value) {
    model_.SetCopies(value);
    model_.Tiling.SetScalePercent(static_cast<float>(scale_->value()));
  });
  form->addRow("Copies", copies_);
  jobName_ = new QLineEdit(QString::fromStdString(model_.JobName), page);
  connect(jobName_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.JobName = text.toStdString(); });
  form->addRow("Job Name", jobName_);
  auto* useJobInfo = new QCheckBox("Job Info", page);
  jobInfo_ = new QLineEdit(page);
  jobInfo_->hide();
  // Unticking hides the edit and clears the flag, but the text typed so far stays in the edit and
  // in the model.
  connect(useJobInfo, &QCheckBox::toggled, this, [this](bool on) {
    model_.UseJobInfo = on;
    jobInfo_->setVisible(on);
  });
  connect(jobInfo_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.JobInfo = text.toStdString(); });
  form->addRow(useJobInfo, jobInfo_);

  spotColors_ = new QCheckBox("Use Spot Colors", page);
  // Without spot colors in the artwork there is nothing to choose, so the box cannot be ticked.
  spotColors_->setEnabled(!model_.Colors.empty());
  connect(spotColors_, &QCheckBox::toggled, this, [this](bool on) {
    model_.UseSpotColors = on;
    // The refresh adds or removes the Spot Colors tab.
    UpdateControls();
  });
  form->addRow(spotColors_);
  const std::pair<const char*, bool TRipDialogModel::*> options[] = {{"Print Underbase", &TRipDialogModel::PrintUnderbase},
                                                                      {"Auto Underbase", &TRipDialogModel::AutoUnderbase}};
  // The table pairs a caption with a pointer to a bool member of the model, so another plain
  // option needs just one more entry. These boxes write the flag and do not redraw the preview.
  for (const auto& [caption, field] : options) {
    auto* box = new QCheckBox(caption, page);
    connect(box, &QCheckBox::toggled, this, [this, field = field](bool on) { model_.*field = on; });
    form->addRow(box);
  }
  return page;
}

QWidget* TRipForm::BuildSize() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* sizeBox = new QGroupBox("Artwork Size", page);
  auto* sizeForm = new QFormLayout(sizeBox);
  // The width, height and scale handlers only tell the tiling model; bringing the other two edits
  // and the preview up to date is left to its report through View.
  width_ = Measure(1e6, [this] { model_.Tiling.SetArtworkWidth(static_cast<float>(width_->Value())); });
  height_ = Measure(1e6, [this] { model_.Tiling.SetArtworkHeight(static_cast<float>(height_->Value())); });
  scale_ = new QDoubleSpinBox(sizeBox);
  // Set before the handler is connected, because raising the value from 0 to the minimum of 1
  // would otherwise reach the model as a scale of 1 percent.
  scale_->setRange(1, 10000);
  scale_->setSingleStep(25);
  scale_->setSuffix(" %");
  // Without keyboard tracking the value is reported when the entry is finished. Typing 150 would
  // otherwise apply 1, 15 and 150 percent in turn.
  scale_->setKeyboardTracking(false);
  connect(scale_, &QDoubleSpinBox::valueChanged, this, [this](double v) { model_.Tiling.SetScalePercent(static_cast<float>(v)); });
  auto* reset = new QPushButton("Reset", sizeBox);
  auto* fit = new QPushButton("Fit to Printer", sizeBox);
  connect(reset, &QPushButton::clicked, this, [this] { model_.Tiling.ResetScale(); });
  connect(fit, &QPushButton::clicked, this, [this] { model_.Tiling.FitToPrinter(); });
  sizeForm->addRow("Width", width_);
  sizeForm->addRow("Height", height_);
  sizeForm->addRow("Scale", scale_);
  auto* sizeButtons = new QHBoxLayout;
  sizeButtons->addWidget(reset);
  sizeButtons->addWidget(fit);
  sizeForm->addRow(sizeButtons);
  layout->addWidget(sizeBox);

  auto* cropBox = new QGroupBox("Cropped Area", page);
  auto* cropForm = new QFormLayout(cropBox);
  const char* const edges[] = {"Left", "Top", "Right", "Bottom"};
  for (int i = 0; i < 4; ++i) {
    // The four edits share one handler, since the crop is passed on as a whole. They hold
    // positions measured from the artwork's left and top edges, not margins.
    crop_[i] = Measure(1e6, [this] { ApplyCrop(); });
    cropForm->addRow(edges[i], crop_[i]);
  }
  cropSize_ = new QLabel(cropBox);
  cropForm->addRow(cropSize_);
  auto* resetCrop = new QPushButton("Reset", cropBox);
  connect(resetCrop, &QPushButton::clicked, this, [this] { model_.Tiling.ResetCrop(); });
  cropForm->addRow(resetCrop);
  layout->addWidget(cropBox);

  tileToMedia_ = new QCheckBox("Tile to Media", page);
  connect(tileToMedia_, &QCheckBox::toggled, this, [this](bool on) {
    if (updateDepth_ == 0) model_.Tiling.SetTileToMedia(on);
  });
  layout->addWidget(tileToMedia_);
  const std::pair<const char*, bool TRipDialogModel::*> options[] = {{"Crop Marks", &TRipDialogModel::CropMarks},
                                                                      {"Include Weed Box", &TRipDialogModel::IncludeWeedBox}};
  for (const auto& [caption, field] : options) {
    auto* box = new QCheckBox(caption, page);
    connect(box, &QCheckBox::toggled, this, [this, field = field](bool on) { model_.*field = on; });
    layout->addWidget(box);
  }
  layout->addStretch(1);
  return page;
}

QWidget* TRipForm::BuildTiles() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* countBox = new QGroupBox("Number of Tiles", page);
  auto* countForm = new QFormLayout(countBox);
  tilesAcross_ = new QSpinBox(countBox);
  tilesDown_ = new QSpinBox(countBox);
  for (QSpinBox* spin : {tilesAcross_, tilesDown_}) {
    // As with the scale, the range comes before the connections below, so that the step from 0 to
    // 1 is not taken for a tile count entered by the user.
    spin->setRange(1, kMaxTileCount);
    spin->setKeyboardTracking(false);
  }
  connect(tilesAcross_, &QSpinBox::valueChanged, this, [this] { ApplyTileCounts(true, false); });
  connect(tilesDown_, &QSpinBox::valueChanged, this, [this] { ApplyTileCounts(false, true); });
  // "Equal" makes the tiles of that direction one size again.
  const auto countRow = [&](QSpinBox* spin, bool across) {
    auto* row = new QHBoxLayout;
    auto* equal = new QPushButton("Equal", countBox);
    // Sends the counts again as they stand, flagging this button's direction alone. The flag is
    // captured by value because the handler outlives countRow's parameters.
    connect(equal, &QPushButton::clicked, this, [this, across] { ApplyTileCounts(across, !across); });
    row->addWidget(spin, 1);
    row->addWidget(equal);
    return row;
  };
  countForm->addRow("Horizontal Tiles", countRow(tilesAcross_, true));
  countForm->addRow("Vertical Tiles", countRow(tilesDown_, false));
  tileCount_ = new QLabel(countBox);
  countForm->addRow(tileCount_);
  const std::pair<const char*, int> resets[] = {{"Reset the Horizontal Tiles", 0},
                                                {"Reset the Vertical Tiles", 1},
                                                {"Set Horizontal Tiles to Printer Width", 2},
                                                {"Set Vertical Tiles to Printer Height", 3}};
  for (const auto& [caption, which] : resets) {
    auto* button = new QPushButton(caption, countBox);
    connect(button, &QPushButton::clicked, this, [this, which = which] {
      // The sizes are read at the time of the click. A horizontal action passes on the tile height
      // and a vertical one the tile width, that is the size of the direction it is not named for,
      // together with the overlap.
      const float w = static_cast<float>(tileWidth_->Value()), h = static_cast<float>(tileHeight_->Value());
      const float overlap = static_cast<float>(tileOverlap_->Value());
      TRipTilingModel& t = model_.Tiling;
      if (which == 0) t.ResetHorizontalTiles(h, overlap);
      if (which == 1) t.ResetVerticalTiles(w, overlap);
      if (which == 2) t.SetHorizontalTilesToPrinter(h, overlap);
      if (which == 3) t.SetVerticalTilesToPrinter(w, overlap);
    });
    countForm->addRow(button);
  }
  layout->addWidget(countBox);

  auto* sizeBox = new QGroupBox("Tile Size", page);
  auto* sizeForm = new QFormLayout(sizeBox);
  tileWidth_ = Measure(1e6, [this] { ApplyTileSize(); });
  tileHeight_ = Measure(1e6, [this] { ApplyTileSize(); });
  tileOverlap_ = Measure(1e4, [this] { ApplyTileSize(); });
  sizeForm->addRow("Tile Width", tileWidth_);
  sizeForm->addRow("Tile Height", tileHeight_);
  sizeForm->addRow("Tile Overlap", tileOverlap_);
  tileSize_ = new QLabel(sizeBox);
  sizeForm->addRow("Effective Tile Size", tileSize_);
  layout->addWidget(sizeBox);

  auto* optionBox = new QGroupBox("Options", page);
  auto* optionLayout = new QVBoxLayout(optionBox);
  numberTiles_ = new QCheckBox("Number Each Tile", optionBox);
  connect(numberTiles_, &QCheckBox::toggled, this, [this](bool on) {
    if (updateDepth_ == 0) model_.Tiling.SetNumberTiles(on);
  });
  auto* saveMap = new QPushButton("Save Tilemap", optionBox);
  connect(saveMap, &QPushButton::clicked, this, [this] {
    // The tile map gets the preview's current size in pixels.
    SaveTileMap(model_.Tiling, &model_.Artwork(), preview_->Picture().Width(), preview_->Picture().Height(), this);
  });
  optionLayout->addWidget(numberTiles_);
  optionLayout->addWidget(saveMap);
  layout->addWidget(optionBox);
  layout->addStretch(1);
  return page;
}

QWidget* TRipForm::BuildColors() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel("Select the Spot Colors you want to print directly, bypassing the ICC profile.", page));
  colors_ = new QTreeWidget(page);
  colors_->setHeaderLabels({"Spot Color", "Color Type", "Value"});
  colors_->setRootIsDecorated(false);
  colors_->setItemDelegateForColumn(0, new TRipSwatchDelegate(colors_));
  for (const TRipColorRow& row : model_.Colors) {
    auto* item = new QTreeWidgetItem(colors_, {QString::fromStdString(row.SpotColor), QString::fromStdString(row.ColorType),
                                               QString::fromStdString(row.Value)});
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kRipSwatchRole, row.Swatch);
  }
  // Connected after the rows are filled, so that building the list does not report changes.
  connect(colors_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    // The row number is used as the index into the model's colors, so the list must keep their
    // order; sorting it would tick the wrong color.
    const int row = colors_->indexOfTopLevelItem(item);
    if (row >= 0) model_.Colors[row].Checked = item->checkState(0) == Qt::Checked;
  });
  layout->addWidget(colors_, 1);
  auto* row = new QHBoxLayout;
  for (const auto& [caption, state] : {std::pair{"Select All", Qt::Checked}, std::pair{"Unselect All", Qt::Unchecked}}) {
    auto* button = new QPushButton(caption, page);
    connect(button, &QPushButton::clicked, this, [this, state = state] {
      // Setting a check state fires itemChanged, and that handler updates the model, so nothing is
      // written to it here.
      for (int i = 0; i < colors_->topLevelItemCount(); ++i) colors_->topLevelItem(i)->setCheckState(0, state);
    });
    row->addWidget(button);
  }
  layout->addLayout(row);
  return page;
}

// ---- Changes ----------------------------------------------------------------------

void TRipForm::AcceptJob() {
  // An empty job name means that writing failed; the user is told why and the dialog stays open
  // with its settings for another try. Once the job is written the dialog closes whether or not
  // the spooler could be started.
  std::string error;
  const std::string job = WriteRipJob(model_, output_.Folders.RipJobs, std::chrono::system_clock::now(), error);
  if (job.empty()) {
    output_.Tell("The RIP job could not be written. " + error);
    return;
  }
  writtenJob_ = job;
  // Not started, the job waits in its folder and the user is told so.
  HandToSpooler(output_, TSpoolerKind::Rip, {job}, output_.Folders.RipJobs);
  accept();
}

void TRipForm::SetMethod(int32_t method) {
  // A refused method needs no refresh. After a change the cached artwork is kept, because the
  // methods differ only in what PaintPreview draws with it.
  if (!model_.SetPrintMethod(method)) return;
  UpdateControls();
  PaintPreview();
}

void TRipForm::ApplyCrop() {
  // UpdateControls fills the four edits one after another; passing them on in between would mix
  // new edges with old ones.
  if (updateDepth_ > 0) return;
  model_.Tiling.SetCrop(static_cast<float>(crop_[0]->Value()), static_cast<float>(crop_[1]->Value()),
                        static_cast<float>(crop_[2]->Value()), static_cast<float>(crop_[3]->Value()));
}

void TRipForm::ApplyTileSize() {
  if (updateDepth_ > 0) return;
  model_.Tiling.SetTileSize(static_cast<float>(tileWidth_->Value()), static_cast<float>(tileHeight_->Value()),
                            static_cast<float>(tileOverlap_->Value()));
  // Recomputing may change the tile counts, so the controls and the preview are refreshed here.
  // The cached artwork stays valid because the tile grid is drawn over it.
  model_.Tiling.RecomputeTiles();
  UpdateControls();
  PaintPreview();
}

void TRipForm::ApplyTileCounts(bool across, bool down) {
  // Both counts are passed every time; the two flags tell the model which direction is to be laid
  // out again.
  if (updateDepth_ > 0) return;
  model_.Tiling.SetTileCounts(tilesAcross_->value(), tilesDown_->value(), across, down);
}

// ---- Refreshing -------------------------------------------------------------------

void TRipForm::UpdateControls() {
  // A counter and not a flag: if a refresh is entered again from within, the depth goes from 1 to
  // 2 and back to 1, and the handlers that check it stay quiet until the outer refresh is done.
  ++updateDepth_;
  const TRipTilingModel& t = model_.Tiling;
  // The blockers last until the function returns. The copies and scale handlers do not check
  // updateDepth_, so they rely on being listed here; the measurement edits are not listed, and the
  // crop and tile size handlers rely on the counter.
  std::vector<std::unique_ptr<QSignalBlocker>> blocks;
  for (QObject* o : std::initializer_list<QObject*>{method_, copies_, scale_, tileToMedia_, numberTiles_, tilesAcross_,
                                                    tilesDown_})
    blocks.push_back(std::make_unique<QSignalBlocker>(o));
  mediaWidth_->SetValue(t.MediaWidthEntry);
  method_->setCurrentIndex(model_.PrintMethod());
  for (int32_t i = 0; i < 3; ++i) methodButtons_[i]->setChecked(i == model_.PrintMethod());
  copies_->setValue(model_.Copies);
  width_->SetValue(t.ScaledWidth);
  height_->SetValue(t.ScaledHeight);
  // The box shows two decimals, so a scale of one third reads 33.33. With its signal unblocked
  // that rounded value would be written back over the exact one.
  scale_->setValue(t.ScaleX * 100);
  tileToMedia_->setChecked(t.TileToMedia);
  numberTiles_->setChecked(t.NumberTiles);
  // The model keeps the crop as fractions of the scaled artwork, and the edits show lengths. With
  // a width of 200, CropLeft 0.1 and CropWidth 0.5, the left edit shows 20 and the right one (0.1
  // + 0.5) * 200 = 120.
  crop_[0]->SetValue(t.CropLeft * t.ScaledWidth);
  crop_[1]->SetValue(t.CropTop * t.ScaledHeight);
  crop_[2]->SetValue((t.CropLeft + t.CropWidth) * t.ScaledWidth);
  crop_[3]->SetValue((t.CropTop + t.CropHeight) * t.ScaledHeight);
  cropSize_->setText(Length(output_.Units(), RectWidth(t.CropRect)) + " x " +
                     Length(output_.Units(), RectHeight(t.CropRect)));
  tilesAcross_->setValue(t.TilesAcross);
  tilesDown_->setValue(t.TilesDown);
  tileWidth_->SetValue(t.TileWidth);
  tileHeight_->SetValue(t.TileHeight);
  tileOverlap_->SetValue(t.TileOverlap);
  tileCount_->setText(QString("Total Number of Tiles: %1").arg(t.TilesAcross * t.TilesDown));
  const TPoint2D effective = t.EffectiveTileSize();
  tileSize_->setText(QString::fromStdString(output_.Units().FormatSize(effective.X, effective.Y, kFormatAddSuffix)));
  // An index below 0 means the page is not in the tab bar, so repeated refreshes neither add it
  // twice nor remove it twice. Removing a tab does not delete its page, which keeps its controls
  // for the next time. A page shown again goes to the end.
  const auto showTab = [this](QWidget* tab, const char* caption, bool on) {
    const int at = tabs_->indexOf(tab);
    if (on && at < 0) tabs_->addTab(tab, caption);
    if (!on && at >= 0) tabs_->removeTab(at);
  };
  showTab(tilesTab_, "Tile to Media", t.TileToMedia);
  showTab(colorsTab_, "Spot Colors", model_.UseSpotColors);
  --updateDepth_;
}

void TRipForm::DrawBlankPaper(TBitmap32& bitmap) const {
  bitmap.Clear(kRipPreviewBack);
  const TRect r = model_.View->TransformRectRounded(model_.Artwork().Bounds);
  // The shadow is drawn first and the paper then covers most of it. For paper from 10 to 110 the
  // shadow runs from 18 to 118, leaving a strip 8 pixels wide at the right and bottom.
  bitmap.FillRect({r.Left + kPaperShadow, r.Top + kPaperShadow, r.Right + kPaperShadow, r.Bottom + kPaperShadow},
                  0xFFA0A0A0);
  bitmap.FillRect(r, 0xFFFFFFFF);
  // Right and bottom are exclusive, so these two fills are lines one pixel thick along the
  // bitmap's lower and right edges.
  bitmap.FillRect({0, bitmap.Height() - 1, bitmap.Width(), bitmap.Height()}, 0xFF808080);
  bitmap.FillRect({bitmap.Width() - 1, 0, bitmap.Width(), bitmap.Height()}, 0xFF808080);
}

void TRipForm::RebuildPreviewBitmap() {
  // Dropped first, so that an empty picture leaves no cached bitmap behind instead of an outdated
  // one.
  previewBitmap_.reset();
  TBitmap32& picture = preview_->Picture();
  if (picture.Empty()) return;
  auto bitmap = std::make_unique<TBitmap32>(picture.Width(), picture.Height());
  DrawBlankPaper(*bitmap);
  auto render = MakeRef<TcmfRender>();
  render->PrintMode = true;
  render->RenderInto(&model_.Artwork(), bitmap.get(), model_.View);
  const TRect r = model_.View->TransformRectRounded(model_.Artwork().Bounds);
  // The image shares the bitmap's pixels, so the frame drawn through it ends up in the bitmap with
  // nothing to copy back.
  QImage image = WrapBitmap(*bitmap);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A pen one pixel wide paints one column and row beyond the given size, hence the -1: for edges
  // 10 and 110 the frame covers pixels 10 to 109, just inside the paper.
  painter.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
  painter.end();
  previewBitmap_ = std::move(bitmap);
}

void TRipForm::DrawCutLines(TBitmap32& bitmap) const {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The paths are already converted to preview pixels, so the line stays one pixel wide at every
  // zoom.
  painter.setPen(QPen(kCutLineColor, 1));
  painter.setBrush(Qt::NoBrush);
  // The outlines are looked up and converted with the current view on each call; nodes without a
  // path are skipped.
  for (const TRef<TcmfGeo>& node : model_.Artwork().FindGeoNodes(kContourCutFillRef))
    if (node->FillPath) painter.drawPath(GeoCurveToPath(*node->FillPath, model_.View.get(), kCutLineFlatness));
}

void TRipForm::PaintPreview() {
  TBitmap32& picture = preview_->Picture();
  // Does nothing before the first paint is due, so callers need not check whether the form is on
  // screen yet.
  if (picture.Empty() || !firstPaintDone_) return;
  // Rendering the artwork is left out as long as the cache exists. A view changed without dropping
  // it would put the old picture under rulers, crop and tiles placed by the new view.
  if (!previewBitmap_) RebuildPreviewBitmap();
  if (!previewBitmap_) return;
  // Cut only shows bare paper under the cut lines. The other methods start from the cached
  // artwork, which also wipes the previous overlays, and Print & Cut fades it so that the lines
  // stand out.
  if (model_.PrintMethod() == kRipCutOnly) {
    DrawBlankPaper(picture);
  } else {
    previewBitmap_->DrawTo(picture, 0, 0);
    if (model_.PrintMethod() == kRipPrintAndCut) {
      QImage image = WrapBitmap(picture);
      QPainter painter(&image);
      const TRect r = model_.View->TransformRectRounded(model_.Artwork().Bounds);
      painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), QColor::fromRgba(kPrintCutVeil));
    }
  }
  if (model_.PrintMethod() != kRipPrintOnly) DrawCutLines(picture);
  // The rulers show output coordinates: the visible artwork region times the scale.
  if (!rulers_) rulers_ = MakePreviewRulers(&output_.Units());
  // The picture's corners are taken back to artwork coordinates. With a left edge at 50 and ScaleX
  // 2 the horizontal ruler starts at 100.
  const TRect2D seen = model_.View->UntransformRect(RectToRect2D(picture.BoundsRect()));
  const TRipTilingModel& t = model_.Tiling;
  BlendPreviewRulers(*rulers_, picture,
                     {seen.Left * t.ScaleX, seen.Top * t.ScaleY, seen.Right * t.ScaleX, seen.Bottom * t.ScaleY},
                     kRulerBack);
  // Crop and tiles come last, so they lie above the artwork and rulers, and they are drawn anew on
  // each paint, so a change in the tiling needs no new render.
  DrawCropOverlay(model_.Tiling, picture, *model_.View);
  DrawTileGrid(model_.Tiling, picture, *model_.View);
  preview_->update();
}

}  // namespace zn
