#include "controls/vectorize/vectorize_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/colour/colour_slider.h"
#include "controls/colour/rgb_colour_dialog.h"
#include "controls/vectorize/colour_strip.h"
#include "controls/vectorize/trace_preview.h"
#include "drawing/zn_link.h"

namespace zn {

namespace {

// A change starts the next trace after this pause, so a slider being
// dragged or a number being typed does not start a run per step.
constexpr int kRestartDelayMs = 300;
constexpr int kPollMs = 40;
constexpr float kMaxBrushSize = 100;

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
  s.MaxCornerSep = int32_t(std::lround(v[7]));
  s.MaxCornerDev = float(v[8]);
  s.MaxCornerAngleDeg = float(v[9]);
}

QToolButton* Button(const QString& caption, QWidget* parent, bool checkable = false) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setCheckable(checkable);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QIcon Swatch(TColor32 c) {
  QPixmap pix(16, 16);
  pix.fill(QColor::fromRgb(c));
  return QIcon(pix);
}

}  // namespace

TVectorizeForm::TVectorizeForm(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame, bool maskMode,
                               QWidget* parent)
    : QDialog(parent), session_(std::make_unique<TVectorizeSession>(std::move(bitmap), frame, maskMode)) {
  setWindowTitle("Vectorizer");
  TTracePresetList presets = LoadAllTracePresets(ProgramTracePresetFile(), UserTracePresetFile());
  session_->SetPresets(std::move(presets.Presets));

  auto* root = new QVBoxLayout(this);
  root->addWidget(BuildTopBar());
  auto* middle = new QHBoxLayout;
  auto* centre = new QWidget(this);
  BuildCentre(centre);
  middle->addWidget(centre, 1);
  middle->addWidget(BuildSettings());
  root->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel("Idle", this);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(120);
  progress_->hide();
  hint_ = new QLabel(this);
  bottom->addWidget(status_);
  bottom->addWidget(progress_);
  bottom->addWidget(hint_, 1);
  auto* cancel = new QPushButton("Cancel", this);
  accept_ = new QPushButton("Accept", this);
  trace_ = new QPushButton("Trace Now", this);
  trace_->setDefault(true);
  bottom->addWidget(cancel);
  bottom->addWidget(accept_);
  bottom->addWidget(trace_);
  root->addLayout(bottom);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(trace_, &QPushButton::clicked, this, &TVectorizeForm::TraceNow);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &TVectorizeForm::PollTrace);
  restart_ = new QTimer(this);
  restart_->setSingleShot(true);
  restart_->setInterval(kRestartDelayMs);
  connect(restart_, &QTimer::timeout, this, &TVectorizeForm::StartTrace);

  for (const std::string& problem : presets.Problems) ShowStatus(QString::fromStdString(problem));
  hint_->setText(QString("Image Size: %1 x %2 pixels.").arg(session_->Bitmap().Width()).arg(session_->Bitmap().Height()));
  resize(1100, 720);
  FillModes();
  RefreshSliders();
  RefreshControls();
}

TVectorizeForm::~TVectorizeForm() = default;

