/*
 * Runs the tracing dialog: its controls, menus and mouse tools edit one session, and a job traces
 * it into a result that can be accepted. Controls and many menu entries read properties through
 * GetData and write them through SetData, which changes the session and then lets SessionChanged
 * refresh the controls and, once a first trace was asked for, restart tracing after a pause. A
 * timer polls the job and fetches its result. A result counts as current only while no job runs
 * and its settings revision equals the session's; Accept, the default button and the skipping of
 * needless runs rest on that.
 */
#include "controls/vectorize/vectorize_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/colour/colour_slider.h"
#include "controls/colour/rgb_colour_dialog.h"
#include "controls/core/help_buttons.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_push_btn.h"
#include "controls/core/static_tool_btn.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/vectorize/colour_strip.h"
#include "controls/vectorize/trace_preview.h"
#include "drawing/zn_link.h"
#include "foundation/data/data_values.h"
#include "images/filters/channel_blur.h"

namespace zn {

namespace {

// Tools that change the classification under the pointer.
bool IsPixelTool(TTraceTool tool) {
  return tool != TTraceTool::Pan && tool != TTraceTool::Pick && tool != TTraceTool::ZoomTo;
}

// A change starts the next trace after this pause, so a slider being
// dragged or a number being typed does not start a run per step.
constexpr int kRestartDelayMs = 300;
constexpr int kPollMs = 40;
constexpr float kMaxBrushSize = 100;
constexpr float kZoomStep = 1.2f;
// A zoom marquee narrower than this in both directions zooms a step only.
constexpr float kMinMarquee = 8;
constexpr float kMarqueeStep = 1.1f;
constexpr int kImageSizePanelWidth = 200;
constexpr int kSwatchSize = 16;

struct TAdvancedSpin {
  const char* Label;
  const char* Recommended;
  double Step;
  int Decimals;
};
// In the order of the advanced settings of TTraceSettings (ToValues).
constexpr TAdvancedSpin kAdvancedSpins[10] = {
    {"RawSmooth", "0 - 20", 1, 3},        {"Spline Level", "0 - 20", 1, 3},
    {"Bezier Level", "1.5 - 3", 0.25, 3}, {"QS Accuracy", "0.025 - 0.20", 0.005, 3},
    {"QS Flatnet", "", 0.005, 3},         {"Edge Strength", "0.0025 - 0.012", 0.01, 4},
    {"Line Tolerance", "", 0.01, 3},      {"Max Crn Sep", "0 - 30", 1, 0},
    {"Max Cnr Dev", "0 - 16", 0.01, 3},   {"Max Cnr Angle", "", 1, 0},
};

// Lays the settings out by index so that property kVecPropAdvancedFirst + i means element i. The
// order here, in FromValues and in kAdvancedSpins has to stay the same: element 5 is the edge
// strength in all three.
void ToValues(const TTraceSettings& s, double (&v)[10]) {
  const double values[10] = {s.RawSmooth,    s.SplineLevel,   s.BezierLevel,           s.QSAccuracy,
                             s.QSFlatness,   s.EdgeStrength,  s.LineTolerance,         double(s.MaxCornerSep),
                             s.MaxCornerDev, s.MaxCornerAngleDeg};
  std::copy(std::begin(values), std::end(values), v);
}

void FromValues(const double (&v)[10], TTraceSettings& s) {
  s.RawSmooth = float(v[0]);
  s.SplineLevel = float(v[1]);
  s.BezierLevel = float(v[2]);
  s.QSAccuracy = float(v[3]);
  s.QSFlatness = float(v[4]);
  s.EdgeStrength = float(v[5]);
  s.LineTolerance = float(v[6]);
  // This setting is a whole number and is rounded, not cut: 7.6 becomes 8.
  s.MaxCornerSep = int32_t(std::lround(v[7]));
  s.MaxCornerDev = float(v[8]);
  s.MaxCornerAngleDeg = float(v[9]);
}

// A small square showing one colour.
QLabel* Swatch(const char* hint, QWidget* parent) {
  auto* swatch = new QLabel(parent);
  swatch->setFixedSize(kSwatchSize, kSwatchSize);
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  swatch->setToolTip(hint);
  return swatch;
}

void ShowSwatch(QLabel& swatch, TColor32 colour) {
  QPalette palette = swatch.palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(colour));
  swatch.setPalette(palette);
}

QIcon Swatch(TColor32 c) {
  QPixmap pix(16, 16);
  pix.fill(QColor::fromRgb(c));
  return QIcon(pix);
}

}  // namespace

// The order of the steps matters. The session exists before the views that refer to it, the build
// methods fill the widget members before RefreshControls reads them, and the status bar has to be
// there before ShowStatus and ShowImageSize write into its labels.
TVectorizeForm::TVectorizeForm(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame, IHelpDesk* help,
                               bool maskMode, QWidget* parent, bool showSetup)
    : TModalDlgToolForm(kVectorizeOwnerID, nullptr, LiveDialogHostServices(), parent),
      session_(std::make_unique<TVectorizeSession>(std::move(bitmap), frame, maskMode, showSetup)),
      help_(help) {
  setWindowTitle("Vectorizer");
  TTracePresetList presets = LoadAllTracePresets(ProgramTracePresetFile(), UserTracePresetFile());
  session_->SetPresets(std::move(presets.Presets));

  auto* root = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  root->setMenuBar(menuBar);
  root->addWidget(BuildTopBar());
  auto* middle = new QHBoxLayout;
  auto* centre = new QWidget(this);
  centre_ = centre;
  BuildCentre(centre);
  middle->addWidget(centre, 1);
  middle->addWidget(BuildSettings());
  root->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel("Idle", this);
  progress_ = new QProgressBar(this);
  // A range of 0 to 0 makes the bar a busy indicator, as PollTrace has no percentage to show;
  // RunSetup switches to 0 to 100 for its own time.
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(120);
  progress_->hide();
  bottom->addWidget(status_);
  bottom->addWidget(progress_, 1);
  QPushButton* helpButton = HelpButton(this);
  ConnectHelpLink(*helpButton, help_, kVectorizeHelpLink);
  bottom->addWidget(helpButton);
  auto* cancel = new QPushButton("Cancel", this);
  accept_ = CommandButton("Accept", kVecPropHasResult, [] {
    return std::make_unique<TDataInt>(kVecPropHasResult, static_cast<int32_t>(TVecCommand::Accept));
  });
  accept_->setToolTip("Places the traced curves in the page");
  trace_ = CommandButton("Trace Now", kVecPropAlways, [] {
    return std::make_unique<TDataInt>(kVecPropAlways, static_cast<int32_t>(TVecCommand::TraceNow));
  });
  trace_->setToolTip("Traces the picture with the colours and settings chosen");
  bottom->addWidget(cancel);
  bottom->addWidget(accept_);
  bottom->addWidget(trace_);
  root->addLayout(bottom);
  root->addWidget(BuildStatusBar());
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &TVectorizeForm::PollTrace);
  restart_ = new QTimer(this);
  // Single shot, and starting it again while it counts begins the pause anew, so the delay runs
  // from the last change.
  restart_->setSingleShot(true);
  restart_->setInterval(kRestartDelayMs);
  connect(restart_, &QTimer::timeout, this, &TVectorizeForm::StartTrace);

  for (const std::string& problem : presets.Problems) ShowStatus(QString::fromStdString(problem));
  ShowImageSize();
  resize(1100, 720);
  BuildMenus(menuBar);
  Start();
  FillModes();
  RefreshSliders();
  RefreshControls();
  // The hint of the control under the mouse shows in the status bar.
  for (QWidget* control : findChildren<QWidget*>())
    if (control->statusTip().isEmpty() && !control->toolTip().isEmpty()) control->setStatusTip(control->toolTip());
}

