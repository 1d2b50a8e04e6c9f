/*
 * Builds the outline panel, ties its controls to property ids and paints the two previews. A
 * user's change arrives in SetData, which passes parameters to the model and runs commands itself.
 * The model rebuilds the outline while storing a parameter, so the frame has only to refresh the
 * controls and redraw. Init must come before the frame is shown, because it supplies the objects,
 * the view bounds and the units of the caption. The first show may also lead to a question whose
 * answer switches on image tracing.
 */
#include "controls/curve_frames/outline_contour_frame.h"

#include <cmath>
#include <exception>

#include <QColorDialog>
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
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/curve_frames/curve_frame_painting.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "document/document_work_space.h"
#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"

namespace zn {

namespace {

constexpr TColor32 kMainBackground = 0xFFE0E0E0;
constexpr TColor32 kSourceStroke = 0xFFC0C0C0;
constexpr TColor32 kWhite = 0xFFFFFFFF;
// The limit is in millimetres for the absolute field and in per cent for the relative one. The
// relative control works on fractions, so it gets 1000 / 100 = 10 as its limit and shows that as
// 1000.
constexpr double kDistanceLimit = 1000;

}  // namespace

TOutlineContourFrame::TOutlineContourFrame(TCurveFrameServices services, QWidget* parent)
    : TCurvePreviewFrame(parent), services_(std::move(services)) {
  // The callbacks are read from the member because the constructor's parameter has already been
  // moved from. The model needs them before AutoVectorize can trace anything.
  model_.TraceImages = services_.TraceImages;
  model_.TraceEffects = services_.TraceEffects;
  TOwnControls& own = OwnControls();
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new TThemePageControl(services_.Drawers, this);
  auto* page = new QWidget(tabs);
  auto* pageLayout = new QVBoxLayout(page);
  tabs->addTab(page, QStringLiteral("Crop Image"));
  outer->addWidget(tabs);

  auto* options = new QGroupBox(QStringLiteral("Outline Options"), page);
  auto* optionsLayout = new QVBoxLayout(options);
  relativeLabel_ = new QLabel(QStringLiteral("Outline (%)"), options);
  // The relative distance is a fraction, shown in per cent.
  relative_ = own.NumberControl(kOutlineRelative, -kDistanceLimit / 100, kDistanceLimit / 100, 2);
  relative_->SetScale(100);
  absoluteLabel_ = new QLabel(QStringLiteral("Outline"), options);
  absolute_ = WithUnit(own.NumberControl(kOutlineAbsolute, -kDistanceLimit, kDistanceLimit, 2), QStringLiteral("mm"));
  TComboboxCtrl* cornerStyle = own.ListControl(
      kOutlineCornerStyle,
      {QStringLiteral("Rounded Tip"), QStringLiteral("Miter"), QStringLiteral("Round"), QStringLiteral("Bevel")});
  // The rows carry the values 1 to 4 instead of their positions, since OutlineJoinStyle counts
  // corner styles from 1. "Miter", the second row, stands for 2.
  cornerStyle->ItemValues = {1, 2, 3, 4};
  QToolButton* outlineHelp = HelpPopupButton(options);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Scale Mode"), options));
  optionsLayout->addWidget(
      own.ListControl(kOutlineScaleMode, {QStringLiteral("Relative"), QStringLiteral("Absolute")}));
  optionsLayout->addWidget(relativeLabel_);
  optionsLayout->addWidget(relative_);
  optionsLayout->addWidget(absoluteLabel_);
  optionsLayout->addWidget(absolute_);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Corner Style"), options));
  optionsLayout->addWidget(cornerStyle);
  optionsLayout->addWidget(own.CheckControl(QStringLiteral("Keep Holes"), kOutlineKeepHoles));
  auto* resetRow = new QHBoxLayout;
  resetRow->addWidget(own.CommandControl(QStringLiteral("Reset"), kOutlineReset));
  resetRow->addStretch();
  resetRow->addWidget(outlineHelp);
  optionsLayout->addLayout(resetRow);
  pageLayout->addWidget(options);

  auto* images = new QGroupBox(QStringLiteral("Image/Effect Options"), page);
  auto* imagesLayout = new QVBoxLayout(images);
  TStaticCheckBox* traceImages = own.CheckControl(QStringLiteral("Auto-trace Images"), kOutlineTraceImages);
  traceImages->setToolTip(QStringLiteral("Auto-trace all images that have a mask"));
  TStaticCheckBox* traceEffects = own.CheckControl(QStringLiteral("Auto-trace Effects"), kOutlineTraceEffects);
  traceEffects->setToolTip(QStringLiteral("Auto-trace all soft effects, such as Soft Shadows, etc."));
  QToolButton* imagesHelp = HelpPopupButton(images);
  imagesLayout->addWidget(traceImages);
  imagesLayout->addWidget(traceEffects);
  auto* vectorRow = new QHBoxLayout;
  vectorRow->addWidget(own.CommandControl(QStringLiteral("Auto Vectorize"), kOutlineAutoVectorize));
  vectorRow->addStretch();
  vectorRow->addWidget(imagesHelp);
  imagesLayout->addLayout(vectorRow);
  pageLayout->addWidget(images);

  auto* colors = new QGroupBox(QStringLiteral("Color Options"), page);
  auto* colorsLayout = new QVBoxLayout(colors);
  // The colour is chosen in a colour dialog and sent as the property's
  // command; the button is offered only while the cut colour is off.
  solidColor_ = new QPushButton(QStringLiteral("Solid Color"), colors);
  solidColor_->setObjectName(QStringLiteral("SolidColor"));
  colorsLayout->addWidget(own.CheckControl(QStringLiteral("Create Contours using Cut Color"), kOutlineCutColor));
  colorsLayout->addWidget(solidColor_);
  pageLayout->addWidget(colors);
  pageLayout->addStretch();

  // The button is a plain Qt one without a property id of its own, so its click has to be
  // connected by hand.
  connect(solidColor_, &QPushButton::clicked, this, [this] { PickSolidColor(); });
  ConnectHelpPopup(*outlineHelp, services_.Help, "contour_cut_outline_options.html");
  ConnectHelpPopup(*imagesHelp, services_.Help, "contour_cut_effects_options.html");
  UpdateControls();
}

// The model gathers first, as the view takes its content bounds from the result. The units are
// held by pointer, so the document's work space must outlive the frame's use of them.
void TOutlineContourFrame::Init(TZnDocument* doc) {
  view_ = {};
  model_.Init(doc);
  units_ = &DocumentWorkSpace(doc);
  view_.ContentBounds = model_.ItemBounds;
  UpdateControls();
}

// For the two commands a non-null answer means that the command can be run; the 0 in it carries no
// setting.
std::unique_ptr<TData> TOutlineContourFrame::GetData(int32_t id) const {
  if (std::unique_ptr<TData> data = GetViewData(id)) return data;
  switch (id) {
    case kOutlineReset: return std::make_unique<TDataInt>(id, 0);
    case kOutlineAutoVectorize:
      return model_.AutoTraceImages || model_.AutoTraceEffects ? std::make_unique<TDataInt>(id, 0) : nullptr;
    default: return model_.GetData(id);
  }
}

bool TOutlineContourFrame::SetData(const TData& data) {
  switch (data.ID) {
    case kFrameIdViewMode: return SetViewData(data);
    case kOutlineReset: Reset(); return true;
    case kOutlineAutoVectorize:
      // The same test that GetData answers with decides whether the command may run, so a write is
      // refused while both trace options are off.
      if (!GetData(kOutlineAutoVectorize)) return false;
      AutoVectorize();
      return true;
    default: break;
  }
  const bool stored = model_.SetData(data);
  // The controls are refreshed even when the model refuses the value, so that they go back to what
  // is really stored. The pictures are redrawn only after a stored change.
  UpdateControls();
  if (stored) Redraw();
  return stored;
}

void TOutlineContourFrame::UpdateControls() {
  ShowValues();
  // A scale mode of 0 or less is relative, a greater one absolute. Switching merely swaps the
  // visible field, because the model keeps both numbers in step.
  const bool relative = model_.ScaleMode <= 0;
  relativeLabel_->setVisible(relative);
  relative_->setVisible(relative);
  absoluteLabel_->setVisible(!relative);
  absolute_->setVisible(!relative);
  // The model answers null for the solid colour while the cut colour is in use, and that greys out
  // the button.
  solidColor_->setEnabled(GetData(kOutlineSolidColor) != nullptr);
}

// ResetParams only sets fields, unlike the model's SetData, so the preparing and building have to
// be done here. The distance is back at 0 and both trace options are off; outlines already traced
// stay in the model for later use.
void TOutlineContourFrame::Reset() {
  model_.ResetParams();
  UpdateControls();
  if (!model_.Prepared) model_.Prepare();
  model_.Build();
  Redraw();
}

// Tracing changes no parameter, so the controls need no refresh here.
void TOutlineContourFrame::AutoVectorize() {
  model_.AutoVectorize();
  Redraw();
}

void TOutlineContourFrame::PickSolidColor() {
  // The stored colour carries reference bits above its 24 RGB bits, and these are cut off for the
  // dialog. On the way back the alpha byte is dropped: red, 0xFFFF0000 in Qt, is sent as 0xFF0000
  // and the model adds its reference bits again.
  const auto rgb = static_cast<uint32_t>(model_.SolidColor) & 0xFFFFFF;
  const QColor color = QColorDialog::getColor(QColor::fromRgb(rgb), this);
  // Qt returns an invalid colour when the dialog is cancelled, and the old one then stays.
  if (!color.isValid()) return;
  OwnControls().SubmitOwnData(
      std::make_unique<TDataInt>(kOutlineSolidColor, static_cast<int32_t>(color.rgb() & 0xFFFFFF)));
}

void TOutlineContourFrame::showEvent(QShowEvent* event) {
  TCurvePreviewFrame::showEvent(event);
  if (asked_) return;
  // Set before the call is queued, so hiding and showing the frame again does not ask twice.
  asked_ = true;
  // Asked once the dialog is on screen, not from inside its show.
  QTimer::singleShot(0, this, [this] { AskAboutImages(); });
}

void TOutlineContourFrame::AskAboutImages() {
  if (!model_.ImagesDetected) return;
  // A Confirm callback, when given, takes the place of the message box.
  const bool yes = services_.Confirm ? services_.Confirm(kImagesQuestion)
                                     : QMessageBox::question(this, windowTitle(), QString::fromUtf8(kImagesQuestion),
                                                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  if (!yes) return;
  // The option must be on first, because AutoVectorize skips images without it. Going through
  // SetData also ticks the check box.
  SetData(TDataBool(kOutlineTraceImages, true));
  AutoVectorize();
}

// Distance is the one in effect in either scale mode, and the fraction is rounded to whole per
// cent: 0.256 is written as 26 %. Without units, or when formatting throws, the caption is empty,
// so painting goes on.
std::string TOutlineContourFrame::Caption() const {
  if (!units_) return {};
  try {
    return "Outline: " + units_->FormatLength(kFormatAddSuffix, model_.Distance) + " (" +
           std::to_string(std::lround(model_.Relative * 100.0)) + " %)";
  } catch (const std::exception&) {
    return {};
  }
}

// The layers go from bottom to top: the outline filled in white on grey, the objects, then the
// outline's stroke, which the objects would otherwise cover.
void TOutlineContourFrame::PaintMain(TBitmap32& bitmap) {
  {
    QImage image = WrapBitmap(bitmap);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromRgba(kMainBackground));
    painter.setRenderHint(QPainter::Antialiasing);
    FillCompound(painter, model_.Result.get(), view_.ViewAffine, kWhite);
  }
  // The block above ends its painter before DrawItems works on the same bitmap; a second painter
  // is opened for the stroke and the caption.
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
  // The source outlines are drawn first in light grey, so the result stays visible where the two
  // coincide, as they may at distance 0.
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
  // The result is taken while the form and its frame still exist. The returned reference keeps the
  // geometry alive after both are gone.
  return frame->Model().Result;
}

}  // namespace zn