QWidget* TVectorizeForm::BuildTopBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  const char* looks[3] = {"Solid", "Wire", "Both"};
  auto* lookGroup = new QButtonGroup(bar);
  for (int i = 0; i < 3; ++i) {
    looks_[i] = Button(looks[i], bar, true);
    lookGroup->addButton(looks_[i], i);
    row->addWidget(looks_[i]);
    connect(looks_[i], &QToolButton::clicked, this, [this, i] { classesView_->SetLook(TCurvesLook(i)); });
  }
  looks_[0]->setChecked(true);
  row->addSpacing(12);
  colourButtons_[0] = Button("BG Color", bar);
  colourButtons_[1] = Button("Del Color", bar);
  colourButtons_[2] = Button("Edit Color", bar);
  merge_ = Button("Merge Color", bar);
  for (QToolButton* b : colourButtons_) row->addWidget(b);
  row->addWidget(merge_);
  connect(colourButtons_[0], &QToolButton::clicked, this, [this] {
    if (session_->ToggleBackground(session_->CurrentColor())) SessionChanged();
  });
  connect(colourButtons_[1], &QToolButton::clicked, this, [this] {
    if (session_->DeleteColor()) SessionChanged();
  });
  connect(colourButtons_[2], &QToolButton::clicked, this, &TVectorizeForm::EditCurrentColour);
  connect(merge_, &QToolButton::clicked, this, &TVectorizeForm::MergeCurrentColour);
  row->addSpacing(12);
  undo_ = Button("Undo", bar);
  redo_ = Button("Redo", bar);
  auto* reset = Button("Reset", bar);
  row->addWidget(undo_);
  row->addWidget(redo_);
  row->addWidget(reset);
  connect(undo_, &QToolButton::clicked, this, [this] {
    if (session_->Undo()) SessionChanged();
  });
  connect(redo_, &QToolButton::clicked, this, [this] {
    if (session_->Redo()) SessionChanged();
  });
  connect(reset, &QToolButton::clicked, this, [this] {
    StopTrace();
    result_.reset();
    traced_ = false;
    session_->Reload();
    RefreshControls();
  });
  row->addStretch(1);
  return bar;
}

void TVectorizeForm::BuildCentre(QWidget* centre) {
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout;
  const std::pair<const char*, TTraceTool> kTools[4] = {{"Pick Color", TTraceTool::Pick},
                                                        {"Add Color", TTraceTool::AddColour},
                                                        {"Paint", TTraceTool::Paint},
                                                        {"Flood Fill", TTraceTool::Fill}};
  auto* toolGroup = new QButtonGroup(centre);
  for (int i = 0; i < 4; ++i) {
    tools_[i] = Button(kTools[i].first, centre, true);
    toolGroup->addButton(tools_[i]);
    tools->addWidget(tools_[i]);
    const TTraceTool tool = kTools[i].second;
    connect(tools_[i], &QToolButton::clicked, this, [this, tool] { SetTool(tool); });
  }
  tools_[0]->setChecked(true);
  tools->addStretch(1);
  column->addLayout(tools);

  auto* views = new QHBoxLayout;
  pictureView_ = new TTracePreview(*session_, centre);
  classesView_ = new TTracePreview(*session_, centre);
  classesView_->SetContent(TPreviewContent::Classes);
  for (TTracePreview* view : {pictureView_, classesView_}) {
    views->addWidget(view, 1);
    view->OnPixelClick = [this](int32_t x, int32_t y, Qt::MouseButton b, Qt::KeyboardModifiers m) {
      PixelClicked(x, y, b, m);
    };
    view->OnPixelHover = [this](int32_t x, int32_t y) { PixelHover(x, y); };
  }
  column->addLayout(views, 1);

  auto* stripRow = new QHBoxLayout;
  silhouette_ = new QCheckBox("Slt", centre);
  useBackground_ = new QCheckBox("Use Background Colors", centre);
  strip_ = new TTraceColourStrip(*session_, centre);
  colors_ = new QSpinBox(centre);
  colors_->setRange(2, kMaxTraceColors);
  stripRow->addWidget(silhouette_);
  stripRow->addWidget(useBackground_);
  stripRow->addWidget(strip_, 1);
  stripRow->addWidget(new QLabel("Colors", centre));
  stripRow->addWidget(colors_);
  column->addLayout(stripRow);
  strip_->OnChanged = [this] { SessionChanged(); };
  strip_->OnEditColour = [this] { EditCurrentColour(); };
  connect(silhouette_, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    session_->SetSilhouette(on);
    SessionChanged();
  });
  connect(useBackground_, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    session_->SetUseBackground(on);
    SessionChanged();
  });
  connect(colors_, &QSpinBox::editingFinished, this, [this] {
    if (!refreshing_ && session_->SetColorCount(colors_->value())) SessionChanged();
  });
}

