#include "controls/curve_frames/outline_contour_frame.h"

#include <cmath>
#include <exception>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/core/help_buttons.h"
#include "controls/core/theme_page_control.h"
#include "controls/curve_frames/curve_frame_painting.h"
#include "controls/image_editor/image_editor_form.h"
#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"

namespace zn {

namespace {

constexpr TColor32 kMainBackground = 0xFFE0E0E0;
constexpr TColor32 kSourceStroke = 0xFFC0C0C0;
constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr double kDistanceLimit = 1000;

QDoubleSpinBox* DistanceSpin(QWidget* parent, const char* suffix) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(-kDistanceLimit, kDistanceLimit);
  spin->setDecimals(2);
  spin->setSuffix(QString::fromUtf8(suffix));
  return spin;
}

}  // namespace

TOutlineContourFrame::TOutlineContourFrame(TCurveFrameServices services, QWidget* parent)
    : TCurvePreviewFrame(parent), services_(std::move(services)) {
  model_.TraceImages = services_.TraceImages;
  model_.TraceEffects = services_.TraceEffects;
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new TThemePageControl(services_.Drawers, this);
  auto* page = new QWidget(tabs);
  auto* pageLayout = new QVBoxLayout(page);
  tabs->addTab(page, QStringLiteral("Crop Image"));
  outer->addWidget(tabs);

  auto* options = new QGroupBox(QStringLiteral("Outline Options"), page);
  auto* optionsLayout = new QVBoxLayout(options);
  scaleMode_ = new QComboBox(options);
  scaleMode_->addItems({QStringLiteral("Relative"), QStringLiteral("Absolute")});
  relativeLabel_ = new QLabel(QStringLiteral("Outline (%)"), options);
  relative_ = DistanceSpin(options, " %");
  absoluteLabel_ = new QLabel(QStringLiteral("Outline"), options);
  absolute_ = DistanceSpin(options, " mm");
  cornerStyle_ = new QComboBox(options);
  cornerStyle_->addItems({QStringLiteral("Rounded Tip"), QStringLiteral("Miter"), QStringLiteral("Round"),
                          QStringLiteral("Bevel")});
  keepHoles_ = new QCheckBox(QStringLiteral("Keep Holes"), options);
  auto* reset = new QPushButton(QStringLiteral("Reset"), options);
  QToolButton* outlineHelp = HelpPopupButton(options);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Scale Mode"), options));
  optionsLayout->addWidget(scaleMode_);
  optionsLayout->addWidget(relativeLabel_);
  optionsLayout->addWidget(relative_);
  optionsLayout->addWidget(absoluteLabel_);
  optionsLayout->addWidget(absolute_);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Corner Style"), options));
  optionsLayout->addWidget(cornerStyle_);
  optionsLayout->addWidget(keepHoles_);
  auto* resetRow = new QHBoxLayout;
  resetRow->addWidget(reset);
  resetRow->addStretch();
  resetRow->addWidget(outlineHelp);
  optionsLayout->addLayout(resetRow);
  pageLayout->addWidget(options);

  auto* images = new QGroupBox(QStringLiteral("Image/Effect Options"), page);
  auto* imagesLayout = new QVBoxLayout(images);
  traceImages_ = new QCheckBox(QStringLiteral("Auto-trace Images"), images);
  traceImages_->setToolTip(QStringLiteral("Auto-trace all images that have a mask"));
  traceEffects_ = new QCheckBox(QStringLiteral("Auto-trace Effects"), images);
  traceEffects_->setToolTip(QStringLiteral("Auto-trace all soft effects, such as Soft Shadows, etc."));
  autoVectorize_ = new QPushButton(QStringLiteral("Auto Vectorize"), images);
  QToolButton* imagesHelp = HelpPopupButton(images);
  imagesLayout->addWidget(traceImages_);
  imagesLayout->addWidget(traceEffects_);
  auto* vectorRow = new QHBoxLayout;
  vectorRow->addWidget(autoVectorize_);
  vectorRow->addStretch();
  vectorRow->addWidget(imagesHelp);
  imagesLayout->addLayout(vectorRow);
  pageLayout->addWidget(images);

  auto* colors = new QGroupBox(QStringLiteral("Color Options"), page);
  auto* colorsLayout = new QVBoxLayout(colors);
  cutColor_ = new QCheckBox(QStringLiteral("Create Contours using Cut Color"), colors);
  solidColor_ = new QPushButton(QStringLiteral("Solid Color"), colors);
  colorsLayout->addWidget(cutColor_);
  colorsLayout->addWidget(solidColor_);
  pageLayout->addWidget(colors);
  pageLayout->addStretch();

  auto set = [this](std::unique_ptr<TData> data) {
    if (!updating_) SetData(*data);
  };
  connect(scaleMode_, &QComboBox::currentIndexChanged, this,
          [set](int index) { set(std::make_unique<TDataInt>(kOutlineScaleMode, index)); });
  connect(relative_, &QDoubleSpinBox::valueChanged, this, [set](double value) {
    set(std::make_unique<TDataFloat>(kOutlineRelative, static_cast<float>(value / 100)));
  });
  connect(absolute_, &QDoubleSpinBox::valueChanged, this,
          [set](double value) { set(std::make_unique<TDataFloat>(kOutlineAbsolute, static_cast<float>(value))); });
  connect(cornerStyle_, &QComboBox::currentIndexChanged, this,
          [set](int index) { set(std::make_unique<TDataInt>(kOutlineCornerStyle, index + 1)); });
  const std::pair<QCheckBox*, int32_t> checks[] = {{keepHoles_, kOutlineKeepHoles},
                                                   {traceImages_, kOutlineTraceImages},
                                                   {traceEffects_, kOutlineTraceEffects},
                                                   {cutColor_, kOutlineCutColor}};
  for (const auto& [box, id] : checks)
    connect(box, &QCheckBox::toggled, this, [set, id = id](bool on) { set(std::make_unique<TDataBool>(id, on)); });
  connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
  connect(autoVectorize_, &QPushButton::clicked, this, [this] { AutoVectorize(); });
  connect(solidColor_, &QPushButton::clicked, this, [this] { PickSolidColor(); });
  ConnectHelpPopup(*outlineHelp, services_.Help, "contour_cut_outline_options.html");
  ConnectHelpPopup(*imagesHelp, services_.Help, "contour_cut_effects_options.html");
  UpdateControls();
}

