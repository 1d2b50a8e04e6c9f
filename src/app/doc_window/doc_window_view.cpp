// The document window's view: its commands, the zoom, the scroll bars, the
// rulers and the wheel.
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "app/doc_window/doc_window.h"
#include "app/doc_window/stretch_preview.h"
#include "app/doc_window/zoom_math.h"
#include "document/zn_document.h"
#include "drawing/generic_painters.h"
#include "drawing/mouse_clients/editable_rulers.h"
#include "drawing/overlay/canvas.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// The frost level of a frosted master page.
constexpr int32_t kFrostOn = 1;

}  // namespace

// A null widget, a widget without a screen and a resolution of zero or less all give 96, so
// callers can rely on a positive result.
double TQtScreenResolution::PixelsPerInch(const QWidget* widget) const {
  const QScreen* screen = widget ? widget->screen() : nullptr;
  const double ppi = screen ? screen->physicalDotsPerInch() : 0;
  return ppi > 0 ? ppi : 96.0;
}

// ---- Commands ---------------------------------------------------------------------

void TZnDocWindow::DispatchCommand(IUserCmd* cmd, TCmdContext context) {
  // A command without a payload is dropped, since everything further on works on the data alone.
  if (cmd && cmd->GetPayload()) DispatchData(*cmd->GetPayload(), context);
}

bool TZnDocWindow::DispatchData(const TData& data, TCmdContext context) {
  if (destroying_) return false;
  // The window gets the first say and the edit window sees only what it refuses. Once destruction
  // has begun, neither is reached.
  return HandleWindowCommand(data) || editWindow_->HandleData(data, context);
}

// Returns true when the command is used up, even if it changed nothing, as with a page command
// while no page is shown. A command that needs a flag but carries no boolean returns false and so
// goes on to the edit window.
bool TZnDocWindow::HandleWindowCommand(const TData& data) {
  IDocWindowPageCommands* pages = services_.PageCommands;
  IznLinkObj* page = pageLink_.get();
  bool flag = false;
  switch (data.ID) {
    case kPropShowRulers:
      ShowRulers(!RulersShown);
      return true;
    case kPropRulersShown:
      if (!data.GetBool(flag)) return false;
      ShowRulers(flag);
      return true;
    case kPropPrevPage:
      // The range is not checked here: from page 0 this passes -1, and the next page command can
      // pass one beyond the last. GoToPage receives the index as it is.
      GoToPage(PageIndex() - 1);
      return true;
    case kPropNextPage:
      GoToPage(PageIndex() + 1);
      return true;
    case kPropZoomIn:
      ZoomInStep();
      return true;
    case kPropZoomOut:
      ZoomOutStep();
      return true;
    case kPropZoomAll:
      // Goes round through DispatchData again with a zoom step, which has no case in this switch
      // and so ends at the edit window.
      DispatchData(TDataInt(kEditWindowZoomStep, kZoomToExtent), kViewBoxCmdContext);
      return true;
    case kPropPageThumbnails:
      thumbnails_->SetShown(!thumbnails_->IsShown());
      UpdateControls();
      return true;
    case kPropFirstPage:
      GoToPage(0);
      return true;
    case kPropLastPage:
      GoToPage(LastPageIndex());
      return true;
    case kPropFrostMaster:
      if (!data.GetBool(flag)) return false;
      SetFrost(flag);
      return true;
    case kPropShowMaster:
    case kPropSetMaster:
      if (!data.GetBool(flag)) return false;
      if (pages && page) {
        if (data.ID == kPropShowMaster)
          pages->SetShowMaster(page, flag);
        else
          pages->SetPageMaster(page, flag);
      }
      return true;
    case kPropNewPage:
      if (pages && page) pages->NewPage(page);
      return true;
    case kPropDeletePage:
      if (pages && page) pages->DeletePage(page);
      return true;
    case kPropPageSettings:
      if (pages && page) pages->EditPageSetup(page, 0);
      return true;
    default:
      return false;
  }
}

void TZnDocWindow::ShowRulers(bool show) {
  RulersShown = show;
  rulers_->Visible = show;
  rulers_->ShowRulers(show);
  if (services_.InvalidateProps) services_.InvalidateProps();
  editWindow_->UpdateClientOverlays();
}

void TZnDocWindow::SetFrost(bool frosted) {
  FrostShown = frosted;
  SetFrostLevel(frosted ? kFrostOn : 0);
  UpdateControls();
  // The frost changes how the whole view looks, so all of it is marked for painting, not just the
  // controls.
  viewBox_->Window->InvalidateAll();
}

// ---- Zoom ---------------------------------------------------------------------------

