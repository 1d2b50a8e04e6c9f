// Mouse editing of a dimension: hit tests, the seven handles (measured
// points, dimension line, extension lines), the right click that switches
// the label, and dragging out a new dimension or guide from a tool's
// template. A drag edits the preview copy; its end makes one undo step.
#include <algorithm>
#include <cmath>

#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "drawing/preview/drawable_preview_job.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {
namespace {

// The handle of a creation.
constexpr int32_t kCreateDimensionHandle = -1;
constexpr int32_t kGuideLineHandle = 7;
// The creation bit of the edit context, and the shift and button bits of a
// mouse record.
constexpr uint8_t kCreateContext = 0x08;
constexpr uint8_t kShiftBit = 0x01;
constexpr uint8_t kRightButton = 0x10;
// Mouse-up result bits: an undo step waits; it creates an object.
constexpr uint8_t kChangeWaits = 0x04;
// Set together with kChangeWaits, so a finished creation reports 0x84 and an edit of an existing
// dimension 0x04.
constexpr uint8_t kCreatedObject = 0x80;
// Hits lie within this many pointer pixels.
constexpr float kHitPixels = 8;
// Edge snaps pull from this many pointer pixels.
constexpr float kEdgeSnapPixels = 4;
// An unlabelled guide's point handles never win.
constexpr float kUnlabelledGuideExtra = 10000;
// Equals the reach used when an unlabelled guide is drawn on screen; a smaller value here would
// leave the outer parts of the drawn line impossible to hit.
constexpr float kEditGuideReach = 10000;
constexpr uint16_t kEditFlags = 66;
constexpr uint16_t kHiddenFlag = 0x1000;
constexpr int32_t kEditModes[] = {1, 4, 5, 41};
constexpr int32_t kPreviewModeLive = 1;
constexpr float kPreviewMargin = 10;

// The coordinates of a kind along its measured axis and across it.
struct TAxes {
  bool X;
  float Along(const TPoint2D& p) const { return X ? p.X : p.Y; }
  float Across(const TPoint2D& p) const { return X ? p.Y : p.X; }
  // The reference forms let a step write one coordinate without branching on the kind: for a
  // vertical dimension Along writes Y and Across writes X.
  float& Along(TPoint2D& p) const { return X ? p.X : p.Y; }
  float& Across(TPoint2D& p) const { return X ? p.Y : p.X; }
  int32_t FirstAlong() const { return X ? kDimFirstX : kDimFirstY; }
  int32_t SecondAlong() const { return X ? kDimSecondX : kDimSecondY; }
  int32_t SecondAcross() const { return X ? kDimSecondY : kDimSecondX; }
  // The rectangle's edges along and across the axis.
  float Low(const TRect2D& r) const { return X ? r.Left : r.Top; }
  float High(const TRect2D& r) const { return X ? r.Right : r.Bottom; }
  float LowAcross(const TRect2D& r) const { return X ? r.Top : r.Left; }
  float HighAcross(const TRect2D& r) const { return X ? r.Bottom : r.Right; }
};

// Moves V onto the nearest of Low, High and their middle when it lies
// within Reach (ties keep the earlier one).
void EdgeSnap(float& v, float low, float high, float reach) {
  // The high edge is the first candidate, then the low edge, then the middle. With edges 0 and 100
  // and a reach of 4, v = 97 gives a best of -3 and becomes 100, while v = 90 is 10 away and stays
  // put.
  float best = v - high;
  for (float d : {v - low, v - (low + high) / 2})
    if (std::fabs(d) < std::fabs(best)) best = d;
  if (std::fabs(best) <= reach) v -= best;
}

// The two coordinates snap independently, so a point may catch one edge, a corner, or the centre
// of the rectangle.
void EdgeSnapPoint(TPoint2D& q, const TRect2D& r, float reach) {
  EdgeSnap(q.X, r.Left, r.Right, reach);
  EdgeSnap(q.Y, r.Top, r.Bottom, reach);
}

// The stored form of a coordinate tied to a rectangle: 150 between 100 and 300 is (150 - 100) /
// 200 = 0.25. Values outside the rectangle fall below 0 or above 1 and are not clamped here.
float Relative(float v, float low, float size) { return SafeDivide(v - low, size); }

}  // namespace