QStatusBar* TVectorizeForm::BuildStatusBar() {
  // Three panels: the picture's size, the colour under the cursor, hints.
  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  imageSize_ = new QLabel(bar);
  imageSize_->setFixedWidth(kImageSizePanelWidth);
  underCursor_ = Swatch("Color Under Cursor", bar);
  hint_ = new QLabel(bar);
  bar->addWidget(imageSize_);
  bar->addWidget(underCursor_);
  bar->addWidget(hint_, 1);
  return bar;
}

void TVectorizeForm::ShowImageSize() {
  const TBitmap32& b = session_->Bitmap();
  imageSize_->setText(QString("Image Size: %1 x %2 pixels.").arg(b.Width()).arg(b.Height()));
}

bool TVectorizeForm::event(QEvent* event) {
  // Qt sends an empty tip when the pointer leaves a control; the last text then stays. A tip
  // without a bar is shown whole. The event ends here, as the form has its own hint panel.
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // The long part of a "short|long" hint.
    if (!tip.isEmpty()) hint_->setText(tip.section('|', -1));
    return true;
  }
  return TModalDlgToolForm::event(event);
}

void TVectorizeForm::changeEvent(QEvent* event) {
  TModalDlgToolForm::changeEvent(event);
  // A new theme or palette: the views, the strip and the swatches draw again.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    // A change event can come while the constructor is still building, hence the null test.
    for (QWidget* w : std::initializer_list<QWidget*>{pictureView_, classesView_, strip_, traceColour_, underCursor_})
      if (w) w->update();
  }
}

TVectorizeForm::~TVectorizeForm() = default;

QWidget* TVectorizeForm::BuildTopBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  // Buttons that run a command write it to the property enabling them.
  const auto commandButton = [this](const char* caption, int32_t propertyID, TVecCommand command) {
    return CommandToolButton(caption, propertyID, [propertyID, command] {
      return std::make_unique<TDataInt>(propertyID, static_cast<int32_t>(command));
    });
  };
  row->addWidget(commandButton("Zoom All", kVecPropAlways, TVecCommand::ZoomAll));
  row->addWidget(commandButton("Zoom In", kVecPropAlways, TVecCommand::ZoomIn));
  row->addWidget(commandButton("Zoom Out", kVecPropAlways, TVecCommand::ZoomOut));
  splitButton_ = ButtonControl("Split View", kVecPropSplit);
  row->addWidget(splitButton_);
  row->addSpacing(12);
  const char* looks[3] = {"Solid", "Wire", "Both"};
  for (int32_t i = 0; i < 3; ++i) {
    // The value i is the number of the TCurvesLook that SetData casts it to, so the captions have
    // to follow that enum.
    looks_[i] = ButtonControl(looks[i], kVecPropPreviewMode, i);
    row->addWidget(looks_[i]);
  }
  row->addSpacing(12);
  colourButtons_[0] = ButtonControl("BG Color", kVecPropBackground);
  colourButtons_[1] = commandButton("Del Color", kVecPropHasColour, TVecCommand::DeleteColour);
  // Its property only enables the button; the data from AskEditedColour names kVecPropEditColour,
  // so SetData takes it as a colour and not as a command.
  colourButtons_[2] = CommandToolButton("Edit Color", kVecPropHasColour, [this] { return AskEditedColour(); });
  for (QToolButton* b : colourButtons_) row->addWidget(b);
  row->addWidget(CommandToolButton("Merge Color", kVecPropMergeColour, [this] { return AskMergeTarget(); }));
  row->addSpacing(12);
  undo_ = ButtonControl("Undo", kVecPropUndo, 1);
  redo_ = ButtonControl("Redo", kVecPropRedo, 1);
  for (QToolButton* b : {undo_, redo_}) b->setCheckable(false);
  row->addWidget(undo_);
  row->addWidget(redo_);
  row->addWidget(commandButton("Reset", kVecPropHasColour, TVecCommand::Reset));
  row->addStretch(1);
  return bar;
}

void TVectorizeForm::BuildCentre(QWidget* centre) {
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout;
  const std::pair<const char*, TTraceTool> kTools[8] = {
      {"Pan", TTraceTool::Pan},         {"Pick Color", TTraceTool::Pick},    {"Add Color", TTraceTool::AddColour},
      {"Paint", TTraceTool::Paint},     {"Replace", TTraceTool::Replace},   {"Magic Brush", TTraceTool::MagicBrush},
      {"Flood Fill", TTraceTool::Fill}, {"Zoom to Selected", TTraceTool::ZoomTo}};
  for (int i = 0; i < 8; ++i) {
    tools_[i] = ButtonControl(kTools[i].first, kVecPropTool, static_cast<int32_t>(kTools[i].second));
    tools->addWidget(tools_[i]);
  }
  traceColour_ = Swatch("Trace Color", centre);
  tools->addWidget(traceColour_);
  tools->addStretch(1);
  column->addLayout(tools);

  auto* views = new QHBoxLayout;
  pictureView_ = new TTracePreview(*session_, centre);
  classesView_ = new TTracePreview(*session_, centre);
  classesView_->SetContent(TPreviewContent::Classes);
  for (TTracePreview* view : {pictureView_, classesView_}) {
    views->addWidget(view, 1);
    // Both views share one handler, since the position arrives in picture coordinates and means
    // the same in either.
    view->OnMouse = [this](QMouseEvent& event, const TPoint2D& p, bool inside) { ViewMouse(event, p, inside); };
    // The brush square stays only while the pointer is over a view.
    view->OnLeave = [this] {
      pictureView_->SetOutline(std::nullopt);
      classesView_->SetOutline(std::nullopt);
    };
  }
  column->addLayout(views, 1);

  // The palette strip gives way to the progress while the picture is set up.
  paletteRow_ = new QWidget(centre);
  auto* stripRow = new QHBoxLayout(paletteRow_);
  stripRow->setContentsMargins(0, 0, 0, 0);
  silhouette_ = CheckControl("Slt", kVecPropSilhouette);
  useBackground_ = CheckControl("Use Background Colors", kVecPropUseBackground);
  strip_ = new TTraceColourStrip(*session_, centre);
  strip_->setObjectName("traceColours");
  colors_ = NumberControl(kVecPropColorCount, 2, kMaxTraceColors, 0);
  stripRow->addWidget(silhouette_);
  stripRow->addWidget(useBackground_);
  stripRow->addWidget(strip_, 1);
  stripRow->addWidget(new QLabel("Colors", centre));
  stripRow->addWidget(colors_);
  column->addWidget(paletteRow_);
  // A click makes a colour current and a right click flips its background
  // mark: commands of the form's own, as the buttons' are.
  strip_->OnPick = [this](int32_t colour, bool toggleBackground) {
    // The colour goes first because the toggle works on the current colour. The true sent after it
    // is a mere trigger: SetData flips the mark whatever the value.
    SubmitOwnData(std::make_unique<TDataInt>(kVecPropCurrentColor, colour));
    if (toggleBackground) SubmitOwnData(std::make_unique<TDataBool>(kVecPropBackground, true));
  };
  // A double click edits the colour it made current, as "Edit Color" does.
  strip_->OnEditColour = [this] { colourButtons_[2]->click(); };
}