QWidget* TVectorizeForm::BuildSettings() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(300);
  auto* column = new QVBoxLayout(panel);
  auto* correction = new QGroupBox("Image Correction", panel);
  auto* correctionRow = new QHBoxLayout(correction);
  filters_ = new QComboBox(correction);
  for (const char* name : kTraceFilterNames) filters_->addItem(name);
  filters_->setCurrentIndex(1);
  auto* apply = new QPushButton("Apply", correction);
  correctionRow->addWidget(filters_, 1);
  correctionRow->addWidget(apply);
  connect(apply, &QPushButton::clicked, this, [this] {
    if (!session_->ApplyFilter(filters_->currentIndex())) return;
    // The correction is done; tracing need not repeat it.
    autoAdjust_->setChecked(false);
    SessionChanged();
  });
  column->addWidget(correction);

  auto* options = new QGroupBox("Trace Options", panel);
  auto* form = new QFormLayout(options);
  modes_ = new QComboBox(options);
  auto* saveMode = new QToolButton(options);
  saveMode->setText("Save...");
  saveMode->setToolTip("Keep the current sliders as a trace mode of your own");
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(modes_, 1);
  modeRow->addWidget(saveMode);
  form->addRow("Trace Mode", modeRow);
  connect(modes_, &QComboBox::activated, this, &TVectorizeForm::ApplyPreset);
  connect(saveMode, &QToolButton::clicked, this, [this] {
    bool ok = false;
    const QString name = QInputDialog::getText(this, "Save Trace Mode", "Name", QLineEdit::Normal, {}, &ok).trimmed();
    if (ok && !name.isEmpty()) SaveUserPreset(name.toStdString());
  });
  const char* captions[3] = {"Smoothing", "Corners", "Level of Detail to Retain"};
  for (int i = 0; i < 3; ++i) {
    sliders_[i] = new TColorSlider(options);
    sliders_[i]->StartColor = 0xFFFFFFFF;
    sliders_[i]->EndColor = 0xFF000000;
    sliderValues_[i] = new QLabel(options);
    auto* row = new QHBoxLayout;
    row->addWidget(sliders_[i]);
    row->addWidget(sliderValues_[i]);
    form->addRow(captions[i], row);
    sliders_[i]->OnChange = [this, i] {
      if (refreshing_) return;
      const float v = sliders_[i]->Value();
      if (i == 0) session_->SetSmoothing(v);
      else if (i == 1) session_->SetCorners(v);
      else session_->SetDetail(v);
      RefreshSliders();
      SessionChanged();
    };
  }
  auto* description = new QLabel(options);
  description->setObjectName("modeDescription");
  description->setWordWrap(true);
  form->addRow(description);
  replace_ = new QCheckBox("Replace Source Image", options);
  replace_->setChecked(!session_->MaskMode());
  replace_->setVisible(!session_->MaskMode());
  solidOnly_ = new QCheckBox("Solid Contours Only", options);
  autoAdjust_ = new QCheckBox("Auto Adjust", options);
  rawTrace_ = new QCheckBox("Raw Trace", options);
  for (QCheckBox* c : {replace_, solidOnly_, autoAdjust_, rawTrace_}) form->addRow(c);
  for (QCheckBox* c : {solidOnly_, autoAdjust_, rawTrace_})
    connect(c, &QCheckBox::toggled, this, &TVectorizeForm::AdvancedEdited);
  column->addWidget(options);

  auto* showAdvanced = new QCheckBox("Advanced Options", panel);
  column->addWidget(showAdvanced);
  column->addWidget(BuildAdvanced());
  advanced_->hide();
  connect(showAdvanced, &QCheckBox::toggled, advanced_, &QWidget::setVisible);
  column->addStretch(1);
  return panel;
}

QWidget* TVectorizeForm::BuildAdvanced() {
  advanced_ = new QGroupBox("Advanced Settings", this);
  auto* form = new QFormLayout(advanced_);
  for (int i = 0; i < 10; ++i) {
    const TAdvancedSpin& s = kAdvancedSpins[i];
    spins_[i] = new QDoubleSpinBox(advanced_);
    spins_[i]->setRange(0, i == 9 ? 180 : kMaxTraceSetting);
    spins_[i]->setDecimals(s.Decimals);
    spins_[i]->setSingleStep(s.Step);
    spins_[i]->setToolTip(s.Recommended);
    form->addRow(s.Label, spins_[i]);
    connect(spins_[i], &QDoubleSpinBox::editingFinished, this, &TVectorizeForm::AdvancedEdited);
  }
  return advanced_;
}

