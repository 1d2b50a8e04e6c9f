#include "controls/curve_frames/engrave_fill_frame.h"

#include <exception>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/curve_frames/curve_frame_painting.h"
#include "controls/image_editor/image_editor_form.h"
#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "geometry/transformed_bounds.h"

namespace zn {

namespace {

constexpr TColor32 kPathsBackground = 0xFFFCFCFE;
constexpr TColor32 kSourceBackground = 0xFFEEEEEE;
constexpr TColor32 kShadow = 0x60000000;
constexpr int32_t kShadowSize = 8;
constexpr TColor32 kOriginalCut = 0xFF00007F;
constexpr TColor32 kOriginalShown = 0xFFBFBFBF;
constexpr TColor32 kFlangeColor = 0xFF0000FF;
constexpr TColor32 kBoundaryColor = 0xFFBFBFBF;
constexpr TColor32 kFillColor = 0xFF0080FF;
constexpr TColor32 kOpenSource = 0xFFFF0000;
constexpr TColor32 kClosedSource = 0xFF000000;

QDoubleSpinBox* FactorSpin(QWidget* parent, double min, double max, const char* suffix) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(min, max);
  spin->setDecimals(2);
  spin->setSingleStep(0.05);
  spin->setSuffix(QString::fromUtf8(suffix));
  return spin;
}

}  // namespace

TEngraveFillFrame::TEngraveFillFrame(QWidget* parent) : TCurvePreviewFrame(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(kTickInterval);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });

  auto* outer = new QVBoxLayout(this);
  settings_ = new QGroupBox(QStringLiteral("Tool Settings"), this);
  auto* form = new QFormLayout(settings_);
  diameter_ = FactorSpin(settings_, TEngraveFillModel::kMinDiameter, TEngraveFillModel::kMaxDiameter, " mm");
  flangeOffset_ = FactorSpin(settings_, 0, 100, "");
  fillOffset_ = FactorSpin(settings_, 0, 100, "");
  hatchOffset_ = FactorSpin(settings_, 0, 100, "");
  fillType_ = new QComboBox(settings_);
  fillType_->addItem(QStringLiteral("Zig-Zag Hatch"), kFillZigzag);
  fillType_->addItem(QStringLiteral("Hatch Lines"), kFillLines);
  fillType_->addItem(QStringLiteral("Contour Fill"), kFillContour);
  fillType_->addItem(QStringLiteral("No Fill"), 0);
  fillDirection_ = new QComboBox(settings_);
  fillDirection_->addItem(QStringLiteral("Horizontal"), kHatchHorizontal);
  fillDirection_->addItem(QStringLiteral("45°"), kHatchDiagonal45);
  fillDirection_->addItem(QStringLiteral("Vertical"), kHatchVertical);
  fillDirection_->addItem(QStringLiteral("135°"), kHatchDiagonal135);
  cutOriginal_ = new QCheckBox(QStringLiteral("Cut Original"), settings_);
  cleanupFlange_ = new QCheckBox(QStringLiteral("Cleanup Flange"), settings_);
  form->addRow(QStringLiteral("Tool Diameter"), diameter_);
  form->addRow(QStringLiteral("Flange Offset"), flangeOffset_);
  form->addRow(QStringLiteral("Fill Offset"), fillOffset_);
  form->addRow(QStringLiteral("Hatch Offset"), hatchOffset_);
  form->addRow(QStringLiteral("Fill Type"), fillType_);
  form->addRow(QStringLiteral("Fill Direction"), fillDirection_);
  form->addRow(cutOriginal_);
  form->addRow(cleanupFlange_);
  auto* apply = new QPushButton(QStringLiteral("Apply"), this);
  apply->hide();
  outer->addWidget(settings_);
  outer->addWidget(apply);
  outer->addStretch();

  auto set = [this](std::unique_ptr<TData> data) {
    if (!updating_) SetData(*data);
  };
  const std::pair<QDoubleSpinBox*, int32_t> spins[] = {{diameter_, kEngraveToolDiameter},
                                                       {flangeOffset_, kEngraveFlangeOffset},
                                                       {fillOffset_, kEngraveFillOffset},
                                                       {hatchOffset_, kEngraveHatchOffset}};
  for (const auto& [spin, id] : spins)
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [set, id = id](double value) { set(std::make_unique<TDataFloat>(id, static_cast<float>(value))); });
  const std::pair<QComboBox*, int32_t> combos[] = {{fillType_, kEngraveFillType},
                                                   {fillDirection_, kEngraveFillDirection}};
  for (const auto& [combo, id] : combos)
    connect(combo, &QComboBox::currentIndexChanged, this, [set, combo = combo, id = id](int) {
      set(std::make_unique<TDataInt>(id, combo->currentData().toInt()));
    });
  const std::pair<QCheckBox*, int32_t> checks[] = {{cutOriginal_, kEngraveCutOriginal},
                                                   {cleanupFlange_, kEngraveCleanupFlange}};
  for (const auto& [box, id] : checks)
    connect(box, &QCheckBox::toggled, this, [set, id = id](bool on) { set(std::make_unique<TDataBool>(id, on)); });
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  UpdateControls();
}