namespace {

// In the order smoothing, corners, detail, which the captions and names in BuildSettings and the
// values in RefreshSliders share by index.
constexpr int32_t kSliderProps[3] = {kVecPropSmoothing, kVecPropCorners, kVecPropDetail};
// Wide enough for "0.00" beside the arrows, so that the captions keep room.
constexpr int kSliderValueWidth = 64;

}  // namespace

QWidget* TVectorizeForm::BuildSettings() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(300);
  auto* column = new QVBoxLayout(panel);
  auto* correction = new QGroupBox("Image Correction", panel);
  auto* correctionRow = new QHBoxLayout(correction);
  QStringList filterNames;
  for (const char* name : kTraceFilterNames) filterNames << name;
  QComboBox* filters = ListControl(kVecPropFilter, filterNames);
  QPushButton* apply = CommandButton("Apply", kVecPropAlways, [] {
    return std::make_unique<TDataInt>(kVecPropAlways, static_cast<int32_t>(TVecCommand::ApplyFilter));
  });
  QToolButton* correctionHelp = HelpPopupButton(correction);
  ConnectHelpPopup(*correctionHelp, help_, kImageCorrectionHelpPage);
  correctionRow->addWidget(filters, 1);
  correctionRow->addWidget(apply);
  correctionRow->addWidget(correctionHelp);
  column->addWidget(correction);

  auto* options = new QGroupBox("Trace Options", panel);
  auto* form = new QFormLayout(options);
  // The panel is narrow: a caption that does not fit goes above its row.
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  modes_ = ListControl(kVecPropPreset);
  QToolButton* saveMode = CommandToolButton("Save...", kVecPropAlways, [this] { return AskPresetName(); });
  saveMode->setToolTip("Keep the current sliders as a trace mode of your own");
  QToolButton* optionsHelp = HelpPopupButton(options);
  ConnectHelpPopup(*optionsHelp, help_, kTraceOptionsHelpPage);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(modes_, 1);
  modeRow->addWidget(saveMode);
  modeRow->addWidget(optionsHelp);
  form->addRow("Trace Mode", modeRow);
  const char* captions[3] = {"Smoothing", "Corners", "Level of Detail to Retain"};
  const char* names[3] = {"smoothingSlider", "cornersSlider", "detailSlider"};
  for (int i = 0; i < 3; ++i) {
    const int32_t id = kSliderProps[i];
    sliders_[i] = new TColorSlider(options);
    sliders_[i]->setObjectName(names[i]);
    sliders_[i]->StartColor = 0xFFFFFFFF;
    sliders_[i]->EndColor = 0xFF000000;
    sliderValues_[i] = NumberControl(id, 0, 1, 2);
    sliderValues_[i]->Increment = 0.01;
    sliderValues_[i]->setFixedWidth(kSliderValueWidth);
    sliders_[i]->LinkedEdit = sliderValues_[i];
    auto* row = new QHBoxLayout;
    row->addWidget(sliders_[i]);
    row->addWidget(sliderValues_[i]);
    form->addRow(captions[i], row);
    // While dragged, a slider's value only shows in its edit; where the
    // drag ends it goes as one command of its property.
    sliders_[i]->OnChange = [this, i, id] {
      // Set while RefreshSliders writes the sliders, so that a value coming from the session is
      // not sent back as a command.
      if (refreshing_) return;
      // The edit follows the drag without a command, so no trace starts per step. Once the drag is
      // over, the value is sent only if it differs from the property's, which keeps a repeated
      // notice from restarting the trace.
      const float value = sliders_[i]->Value();
      if (sliders_[i]->Dragging())
        sliderValues_[i]->SetValue(value);
      else if (NumberOf(GetData(id).get()) != double(value))
        SubmitOwnData(std::make_unique<TDataFloat>(id, value));
    };
  }
  auto* description = new QLabel(options);
  // ApplyPreset finds this label by its object name, so the two strings have to match.
  description->setObjectName("modeDescription");
  description->setWordWrap(true);
  form->addRow(description);
  // On by default except for a mask, where the box is hidden and GetData answers null.
  replaceSource_ = !session_->MaskMode();
  replace_ = CheckControl("Replace Source Image", kVecPropReplaceSource);
  replace_->setVisible(!session_->MaskMode());
  solidOnly_ = CheckControl("Solid Contours Only", kVecPropSolidOnly);
  autoAdjust_ = CheckControl("Auto Adjust", kVecPropAutoAdjust);
  rawTrace_ = CheckControl("Raw Trace", kVecPropRawTrace);
  for (QCheckBox* c : {replace_, solidOnly_, autoAdjust_, rawTrace_}) form->addRow(c);
  column->addWidget(options);

  column->addWidget(CheckControl("Advanced Options", kVecPropShowAdvanced));
  column->addWidget(BuildAdvanced());
  advanced_->hide();
  column->addStretch(1);
  return panel;
}

QWidget* TVectorizeForm::BuildAdvanced() {
  advanced_ = new QGroupBox("Advanced Settings", this);
  auto* form = new QFormLayout(advanced_);
  for (int i = 0; i < 10; ++i) {
    const TAdvancedSpin& s = kAdvancedSpins[i];
    // Properties run on from kVecPropAdvancedFirst in table order. The last entry is an angle and
    // stops at 180 degrees; the others share one upper limit.
    spins_[i] = NumberControl(kVecPropAdvancedFirst + i, 0, i == 9 ? 180 : kMaxTraceSetting, s.Decimals);
    spins_[i]->Increment = s.Step;
    spins_[i]->setToolTip(s.Recommended);
    form->addRow(s.Label, spins_[i]);
  }
  return advanced_;
}

// Rows follow the order of Presets(), so a row number is the index ApplyPreset takes. The "(own)"
// suffix is for display and is not part of the preset's name.
void TVectorizeForm::FillModes() {
  refreshing_ = true;
  modes_->clear();
  for (const TTracePreset& p : session_->Presets())
    modes_->addItem(QString::fromStdString(p.UserPreset ? p.Name + " (own)" : p.Name));
  refreshing_ = false;
  UpdateControls();
}