// ---- Hit tests -------------------------------------------------------------------

uint16_t TznDimObj::GetEditFlags() { return GetStyle().Shown ? kEditFlags : kEditFlags | kHiddenFlag; }

bool TznDimObj::SupportsEditMode(int32_t mode) { return std::ranges::find(kEditModes, mode) != std::end(kEditModes); }

// The handle under P, or -1. Points are tried first and the nearest wins; lines count only when no
// point is in reach. A free dimension has no handles.
int32_t TznDimObj::HitHandle(const TPoint2D& p, float scale) {
  TDimPoints pts;
  if (State->Params.Kind() == dkFree || !GetPoints(false, pts)) return -1;
  const bool unlabelledGuide = IsGuide() && !State->Params.GetBool(kDimShowLabel);
  // Squared, because it is compared with DistSqr; the line tests further down square their
  // distances to match.
  float best = kHitPixels * scale * kHitPixels * scale;
  const float extra = unlabelledGuide ? kUnlabelledGuideExtra : 0;
  int32_t result = -1;
  const TPoint2D handles[] = {pts[5], pts[3], pts[2], pts[1]};
  for (int32_t i = 0; i < 4; ++i) {
    const float d = DistSqr(handles[i], p) + extra;
    if (d < best) {
      best = d;
      result = i + 1;
    }
  }
  // Lines meet at the point handles, so a point in reach must win here or it could never be
  // grabbed at the end of its line.
  if (result > 0) return result;
  const auto squared = [](float v) { return v * v; };
  if (squared(extra + SegmentDist(pts[2], pts[5], p)) < best)
    result = 6;
  else if (squared(extra + SegmentDist(pts[2], pts[1], p)) < best)
    result = 5;
  // The segment from the line's second end to the second measured point. It is tested last and
  // best is not lowered by the two tests before it, so handle 7 replaces 5 or 6 wherever this
  // segment is in reach too.
  TPoint2D a = pts[1], b = pts[3];
  if (unlabelledGuide) {
    const TAxes axes{IsXKind()};
    // The segment is moved to 10 units either side of the pointer across the axis, so the guide
    // can be grabbed anywhere along its length.
    axes.Across(a) = axes.Across(p) - 10;
    axes.Across(b) = axes.Across(p) + 10;
  }
  if (squared(SegmentDist(a, b, p)) < best) result = kGuideLineHandle;
  return result;
}

// Returns 3 for a hit and 0 for a miss. Hidden dimensions and locked guides can't be hit, and
// neither can an object whose points are not available.
uint8_t TznDimObj::HitTest(uint8_t /*flags*/, const TPoint2D& p, float tolerance) {
  const TDimStyle style = GetStyle();
  const TDimSettings* settings = Settings();
  TDimPoints pts;
  if (!style.Shown || (IsGuide() && settings && settings->LockGuides) || !GetPoints(false, pts)) return 0;
  const float reach = kHitPixels * tolerance;
  const auto near = [&](const TPoint2D& a, const TPoint2D& b) { return SegmentDist(a, b, p) < reach; };
  if (!IsGuide()) return near(pts[0], pts[5]) || near(pts[4], pts[3]) || near(pts[2], pts[1]) ? 3 : 0;
  if (State->Params.GetBool(kDimShowLabel)) {
    const bool selected = IsSelected();
    if (near(pts[4], pts[3])) return 3;
    // The line beside a guide's label reacts only while that guide line is available, and then in
    // guide mode 2 or when the object is selected; the first extension line needs the selection.
    if (style.GuideAvailable && (style.GuideMode == 2 || selected) && near(pts[2], pts[1])) return 3;
    return selected && near(pts[0], pts[5]) ? 3 : 0;
  }
  const TAxes axes{IsXKind()};
  TPoint2D a = pts[4], b = pts[3];
  axes.Across(a) = -kEditGuideReach;
  axes.Across(b) = kEditGuideReach;
  return near(a, b) ? 3 : 0;
}

// ---- Drags ---------------------------------------------------------------------------

