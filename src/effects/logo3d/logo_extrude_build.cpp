// The builders of T3DLogo: side walls (straight or bent through slabs),
// front faces (flat or bent) and the cast shadow. Every face curve is a
// closed polygon in screen space whose matrix is Placement and whose colour
// is the ARGB colour it is filled with.
#include <algorithm>
#include <cmath>

#include "effects/logo3d/logo_extrude.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

// Builds the coloured face polygons of the logo from the outlines that BuildOutlines left. Walls
// take two steps: BuildStraightSides or BuildBentSides projects the visible faces into Spans, then
// BuildSides lights them and makes the curves. The bent paths need BuildSlabs first, which cuts
// the outline into vertical strips, each then treated as flat. Fronts come from Polylines or the
// strips, and the shadow from Welded. Each builder first drops its own earlier result, so missing
// input leaves that result empty.
constexpr float kMergeTol = 0.0001f;
// One slab is made for each such step of Bend, plus one: Bend 1 gives 57 + 1 = 58 slabs across the
// width from -1 to 1.
constexpr float kRadiansPerSlab = 0.017453292f;
// Far beyond a full turn: a damaged bend angle must not ask for millions of
// slabs.
constexpr int32_t kMaxSlabs = 3600;
// Below this bend the front is drawn flat.
constexpr float kFlatFrontBend = 0.01f;

// A new closed polygon curve of Colour with Placement, open for points.
TGeoCurvePtr NewFaceCurve(const TAffineMatrix& placement, uint32_t colour) {
  // The curve is returned in the middle of an update; the caller must add its points and then call
  // EndUpdate.
  TGeoCurvePtr curve = TGeoCurve::Create(&placement);
  curve->Color = colour;
  curve->BeginUpdate(kMergeTol);
  return curve;
}

void AddPolygon(TGeoCurve& curve, std::initializer_list<TPoint2D> points) {
  for (const TPoint2D& p : points) curve.AddPoint(p);
  curve.EndContour(true);
}

// Calls Fn(P, Q) for every edge of the contour, from its last point round to
// it again.
template <class Fn>
void ForEachContourEdge(const TGeoCurve& curve, const TGeoContour& c, Fn&& fn) {
  if (c.LastIndex < c.FirstIndex) return;
  // Starting at the last point makes the closing edge come first: points 0, 1, 2 give (2,0),
  // (0,1), (1,2). A single point gives one edge of no length.
  TPoint2D p = curve.GetWorldPoint(c.LastIndex);
  for (int32_t i = c.FirstIndex; i <= c.LastIndex; ++i) {
    const TPoint2D q = curve.GetWorldPoint(i);
    fn(p, q);
    p = q;
  }
}

}  // namespace

template <class Fn>
void T3DLogo::ForEachWeldedEdge(Fn&& fn) const {
  if (!Welded) return;
  for (int32_t k = 0; k < Welded->GetContourCount(); ++k)
    ForEachContourEdge(*Welded, *Welded->GetContour(k),
                       [&](const TPoint2D& p, const TPoint2D& q) { fn(p, q, k); });
}

T3DSegPtr T3DLogo::VisibleFace(const TSegVertex& fs, const TSegVertex& fe, const TSegVertex& be,
                               const TSegVertex& bs) {
  auto face = std::make_unique<T3DSeg>();
  face->FrontStart = fs;
  face->FrontEnd = fe;
  face->BackEnd = be;
  face->BackStart = bs;
  // The sign of the area tells front from back, so the corners must keep this order. Faces seen
  // exactly edge-on have area 0 and are dropped too.
  if (ScreenArea(*face) >= 0) return nullptr;
  return face;
}

// ---- Side walls --------------------------------------------------------------------

