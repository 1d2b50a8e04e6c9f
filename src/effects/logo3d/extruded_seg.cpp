/*
 * Computes the screen area, normal and bounds of side wall faces and sorts the faces back to front
 * for painting. Build gathers consecutive faces into spans, compares every pair of spans, and
 * emits them in rounds by how many others must still be painted before them. The comparison
 * descends from spans to faces to the corners of one face against two triangles of the other, and
 * at each level the first non-zero answer decides. Bounds and joins use the stored screen points,
 * so faces must be projected before Build is called.
 */
#include "effects/logo3d/extruded_seg.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

constexpr float kOverlapTol = 1e-6f;
constexpr double kSingularDet = 1e-12;

std::array<const TSegVertex*, 4> Corners(const T3DSeg& f) {
  return {&f.FrontStart, &f.FrontEnd, &f.BackEnd, &f.BackStart};
}

// Where P lies against the triangle U, V, W along the ray from the eye
// through P: -1 on or behind it, +1 in front, 0 when the ray misses it.
int32_t PointAgainstTriangle(const TVec3& p, const TVec3& u, const TVec3& v, const TVec3& w, double e1, double e2) {
  const double qx = e2 * p.X / (e1 + p.Z);
  const double qy = e2 * p.Y / (e1 + p.Z);
  // The point X = U + s (V - U) + t (W - U) of the triangle's plane that
  // projects onto Q, by Cramer's rule.
  const double ax = static_cast<double>(v.X) - u.X, ay = static_cast<double>(v.Y) - u.Y,
               az = static_cast<double>(v.Z) - u.Z;
  const double bx = static_cast<double>(w.X) - u.X, by = static_cast<double>(w.Y) - u.Y,
               bz = static_cast<double>(w.Z) - u.Z;
  const double a11 = e2 * ax - qx * az, a12 = e2 * bx - qx * bz;
  const double a21 = e2 * ay - qy * az, a22 = e2 * by - qy * bz;
  const double c1 = qx * (e1 + u.Z) - e2 * u.X;
  const double c2 = qy * (e1 + u.Z) - e2 * u.Y;
  const double det = a11 * a22 - a12 * a21;
  // A triangle seen edge-on leaves s and t at -1, which the range test below rejects as a miss.
  double s = -1, t = -1;
  if (std::fabs(det) >= kSingularDet) {
    s = (c1 * a22 - a12 * c2) / det;
    t = (a11 * c2 - c1 * a21) / det;
  }
  const double r = 1 - s - t;
  if (s < 0 || t < 0 || s > 1 || t > 1 || r < 0 || r > 1) return 0;
  // The weights s, t and r belong to V, W and U. Z grows away from the eye, so a point at z = 0.5
  // against a triangle at depth 0 gives -1.
  const double depth = s * v.Z + t * w.Z + r * u.Z;
  return p.Z >= depth ? -1 : 1;
}

// The first non-zero answer of B's corners against A's two triangles.
int32_t CornersAgainstFace(const T3DSeg& a, const T3DSeg& b, double e1, double e2) {
  const std::array<std::array<TVec3, 3>, 2> triangles{{
      {a.FrontStart.Pos(), a.FrontEnd.Pos(), a.BackEnd.Pos()},
      {a.BackEnd.Pos(), a.BackStart.Pos(), a.FrontStart.Pos()},
  }};
  for (const TSegVertex* corner : Corners(b))
    for (const auto& tri : triangles)
      if (const int32_t r = PointAgainstTriangle(corner->Pos(), tri[0], tri[1], tri[2], e1, e2)) return r;
  return 0;
}

}  // namespace

float ScreenArea(const T3DSeg& face) {
  const auto c = Corners(face);
  double sum = 0;
  // Sums the cross products of neighbouring corners, which needs Corners to go round the outline.
  // The unit square (0,0), (1,0), (1,1), (0,1) gives 2, and the reverse order gives -2.
  for (size_t i = 0; i < c.size(); ++i) {
    const TSegVertex& p = *c[i];
    const TSegVertex& q = *c[(i + 1) % c.size()];
    sum += static_cast<double>(p.SX) * q.SY - static_cast<double>(q.SX) * p.SY;
  }
  return static_cast<float>(sum);
}