bool TznDimObj::MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) {
  EditState.reset();
  if (!mode) return false;
  int32_t kind, handle = 0;
  bool snapStart = false;
  if (context & kCreateContext) {
    kind = kDimDragCreate;
    handle = IsGuide() ? kGuideLineHandle : kCreateDimensionHandle;
  } else if ((shift & kRightButton) && State->Params.Kind() != dkFree) {
    kind = kDimDragLabelSwitch;
  } else {
    handle = HitHandle({mouse.X, mouse.Y}, mouse.Scale);
    if (handle < 0) return false;
    kind = kDimDragHandle;
    snapStart = true;
  }
  // The preview copy has to exist before the steps below, since both the label stacking and the
  // label switch write to it.
  BeginPreview();
  EditState = std::make_unique<TEditStateData>();
  EditState->BeginDrag(mode, mouse, snapStart);
  EditState->Kind = kind;
  EditState->HandleIndex = handle;
  // Needs EditState to be set up already: the layer whose guides are searched is reached through
  // its edit mode.
  if (kind == kDimDragCreate && IsGuide() && IsXKind()) StackGuideLabel();
  if (kind == kDimDragLabelSwitch) {
    TDimParamObj& p = PreviewState->Params;
    // The switch happens at the press. MouseMove has no step for this kind, and MouseUp turns the
    // changed preview into the undo step even when the mouse never moved.
    p.SetBool(kDimShowLabel, !p.GetBool(kDimShowLabel));
  } else if (handle != kGuideLineHandle || kind == kDimDragHandle) {
    // Reached by handle drags and new dimensions. A guide being created skips it, which is why
    // UpdateFeedback must cope with a preview that has no view.
    AttachPreview();
  }
  return true;
}

uint8_t TznDimObj::MouseMove(const TMouseData& mouse, uint8_t shift) {
  if (!EditState) return 0;
  EditState->UpdateDrag(mouse, true);
  const bool guideCreation = EditState->Kind == kDimDragCreate && IsGuide();
  // A new guide follows the mouse from the first move; other drags wait until the drag counts as
  // started, so a plain click on a handle changes nothing.
  if (!guideCreation && !EditState->DragStarted) return 0;
  EditState->Result = 0;
  if (EditState->Kind == kDimDragHandle) {
    HandleStep(EditState->HandleIndex, shift | mouse.Shift);
  } else if (EditState->Kind == kDimDragCreate) {
    if (IsGuide())
      CreateGuideStep();
    else
      CreateDimensionStep(shift | mouse.Shift);
  }
  return EditState->Result;
}

uint8_t TznDimObj::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  if (!EditState) return 0;
  // One last step with the release position, so the result doesn't lag behind at the previous
  // move.
  MouseMove(mouse, mouse.Shift);
  EditState->ShowPreview(false);
  uint8_t result = 0;
  if (EditState->Kind == kDimDragCreate) {
    // A click without a drag creates no dimension, but it does create a guide. The undo is built
    // before EndPreview because CreateUndo clones the preview state.
    if (IsGuide() || EditState->DragStarted) undo = CreateUndo(EditState->EditMode.get());
    if (undo) result |= kChangeWaits | kCreatedObject;
    EndPreview();
  } else {
    // Also taken before EndPreview, while the edited copy is still there to compare. Without data
    // there is no undo step and the result stays 0.
    const TRef<TPreviewData> data = CreatePreviewData();
    EndPreview();
    if (data) {
      TReleaseList<TPreviewData> items;
      items.Add(TRef<TPreviewData>(data).Detach());
      undo = MakeRef<TznUndo_PreviewChanges>(kNodeEditDimensionCaption, -1, std::move(items));
      result |= kChangeWaits;
    }
  }
  EditState.reset();
  return result;
}