void T3DLogo::BuildStraightSides() {
  Spans.reset();
  Bounds = Source ? Source->GetBounds() : kEmptyCurveBounds;
  if (AlmostZero(Depth) || !Welded) return;
  // The fallback bounds above serve only a logo without walls; from here Bounds grows from the
  // visible faces alone.
  Bounds = kEmptyCurveBounds;
  std::vector<T3DSegPtr> faces;
  ForEachWeldedEdge([&](const TPoint2D& p, const TPoint2D& q, int32_t) {
    T3DSegPtr face = VisibleFace(Project(p.X, p.Y, 0), Project(q.X, q.Y, 0), Project(q.X, q.Y, Depth),
                                 Project(p.X, p.Y, Depth));
    if (!face) return;
    SetNormal(*face);
    Bounds = RectUnion(Bounds, FaceScreenBounds(*face));
    faces.push_back(std::move(face));
  });
  Spans = std::make_unique<T3DSpanList>();
  Spans->Build(faces, Eye, Eye);
}

void T3DLogo::BuildSlabs() {
  SideSlabs.clear();
  FrontSlabs.clear();
  SlabColours.clear();
  if (AlmostZero(Bend) || !std::isfinite(Bend)) return;
  const int32_t n = static_cast<int32_t>(std::clamp(std::trunc(Bend / kRadiansPerSlab) + 1, 0.0f,
                                                    static_cast<float>(kMaxSlabs)));
  for (int32_t i = 0; i < n; ++i) {
    TRect2D slab{2.0f * i / n - 1, -2, 2.0f * (i + 1) / n - 1, 2};
    // The outer slabs reach one unit further, so points that rounding puts just past -1 or 1 are
    // not clipped away.
    if (i == 0) slab.Left -= 1;
    if (i == n - 1) slab.Right += 1;
    SideSlabs.push_back(std::make_unique<TClipPoly>(slab));
    FrontSlabs.push_back(std::make_unique<TClipPoly>(slab));
  }
  ForEachWeldedEdge([&](const TPoint2D& p, const TPoint2D& q, int32_t k) {
    // Each edge is offered to all slabs, since a long one may cross several and leave a piece in
    // each.
    for (auto& slab : SideSlabs) slab->AddClipped(p, q, k);
  });
  if (!Polylines) return;
  for (int32_t i = 0; i < Polylines->GetCount(); ++i) {
    const TGeoCurve& curve = *Polylines->GetCurve(i);
    for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
      // Tags count contours across all curves, not within one, so each tag is also the index of
      // its colour in SlabColours. BuildBentFront looks the colour up that way.
      const auto tag = static_cast<int32_t>(SlabColours.size());
      SlabColours.push_back(curve.Color);
      ForEachContourEdge(curve, *curve.GetContour(k), [&](const TPoint2D& p, const TPoint2D& q) {
        for (auto& slab : FrontSlabs) slab->AddClipped(p, q, tag);
      });
    }
  }
}

void T3DLogo::BuildBentSides() {
  Spans.reset();
  // The slabs must come from BuildSlabs with the current Welded outline and Bend; they are used
  // here as they are.
  if (AlmostZero(Depth) || SideSlabs.empty()) return;
  std::vector<T3DSegPtr> faces;
  for (const auto& slab : SideSlabs)
    for (const TClipLine& piece : slab->Lines) {
      const TPoint2D a = piece.Start, b = piece.Finish;
      T3DSegPtr face = VisibleFace(ProjectBent(a.X, a.Y, 0), ProjectBent(b.X, b.Y, 0), ProjectBent(b.X, b.Y, Depth),
                                   ProjectBent(a.X, a.Y, Depth));
      if (!face) continue;
      // The tangent towards the end of the whole unclipped edge.
      const TSegVertex along = ProjectBent(a.X + piece.Direction.X, a.Y + piece.Direction.Y, 0);
      SetNormalAlong(*face, Vec3Sub(along.Pos(), face->FrontStart.Pos()));
      faces.push_back(std::move(face));
    }
  Spans = std::make_unique<T3DSpanList>();
  Spans->Build(faces, Eye, Eye);
}

