// Weed boxes, speed boxes, weed lines, align marks, and the commands on a
// whole colour (nesting, grouping, origin).
#include <algorithm>

#include <QApplication>
#include <QCursor>

#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_auto_group.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {

namespace {

// Pick radius of weed elements, in pixels.
constexpr float kWeedPickRadius = 5;
// HitTest's answer for a point on the outline.
constexpr int32_t kHitOutline = 3;

// The points become one contour in the order given. Closed is written after EndUpdate, so the
// caller's flag holds whatever EndContour(true) left behind.
std::unique_ptr<TGeoCurve> MakeMark(std::initializer_list<TPoint2D> points, bool closed, int32_t tag2) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kArrangeMergeTol);
  for (const TPoint2D& p : points) curve->AddPoint(p);
  curve->EndContour(true);
  curve->EndUpdate();
  curve->Closed = closed;
  curve->Tag2 = tag2;
  return curve;
}

// Shows the busy cursor while a long computation runs, also when it throws.
class TBusyCursor {
 public:
  TBusyCursor() {
    // Override cursors form a stack, so this set is paired with one restore in the destructor,
    // under the same test for an application object.
    if (qApp != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TBusyCursor() {
    if (qApp != nullptr) QApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time and take away an override it did not set.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

// The other two points lie kMarkSize * d from p on both axes. The sign of d picks the side: 1 puts
// them right of p, -1 left of it, so the pair PlaceAlignMark makes mirrors through p.
std::unique_ptr<TGeoCurve> MakeChevronH(TPoint2D p, float d) {
  return MakeMark({p, {p.X + kMarkSize * d, p.Y - kMarkSize * d}, {p.X + kMarkSize * d, p.Y + kMarkSize * d}},
                  false, kTagAlignMark);
}

std::unique_ptr<TGeoCurve> MakeChevronV(TPoint2D p, float d) {
  return MakeMark({p, {p.X - kMarkSize * d, p.Y + kMarkSize * d}, {p.X + kMarkSize * d, p.Y + kMarkSize * d}},
                  false, kTagAlignMark);
}

std::unique_ptr<TGeoCurve> MakeTriangleMark(TPoint2D p) {
  return MakeMark({{p.X + kTriangleHalfWidth, p.Y}, {p.X, p.Y + kMarkDistance}, {p.X - kTriangleHalfWidth, p.Y}},
                  true, kTagAlignSelected);
}

bool TCutArranger::AddWeedBox(bool weed) {
  const TGeoCutGroup* group = Model.CurrentGroup();
  const std::vector<TGeoCurve*> selected = Model.SelectedCurves();
  if (group == nullptr || selected.empty()) return false;
  TCompoundGeo& geo = *Model.JobGeometry();
  const int32_t id = Model.MaxGroupID() + 1;
  return Bracket(false, [&] {
    TRect2D bounds = CurvesBounds(selected);
    if (!IsValidCutBox(bounds)) return false;
    const float offset = Model.Manager()->WeedOffset;
    TGeoCurvePtr box = weed ? group->MakeWeedBox(bounds, true, offset) : group->MakeSpeedBox(bounds, offset);
    if (!box) return false;
    box->Color = static_cast<uint32_t>(group->ColorIndex);
    box->Tag = id;
    box->Tag2 = kTagWeedBox;
    // Box and curves share a fresh id, one above the highest in use, and so form one group. The
    // curves' earlier ids are overwritten.
    for (TGeoCurve* curve : selected) curve->Tag = id;
    geo.Add(std::move(box));
    Viewer().RebuildCurrentColor();
    return true;
  });
}

bool TCutArranger::SpeedBox() {
  // Breaking comes first because AddWeedBox reads the selection anew and has to see its result.
  BreakSelection();
  return AddWeedBox(false);
}

bool TCutArranger::DeleteWeedBoxes() {
  TCompoundGeo* geo = Model.JobGeometry();
  if (geo == nullptr) return false;
  return Bracket(false, [&] {
    bool any = false;
    // Runs from the end because Extract moves later curves down: taking out index 5 leaves 0 to 4
    // in place. The owner Extract returns is dropped, which destroys the curve.
    for (int32_t i = geo->GetCount() - 1; i >= 0; --i) {
      const TGeoCurve& c = *geo->GetCurve(i);
      if (TCutDialogModel::IsCurveSelected(&c) && (c.Tag2 & kCutCurveWeed) != 0 && Model.HasCurrentColor(c)) {
        geo->Extract(i);
        any = true;
      }
    }
    if (any) Viewer().RebuildCurrentColor();
    return any;
  });
}

bool TCutArranger::FlattenWeedBoxes() {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr || !group->AutoWeed || !group->WeedGeometry) return false;
  // The loop below empties this copy with Extract, so the group's own weed geometry keeps its
  // curves.
  const TRef<TCompoundGeo> weeds = group->WeedGeometry->Clone();
  TCompoundGeo& geo = *Model.JobGeometry();
  return Bracket(false, [&] {
    int32_t n = Model.MaxGroupID();
    const std::vector<TGeoCurve*> curves = group->GetCurves();
    for (int32_t i = 0; i < weeds->GetCount(); ++i) {
      TGeoCurve& weed = *weeds->GetCurve(i);
      weed.Tag = ++n;
      weed.Color = static_cast<uint32_t>(group->ColorIndex);
      weed.Tag2 = kTagWeedLine;
      // Curves are matched before anything is shifted, while boxes and curves share coordinates. A
      // curve inside two boxes keeps the id of the later one.
      for (TGeoCurve* curve : TGeoCutGroup::CurvesInRect(curves, weed.GetBounds())) curve->Tag = n;
    }
    // The automatic boxes were placed around the curves shifted by the weed
    // shift; the flattened job keeps them where they were.
    auto shift = [&](TGeoCurve& c) {
      TAffineMatrix m = c.GetMatrix();
      m.DX += group->WeedShift.X;
      m.DY += group->WeedShift.Y;
      c.SetMatrix(m);
    };
    // The list was taken before the boxes join the job, so no box is shifted twice.
    for (TGeoCurve* curve : curves) shift(*curve);
    while (weeds->GetCount() > 0) {
      TGeoCurvePtr weed = weeds->Extract(0);
      shift(*weed);
      geo.Add(std::move(weed));
    }
    geo.InvalidateBounds();
    // The boxes are now curves of the job. With the automatic ones off, a second call returns
    // false instead of adding them again.
    group->AutoWeed = 0;
    Viewer().RebuildCurrentColor();
    return true;
  });
}

bool TCutArranger::AddAlignMarks() {
  const std::vector<TGeoCurve*> selected = Model.SelectedCurves();
  if (selected.empty()) return false;
  TCompoundGeo& geo = *Model.JobGeometry();
  const int32_t id = Model.MaxGroupID() + 1;
  return Bracket(false, [&] {
    TRect2D b = CurvesBounds(selected);
    if (!IsValidCutBox(b)) return false;
    const float y = b.Bottom + kMarkDistance;
    // Bounds from 10 to 50 give marks at x = 10, 50 and 30, with their base at kMarkDistance past
    // b.Bottom.
    for (const float x : {b.Left, b.Right, (b.Left + b.Right) / 2}) {
      TGeoCurvePtr mark = MakeTriangleMark({x, y});
      mark->Color = static_cast<uint32_t>(Model.ColorIndex());
      mark->Tag = id;
      geo.Add(std::move(mark));
    }
    for (TGeoCurve* curve : selected) curve->Tag = id;
    Viewer().RebuildCurrentColor();
    return true;
  });
}

bool TCutArranger::PlaceAlignMark(TPoint2D p) {
  TCompoundGeo* geo = Model.JobGeometry();
  if (geo == nullptr || Model.ColorIndex() < 0) return false;
  const int32_t id = Model.MaxGroupID() + 1;
  return Bracket(false, [&] {
    for (const float d : {1.0f, -1.0f}) {
      TGeoCurvePtr mark = MakeChevronH(p, d);
      mark->Tag = id;
      mark->Color = static_cast<uint32_t>(Model.ColorIndex());
      geo->Add(std::move(mark));
      // The first mark replaces the selection and the second joins it, so the pair ends up
      // selected. The index is read right after Add, when the new mark is the last curve.
      Model.SelectCurves(geo->GetCount() - 1, d > 0 ? csSet : csAdd, true);
    }
    Viewer().RebuildCurrentColor();
    return true;
  });
}

bool TCutArranger::ToggleWeedLineAt(TPoint2D p, float scale) {
  TCompoundGeo* geo = Model.JobGeometry();
  if (geo == nullptr) return false;
  int32_t hit = -1;
  for (int32_t i = 0; i < geo->GetCount() && hit < 0; ++i) {
    const TGeoCurve& c = *geo->GetCurve(i);
    if ((c.Tag2 & kCutCurveWeed) != 0 && Model.HasCurrentColor(c) &&
        c.HitTest(p, scale, kWeedPickRadius) == kHitOutline)
      hit = i;
  }
  if (hit < 0) return false;
  if (const TGeoCutGroup* group = Model.CurrentGroup()) {
    // The toggled curve is made from the old one, so this must happen before Extract destroys it.
    // When nothing comes back the job stays as it was, yet the result is true because a weed line
    // was hit.
    if (TGeoCurvePtr toggled = group->ToggleWeedLine(*geo->GetCurve(hit), p, scale)) {
      Bracket(false, [&] {
        geo->Extract(hit);
        geo->Add(std::move(toggled));
        Viewer().RebuildCurrentColor();
        return true;
      });
    }
  }
  return true;
}

bool TCutArranger::NestCurrentColor() {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr || Model.JobGeometry() == nullptr) return false;
  // An offset of 3 gives 3.75, cut to 3, plus 1 makes 4. An offset of 0 gives 1, and a negative
  // one is held at 1.
  const int32_t spacing = std::max(1, static_cast<int32_t>(Model.Manager()->WeedOffset * 2.5f / 2) + 1);
  TBusyCursor busy;
  group->Nest(spacing);
  return true;
}

bool TCutArranger::AutoNest() {
  return Bracket(true, [&] { return NestCurrentColor(); });
}

bool TCutArranger::AutoGroup() {
  const TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr || group->GetCurves().empty()) return false;
  return Bracket(false, [&] {
    // Counting on from the highest id keeps the new groups apart from those already there.
    int32_t lastID = Model.MaxGroupID();
    return AssignAutoGroups(*group, false, kAutoGroupDistance, kAutoGroupDistance, lastID);
  });
}

bool TCutArranger::ResetOrigin() {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr) return false;
  return Bracket(true, [&] {
    group->ResetOrigin();
    return true;
  });
}

}  // namespace zn
