// The inspector properties of a dimension: its kind, its line position, a
// guide's position and distance from its reference, the position and size
// of what it measures, plus the state's fill, generic and label properties.
#include <cmath>

#include "document/parametric/placement_props.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/data/data_list.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

// Numbers under which the values go out through GetPropList; the editable ones come back through
// SetPropData and SetGuideProp. A number changed here must change in kOwnActionIDs too, which
// writes several of them as literals.
enum : int32_t {
  kPropSwitchA = 167,
  kPropSwitchB = 168,
  kPropGuideX = 2005,
  kPropGuideY = 2006,
  kPropGuideDistanceX = 10049,
  kPropGuideDistanceY = 10050,
  kPropGuideRefX = 10070,
  kPropGuideRefY = 10071,
  kPropObjKind = 100176,
  kPropDimKind = 100235,
  kPropIsDynamic = 100236,
  kPropVertical = 100237,
  kPropFirstAbsolute = 100238,
  kPropLinePos = 100240,
  kPropIsFreeDim = 100357,
  kPropIsDynamicDim = 100358,
  kPropIsGuide = 100359,
  kPropGuideBefore = 100259,
  kPropLineAbsolute = 100260,
  kPropLabelRow = 100261,
  kPropFollow = 100263,
  kPropShowLabel = 100270,
};

// Numbers ExecutePropAction claims beyond those of the state. Among the literals, 100236, 100237,
// 100238 and 100240 are kPropIsDynamic, kPropVertical, kPropFirstAbsolute and kPropLinePos; 100239
// and 100250 have no name in the enum.
constexpr int32_t kOwnActionIDs[] = {kPropGuideX,       kPropGuideY,       kPropGuideDistanceX, kPropGuideDistanceY,
                                     kPropGuideRefX,    kPropGuideRefY,    100236,              100237,
                                     100238,            100239,            100240,              100250,
                                     kPropGuideBefore,  kPropLineAbsolute, kPropLabelRow,       kPropFollow,
                                     kPropShowLabel};