// Puts the new guide's label row at an absolute position 1.5 text heights below zero, then moves
// it past the rows of the layer's other guides of the same axis.
void TznDimObj::StackGuideLabel() {
  if (!IsGuide()) return;
  const TDimStyle style = GetStyle();
  TDimParamObj& target = GetState(true).Params;
  target.SetFloat(kDimLinePos, -1.5f * style.TextSize);
  target.SetFloat(kDimLineOffset, 0);
  target.SetBool(kDimLineAbsolute, true);
  const TRef<IznLinkObj> layer = EditState && EditState->EditMode ? EditState->EditMode->GetLayerLink() : nullptr;
  const auto* page = dynamic_cast<const TZnLink*>(layer.get());
  if (!page || !style.LabelShown) return;
  // The nearest label row across the guides' axis: the smallest y of the
  // other x guides' line starts (x for y guides).
  const bool x = IsXKind();
  bool found = false;
  float nearest = 0;
  for (int32_t i = 0; i < page->GetChildCount(); ++i) {
    auto* other = dynamic_cast<TznDimObj*>(page->GetChildObj(i));
    TDimPoints p;
    if (!other || other == this || !other->IsGuide() || other->IsXKind() != x || !other->GetPoints(false, p)) continue;
    const float row = x ? p[2].Y : p[2].X;
    nearest = found ? std::min(nearest, row) : row;
    found = true;
  }
  // With a text size of 12 the first guide's row is at -18. A second guide finds -18 as the
  // smallest row and goes to -18 - 36 = -54. If the smallest row is positive, the default of -18
  // is kept.
  if (found && nearest <= 0) target.SetFloat(kDimLinePos, std::min(0.0f, nearest) - 3 * style.TextSize);
}

// Builds a separate object from a clone of the preview state and inserts it as the layer's last
// child; the tool's template itself is never inserted. Null when the layer is not a TZnLink.
TRef<TZnUndo> TznDimObj::CreateUndo(IEditMode* mode) {
  const TRef<IznLinkObj> layer = mode ? mode->GetLayerLink() : nullptr;
  auto* parent = dynamic_cast<TZnLink*>(layer.get());
  if (!parent) return nullptr;
  auto created = MakeRef<TznDimObj>();
  created->SetState(GetState(true).Clone());
  created->State->ClearChangeMasks();
  // The array carries a counted reference of its own, since created gives up its reference on
  // return.
  TZnLink* const links[] = {TRef<TZnLink>(created.get()).Detach()};
  return MakeInsertLinksUndo(links, parent, true, kCreateDimensionCaption, parent->GetChildCount());
}

// ---- Steps -------------------------------------------------------------------------