// An index outside the list still goes to the session, and here it only clears the description.
// The sliders are then read back from the session, which holds their values.
void TVectorizeForm::ApplyPreset(int32_t index) {
  session_->ApplyPreset(index);
  const auto& presets = session_->Presets();
  auto* description = findChild<QLabel*>("modeDescription");
  description->setText(index >= 0 && index < int32_t(presets.size())
                           ? QString::fromStdString(presets[std::size_t(index)].Hint)
                           : QString());
  RefreshSliders();
  SessionChanged();
}

// The session takes the preset first, so it can be used even if the file cannot be written; the
// failure only brings a warning. The file is written from all own presets, not just the new one,
// and the program's presets stay out of it.
void TVectorizeForm::SaveUserPreset(const std::string& name) {
  session_->AddUserPreset(name);
  std::vector<TTracePreset> own;
  for (const TTracePreset& p : session_->Presets())
    if (p.UserPreset) own.push_back(p);
  try {
    SaveTracePresetFile(UserTracePresetFile(), own);
  } catch (const std::exception& e) {
    QMessageBox::warning(this, "Save Trace Mode", QString::fromStdString(e.what()));
  }
  FillModes();
}

std::unique_ptr<TData> TVectorizeForm::AdvancedData(int32_t id) const {
  const TTraceSettings& s = session_->Advanced();
  switch (id) {
    // Until RawTrace holds a value, the answer follows the picture: 29 colours give true, 30 give
    // false. A value stored by SetAdvancedData then takes precedence.
    case kVecPropRawTrace:
      // Drawn artwork of few colours is traced pixel by pixel unless chosen.
      return std::make_unique<TDataBool>(id, s.RawTrace.value_or(session_->Vectorizer().FullColorCount < 30));
    case kVecPropSolidOnly:
      return std::make_unique<TDataBool>(id, s.SolidOnly);
    case kVecPropAutoAdjust:
      return std::make_unique<TDataBool>(id, s.AutoAdjust);
    default:
      break;
  }
  if (id < kVecPropAdvancedFirst || id >= kVecPropAdvancedFirst + 10) return nullptr;
  double values[10];
  ToValues(s, values);
  return NumberData(id, values[id - kVecPropAdvancedFirst]);
}

// Changes one field on a copy and hands the whole set back, so the session sees each edit as one
// call. An unknown id returns false before anything is stored.
bool TVectorizeForm::SetAdvancedData(int32_t id, double value) {
  TTraceSettings s = session_->Advanced();
  if (id == kVecPropRawTrace) {
    s.RawTrace = value != 0;
  } else if (id == kVecPropSolidOnly) {
    s.SolidOnly = value != 0;
  } else if (id == kVecPropAutoAdjust) {
    s.AutoAdjust = value != 0;
  } else if (id >= kVecPropAdvancedFirst && id < kVecPropAdvancedFirst + 10) {
    double values[10];
    ToValues(s, values);
    values[id - kVecPropAdvancedFirst] = value;
    FromValues(values, s);
  } else {
    return false;
  }
  session_->SetAdvanced(s);
  SessionChanged();
  return true;
}

// Keeps the flag, the group and the menu tick in step. The menu entry is tested because the menus
// are built after the group.
void TVectorizeForm::ShowAdvanced(bool on) {
  showAdvanced_ = on;
  advanced_->setVisible(on);
  if (advancedEntry_) advancedEntry_->setChecked(on);
  UpdateControls();
}

void TVectorizeForm::RefreshSliders() {
  refreshing_ = true;
  const float values[3] = {session_->Smoothing(), session_->Corners(), session_->Detail()};
  for (int i = 0; i < 3; ++i) sliders_[i]->SetValueSilent(values[i]);
  refreshing_ = false;
}

// Brings the widgets in line with session, result and job. It has to run after every change of
// result_, because the view holds a bare pointer to it and would go on painting from a freed
// result.
void TVectorizeForm::RefreshControls() {
  refreshing_ = true;
  // Enter traces while there is nothing to accept, and accepts the
  // trace once there is one.
  accept_->setDefault(HasCurrentResult());
  trace_->setDefault(!HasCurrentResult());
  // Curves need a result for the present revision. While a job runs result_ is empty, as
  // StartTrace gave it away, so the view falls back to the classification or the dimmed picture.
  const bool curves = result_ && result_->Run && result_->SettingsRevision == session_->SettingsRevision();
  classesView_->SetResult(curves ? result_.get() : nullptr);
  // Alone in a wireframe look, the view keeps the dimmed picture until the
  // curves are traced again.
  const bool dimmed = !split_ && classesView_->Look() != TCurvesLook::Solid && !IsPixelTool(tool_);
  // With one view, the Wire look and the Pan tool, stale curves give the dimmed picture; with the
  // Paint tool, or in split view, they give the classification.
  classesView_->SetContent(curves ? TPreviewContent::Curves
                                  : dimmed ? TPreviewContent::DimmedPicture : TPreviewContent::Classes);
  progress_->setVisible(job_ != nullptr);
  UpdateControls();
  pictureView_->update();
  strip_->update();
  refreshing_ = false;
}

// Null says that the property has no value at the moment, as for background marks in a mask. Ids
// not listed here are looked up among the advanced settings.
std::unique_ptr<TData> TVectorizeForm::GetData(int32_t id) {
  const bool hasResult = result_ && result_->Run;
  const bool hasColour = session_->CurrentColor() >= 1;
  // For properties that carry commands the value means nothing, so a plain 1 says only that the
  // command is possible.
  auto one = [id](bool answered) { return answered ? std::make_unique<TDataInt>(id, 1) : nullptr; };
  switch (id) {
    case kVecPropAlways:
      return std::make_unique<TDataBool>(id, true);
    case kVecPropHasResult:
    case kVecPropHasResultTwin:
      // An edit of the colours or settings makes the result stale.
      return one(HasCurrentResult());
    case kVecPropSplit:
      return std::make_unique<TDataBool>(id, split_);
    case kVecPropUndo:
      return one(session_->CanUndo());
    case kVecPropRedo:
      return one(session_->CanRedo());
    case kVecPropHasColour:
      return one(hasColour);
    case kVecPropMergeColour:
      return one(hasColour && session_->ColorCount() > 1);
    case kVecPropSilhouette:
      return std::make_unique<TDataBool>(id, session_->Silhouette());
    // False whatever the mark is: a write flips the mark, so the value carries no state.
    case kVecPropBackground:
      // A mask has no background colours.
      return hasColour && !session_->MaskMode() ? std::make_unique<TDataBool>(id, false) : nullptr;
    case kVecPropTool:
      return std::make_unique<TDataInt>(id, static_cast<int32_t>(tool_));
    case kVecPropUseBackground:
      return session_->MaskMode() ? nullptr : std::make_unique<TDataBool>(id, session_->UseBackground());
    case kVecPropFilter:
      return std::make_unique<TDataInt>(id, filterIndex_);
    case kVecPropColorCount:
      return std::make_unique<TDataInt>(id, session_->ColorCount());
    case kVecPropCurrentColor:
      return std::make_unique<TDataInt>(id, session_->CurrentColor());
    // The look can be chosen only while curves are on show; a tool that turns the view to the
    // classification takes it away.
    case kVecPropPreviewMode:
      return hasResult && classesView_->Content() == TPreviewContent::Curves
                 ? std::make_unique<TDataInt>(id, previewMode_)
                 : nullptr;
    case kVecPropPreset:
      return std::make_unique<TDataInt>(id, session_->PresetIndex());
    case kVecPropSmoothing:
      return std::make_unique<TDataFloat>(id, session_->Smoothing());
    case kVecPropDetail:
      return std::make_unique<TDataFloat>(id, session_->Detail());
    case kVecPropCorners:
      return std::make_unique<TDataFloat>(id, session_->Corners());
    case kVecPropReplaceSource:
      return session_->MaskMode() ? nullptr : std::make_unique<TDataBool>(id, replaceSource_);
    case kVecPropShowAdvanced:
      return std::make_unique<TDataBool>(id, showAdvanced_);
    case kVecPropBrushSize:
      return std::make_unique<TDataFloat>(id, brushSize_);
    default:
      return AdvancedData(id);
  }
}