void SetNormalAlong(T3DSeg& face, const TVec3& t) {
  const TVec3 up = Vec3Normalize(Vec3Sub(face.BackStart.Pos(), face.FrontStart.Pos()));
  // The cross product of two unit vectors is shorter than one unless they stand at right angles,
  // hence the outer normalisation. Swapping the operands would turn the normal to the other side.
  face.Normal = Vec3Normalize(Vec3Cross(up, Vec3Normalize(t)));
  face.Anchor = face.FrontStart.Screen();
}

void SetNormal(T3DSeg& face) { SetNormalAlong(face, Vec3Sub(face.FrontEnd.Pos(), face.FrontStart.Pos())); }

TVec3 GetNormal(const T3DSeg& face) { return Vec3Normalize(face.Normal); }

TRect2D FaceScreenBounds(const T3DSeg& face) {
  TRect2D r = kEmptyCurveBounds;
  for (const TSegVertex* c : Corners(face)) r = RectIncludePt(r, c->Screen());
  return r;
}

TRect2D T3DSpan::GetBounds() const {
  TRect2D r = kEmptyCurveBounds;
  for (const T3DSegPtr& f : Faces) r = RectUnion(r, FaceScreenBounds(*f));
  return r;
}

int32_t CompareFaces(const T3DSeg& a, const T3DSeg& b, float e1, float e2) {
  if (!RectsOverlap(FaceScreenBounds(a), FaceScreenBounds(b), kOverlapTol)) return 0;
  if (const int32_t r = CornersAgainstFace(a, b, e1, e2)) return r;
  // Needed when A lies wholly inside B on screen, since then no corner of B hits A. The roles are
  // swapped, so the sign is too.
  return -CornersAgainstFace(b, a, e1, e2);
}

int32_t CompareSpans(const T3DSpan& a, const T3DSpan& b, float e1, float e2) {
  if (!RectsOverlap(a.GetBounds(), b.GetBounds(), kOverlapTol)) return 0;
  for (const T3DSegPtr& fa : a.Faces)
    for (const T3DSegPtr& fb : b.Faces)
      if (const int32_t r = CompareFaces(*fa, *fb, e1, e2)) return r;
  return 0;
}

void T3DSpanList::Build(std::vector<T3DSegPtr>& faces, float e1, float e2) {
  std::vector<std::unique_ptr<T3DSpan>> spans;
  const T3DSeg* previous = nullptr;
  for (T3DSegPtr& face : faces) {
    const bool joins = previous && AlmostZero(PtDistSqr(face->FrontStart.Screen(), previous->FrontEnd.Screen()));
    if (!joins) spans.push_back(std::make_unique<T3DSpan>());
    // The face object keeps its address when its owning pointer moves into the span, so this
    // pointer stays valid for the next comparison.
    previous = face.get();
    spans.back()->Faces.push_back(std::move(face));
  }
  faces.clear();

  const size_t n = spans.size();
  // before[a * n + b]: span a is painted before span b. An emitted span's
  // predecessor count is the largest unsigned value.
  std::vector<uint8_t> before(n * n, 0);
  std::vector<uint32_t> count(n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const int32_t r = CompareSpans(*spans[i], *spans[j], e1, e2);
      if (r < 0) {
        before[j * n + i] = 1;
        ++count[i];
      } else if (r > 0) {
        before[i * n + j] = 1;
        ++count[j];
      }
    }

  constexpr uint32_t kEmitted = 0xFFFFFFFFu;
  std::vector<std::unique_ptr<T3DSpan>> ordered;
  std::vector<size_t> round;
  while (ordered.size() < n) {
    uint32_t least = kEmitted;
    for (size_t i = 0; i < n && least != 0; ++i) least = std::min(least, count[i]);
    // The round is fixed before any of it is emitted, so counts that drop meanwhile wait for the
    // next round. Without a cycle some count is 0; in a cycle of three spans each count is 1, so
    // least is 1 and all three come out together.
    round.clear();
    for (size_t i = 0; i < n; ++i)
      if (count[i] == least) round.push_back(i);
    for (size_t a : round) {
      ordered.push_back(std::move(spans[a]));
      count[a] = kEmitted;
      for (size_t b = 0; b < n; ++b)
        if (before[a * n + b]) {
          before[a * n + b] = 0;
          // An emitted span keeps its marker, as decreasing it would make the span look as if it
          // were still waiting.
          if (count[b] != 0 && count[b] != kEmitted) --count[b];
        }
    }
  }
  Spans = std::move(ordered);
}

const T3DSpan* T3DSpanList::GetSpan(int32_t index) const {
  return index >= 0 && index < GetCount() ? Spans[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace zn