void TOutlineContourFrame::Init(TZnDocument* doc) {
  view_ = {};
  model_.Init(doc);
  view_.ContentBounds = model_.ItemBounds;
  UpdateControls();
}

std::unique_ptr<TData> TOutlineContourFrame::GetData(int32_t id) const {
  if (std::unique_ptr<TData> data = GetViewData(id)) return data;
  return model_.GetData(id);
}

bool TOutlineContourFrame::SetData(const TData& data) {
  if (data.ID == kFrameIdViewMode) return SetViewData(data);
  const bool stored = model_.SetData(data);
  UpdateControls();
  if (stored) Redraw();
  return stored;
}

void TOutlineContourFrame::UpdateControls() {
  updating_ = true;
  scaleMode_->setCurrentIndex(model_.ScaleMode > 0 ? 1 : 0);
  relative_->setValue(model_.Relative * 100.0);
  absolute_->setValue(model_.Absolute);
  cornerStyle_->setCurrentIndex(model_.CornerStyle >= 1 && model_.CornerStyle <= 4 ? model_.CornerStyle - 1 : 0);
  keepHoles_->setChecked(model_.KeepHoles);
  traceImages_->setChecked(model_.AutoTraceImages);
  traceEffects_->setChecked(model_.AutoTraceEffects);
  cutColor_->setChecked(model_.UseCutColor);
  const bool relative = model_.ScaleMode <= 0;
  relativeLabel_->setVisible(relative);
  relative_->setVisible(relative);
  absoluteLabel_->setVisible(!relative);
  absolute_->setVisible(!relative);
  autoVectorize_->setEnabled(model_.AutoTraceImages || model_.AutoTraceEffects);
  // The solid colour is offered only while the cut colour is off.
  solidColor_->setEnabled(!model_.UseCutColor);
  updating_ = false;
}