double TZnDocWindow::ViewSideMillimetres() const {
  // Shared by all windows and used only when the services supply no screen resolution.
  static const TQtScreenResolution qtScreen;
  const IScreenResolution& screen = services_.Screen ? *services_.Screen : qtScreen;
  return zn::ViewSideMillimetres(viewBox_->width(), viewBox_->height(), screen.PixelsPerInch(viewBox_));
}

std::string TZnDocWindow::ZoomText() const { return ZoomPercentText(viewBox_->GetRadius(), ViewSideMillimetres()); }

void TZnDocWindow::SetZoomFactor(double zoom) {
  // Written as a negation so that NaN is refused along with zero and negative factors.
  if (!(zoom > 0)) return;
  viewBox_->BeginUpdate();
  viewBox_->SetRadius(static_cast<float>(RadiusForZoom(zoom, ViewSideMillimetres())));
  viewBox_->EndUpdate();
}

// With stepOut the view zooms out once after fitting, which leaves some room around the rectangle.
// Both changes sit in one update bracket, so they count as a single change of view.
void TZnDocWindow::FitRect(const TRect2D& r, bool stepOut) {
  viewBox_->BeginUpdate();
  viewBox_->ZoomToRect(r);
  if (stepOut) viewBox_->ZoomOut();
  viewBox_->EndUpdate();
}

void TZnDocWindow::ChooseZoomRow(int32_t index) {
  // Also turns away -1, the index a combo box gives when no row is chosen.
  if (index < 0 || index >= static_cast<int32_t>(kZoomListRows.size())) return;
  const TZoomRow row = ZoomListRow(kZoomListRows[index]);
  const TPoint2D centre = viewBox_->GetCenter();
  switch (row.Choice) {
    case TZoomChoice::Factor:
    case TZoomChoice::Actual:
      SetZoomFactor(row.Factor);
      break;
    case TZoomChoice::Page:
      FitRect(PageRect, false);
      break;
    case TZoomChoice::Width:
      // The band is built at the current vertical centre, so fitting the width does not jump to
      // another part of the page; the height row does the same with the horizontal centre.
      FitRect(PageWidthBand(PageRect, centre.Y), false);
      break;
    case TZoomChoice::Height:
      FitRect(PageHeightBand(PageRect, centre.X), false);
      break;
    case TZoomChoice::Visible:
      ZoomToSelection();
      break;
    case TZoomChoice::FitAll:
      DispatchData(TDataInt(kEditWindowZoomStep, kZoomToExtent), kViewBoxCmdContext);
      break;
    case TZoomChoice::None:
      break;
  }
  // Done for every valid row, None included, so the box ends up showing the zoom in force and not
  // the wording of the row.
  zoomList_->setEditText(QString::fromStdString(ZoomText()));
}

void TZnDocWindow::ApplyTypedZoom(const std::string& text) {
  // Text that gives no factor leaves the view alone, and the next line replaces it with the
  // current zoom.
  if (const std::optional<double> zoom = TypedZoomFactor(text)) SetZoomFactor(*zoom);
  zoomList_->setEditText(QString::fromStdString(ZoomText()));
}

void TZnDocWindow::StretchPreview(bool zoomIn) {
  if (!viewBox_->isVisible() || viewBox_->width() <= 0 || viewBox_->height() <= 0) return;
  const QImage preview = zn::StretchPreview(viewBox_->grab().toImage(), zoomIn);
  TCanvas* canvas = viewBox_->BeginDirectPaint();
  if (!canvas) return;
  canvas->Painter().drawImage(0, 0, preview);
  viewBox_->EndDirectPaint(true);
}

void TZnDocWindow::ZoomInStep() {
  StretchPreview(true);
  DispatchData(TDataInt(kEditWindowZoomStep, kZoomStepIn), kViewBoxCmdContext);
}

void TZnDocWindow::ZoomOutStep() {
  StretchPreview(false);
  DispatchData(TDataInt(kEditWindowZoomStep, kZoomStepOut), kViewBoxCmdContext);
}

void TZnDocWindow::ZoomToSelection() {
  TZnDocument* doc = Document();
  if (!doc || !doc->Selection) return;
  TRect2D area{};
  bool any = false;
  for (const TRef<IInterface>& item : doc->Selection->GetList()) {
    TRect2D r{};
    // Drawing bounds are preferred to plain bounds, and an item that offers neither is left out.
    if (auto bounds = Supports<IDrawBounds>(item))
      r = bounds->GetDrawBounds(nullptr, 0);
    else if (auto sizeable = Supports<ISizeable>(item))
      r = sizeable->GetBounds(nullptr);
    else
      continue;
    // The first rectangle replaces the zero one instead of joining it. Otherwise an item from 10
    // to 20 would give an area from 0 to 20, pulled towards the origin.
    area = any ? RectUnion(area, RectNormalize(r)) : RectNormalize(r);
    any = true;
  }
  if (!any) return;
  area = RectInflate(area, 1);
  if (RectWidth(area) > 2 || RectHeight(area) > 2) FitRect(area, true);
}

