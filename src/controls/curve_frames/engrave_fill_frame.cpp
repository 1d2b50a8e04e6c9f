/*
 * Offers the settings of an engraving tool path, computes the paths after a pause in the edits,
 * and draws them beside the source curves. An edit the model accepts is shown back in the controls
 * and restarts a countdown; when that runs out, Apply has the model compute and repaints.
 * Accepting during a countdown applies first, so the result follows the latest settings. Init has
 * to load the document's curves before the dialog runs, and RunEngraveFillFrame keeps that order.
 */
#include "controls/curve_frames/engrave_fill_frame.h"

#include <exception>

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/curve_frames/curve_frame_painting.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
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

}  // namespace

TEngraveFillFrame::TEngraveFillFrame(QWidget* parent) : TCurvePreviewFrame(parent) {
  timer_ = new QTimer(this);
  timer_->setInterval(kTickInterval);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });

  TOwnControls& own = OwnControls();
  auto* outer = new QVBoxLayout(this);
  settings_ = new QGroupBox(QStringLiteral("Tool Settings"), this);
  auto* form = new QFormLayout(settings_);
  form->addRow(QStringLiteral("Tool Diameter"),
               WithUnit(own.NumberControl(kEngraveToolDiameter, TEngraveFillModel::kMinDiameter,
                                          TEngraveFillModel::kMaxDiameter, 2),
                        QStringLiteral("mm")));
  const std::pair<const char*, int32_t> factors[] = {{"Flange Offset", kEngraveFlangeOffset},
                                                     {"Fill Offset", kEngraveFillOffset},
                                                     {"Hatch Offset", kEngraveHatchOffset}};
  for (const auto& [caption, id] : factors) form->addRow(QString::fromUtf8(caption), own.NumberControl(id, 0, 100, 2));
  TComboboxCtrl* fillType =
      own.ListControl(kEngraveFillType, {QStringLiteral("Zig-Zag Hatch"), QStringLiteral("Hatch Lines"),
                                         QStringLiteral("Contour Fill"), QStringLiteral("No Fill")});
  // Values pair with the captions by position, so both lists must keep the same order and length.
  // "No Fill" stands for 0. The directions below work the same way.
  fillType->ItemValues = {kFillZigzag, kFillLines, kFillContour, 0};
  TComboboxCtrl* fillDirection = own.ListControl(
      kEngraveFillDirection,
      {QStringLiteral("Horizontal"), QStringLiteral("45°"), QStringLiteral("Vertical"), QStringLiteral("135°")});
  fillDirection->ItemValues = {kHatchHorizontal, kHatchDiagonal45, kHatchVertical, kHatchDiagonal135};
  form->addRow(QStringLiteral("Fill Type"), fillType);
  form->addRow(QStringLiteral("Fill Direction"), fillDirection);
  form->addRow(own.CheckControl(QStringLiteral("Cut Original"), kEngraveCutOriginal));
  form->addRow(own.CheckControl(QStringLiteral("Cleanup Flange"), kEngraveCleanupFlange));
  QWidget* apply = own.CommandControl(QStringLiteral("Apply"), kEngraveApply);
  // Hidden but still a child of the frame, so the Apply command keeps a tool control with its id.
  apply->hide();
  outer->addWidget(settings_);
  outer->addWidget(apply);
  outer->addStretch();
  // Comes last because ShowValues finds only controls already placed below the frame. GetData also
  // resolves to this class here, which it would not in the base constructor.
  UpdateControls();
}

void TEngraveFillFrame::Init(TZnDocument* doc) {
  view_ = {};
  model_.Init(doc);
  // Read after the model's Init, which sets the source up. If Init throws, the view stays reset,
  // without these bounds.
  view_.ContentBounds = model_.SourceBounds;
  UpdateControls();
}

std::unique_ptr<TData> TEngraveFillFrame::GetData(int32_t id) const {
  // View ids go first. A null answer passes the id on, which also happens to kFrameIdHasResult
  // while there is no result.
  if (std::unique_ptr<TData> data = GetViewData(id)) return data;
  if (id == kEngraveApply) return std::make_unique<TDataInt>(id, 0);
  return model_.GetData(id);
}