void TOutlineContourFrame::Reset() {
  model_.ResetParams();
  UpdateControls();
  if (!model_.Prepared) model_.Prepare();
  model_.Build();
  Redraw();
}

void TOutlineContourFrame::AutoVectorize() {
  model_.AutoVectorize();
  Redraw();
}

void TOutlineContourFrame::PickSolidColor() {
  const auto rgb = static_cast<uint32_t>(model_.SolidColor) & 0xFFFFFF;
  const QColor color = QColorDialog::getColor(QColor::fromRgb(rgb), this);
  if (!color.isValid()) return;
  SetData(TDataInt(kOutlineSolidColor, static_cast<int32_t>(color.rgb() & 0xFFFFFF)));
}

void TOutlineContourFrame::showEvent(QShowEvent* event) {
  TCurvePreviewFrame::showEvent(event);
  if (asked_) return;
  asked_ = true;
  // Asked once the dialog is on screen, not from inside its show.
  QTimer::singleShot(0, this, [this] { AskAboutImages(); });
}

void TOutlineContourFrame::AskAboutImages() {
  if (!model_.ImagesDetected) return;
  const bool yes = services_.Confirm ? services_.Confirm(kImagesQuestion)
                                     : QMessageBox::question(this, windowTitle(), QString::fromUtf8(kImagesQuestion),
                                                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  if (!yes) return;
  SetData(TDataBool(kOutlineTraceImages, true));
  AutoVectorize();
}

std::string TOutlineContourFrame::Caption() const {
  const TWorkSpace* workSpace = FindGlobalWorkSpace();
  if (!workSpace) return {};
  try {
    return "Outline: " + workSpace->FormatLength(kFormatAddSuffix, model_.Distance) + " (" +
           std::to_string(std::lround(model_.Relative * 100.0)) + " %)";
  } catch (const std::exception&) {
    return {};
  }
}

void TOutlineContourFrame::PaintMain(TBitmap32& bitmap) {
  {
    QImage image = WrapBitmap(bitmap);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromRgba(kMainBackground));
    painter.setRenderHint(QPainter::Antialiasing);
    FillCompound(painter, model_.Result.get(), view_.ViewAffine, kWhite);
  }
  DrawItems(bitmap, model_.Items, view_.ViewAffine);
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  StrokeCompound(painter, model_.Result.get(), view_.ViewAffine, FramePen(model_.StrokeColor(), 0));
  DrawViewCaption(painter, Caption());
}

void TOutlineContourFrame::PaintSecond(TBitmap32& bitmap) {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.fillRect(image.rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  StrokeCompound(painter, model_.Source.get(), view_.ViewAffine, FramePen(kSourceStroke, 0));
  StrokeCompound(painter, model_.Result.get(), view_.ViewAffine,
                 FramePen(model_.StrokeColor(), model_.UseCutColor ? 0.0f : 1.0f));
  DrawViewCaption(painter, Caption());
}

TRef<TCompoundGeo> RunOutlineContourFrame(TZnDocument& doc, QWidget* parent, const TCurveFrameServices& services) {
  auto* frame = new TOutlineContourFrame(services);
  frame->Init(&doc);
  TImageEditorForm form(parent, services.Help, "ContourCut", frame);
  form.setWindowTitle(QStringLiteral("Create Outline/Cut-Contour"));
  if (form.exec() != QDialog::Accepted) return nullptr;
  return frame->Model().Result;
}

}  // namespace zn