// The receiving end of the controls' commands. A case that breaks goes on to SessionChanged; one
// that returns true has refreshed what it needs or touches nothing a trace depends on. False means
// that the value was refused or the id is unknown.
bool TVectorizeForm::SetData(const TData* value) {
  std::u16string name;
  if (value && value->ID == kVecPropSavePreset && value->GetString(name)) {
    if (name.empty()) return false;
    SaveUserPreset(QString::fromStdU16String(name).toStdString());
    return true;
  }
  const std::optional<double> number = NumberOf(value);
  if (!number) return false;
  const auto whole = static_cast<int32_t>(std::lround(*number));
  switch (value->ID) {
    // These three properties differ only in when they allow a command; the number written names
    // it.
    case kVecPropAlways:
    case kVecPropHasColour:
    case kVecPropHasResult:
      return RunCommand(static_cast<TVecCommand>(whole));
    case kVecPropEditColour:
      // An opaque colour arrives as a negative number, since AskEditedColour sends it as int32_t:
      // 0xFF0000FF comes as -16776961. Going through int64_t brings the 32 bits back, where a
      // direct cast of a negative double to an unsigned type is undefined.
      if (!session_->EditColor(static_cast<uint32_t>(static_cast<int64_t>(*number)))) return false;
      break;
    case kVecPropMergeColour:
      if (!session_->MergeColor(whole)) return false;
      break;
    case kVecPropBrushSize:
      // Written this way round, the test refuses NaN as well as zero and negatives.
      if (!(*number > 0)) return false;
      brushSize_ = std::min(static_cast<float>(*number), kMaxBrushSize);
      return true;
    case kVecPropSilhouette:
      session_->SetSilhouette(whole != 0);
      break;
    case kVecPropPreviewMode:
      if (whole < 0 || whole > 2) return false;
      previewMode_ = whole;
      classesView_->SetLook(TCurvesLook(whole));
      break;
    case kVecPropBackground:
      if (!session_->ToggleBackground(session_->CurrentColor())) return false;
      break;
    case kVecPropTool:
      SetTool(static_cast<TTraceTool>(whole));
      return true;
    case kVecPropUseBackground:
      session_->SetUseBackground(whole != 0);
      break;
    case kVecPropUndo:
      if (!session_->Undo()) return false;
      break;
    case kVecPropRedo:
      if (!session_->Redo()) return false;
      break;
    case kVecPropPreset:
      ApplyPreset(whole);
      return true;
    case kVecPropFilter:
      if (whole < 0 || whole >= static_cast<int32_t>(std::size(kTraceFilterNames))) return false;
      filterIndex_ = whole;
      UpdateControls();
      return true;
    case kVecPropSmoothing:
    case kVecPropDetail:
    case kVecPropCorners:
      SetSlider(value->ID, static_cast<float>(*number));
      return true;
    case kVecPropColorCount:
      if (!session_->SetColorCount(whole)) {
        // The edit still shows the refused number; the refresh lets it read the old count again.
        RefreshControls();
        return false;
      }
      break;
    case kVecPropCurrentColor:
      session_->SelectColor(whole);
      break;
    case kVecPropSplit:
      SetSplit(whole != 0);
      return true;
    case kVecPropReplaceSource:
      replaceSource_ = whole != 0;
      UpdateControls();
      return true;
    case kVecPropShowAdvanced:
      ShowAdvanced(whole != 0);
      return true;
    default:
      return SetAdvancedData(value->ID, *number);
  }
  SessionChanged();
  return true;
}

// SetData passes just the three slider ids, so what is neither smoothing nor corners is detail.
// The sliders are read back because the value may have come from the edit beside them.
void TVectorizeForm::SetSlider(int32_t id, float value) {
  if (id == kVecPropSmoothing) session_->SetSmoothing(value);
  else if (id == kVecPropCorners) session_->SetCorners(value);
  else session_->SetDetail(value);
  RefreshSliders();
  SessionChanged();
}

// A result traced at revision 7 is stale as soon as the session stands at 8. A running job also
// rules it out, and so does a result with an error text.
bool TVectorizeForm::HasCurrentResult() const {
  return !job_ && result_ && result_->Run && result_->Error.empty() &&
         result_->SettingsRevision == session_->SettingsRevision();
}

bool TVectorizeForm::ReplaceSource() const { return replaceSource_; }

// Called after edits. Before the first Trace Now it only refreshes; later it also drops the
// running trace and starts the pause. If a finished result still fits the revision when the pause
// ends, StartTrace leaves it in place.
void TVectorizeForm::SessionChanged() {
  if (traced_) {
    // A running trace works for settings that are gone.
    StopTrace();
    restart_->start();
  }
  RefreshControls();
}

// The setup has to be complete before a job can use the session, and RunSetup returns at once if
// it is. Stopping the pause timer keeps a waiting restart from cutting this run short.
void TVectorizeForm::TraceNow() {
  RunSetup();
  traced_ = true;
  restart_->stop();
  StartTrace();
}

// poll_ runs only while job_ is set, so the two end together. The earlier result was moved into
// the job and goes with it.
void TVectorizeForm::StopTrace() {
  job_.reset();
  poll_->stop();
}

void TVectorizeForm::StartTrace() {
  StopTrace();
  if (HasCurrentResult()) return;
  // The earlier result moves into the job and result_ becomes empty, so Accept is off during the
  // run and RefreshControls below has to take the old pointer from the view.
  job_ = std::make_unique<TTraceJob>(*session_, std::move(result_));
  ShowStatus("Tracing Image..");
  poll_->start();
  RefreshControls();
}

void TVectorizeForm::PollTrace() {
  if (!job_ || !job_->Done()) return;
  // The result has to be taken before StopTrace destroys the job, and the job has to be gone
  // before RefreshControls, as a set job_ makes HasCurrentResult false and shows the progress bar.
  result_ = job_->Take();
  StopTrace();
  if (!result_) ShowStatus("Idle");
  else if (!result_->Error.empty()) ShowStatus(QString::fromStdString(result_->Error));
  else ShowStatus(QString("Traced: %1 regions. Accept places them in the page.").arg(result_->Run->Groups().size()));
  RefreshControls();
}