void T3DLogo::BuildSides() {
  SideGeo.Reset();
  if (!Spans) return;
  UpdateLight();
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  for (const auto& span : Spans->Spans)
    for (const T3DSegPtr& face : span->Faces) {
      // Light is applied here and not when the spans are built, so a change of colour or light
      // needs only this step again.
      face->Factor = Shade(GetNormal(*face));
      TGeoCurvePtr curve = NewFaceCurve(Placement, ShadeColor(SideColour | 0xFF000000u, face->Factor));
      AddPolygon(*curve, {face->FrontStart.Screen(), face->FrontEnd.Screen(), face->BackEnd.Screen(),
                          face->BackStart.Screen()});
      curve->EndUpdate();
      geo->Add(std::move(curve));
    }
  SideGeo = geo;
}

// ---- Front faces -------------------------------------------------------------------

void T3DLogo::BuildFront() {
  if (Bend > kFlatFrontBend) {
    BuildBentFront();
    return;
  }
  FrontGeo.Reset();
  if (!Polylines) return;
  UpdateLight();
  // A flat front has a single normal, so one square in the plane z = 0 gives the light factor for
  // all its curves. Visibility is not tested: the front is built even when turned away.
  T3DSeg reference;
  reference.FrontStart = Project(-1, -1, 0);
  reference.FrontEnd = Project(1, -1, 0);
  reference.BackEnd = Project(1, 1, 0);
  reference.BackStart = Project(-1, 1, 0);
  SetNormal(reference);
  const float factor = Shade(reference.Normal);
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  for (int32_t i = 0; i < Polylines->GetCount(); ++i) {
    const TGeoCurve& source = *Polylines->GetCurve(i);
    TGeoCurvePtr curve = NewFaceCurve(Placement, ShadeColor(source.Color, factor));
    for (int32_t k = 0; k < source.GetContourCount(); ++k) {
      bool any = false;
      // Only the start of each edge is added, which enters each point of the contour once. An
      // empty contour adds none and must not be ended, hence the flag.
      ForEachContourEdge(source, *source.GetContour(k), [&](const TPoint2D& p, const TPoint2D&) {
        curve->AddPoint(ProjectScreen(p.X, p.Y, 0));
        any = true;
      });
      if (any) curve->EndContour(true);
    }
    curve->EndUpdate();
    geo->Add(std::move(curve));
  }
  FrontGeo = geo;
}

void T3DLogo::BuildBentFront() {
  FrontGeo.Reset();
  UpdateLight();
  if (FrontSlabs.empty()) return;
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  for (const auto& slab : FrontSlabs) {
    const std::unique_ptr<TClipPoly> pieces = slab->Close();
    // Takes back the extra unit of the outer slabs, so the reference face covers just the part of
    // the logo the slab stands for.
    const float a = std::max(slab->Slab.Left, -1.0f), b = std::min(slab->Slab.Right, 1.0f);
    T3DSeg reference;
    // The reference only borrows the pieces, which are declared before it and so outlive it.
    reference.Clip = pieces.get();
    reference.FrontStart = ProjectBent(a, -1, 0);
    reference.FrontEnd = ProjectBent(b, -1, 0);
    reference.BackEnd = ProjectBent(b, 1, 0);
    reference.BackStart = ProjectBent(a, 1, 0);
    SetNormal(reference);
    // Visibility is decided slab by slab, so a strongly bent front can show some strips and lose
    // others.
    if (ScreenArea(reference) >= 0 || pieces->Lines.empty()) continue;
    reference.Factor = Shade(reference.Normal);
    TGeoCurvePtr curve;
    uint32_t colour = 0;
    bool contourOpen = false;
    int32_t tag = -1;
    TPoint2D lastT{};
    const auto finishCurve = [&] {
      if (!curve) return;
      if (contourOpen) curve->EndContour(true);
      contourOpen = false;
      curve->EndUpdate();
      geo->Add(std::move(curve));
    };
    for (const TClipLine& piece : pieces->Lines) {
      const TPoint2D s = ProjectBent(piece.Start.X, piece.Start.Y, 0).Screen();
      const TPoint2D t = ProjectBent(piece.Finish.X, piece.Finish.Y, 0).Screen();
      // A new tag starts a new contour, but a new curve only if the colour differs as well;
      // contours of one colour share a curve, which lets holes stay holes. The test for a missing
      // curve catches the first piece whatever its tag.
      if (piece.Value != tag || !curve) {
        if (curve && contourOpen) curve->EndContour(true);
        contourOpen = false;
        tag = piece.Value;
        const bool known = tag >= 0 && tag < static_cast<int32_t>(SlabColours.size());
        const uint32_t next = known ? SlabColours[static_cast<size_t>(tag)] | 0xFF000000u : 0;
        if (!curve || next != colour) {
          finishCurve();
          colour = next;
          curve = NewFaceCurve(Placement, ShadeColor(colour, reference.Factor) | 0xFF000000u);
        }
      } else {
        // Joins the previous piece to this one within the same contour: pieces A to B and C to D
        // enter as A, B, B, C, C, D.
        curve->AddPoint(lastT);
        curve->AddPoint(s);
      }
      curve->AddPoint(s);
      curve->AddPoint(t);
      contourOpen = true;
      lastT = t;
    }
    finishCurve();
  }
  if (geo->GetCount() > 0) FrontGeo = geo;
}