void TVectorizeForm::FillModes() {
  refreshing_ = true;
  modes_->clear();
  for (const TTracePreset& p : session_->Presets())
    modes_->addItem(QString::fromStdString(p.UserPreset ? p.Name + " (own)" : p.Name));
  modes_->setCurrentIndex(session_->PresetIndex());
  refreshing_ = false;
}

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

void TVectorizeForm::AdvancedEdited() {
  if (refreshing_) return;
  TTraceSettings s = session_->Advanced();
  double values[10];
  for (int i = 0; i < 10; ++i) values[i] = spins_[i]->value();
  FromValues(values, s);
  s.SolidOnly = solidOnly_->isChecked();
  s.AutoAdjust = autoAdjust_->isChecked();
  s.RawTrace = rawTrace_->isChecked();
  session_->SetAdvanced(s);
  SessionChanged();
}

void TVectorizeForm::RefreshSliders() {
  refreshing_ = true;
  const float values[3] = {session_->Smoothing(), session_->Corners(), session_->Detail()};
  for (int i = 0; i < 3; ++i) {
    sliders_[i]->SetValueSilent(values[i]);
    sliderValues_[i]->setText(QString::number(values[i], 'f', 2));
  }
  const TTraceSettings& s = session_->Advanced();
  double spin[10];
  ToValues(s, spin);
  for (int i = 0; i < 10; ++i) spins_[i]->setValue(spin[i]);
  solidOnly_->setChecked(s.SolidOnly);
  autoAdjust_->setChecked(s.AutoAdjust);
  // Drawn artwork of few colours is traced pixel by pixel unless chosen.
  rawTrace_->setChecked(s.RawTrace.value_or(session_->Vectorizer().FullColorCount < 30));
  refreshing_ = false;
}

void TVectorizeForm::RefreshControls() {
  refreshing_ = true;
  const bool hasColour = session_->CurrentColor() >= 1;
  for (QToolButton* b : colourButtons_) b->setEnabled(hasColour);
  colourButtons_[0]->setEnabled(hasColour && !session_->MaskMode());
  merge_->setEnabled(hasColour && session_->ColorCount() > 1);
  undo_->setEnabled(session_->CanUndo());
  redo_->setEnabled(session_->CanRedo());
  colors_->setValue(session_->ColorCount());
  silhouette_->setChecked(session_->Silhouette());
  useBackground_->setChecked(session_->UseBackground());
  useBackground_->setEnabled(!session_->MaskMode());
  accept_->setEnabled(HasCurrentResult());
  const bool curves = result_ && result_->Run && result_->SettingsRevision == session_->SettingsRevision();
  classesView_->SetResult(curves ? result_.get() : nullptr);
  classesView_->SetContent(curves ? TPreviewContent::Curves : TPreviewContent::Classes);
  for (QToolButton* b : looks_) b->setEnabled(curves);
  progress_->setVisible(job_ != nullptr);
  pictureView_->update();
  strip_->update();
  refreshing_ = false;
}

bool TVectorizeForm::HasCurrentResult() const {
  return !job_ && result_ && result_->Run && result_->Error.empty() &&
         result_->SettingsRevision == session_->SettingsRevision();
}

bool TVectorizeForm::ReplaceSource() const { return replace_->isChecked(); }

void TVectorizeForm::SessionChanged() {
  if (traced_) {
    // A running trace works for settings that are gone.
    StopTrace();
    restart_->start();
  }
  RefreshControls();
}

void TVectorizeForm::TraceNow() {
  traced_ = true;
  restart_->stop();
  StartTrace();
}

void TVectorizeForm::StopTrace() {
  job_.reset();
  poll_->stop();
}