void TVectorizeForm::WaitForTrace() {
  if (!job_) return;
  job_->Wait();
  PollTrace();
}

void TVectorizeForm::ShowStatus(const QString& text) {
  status_->setText(text);
  hint_->setText(text);
}

void TVectorizeForm::SetTool(TTraceTool tool) {
  // Adding stops once the palette is full.
  if (tool == TTraceTool::AddColour && session_->ColorCount() + 1 >= kMaxPaletteForAdd) return;
  tool_ = tool;
  UpdateControls();
  // Pixel tools work on the classification, so it is what the view shows.
  if (IsPixelTool(tool)) classesView_->SetContent(TPreviewContent::Classes);
}

void TVectorizeForm::ToolAt(int32_t x, int32_t y, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  const int32_t r = BrushRadius();
  // An odd square centred on the pixel: radius 1 at (10, 10) runs from 9 to 12, the far edge
  // excluded, so 3 pixels a side.
  const TRect square{x - r, y - r, x + r + 1, y + r + 1};
  bool changed = false;
  switch (tool_) {
    case TTraceTool::Pick:
      session_->SelectColor(session_->IndexAt(x, y));
      if (button == Qt::RightButton) session_->ToggleBackground(session_->CurrentColor());
      changed = true;
      break;
    case TTraceTool::AddColour: break;  // on release
    case TTraceTool::Paint: changed = session_->PaintRect(square, button == Qt::RightButton); break;
    case TTraceTool::Replace: changed = session_->ReplaceRect(square); break;
    // Only marks pixels; ViewMouse has the marks resolved in one go when the button is released.
    case TTraceTool::MagicBrush: changed = session_->MarkRect(square); break;
    case TTraceTool::Fill: changed = session_->FloodFill(x, y, mods & Qt::ShiftModifier); break;
    default: break;
  }
  if (changed) SessionChanged();
}

// Positions come in picture coordinates. x and y are used only where inside holds, so the cast
// cannot name a pixel beyond the picture; the zoom marquee works with p and may start or end
// outside.
void TVectorizeForm::ViewMouse(QMouseEvent& event, const TPoint2D& p, bool inside) {
  const auto x = int32_t(p.X), y = int32_t(p.Y);
  // The tools that repeat along a drag and show the brush square. Fill is not among them, as it
  // acts once per press.
  const bool pixelTool = tool_ == TTraceTool::Paint || tool_ == TTraceTool::Replace ||
                         tool_ == TTraceTool::MagicBrush;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      dragging_ = true;
      dragButton_ = event.button();
      dragLast_ = event.position();
      if (tool_ == TTraceTool::ZoomTo) {
        marqueeStart_ = p;
      } else if (inside && tool_ != TTraceTool::Pan) {
        ToolAt(x, y, event.button(), event.modifiers());
      } else if (inside && event.button() == Qt::RightButton) {
        // Only the Pan tool gets here, so a right click flips a background mark without changing
        // tools.
        session_->SelectColor(session_->IndexAt(x, y));
        if (session_->ToggleBackground(session_->CurrentColor())) SessionChanged();
      }
      break;
    case QEvent::MouseMove:
      if (inside && !dragging_) PixelHover(x, y);
      if (pixelTool && inside) {
        const float r = float(BrushRadius());
        pictureView_->SetOutline(QRectF(QPointF(x - r, y - r), QPointF(x + r + 1, y + r + 1)));
        classesView_->SetOutline(QRectF(QPointF(x - r, y - r), QPointF(x + r + 1, y + r + 1)));
      }
      if (!dragging_) break;
      if (tool_ == TTraceTool::ZoomTo) {
        const QRectF marquee(QPointF(marqueeStart_.X, marqueeStart_.Y), QPointF(p.X, p.Y));
        pictureView_->SetOutline(marquee);
        classesView_->SetOutline(marquee);
      } else if (pixelTool && inside && dragButton_ != Qt::NoButton) {
        ToolAt(x, y, dragButton_, event.modifiers());
      } else if (tool_ == TTraceTool::Pan && dragButton_ == Qt::LeftButton) {
        // The picture follows the mouse.
        const float zoom = ViewZoom();
        // Measured in view pixels, since the picture position under the mouse shifts with each
        // pan. A drag of 30 pixels to the right at zoom 2 lowers the pan by 15 picture pixels,
        // which moves the picture right by 30.
        panX_ -= float(event.position().x() - dragLast_.x()) / zoom;
        panY_ -= float(event.position().y() - dragLast_.y()) / zoom;
        ApplyView();
      }
      dragLast_ = event.position();
      break;
    case QEvent::MouseButtonRelease: {
      if (!dragging_) break;
      dragging_ = false;
      if (tool_ == TTraceTool::ZoomTo) {
        pictureView_->SetOutline(std::nullopt);
        classesView_->SetOutline(std::nullopt);
        const float w = std::abs(p.X - marqueeStart_.X), h = std::abs(p.Y - marqueeStart_.Y);
        const float zoom = ViewZoom();
        // Sizes are compared in view pixels: a marquee 3 picture pixels wide at zoom 4 measures 12
        // and counts, while at zoom 1, if it is no taller, it gives only the small step.
        if (w * zoom >= kMinMarquee || h * zoom >= kMinMarquee) {
          const TBitmap32& b = session_->Bitmap();
          const QWidget* view = classesView_;
          // The side that needs the smaller zoom decides: 100 by 50 pixels in a 440 by 340 view
          // give 400 / 100 = 4 and 300 / 50 = 6, so 4. The lower bound of 1 keeps a flat marquee
          // from dividing by zero.
          zoom_ = std::min((float(view->height()) - 40) / std::max(h, 1.0f), (float(view->width()) - 40) / std::max(w, 1.0f));
          // Pan is the distance from the picture's centre to the marquee's: from 500 to 700 in a
          // picture 800 wide gives 600 - 400 = 200.
          panX_ = (marqueeStart_.X + p.X) / 2 - float(b.Width()) / 2;
          panY_ = (marqueeStart_.Y + p.Y) / 2 - float(b.Height()) / 2;
        } else {
          zoom_ = zoom * kMarqueeStep;
        }
        ApplyView();
        SetTool(TTraceTool::Pan);
      } else if (tool_ == TTraceTool::MagicBrush) {
        if (session_->ResolveBrush()) SessionChanged();
      } else if (tool_ == TTraceTool::AddColour && inside && (x != 0 || y != 0)) {
        // The colour is read from the picture, not from the classification. The new colour is
        // taken to be the last of the palette, hence ColorCount() as its index. A release outside
        // the picture skips all this and leaves the tool ready for another try.
        if (session_->AddColor(session_->Bitmap().Pixel(x, y))) {
          session_->SelectColor(session_->ColorCount());
          SessionChanged();
        }
        SetTool(TTraceTool::Pan);
      }
      dragButton_ = Qt::NoButton;
      break;
    }
    default: break;
  }
}