void TznDimObj::HandleStep(int32_t handle, uint8_t shift) {
  // Each step starts from the committed points and the total drag offset and writes to the preview
  // copy, so repeated moves don't accumulate errors.
  if (State->Params.Kind() == dkFree) return;
  const TRect2D r = GetRefRect(), r2 = GetParentRect();
  TDimPoints pts;
  if (!RectIsValid(r) || !GetPoints(false, pts)) return;
  const TAxes axes{IsXKind()};
  TDimParamObj& target = PreviewState->Params;
  const TDimParamObj& committed = State->Params;
  const float reach = kEdgeSnapPixels * EditState->Tolerance;
  const float lowA = axes.Low(r), sizeA = axes.High(r) - lowA;
  const float lowC = axes.LowAcross(r), sizeC = axes.HighAcross(r) - lowC;
  const auto moved = [&](const TPoint2D& p) { return EditState->OffsetPoint(p); };
  // A snap shifts the drag offset; the point follows it.
  const auto snappedMoved = [&](const TPoint2D& p) {
    EditState->SnapPoint(moved(p));
    return moved(p);
  };
  // The parent rectangle is applied to the result of the first snap, so its edge wins when both
  // rectangles have one in reach.
  const auto edgeSnapped = [&](TPoint2D q) {
    EdgeSnapPoint(q, r, reach);
    EdgeSnapPoint(q, r2, reach);
    return q;
  };
  // The dimension line to coordinate C across the axis.
  const auto moveLine = [&](float c) {
    // Outside the parent rectangle the line is stored as a plain coordinate, inside it as a
    // fraction of the reference rectangle plus an offset.
    const bool absolute = c < axes.LowAcross(r2) || c > axes.HighAcross(r2);
    target.SetBool(kDimLineAbsolute, absolute);
    if (absolute) {
      target.SetFloat(kDimLinePos, c);
      return;
    }
    const float f = Relative(c, lowC, sizeC);
    // The fraction is clamped and the excess goes into the offset. For a reference from 100 to
    // 300, c = 150 gives 0.25 and 0, c = 350 gives 1 and 50, and c = 60 gives 0 and -40.
    target.SetFloat(kDimLinePos, f < 0 ? 0.0f : f > 1 ? 1.0f : f);
    target.SetFloat(kDimLineOffset, f < 0 ? c - lowC : f > 1 ? c - axes.HighAcross(r) : 0.0f);
  };
  const auto secondAlong = [&](const TPoint2D& q) {
    return committed.GetBool(kDimSecondRelative) ? axes.Along(q) - axes.Along(pts[5]) : Relative(axes.Along(q), lowA, sizeA);
  };
  // A second point stored as a distance from the first would travel along when the first moves.
  // Storing the new distance holds it still: second at 300, first moved to 120, stored 180.
  const auto keepSecond = [&](const TPoint2D& q) {
    if (committed.GetBool(kDimSecondRelative))
      target.SetFloat(axes.SecondAlong(), axes.Along(pts[3]) - axes.Along(q));
  };
  // With AlongOnly the other coordinate keeps its stored value, which is valid only while the
  // absolute flag stays as it was.
  const auto storeFirst = [&](const TPoint2D& q, bool absolute, bool alongOnly) {
    const float x = absolute ? q.X : Relative(q.X, r.Left, r.Right - r.Left);
    const float y = absolute ? q.Y : Relative(q.Y, r.Top, r.Bottom - r.Top);
    if (!alongOnly || axes.X) target.SetFloat(kDimFirstX, x);
    if (!alongOnly || !axes.X) target.SetFloat(kDimFirstY, y);
  };
  switch (handle) {
    case 1:
    case 6: {
      const TPoint2D q = edgeSnapped(snappedMoved(pts[5]));
      bool absolute = committed.GetBool(kDimFirstAbsolute);
      // Shift swaps between absolute and relative storage for the point handle alone, because only
      // that handle rewrites both coordinates in the new form.
      if (handle == 1 && (shift & kShiftBit)) absolute = !absolute;
      target.SetBool(kDimFirstAbsolute, absolute);
      storeFirst(q, absolute, handle == 6);
      keepSecond(q);
      break;
    }
    case 2:
    case 4:
    case 7: {
      const TPoint2D q = snappedMoved(pts[3]);
      target.SetFloat(axes.SecondAlong(), secondAlong(q));
      // The across position is always a fraction of the reference rectangle. Dragging a guide by
      // its line or its line end leaves it unchanged.
      if (handle == 2 || !IsGuide()) target.SetFloat(axes.SecondAcross(), Relative(axes.Across(q), lowC, sizeC));
      break;
    }
    case 3: {
      TPoint2D start = pts[2];
      // The mouse position less the drag offset, so adding the offset back puts the point at the
      // pointer across the axis. With shift, the dimension line therefore follows the pointer.
      axes.Across(start) = axes.Across(TPoint2D{EditState->CurrentMouse.X, EditState->CurrentMouse.Y}) -
                           axes.Across(TPoint2D{EditState->OffsetX, EditState->OffsetY});
      const TPoint2D q = edgeSnapped(snappedMoved(start));
      const bool absolute = committed.GetBool(kDimFirstAbsolute);
      target.SetFloat(axes.FirstAlong(), absolute ? axes.Along(q) : Relative(axes.Along(q), lowA, sizeA));
      keepSecond(q);
      if (shift & kShiftBit) moveLine(axes.Across(q));
      break;
    }
    case 5:
      moveLine(axes.Across(edgeSnapped(snappedMoved(MidPoint(pts[2], pts[1])))));
      break;
    default:
      return;
  }
  UpdateFeedback();
}