void TVectorizeForm::StartTrace() {
  StopTrace();
  if (HasCurrentResult()) return;
  job_ = std::make_unique<TTraceJob>(*session_, std::move(result_));
  ShowStatus("Tracing Image..");
  poll_->start();
  RefreshControls();
}

void TVectorizeForm::PollTrace() {
  if (!job_ || !job_->Done()) return;
  result_ = job_->Take();
  StopTrace();
  if (!result_) ShowStatus("Idle");
  else if (!result_->Error.empty()) ShowStatus(QString::fromStdString(result_->Error));
  else ShowStatus(QString("Traced: %1 regions").arg(result_->Run->Groups().size()));
  RefreshControls();
}

void TVectorizeForm::WaitForTrace() {
  if (!job_) return;
  job_->Wait();
  PollTrace();
}

void TVectorizeForm::ShowStatus(const QString& text) { status_->setText(text); }

void TVectorizeForm::SetTool(TTraceTool tool) {
  // Adding stops once the palette is full.
  if (tool == TTraceTool::AddColour && session_->ColorCount() + 1 >= kMaxPaletteForAdd) return;
  tool_ = tool;
  const int index = tool == TTraceTool::Pick ? 0 : tool == TTraceTool::AddColour ? 1 : tool == TTraceTool::Paint ? 2 : 3;
  tools_[index]->setChecked(true);
  // Pixel tools work on the classification, so it is what the view shows.
  if (tool != TTraceTool::Pick) classesView_->SetContent(TPreviewContent::Classes);
}

void TVectorizeForm::PixelClicked(int32_t x, int32_t y, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  bool changed = false;
  switch (tool_) {
    case TTraceTool::Pick:
      session_->SelectColor(session_->IndexAt(x, y));
      if (button == Qt::RightButton) session_->ToggleBackground(session_->CurrentColor());
      changed = true;
      break;
    case TTraceTool::AddColour:
      changed = session_->AddColor(session_->Bitmap().Pixel(x, y));
      SetTool(TTraceTool::Pick);
      break;
    case TTraceTool::Paint:
      changed = session_->PaintRect({x - BrushRadius(), y - BrushRadius(), x + BrushRadius() + 1,
                                     y + BrushRadius() + 1},
                                    button == Qt::RightButton);
      break;
    case TTraceTool::Fill: changed = session_->FloodFill(x, y, mods & Qt::ShiftModifier); break;
  }
  if (changed) SessionChanged();
}

int32_t TVectorizeForm::BrushRadius() const { return std::clamp(int32_t(std::lround(brushSize_)), 1, 100); }

void TVectorizeForm::keyPressEvent(QKeyEvent* event) {
  if (event->text() == "+") brushSize_ = std::min(brushSize_ * 1.1f, kMaxBrushSize);
  else if (event->text() == "-") brushSize_ /= 1.1f;
  else QDialog::keyPressEvent(event);
}

void TVectorizeForm::PixelHover(int32_t x, int32_t y) {
  hint_->setText(QString("x: %1 y: %2  Color No: %3").arg(x).arg(y).arg(session_->IndexAt(x, y)));
}

void TVectorizeForm::EditCurrentColour() {
  const int32_t current = session_->CurrentColor();
  if (current < 1) return;
  TRgbColourDialog dialog(this);
  uint32_t colour = session_->DisplayColor(current);
  if (dialog.Execute(colour) && session_->EditColor(colour)) SessionChanged();
}

void TVectorizeForm::MergeCurrentColour() {
  QMenu menu(this);
  for (int32_t i = 1; i <= session_->ColorCount(); ++i) {
    if (i == session_->CurrentColor()) continue;
    QAction* a = menu.addAction(Swatch(session_->DisplayColor(i)), QString("Merge into color %1").arg(i));
    a->setData(i);
  }
  QAction* chosen = menu.exec(QCursor::pos());
  if (chosen && session_->MergeColor(chosen->data().toInt())) SessionChanged();
}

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

void TVectorizeForm::reject() {
  StopTrace();
  resultGroup_ = nullptr;
  QDialog::reject();
}

}  // namespace zn