// Asks the view that stays in both layouts; the picture view is hidden without split, and its size
// need not be up to date.
float TVectorizeForm::ViewZoom() const { return zoom_ > 0 ? zoom_ : classesView_->FitZoom(); }

void TVectorizeForm::ApplyView() {
  const TBitmap32& b = session_->Bitmap();
  // The picture never leaves the views entirely.
  const float limitX = std::max(0.0f, 2.0f * float(b.Width()) - 8), limitY = std::max(0.0f, 2.0f * float(b.Height()) - 8);
  // clamp needs a lower limit no greater than the upper, and 2 * width - 8 is negative for
  // pictures under 4 pixels; the limit is then 0 and the pan stays centred. A width of 800 pixels
  // allows 1592 either way.
  panX_ = std::clamp(panX_, -limitX, limitX);
  panY_ = std::clamp(panY_, -limitY, limitY);
  for (TTracePreview* view : {pictureView_, classesView_}) view->SetView(zoom_, panX_, panY_);
}

// Zoom 0 stands for fitting, which the views work out anew at each paint, so the picture follows
// the window's size.
void TVectorizeForm::ZoomAll() {
  zoom_ = 0;
  panX_ = panY_ = 0;
  ApplyView();
}

void TVectorizeForm::ZoomBy(float factor) {
  // Starts from the zoom in effect, not from the stored one, as that is 0 while fitting: a fitted
  // 0.5 becomes 0.6 with one step in.
  zoom_ = ViewZoom() * factor;
  ApplyView();
}

void TVectorizeForm::SetSplit(bool split) {
  split_ = split;
  splitButton_->setChecked(split);
  // Alone, the one view shows the classification (or the curves).
  pictureView_->setVisible(split);
  ZoomAll();
  RefreshControls();
}

// Clearing traced_ keeps later edits from starting runs until Trace Now is used again. result_
// goes before the refresh, which then takes the pointer from the view.
void TVectorizeForm::ResetAll() {
  StopTrace();
  result_.reset();
  traced_ = false;
  session_->Reload();
  ShowImageSize();
  ZoomAll();
  RefreshControls();
}

// Blurs into a new bitmap and installs it with the old frame; if there is no blurred bitmap, trace
// and session stay as they are. Zoom and pan are kept.
void TVectorizeForm::SmoothImage() {
  std::shared_ptr<const TBitmap32> smoothed = BlurBitmapChannels(session_->Bitmap(), 1, {});
  if (!smoothed) return;
  StopTrace();
  result_.reset();
  traced_ = false;
  session_->SetPicture(std::move(smoothed), session_->Frame());
  RefreshControls();
}

// The editing is left to the EditSource callback: 1 crops, 2 resamples and 3 adjusts, as the Image
// menu sends them. No callback, no answer or no bitmap changes nothing. Picture and frame are
// replaced together, because accept builds the result with the session's frame.
void TVectorizeForm::EditSourceImage(int32_t mode) {
  if (!EditSource) return;
  std::optional<TTracePicture> edited = EditSource(mode);
  if (!edited || !edited->Bitmap) return;
  StopTrace();
  result_.reset();
  traced_ = false;
  session_->SetPicture(std::move(edited->Bitmap), edited->Frame);
  ShowImageSize();
  ZoomAll();
  RefreshControls();
}

void TVectorizeForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A zero timer fires once control is back in the event loop, so the long setup does not hold up
  // the showing of the dialog.
  if (!session_->Ready()) QTimer::singleShot(0, this, &TVectorizeForm::RunSetup);
}

void TVectorizeForm::RunSetup() {
  // Both the timer of showEvent and TraceNow call this, and whichever comes second returns here.
  if (session_->Ready()) return;
  // The tools stay disabled until the classification they work on exists.
  centre_->setEnabled(false);
  paletteRow_->hide();
  progress_->setRange(0, 100);
  progress_->show();
  classesView_->SetContent(TPreviewContent::Classes);
  session_->Setup([this](TVectorizeProgress kind, int32_t value, const TRect& area, const std::string& caption) {
    if (kind == vpStart && !caption.empty()) ShowStatus(QString::fromStdString(caption));
    if (kind != vpProgress) return;
    progress_->setValue(value);
    ShowStatus(QString("Processing.. %1 %").arg(value));
    // The bottom of the reported area serves as the number of finished rows, which SetEdgeRows
    // paints at once.
    classesView_->SetEdgeRows(area.Bottom);
  });
  // -1 ends the edge display; without it the view would go on ignoring its content.
  classesView_->SetEdgeRows(-1);
  progress_->setRange(0, 0);
  progress_->hide();
  ShowStatus("Idle");
  centre_->setEnabled(true);
  paletteRow_->show();
  ZoomAll();
  RefreshSliders();
  RefreshControls();
}

void TVectorizeForm::BuildMenus(QMenuBar* bar) {
  const auto add = [this](QMenu* menu, const char* caption, QKeySequence keys, auto action) {
    QAction* entry = menu->addAction(caption);
    entry->setShortcut(keys);
    connect(entry, &QAction::triggered, this, action);
    return entry;
  };
  QMenu* file = bar->addMenu("&File");
  // Entries that stand for a button or a property of the form's own send
  // its command as the buttons do.
  const auto run = [this](int32_t propertyID, TVecCommand command) {
    return [this, propertyID, command] { SendCommand(propertyID, command); };
  };
  add(file, "&Reset All", QKeySequence(Qt::CTRL | Qt::Key_A), run(kVecPropHasColour, TVecCommand::Reset));
  add(file, "E&xit", QKeySequence(), [this] { reject(); });
  QMenu* edit = bar->addMenu("&Edit");
  // For undo, redo and the background mark the 1 only triggers; for the tool and the look the
  // number is the value to set.
  const auto send = [this](int32_t id, int32_t value) {
    return [this, id, value] { SubmitOwnData(NumberData(id, value)); };
  };
  add(edit, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), send(kVecPropUndo, 1));
  add(edit, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), send(kVecPropRedo, 1));
  add(edit, "&Delete Current Color", QKeySequence(Qt::CTRL | Qt::Key_Delete),
      run(kVecPropHasColour, TVecCommand::DeleteColour));
  add(edit, "&Edit Current Color", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { colourButtons_[2]->click(); });
  add(edit, "&Toggle Background", QKeySequence(Qt::CTRL | Qt::Key_B), send(kVecPropBackground, 1));
  add(edit, "&Silhouette Mode", QKeySequence(Qt::ALT | Qt::Key_S), [this] { silhouette_->click(); });
  QMenu* view = bar->addMenu("&View");
  add(view, "Zoom &All", QKeySequence(Qt::Key_A), run(kVecPropAlways, TVecCommand::ZoomAll));
  add(view, "Zoom &In", QKeySequence(Qt::Key_I), run(kVecPropAlways, TVecCommand::ZoomIn));
  add(view, "Zoom &Out", QKeySequence(Qt::Key_O), run(kVecPropAlways, TVecCommand::ZoomOut));
  add(view, "&Zoom to Selected", QKeySequence(Qt::Key_Z), send(kVecPropTool, int32_t(TTraceTool::ZoomTo)));
  add(view, "&Split Screen", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { splitButton_->click(); });
  for (int i = 0; i < 3; ++i) {
    static constexpr const char* kLooks[3] = {"Solid &View", "&Wireframe View", "&Soild and Wireframe View"};
    // Only the solid view takes modifiers, as the zoom keys, W and F are
    // plain letters.
    static constexpr QKeyCombination kKeys[3] = {Qt::CTRL | Qt::ALT | Qt::Key_S, Qt::Key_W, Qt::Key_F};
    add(view, kLooks[i], QKeySequence(kKeys[i]), send(kVecPropPreviewMode, i));
  }
  // Sends the opposite of the flag and leaves the tick to ShowAdvanced, so the entry and the panel
  // agree however the change was made.
  advancedEntry_ = add(view, "Ad&vanced Options", QKeySequence(),
                       [this] { SubmitOwnData(std::make_unique<TDataBool>(kVecPropShowAdvanced, !showAdvanced_)); });
  advancedEntry_->setCheckable(true);
  QMenu* image = bar->addMenu("&Image");
  add(image, "&Smooth Image", QKeySequence(Qt::ALT | Qt::Key_I), run(kVecPropAlways, TVecCommand::SmoothImage));
  add(image, "&Crop Image", QKeySequence(Qt::ALT | Qt::Key_C), [this] { EditSourceImage(1); });
  add(image, "&Adjust Image", QKeySequence(Qt::ALT | Qt::Key_A), [this] { EditSourceImage(3); });
  add(image, "&Resample Image", QKeySequence(Qt::ALT | Qt::Key_R), [this] { EditSourceImage(2); });
  QAction* topics = bar->addMenu("&Help")->addAction("Help Topics");
  topics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  ConnectHelpLink(*topics, help_, kVectorizeHelpLink);
}