// Span after the position or size edit Data on a dimension along x (XKind)
// or y: a position moves the whole dimension; the size along the axis is
// the measured length (the second point moves), the size across it the
// reach of the extension lines (the line moves, the measured points stay,
// so it cannot be less than their spread). False when nothing changes.
bool ApplySpanEdit(const TData& data, bool xKind, TDimSpan& span) {
  float v = 0;
  // A NaN or infinite value would spread to the points and the line, so it counts as no change.
  if (!data.GetFloat(v) || !std::isfinite(v)) return false;
  const TRect2D e = DimSpanExtent(span, xKind);
  const auto move = [&](float dx, float dy) {
    span.First = {span.First.X + dx, span.First.Y + dy};
    span.Second = {span.Second.X + dx, span.Second.Y + dy};
    // Line is a coordinate across the measured axis, so it takes the y shift of an x dimension and
    // the x shift of a y dimension.
    span.Line += xKind ? dy : dx;
    return dx != 0 || dy != 0;
  };
  // The explicit reference return lets the size edit write straight into the span's point; without
  // it the lambda would return a copy.
  const auto along = [xKind](TPoint2D& q) -> float& { return xKind ? q.X : q.Y; };
  const auto across = [xKind](const TPoint2D& q) { return xKind ? q.Y : q.X; };
  switch (data.ID) {
    case kPropPosX:
      // The shift is the typed edge less the present one: with Left at 20 and 50 typed, both
      // points move 30 to the right.
      return move(v - e.Left, 0);
    case kPropPosY:
      return move(0, v - e.Top);
    case kPropWidth:
    case kPropHeight: {
      if (v <= 0) return false;
      // True when the edited size runs along the measured axis: the width of an x dimension or the
      // height of a y dimension.
      if ((data.ID == kPropWidth) == xKind) {
        const float first = along(span.First);
        // The second point stays on its side of the first. With the first at 40, the second at 10
        // and 50 typed, the second goes to 40 - 50 = -10. Coinciding points open towards larger
        // values.
        along(span.Second) = along(span.Second) >= first ? first + v : first - v;
        return true;
      }
      const float low = std::min(across(span.First), across(span.Second));
      const float high = std::max(across(span.First), across(span.Second));
      if (v < high - low) return false;
      // The line stays on its side of the points' middle, and the size counts from the farther
      // point. With points at 10 and 30, a line at 60 and 45 typed, 60 is past the middle 20, so
      // the line goes to 10 + 45 = 55; a line at 0 would go to 30 - 45 = -15.
      span.Line = span.Line >= (low + high) / 2 ? low + v : high - v;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// A horizontal or vertical dimension lies against its reference rectangle,
// so its size block places nothing: its position and size are those of its
// measured points and its line.
bool TznDimObj::GetSpan(bool preview, TRect2D& ref, TDimSpan& span) {
  TDimPoints p;
  if (!GetState(preview).Params.IsMeasuring()) return false;
  ref = GetRefRect();
  // On failure Span is untouched, though Ref may already hold the rectangle, so callers use
  // neither unless the result is true.
  if (!RectIsValid(ref) || !GetPoints(preview, p)) return false;
  span = DimSpanOf(p, IsXKind());
  return true;
}

// Every value the dimension publishes answers, so that a value typed for
// one reaches the dimension as any object's would.
std::unique_ptr<TData> TznDimObj::GetPropData(int32_t id) {
  // The state answers first. For any other number the full property list is built and searched, so
  // a value is found here exactly when GetPropList would publish it at that moment.
  if (auto item = State->GetPropData(id)) return item;
  TDataList list;
  GetPropList(list, 0);
  const TData* item = list.Find(id);
  // The list is local and ends with this call, so the caller gets a clone of the item found in it.
  return item ? item->Clone() : nullptr;
}

// Only tells whether the dimension takes the number; the value itself is applied by SetPropData.
bool TznDimObj::ExecutePropAction(int32_t id) {
  return State->HandlesProp(id) || std::ranges::find(kOwnActionIDs, id) != std::end(kOwnActionIDs);
}

void TznDimObj::GetPropList(TDataList& list, uint8_t flags) {
  // Bit 0 of Flags goes along with each value except the two switches, which pass false.
  const bool only = (flags & 1) != 0;
  const TDimParamObj& par = State->Params;
  State->PublishProps(list, only);
  list.SetBool(kPropSwitchA, true, false);
  // A measuring dimension tied to an object does not publish kPropSwitchB, and neither does a warp
  // child.
  const bool linkedDynamic = par.IsMeasuring() && Linked;
  if (!HasStatus(sfWarpChild, false) && !linkedDynamic) list.SetBool(kPropSwitchB, true, false);
  if (par.Kind() == dkFree) {
    list.SetInt(kPropObjKind, kObjKindFreeDim, only);
    list.SetBool(kPropIsFreeDim, true, only);
  } else {
    list.SetInt(kPropObjKind, GetObjKind(), only);
    list.SetBool(IsGuide() ? kPropIsGuide : kPropIsDynamicDim, true, only);
    // Following is offered only when the linked object has a parent link, since SwitchFollow
    // trades the object's own bounds for the rectangle of GetParentRect and back.
    if (Linked && Linked->GetParentLink()) list.SetBool(kPropFollow, par.GetBool(kDimFollowObject), only);
  }
  list.SetInt(kPropDimKind, par.Kind(), only);
  list.SetBool(kPropIsDynamic, par.Kind() > 0, only);
  // A free dimension has no reference rectangle to measure against, so the span, line and guide
  // values below are not published for it.
  if (par.Kind() == dkFree) return;
  TRect2D ref;
  TDimSpan span;
  if (GetSpan(false, ref, span)) {
    const TRect2D e = DimSpanExtent(span, IsXKind());
    list.SetFloat(kPropPosX, e.Left, only);
    list.SetFloat(kPropPosY, e.Top, only);
    list.SetFloat(kPropWidth, e.Right - e.Left, only);
    list.SetFloat(kPropHeight, e.Bottom - e.Top, only);
  }
  list.SetBool(kPropVertical, IsYKind(), only);
  list.SetBool(kPropFirstAbsolute, par.GetBool(kDimFirstAbsolute), only);
  TDimPoints p;
  const TRect2D r = GetRefRect();
  if (IsGuide() && RectIsValid(r) && GetPoints(false, p)) {
    list.SetBool(kPropShowLabel, par.GetBool(kDimShowLabel), only);
    if (IsXKind()) {
      list.SetFloat(kPropGuideX, p[4].X, only);
      // The distance is published without a sign; which side the guide lies on goes out separately
      // as kPropGuideBefore.
      list.SetFloat(kPropGuideDistanceX, std::fabs(p[1].X - p[2].X), only);
      // The reference point as a share of the rectangle: p[0].X at 60 between 20 and 100 gives 40
      // / 80 = 0.5.
      list.SetFloat(kPropGuideRefX, SafeDivide(p[0].X - r.Left, r.Right - r.Left), only);
      list.SetFloat(kPropLabelRow, p[2].Y, only);
      list.SetBool(kPropGuideBefore, p[1].X < p[2].X, only);
    } else {
      list.SetFloat(kPropGuideY, p[4].Y, only);
      list.SetFloat(kPropGuideDistanceY, std::fabs(p[1].Y - p[2].Y), only);
      list.SetFloat(kPropGuideRefY, SafeDivide(p[0].Y - r.Top, r.Bottom - r.Top), only);
      list.SetFloat(kPropLabelRow, p[2].X, only);
      list.SetBool(kPropGuideBefore, p[1].Y < p[2].Y, only);
    }
  }
  list.SetBool(kPropLineAbsolute, par.GetBool(kDimLineAbsolute), only);
  // Publishes the same slot that SetPropData writes for this number, so a value read and typed
  // back changes nothing.
  list.SetFloat(kPropLinePos, par.GetBool(kDimLineAbsolute) ? par.GetFloat(kDimLinePos) : par.GetFloat(kDimLineOffset),
                only);
}

// Turns one typed guide value into parameter slots. It returns false before writing anything when
// the number is not one of this guide's or the geometry is not available, and SetPropData then
// tries its own cases.
bool TznDimObj::SetGuideProp(const TData& data, TDimParamObj& target) {
  TDimPoints p;
  const TRect2D r = GetRefRect();
  if (!RectIsValid(r) || !GetPoints(false, p)) return false;
  const bool x = IsXKind();
  const int32_t id = data.ID;
  float v = 0;
  bool b = false;
  data.GetFloat(v);
  data.GetBool(b);
  const float low = x ? r.Left : r.Top, size = x ? r.Right - r.Left : r.Bottom - r.Top;
  const auto along = [x](const TPoint2D& q) { return x ? q.X : q.Y; };
  const int32_t second = x ? kDimSecondX : kDimSecondY, first = x ? kDimFirstX : kDimFirstY;
  // Decides what the second slot holds: a signed distance from the first point, or a share of the
  // reference rectangle.
  const bool relative = target.GetBool(kDimSecondRelative);
  if (id == (x ? kPropGuideX : kPropGuideY)) {
    // With a rectangle from 100 to 300, p[0] at 150 and 200 typed, the relative form stores 50 and
    // the other stores (200 - 100) / 200 = 0.5.
    target.SetFloat(second, relative ? v - along(p[0]) : SafeDivide(v - low, size));
  } else if (id == (x ? kPropGuideDistanceX : kPropGuideDistanceY)) {
    if (relative) {
      // The sign of the stored distance carries the side, so a stored -30 with 50 typed becomes
      // -50.
      target.SetFloat(second, target.GetFloat(second) < 0 ? -v : v);
    } else {
      // A share does not show the side by its sign, so the side is read from where the points lie
      // now.
      if (along(p[4]) < along(p[0])) v = -v;
      target.SetFloat(second, SafeDivide(along(p[0]) + v - low, size));
    }
  } else if (id == (x ? kPropGuideRefX : kPropGuideRefY)) {
    // The typed value is a share, but an absolute first point stores a coordinate: 0.25 in a
    // rectangle starting at 20 and 80 wide becomes 20 + 80 * 0.25 = 40.
    target.SetFloat(first, target.GetBool(kDimFirstAbsolute) ? low + size * v : v);
  } else if (id == kPropGuideBefore) {
    // Keeps the length and sets only the side: a negative distance puts the guide before its
    // reference. The share form adds p[5] to get a coordinate first.
    float d = std::fabs(along(p[3]) - along(p[5]));
    if (b) d = -d;
    target.SetFloat(second, relative ? d : SafeDivide(d + along(p[5]) - low, size));
  } else if (id == kPropLabelRow) {
    if (target.GetBool(kDimLineAbsolute)) {
      target.SetFloat(kDimLinePos, v);
    } else {
      // The label row runs across the measured axis.
      const float lowC = x ? r.Top : r.Left, highC = x ? r.Bottom : r.Right;
      // Inside the rectangle the row is a share without offset; outside, it is pinned to the
      // nearer edge and the rest becomes the offset. For a range of 0 to 200, -15 gives 0 and -15,
      // 230 gives 1 and 30, and 50 gives 0.25 and 0.
      if (v < lowC) {
        target.SetFloat(kDimLinePos, 0);
        target.SetFloat(kDimLineOffset, v - lowC);
      } else if (v > highC) {
        target.SetFloat(kDimLinePos, 1);
        target.SetFloat(kDimLineOffset, v - highC);
      } else {
        target.SetFloat(kDimLinePos, SafeDivide(v - lowC, highC - lowC));
        target.SetFloat(kDimLineOffset, 0);
      }
    }
  } else {
    return false;
  }
  return true;
}

bool TznDimObj::SetPropData(const TData* data) {
  if (!data) return false;
  TDimData& target = GetState(InPreview);
  TDimParamObj& par = target.Params;
  float v = 0;
  bool b = false;
  data->GetFloat(v);
  data->GetBool(b);
  // Placement numbers of a dimension that is not free end in this block and do not reach the
  // state's ApplyProp. An edit that changes nothing, or a size that is refused, still counts as
  // handled, but the stream is not marked stale.
  if (IsPlacementPropId(data->ID) && par.Kind() != dkFree) {
    TRect2D ref;
    TDimSpan span;
    if (!GetSpan(InPreview, ref, span)) return false;
    if (ApplySpanEdit(*data, IsXKind(), span)) {
      StoreDimSpan(par, ref, span);
      MarkStreamStale();
    }
    return true;
  }
  // A guide gets the first try, because some numbers also have a case below. kPropGuideX on a y
  // guide is refused by SetGuideProp and so moves the line, which for that kind lies at an x
  // position.
  bool handled = IsGuide() && SetGuideProp(*data, par);
  if (!handled) {
    handled = true;
    switch (data->ID) {
      case kPropGuideX:
      case kPropLinePos:
        par.SetFloat(par.GetBool(kDimLineAbsolute) ? kDimLinePos : kDimLineOffset, v);
        break;
      case kPropVertical:
        // The kind changes only within its family, so a guide stays a guide and a dimension stays
        // a dimension.
        par.SetInt(kDimKindSlot, IsGuide() ? (b ? dkYGuide : dkXGuide) : (b ? dkVertical : dkHorizontal));
        break;
      case kPropFirstAbsolute:
        // SwitchFirstAbsolute toggles, so without this comparison setting the present value again
        // would flip it.
        if (b != par.GetBool(kDimFirstAbsolute)) SwitchFirstAbsolute(InPreview);
        break;
      case kPropFollow:
        SwitchFollow(InPreview);
        break;
      case kPropShowLabel:
        par.SetBool(kDimShowLabel, b);
        break;
      default:
        handled = target.ApplyProp(*data);
    }
  }
  if (handled) MarkStreamStale();
  return handled;
}

// Rewrites the first point in the other unit so that it stays in place. In a rectangle from 100 to
// 300, a share of 0.25 becomes 0.25 * 200 + 100 = 150, and 150 turns back into 0.25. Without a
// valid rectangle both coordinates become 0.
void TznDimObj::SwitchFirstAbsolute(bool preview) {
  TDimParamObj& p = GetState(preview).Params;
  const TRect2D r = GetRefRect();
  float x = 0, y = 0;
  if (RectIsValid(r)) {
    const float w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (p.GetBool(kDimFirstAbsolute)) {
      x = (p.GetFloat(kDimFirstX) - r.Left) / w;
      y = (p.GetFloat(kDimFirstY) - r.Top) / h;
    } else {
      x = p.GetFloat(kDimFirstX) * w + r.Left;
      y = p.GetFloat(kDimFirstY) * h + r.Top;
    }
  }
  p.SetFloat(kDimFirstX, x);
  p.SetFloat(kDimFirstY, y);
  // Flipped last, because the conversion above reads the flag to know which unit it starts from.
  p.SetBool(kDimFirstAbsolute, !p.GetBool(kDimFirstAbsolute));
}

void TznDimObj::SwitchFollow(bool preview) {
  TDimData& state = GetState(preview);
  TDimParamObj& p = state.Params;
  TDimPoints pts;
  TRect2D r = GetParentRect();
  // The points are taken before the follow flag changes: they are the old geometry from which the
  // new slots are worked out.
  if (!GetPoints(preview, pts) || !RectIsValid(r)) return;
  if (p.GetBool(kDimFollowObject)) {
    p.SetBool(kDimFollowObject, false);
  } else {
    const auto* info = dynamic_cast<const IShapeBoundsInfo*>(Linked.get());
    TRect2D linked;
    // The bounds are checked before the flag is set, so a linked object without usable bounds
    // leaves the parameters as they were.
    if (!info || !info->GetShapeBounds(false, linked, nullptr) || !RectIsValid(linked)) return;
    r = linked;
    p.SetBool(kDimFollowObject, true);
  }
  // The geometry stays where it is while the reference changes.
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  const bool x = p.IsXKind();
  // An absolute first point does not depend on the rectangle, so only a share has to be worked out
  // again.
  if (!p.GetBool(kDimFirstAbsolute)) {
    p.SetFloat(kDimFirstX, SafeDivide(pts[5].X - r.Left, w));
    p.SetFloat(kDimFirstY, SafeDivide(pts[5].Y - r.Top, h));
  }
  // The line is fixed at its present coordinate and turned absolute, whichever form it had before.
  p.SetFloat(kDimLinePos, x ? pts[2].Y : pts[2].X);
  p.SetFloat(kDimLineOffset, 0);
  p.SetBool(kDimLineAbsolute, true);
  const bool relative = p.GetBool(kDimSecondRelative);
  if (x) {
    // Only the coordinate along the measured axis can be a distance; the one across it is stored
    // as a share either way. With pts[0].X at 150 and pts[4].X at 180 the relative form stores 30.
    p.SetFloat(kDimSecondX, relative ? pts[4].X - pts[0].X : SafeDivide(pts[3].X - r.Left, w));
    p.SetFloat(kDimSecondY, SafeDivide(pts[3].Y - r.Top, h));
  } else {
    p.SetFloat(kDimSecondY, relative ? pts[4].Y - pts[0].Y : SafeDivide(pts[3].Y - r.Top, h));
    p.SetFloat(kDimSecondX, SafeDivide(pts[3].X - r.Left, w));
  }
}

}  // namespace zn