// Lays the new dimension from the press point to the pointer. The template's placement decides the
// orientation: it is vertical when its x axis runs mainly along document y.
void TznDimObj::CreateDimensionStep(uint8_t shift) {
  const TAffineMatrix placement = State->GetPlacement();
  const bool vertical = std::fabs(placement.M11) < std::fabs(placement.M12);
  const float dx = EditState->OffsetX, dy = EditState->OffsetY;
  TAffineMatrix m{EditState->StartMouse.X, EditState->StartMouse.Y, 1, 0, 0, 1};
  // Directions go into the matrix signs and the sizes stay positive. A drag of (-40, 25) gives M11
  // = -1 and a size of 40 by 25, or 25 by 25 with shift.
  if (!vertical) {
    if (dx < 0) m.M11 = -1;
    if (dy < 0) m.M22 = -1;
  } else {
    m.M11 = 0;
    m.M12 = dy < 0 ? -1.0f : 1.0f;
    m.M21 = dx < 0 ? -1.0f : 1.0f;
    m.M22 = 0;
  }
  // At least one unit each way, so a purely horizontal or vertical drag doesn't collapse the size
  // to zero.
  float w = std::max(std::fabs(dx), 1.0f), h = std::max(std::fabs(dy), 1.0f);
  if (shift & kShiftBit) w = h = std::min(w, h);
  TGeoParamSize& size = PreviewState->Size;
  size.SetPlacement(m);
  // In the vertical case the local x axis runs along document y, so the drag's height is the first
  // size and its width the second.
  size.SetFloat(0, vertical ? h : w);
  size.SetFloat(1, vertical ? w : h);
  UpdateFeedback();
}

// Moves only the guide's coordinate along its axis, stored as a distance from the first point or
// as a fraction of the reference rectangle, whichever the template uses.
void TznDimObj::CreateGuideStep() {
  const TRect2D r = GetRefRect();
  if (!RectIsValid(r)) return;
  const TAxes axes{IsXKind()};
  const TPoint2D pointer = EditState->OffsetPoint({EditState->StartMouse.X, EditState->StartMouse.Y});
  TDimParamObj& p = PreviewState->Params;
  TDimPoints pts;
  if (p.GetBool(kDimSecondRelative) && GetPoints(true, pts))
    p.SetFloat(axes.SecondAlong(), axes.Along(pointer) - axes.Along(pts[5]));
  else
    p.SetFloat(axes.SecondAlong(), Relative(axes.Along(pointer), axes.Low(r), axes.High(r) - axes.Low(r)));
  UpdateFeedback();
}

// ---- Live preview ---------------------------------------------------------------------

void TznDimObj::AttachPreview() {
  if (EditState && EditState->Preview && EditState->ViewLayer)
    EditState->Preview->Attach(kPreviewModeLive, EditState->ViewLayer.get(),
                               TPreviewObj::TDirectPainter::Bind<&TznDimObj::PaintPreviewDirect>(this),
                               TPreviewObj::TJobFactory::Bind<&TznDimObj::MakePreviewJob>(this));
}

// Paints nothing itself; the picture comes from the job made by MakePreviewJob.
bool TznDimObj::PaintPreviewDirect(int32_t, TCanvasEx&, const TPreviewObj::TAbortCheck&, TPreviewObj*) {
  return true;
}

// The overlay is refreshed before any early return, so drags without an attached preview still
// show movement.
void TznDimObj::UpdateFeedback() {
  RefreshOverlay();
  TPreviewObj* preview = EditState ? EditState->Preview : nullptr;
  const TRef<IViewLayer> view = EditState ? EditState->ViewLayer : nullptr;
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  // A guide pulled from the ruler shows only its overlay: its preview is
  // never attached.
  if (!preview || !preview->View || !matrix) return;
  // The restarted area comes from the preview state's bounds in view coordinates, so it must be
  // computed after the step has written its new values.
  preview->RestartOver(RectInflate(GetPreviewDrawBounds(matrix.get(), 1), kPreviewMargin), *view);
}

// Gives no job once the drag state is gone, as the preview rectangle and view matrix are both read
// from it.
std::unique_ptr<TPaintJob> TznDimObj::MakePreviewJob(int32_t level, TPreviewObj*) {
  if (!EditState || !EditState->Preview) return nullptr;
  return MakeDrawablePreviewJob(*this, EditState->Preview->PreviewRect, EditState->GetViewMatrix().get(), level, 2);
}

}  // namespace zn