void TEngraveFillFrame::Init(TZnDocument* doc) {
  view_ = {};
  model_.Init(doc);
  view_.ContentBounds = model_.SourceBounds;
  UpdateControls();
}

std::unique_ptr<TData> TEngraveFillFrame::GetData(int32_t id) const {
  if (std::unique_ptr<TData> data = GetViewData(id)) return data;
  return model_.GetData(id);
}

bool TEngraveFillFrame::SetData(const TData& data) {
  if (data.ID == kFrameIdViewMode) return SetViewData(data);
  if (!model_.SetData(data)) return false;
  UpdateControls();
  RestartCountdown();
  return true;
}

void TEngraveFillFrame::UpdateControls() {
  updating_ = true;
  diameter_->setValue(model_.ToolDiameter);
  flangeOffset_->setValue(model_.FlangeOffset);
  fillOffset_->setValue(model_.FillOffset);
  hatchOffset_->setValue(model_.HatchOffset);
  const int typeIndex = fillType_->findData(model_.FillType);
  fillType_->setCurrentIndex(typeIndex >= 0 ? typeIndex : fillType_->findData(0));
  const int directionIndex = fillDirection_->findData(model_.FillDirection);
  fillDirection_->setCurrentIndex(directionIndex >= 0 ? directionIndex : 0);
  cutOriginal_->setChecked(model_.CutOriginal);
  cleanupFlange_->setChecked(model_.CleanupFlange);
  updating_ = false;
}

void TEngraveFillFrame::RestartCountdown() {
  ticksLeft_ = kCountdownTicks;
  timer_->start();
}

bool TEngraveFillFrame::CountdownRunning() const { return timer_->isActive(); }

void TEngraveFillFrame::Tick() {
  if (--ticksLeft_ > 0) return;
  Apply();
}

void TEngraveFillFrame::Apply() {
  timer_->stop();
  ticksLeft_ = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_.Apply();
  QApplication::restoreOverrideCursor();
  Redraw();
}

void TEngraveFillFrame::FinishResult() {
  if (CountdownRunning()) Apply();
  model_.Finish();
}

void TEngraveFillFrame::showEvent(QShowEvent* event) {
  TCurvePreviewFrame::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The first paths follow shortly after the dialog is on screen.
  RestartCountdown();
}

void TEngraveFillFrame::resizeEvent(QResizeEvent* event) {
  TCurvePreviewFrame::resizeEvent(event);
  // The group lays itself out again for the new size.
  settings_->hide();
  settings_->show();
}

TAffineMatrix TEngraveFillFrame::WorkViewMatrix() const {
  const TToolPathBuilder* builder = model_.Builder.get();
  if (!builder) return view_.ViewAffine;
  TAffineMatrix workToDoc;
  AffineRectToRect(builder->MappedBounds, builder->SourceBounds, workToDoc);
  return AffineConcat(workToDoc, view_.ViewAffine);
}

void TEngraveFillFrame::PaintMain(TBitmap32& bitmap) {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor::fromRgba(kPathsBackground));
  const TToolPathBuilder* builder = model_.Builder.get();
  if (!builder) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const TAffineMatrix work = WorkViewMatrix();
  const TRect2D sheet = TriPointsBoundingRect(AffineTransformTriPoints(work, RectToTriPoints(builder->MappedBounds)));
  const QRectF sheetRect = ToQRectF(sheet);
  painter.fillRect(sheetRect.translated(kShadowSize, kShadowSize), QColor::fromRgba(kShadow));
  painter.fillRect(sheetRect, Qt::white);
  StrokeCurveList(painter, builder->Source.get(), work,
                  FramePen(model_.CutOriginal ? kOriginalCut : kOriginalShown, 1.0f), false);
  StrokeCurveList(painter, builder->Flange.get(), work, FramePen(kFlangeColor, 1.0f), false);
  StrokeCurveList(painter, builder->HatchBoundary.get(), work, FramePen(kBoundaryColor, 1.0f, true), false);
  StrokeCurveList(painter, builder->Fill.get(), work, FramePen(kFillColor, 1.0f), model_.FillType != kFillContour);
}

void TEngraveFillFrame::PaintSecond(TBitmap32& bitmap) {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor::fromRgba(kSourceBackground));
  painter.setRenderHint(QPainter::Antialiasing);
  const TCompoundGeo* source = model_.Source.get();
  for (int32_t i = 0; source && i < source->GetCount(); ++i) {
    const TGeoCurve& curve = *source->GetCurve(i);
    StrokeCurve(painter, curve, view_.ViewAffine, FramePen(curve.Closed ? kClosedSource : kOpenSource, 0));
  }
}

TRef<TCompoundGeo> RunEngraveFillFrame(TZnDocument& doc, QWidget* parent, const TCurveFrameServices& services) {
  auto* frame = new TEngraveFillFrame;
  try {
    frame->Init(&doc);
  } catch (const std::exception&) {
    // A selection that cannot be read has nothing to fill.
  }
  if (!frame->HasSource()) {
    delete frame;
    return nullptr;
  }
  TImageEditorForm form(parent, services.Help, "EngravingFill", frame);
  form.setWindowTitle(QStringLiteral("Create Engraving Fill"));
  if (form.exec() != QDialog::Accepted) return nullptr;
  return frame->Model().Result;
}

}  // namespace zn