void TZnDocWindow::WheelZoom(bool up, const QPoint& globalPos) {
  if (destroying_ || !isVisible()) return;
  // The wheel counts only while the pointer is over the view itself, not over the rulers or bars
  // around it.
  if (!viewBox_->rect().contains(viewBox_->mapFromGlobal(globalPos))) return;
  const double radius = viewBox_->GetRadius();
  viewBox_->BeginUpdate();
  // A smaller radius shows less of the page, so wheeling up divides and zooms in. The step is the
  // same both ways, so one notch up and one down return to the start, apart from rounding.
  viewBox_->SetRadius(static_cast<float>(up ? radius / kZoomStepFactor : radius * kZoomStepFactor));
  viewBox_->EndUpdate();
}

void TZnDocWindow::ActFitExtent(void*) { FitRect(ExtentRect, true); }

void TZnDocWindow::ActFitPage(void*) { FitRect(PageRect, true); }

void TZnDocWindow::ActZoomSelection(void*) { ZoomToSelection(); }

void TZnDocWindow::ActFitWidth(void*) {
  // Works from the page's width and the view's proportions, not from the current centre as the
  // width row of the zoom list does.
  FitRect(FitPageWidthRect(RectWidth(PageRect), viewBox_->width(), viewBox_->height()), false);
}

void TZnDocWindow::ActFitHeight(void*) {
  FitRect(FitPageHeightRect(RectHeight(PageRect), viewBox_->width(), viewBox_->height()), false);
}

// ---- The view's notifications ---------------------------------------------------------

void TZnDocWindow::ViewChanged(TViewWindow*) {
  if (destroying_) return;
  FollowView();
  // Calls the rulers directly; the window's own ShowRulers would also mark the properties out of
  // date on each move of the view.
  if (RulersShown && isVisible()) rulers_->ShowRulers(true);
}

void TZnDocWindow::WorkSpaceChanged(TWorkSpace*) {
  if (!destroying_) editWindow_->RetrackPosition();
}

void TZnDocWindow::FollowView() {
  zoomList_->setEditText(QString::fromStdString(ZoomText()));
  // The pixel and world rectangles are set together, as the ruler's scale depends on both.
  rulers_->SetPixelRect({0, 0, viewBox_->width(), viewBox_->height()});
  rulers_->SetWorldRect(viewBox_->GetVisibleRect());
}

void TZnDocWindow::UpdateScrollbars(const TRangeBarInfo& info) {
  if (destroying_) return;
  // Setting a range or value can move a bar; the guard makes ScrollBarMoved ignore such moves, so
  // they are not taken for the user's.
  scrollGuard_ = true;
  // A range 1000 wide with a page of 300 scrolls from 0 to 700; when the page is the larger, the
  // range is empty. It is set before the value because Qt clamps a value to the range in force.
  horzBar_->setRange(0, std::max(0, info.RangeWidth - info.PageWidth));
  horzBar_->setPageStep(info.PageWidth);
  horzBar_->setSingleStep(std::max(1, info.LineStepX));
  horzBar_->setValue(static_cast<int>(info.PositionX));
  vertBar_->setRange(0, std::max(0, info.RangeHeight - info.PageHeight));
  vertBar_->setPageStep(info.PageHeight);
  vertBar_->setSingleStep(std::max(1, info.LineStepY));
  vertBar_->setValue(static_cast<int>(info.PositionY));
  scrollGuard_ = false;
}

void TZnDocWindow::ScrollBarMoved(bool horizontal) {
  if (scrollGuard_ || destroying_) return;
  scrollGuard_ = true;
  // The conversion needs both bars, but only the moved axis is sent. The other coordinate keeps
  // its exact value, which the bar holds only as a whole number.
  const TPoint2D centre =
      viewBox_->ScrollPosToCenter(static_cast<float>(horzBar_->value()), static_cast<float>(vertBar_->value()));
  if (horizontal)
    DispatchData(TDataFloat(kEditWindowCentreX, centre.X), kViewBoxCmdContext);
  else
    DispatchData(TDataFloat(kEditWindowCentreY, centre.Y), kViewBoxCmdContext);
  scrollGuard_ = false;
}

void TZnDocWindow::RebuildLayers(TViewWindow*) {
  // A hidden window does no work here.
  if (destroying_ || !isVisible()) return;
  // A view without layers tells no one of its changes (an inactive window's
  // resize): the rulers catch up before they are drawn again.
  FollowView();
  editWindow_->UpdateClientOverlays();
}

}  // namespace zn