// ---- Shadow ------------------------------------------------------------------------

TSegVertex T3DLogo::ShadowPoint(const TPoint2D& p, float z) const {
  double x = p.X, y = p.Y, zz = z;
  const TVec3& l = Light;
  double t = 0;
  if (ShadowMode == 1 && l.Z < 0) {
    // Light points towards its source, so with l.Z below 0 t is negative and the point moves away
    // from the light to the plane z = Depth + ShadowDistance. Depth 0.1, distance 0.4, z = 0 and
    // l.Z = -0.5 give t = -1 and z = 0.5.
    t = (static_cast<double>(Depth) + ShadowDistance - z) / l.Z;
  } else if (ShadowMode == 2 && l.Y > 0 && Polylines) {
    // With y up, Top is the smallest y, so the floor lies ShadowDistance below the outline's
    // lowest point.
    t = (static_cast<double>(Polylines->GetBounds().Top) - ShadowDistance - p.Y) / l.Y;
  }
  x += t * l.X;
  y += t * l.Y;
  zz += t * l.Z;
  // The shadow is cast in the logo's own space and turned afterwards, so its wall or floor turns
  // with the logo.
  return Project(static_cast<float>(x), static_cast<float>(y), static_cast<float>(zz));
}

void T3DLogo::BuildShadow() {
  ShadowGeo.Reset();
  if (ShadowMode < 1 || !Welded) return;
  UpdateLight();
  TGeoCurvePtr curve = NewFaceCurve(Placement, kLogoShadowColour);
  int32_t contour = -1;
  ForEachWeldedEdge([&](const TPoint2D& p, const TPoint2D& q, int32_t k) {
    // Edges arrive contour by contour, so a changed index means the previous contour is complete.
    // The last one has no successor and is closed after the loop.
    if (k != contour && contour >= 0) curve->EndContour(true);
    contour = k;
    T3DSeg face;
    face.FrontStart = ShadowPoint(p, 0);
    face.FrontEnd = ShadowPoint(q, 0);
    face.BackEnd = ShadowPoint(q, Depth);
    face.BackStart = ShadowPoint(p, Depth);
    // The edge of the shadow is the copy of the edge that faces away.
    const bool back = ScreenArea(face) < 0;
    // Each edge adds both its ends from the chosen copy. Where neighbouring edges choose
    // differently, the contour steps between the front and back copies, which makes one outline
    // cover the shadow of the whole depth.
    curve->AddPoint((back ? face.BackStart : face.FrontStart).Screen());
    curve->AddPoint((back ? face.BackEnd : face.FrontEnd).Screen());
  });
  if (contour >= 0) curve->EndContour(true);
  curve->EndUpdate();
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  geo->Add(std::move(curve));
  ShadowGeo = geo;
}

}  // namespace zn