bool TEngraveFillFrame::SetData(const TData& data) {
  // Handled before the model, so switching the view does not restart the countdown and recompute
  // the paths.
  if (data.ID == kFrameIdViewMode) return SetViewData(data);
  if (data.ID == kEngraveApply) {
    Apply();
    return true;
  }
  if (!model_.SetData(data)) return false;
  // The controls are refreshed from the model rather than from Data, so they show what it really
  // holds.
  UpdateControls();
  RestartCountdown();
  return true;
}

void TEngraveFillFrame::UpdateControls() { ShowValues(); }

void TEngraveFillFrame::RestartCountdown() {
  ticksLeft_ = kCountdownTicks;
  // Starting a running timer restarts its interval, so each edit puts the calculation off by the
  // full delay.
  timer_->start();
}

bool TEngraveFillFrame::CountdownRunning() const { return timer_->isActive(); }

void TEngraveFillFrame::Tick() {
  // With 3 ticks left, two timeouts leave 2 and 1, and the third reaches 0 and applies.
  if (--ticksLeft_ > 0) return;
  Apply();
}

void TEngraveFillFrame::Apply() {
  // Stopped first, so an Apply by command or on accept also cancels the pending countdown and the
  // paths are not computed a second time.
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
  // Only the first show starts a calculation; showing the frame again keeps the paths it has.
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
  // The builder works in its own bounds, so its points go to document coordinates first and then
  // through the view. If MappedBounds spans 0 to 100 and SourceBounds 50 to 60, work position 30
  // becomes 53 in the document.
  AffineRectToRect(builder->MappedBounds, builder->SourceBounds, workToDoc);
  return AffineConcat(workToDoc, view_.ViewAffine);
}

void TEngraveFillFrame::PaintMain(TBitmap32& bitmap) {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor::fromRgba(kPathsBackground));
  const TToolPathBuilder* builder = model_.Builder.get();
  // With no builder there are no paths yet, and the view shows just the background.
  if (!builder) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const TAffineMatrix work = WorkViewMatrix();
  const TRect2D sheet = TriPointsBoundingRect(AffineTransformTriPoints(work, RectToTriPoints(builder->MappedBounds)));
  const QRectF sheetRect = ToQRectF(sheet);
  // The sheet is already in view coordinates, so the shadow stays 8 pixels wide at any zoom. It is
  // painted before the sheet, which leaves only its right and bottom edges visible.
  painter.fillRect(sheetRect.translated(kShadowSize, kShadowSize), QColor::fromRgba(kShadow));
  painter.fillRect(sheetRect, Qt::white);
  // Later lists are painted over earlier ones, so the fill ends up on top of the boundary, flange
  // and source.
  StrokeCurveList(painter, builder->Source.get(), work,
                  FramePen(model_.CutOriginal ? kOriginalCut : kOriginalShown, 1.0f), false);
  StrokeCurveList(painter, builder->Flange.get(), work, FramePen(kFlangeColor, 1.0f), false);
  StrokeCurveList(painter, builder->HatchBoundary.get(), work, FramePen(kBoundaryColor, 1.0f, true), false);
  // A contour fill is drawn as whole contours; the other types are drawn segment by segment, so
  // separate hatch lines are not joined.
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
    // Open curves stand out in red against the closed ones in black. Width 0 keeps both as
    // hairlines at any zoom.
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
  // Also catches an Init that threw before a source was loaded. The frame has no parent at this
  // point, so it is deleted here by hand.
  if (!frame->HasSource()) {
    delete frame;
    return nullptr;
  }
  TImageEditorForm form(parent, services.Help, "EngravingFill", frame);
  form.setWindowTitle(QStringLiteral("Create Engraving Fill"));
  if (form.exec() != QDialog::Accepted) return nullptr;
  // Read while the form still exists; the returned reference keeps the geometry alive after the
  // form is gone.
  return frame->Model().Result;
}

}  // namespace zn