// The size stays fractional so that the + and - steps add up: from 1, four steps give 1.46 and
// still radius 1, the fifth gives 1.61 and radius 2. The radius never drops below 1, however small
// the size.
int32_t TVectorizeForm::BrushRadius() const { return std::clamp(int32_t(std::lround(brushSize_)), 1, 100); }

// Tests the typed text, not the key, so main block and number pad work alike. The rest goes to
// QDialog, which handles Enter and Escape.
void TVectorizeForm::keyPressEvent(QKeyEvent* event) {
  // The keys change the brush the way a control would, as commands.
  if (event->text() == "+") SubmitOwnData(std::make_unique<TDataFloat>(kVecPropBrushSize, brushSize_ * 1.1f));
  else if (event->text() == "-") SubmitOwnData(std::make_unique<TDataFloat>(kVecPropBrushSize, brushSize_ / 1.1f));
  else QDialog::keyPressEvent(event);
}

void TVectorizeForm::PixelHover(int32_t x, int32_t y) {
  const int32_t index = session_->IndexAt(x, y);
  hint_->setText(QString("x: %1 y: %2  Color No: %3").arg(x).arg(y).arg(index));
  // The first swatch shows the picture's own pixel, the second the display colour of its class.
  ShowSwatch(*underCursor_, session_->Bitmap().Pixel(x, y));
  ShowSwatch(*traceColour_, session_->DisplayColor(index));
}

std::unique_ptr<TData> TVectorizeForm::AskEditedColour() {
  const int32_t current = session_->CurrentColor();
  if (current < 1) return nullptr;
  TRgbColourDialog dialog(help_, this);
  uint32_t colour = session_->DisplayColor(current);
  if (!dialog.Execute(colour)) return nullptr;
  return std::make_unique<TDataInt>(kVecPropEditColour, static_cast<int32_t>(colour));
}

std::unique_ptr<TData> TVectorizeForm::AskMergeTarget() {
  QMenu menu(this);
  for (int32_t i = 1; i <= session_->ColorCount(); ++i) {
    // The current colour is left out, so the row is not the colour's index; with colour 2 of 4
    // current, the rows stand for 1, 3 and 4. The index therefore travels in the action's data.
    if (i == session_->CurrentColor()) continue;
    QAction* a = menu.addAction(Swatch(session_->DisplayColor(i)), QString("Merge into color %1").arg(i));
    a->setData(i);
  }
  const QAction* chosen = menu.exec(QCursor::pos());
  return chosen ? std::make_unique<TDataInt>(kVecPropMergeColour, chosen->data().toInt()) : nullptr;
}

std::unique_ptr<TData> TVectorizeForm::AskPresetName() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, "Save Trace Mode", "Name", QLineEdit::Normal, {}, &ok).trimmed();
  return ok && !name.isEmpty() ? std::make_unique<TDataString>(kVecPropSavePreset, name.toStdU16String()) : nullptr;
}

// Returns true if the command was carried out. False means that the session refused it, that there
// was no current result to accept, or that the number is no known command.
bool TVectorizeForm::RunCommand(TVecCommand command) {
  switch (command) {
    case TVecCommand::ZoomAll: ZoomAll(); return true;
    case TVecCommand::ZoomIn: ZoomBy(kZoomStep); return true;
    case TVecCommand::ZoomOut: ZoomBy(1 / kZoomStep); return true;
    case TVecCommand::ApplyFilter: {
      if (!session_->ApplyFilter(filterIndex_)) return false;
      // The correction is done; tracing need not repeat it.
      TTraceSettings settings = session_->Advanced();
      settings.AutoAdjust = false;
      session_->SetAdvanced(settings);
      SessionChanged();
      return true;
    }
    case TVecCommand::TraceNow: TraceNow(); return true;
    case TVecCommand::SmoothImage: SmoothImage(); return true;
    case TVecCommand::DeleteColour:
      if (!session_->DeleteColor()) return false;
      SessionChanged();
      return true;
    case TVecCommand::Reset: ResetAll(); return true;
    case TVecCommand::Accept:
      if (!HasCurrentResult()) return false;
      accept();
      return true;
  }
  return false;
}

void TVectorizeForm::SendCommand(int32_t propertyID, TVecCommand command) {
  SubmitOwnData(std::make_unique<TDataInt>(propertyID, static_cast<int32_t>(command)));
}

// The result is tested here too because a dialog can be accepted without going through RunCommand.
// The group is built before closing, so that with nothing to place the dialog stays open and the
// settings can be changed.
void TVectorizeForm::accept() {
  if (!HasCurrentResult()) return;
  resultGroup_ = result_->Run->BuildResult(session_->Frame());
  if (!resultGroup_) {
    QMessageBox::information(this, "Vectorizer", "Nothing was traced: every region is background or too small.");
    return;
  }
  StopTrace();
  QDialog::accept();
}

// Escape and the window's close button end here too. resultGroup_ is cleared so that cancelling
// leaves no group behind.
void TVectorizeForm::reject() {
  StopTrace();
  resultGroup_ = nullptr;
  QDialog::reject();
}

}  // namespace zn
