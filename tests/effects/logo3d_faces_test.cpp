// Side faces of extruded logos: screen orientation, normals, spans and the
// back-to-front order of spans.
#include <gtest/gtest.h>

#include "effects/logo3d/extruded_seg.h"

namespace zn {
namespace {

constexpr float kEye = 6;

// Adds the perspective position to the corner: the eye sits 6 in front of the plane z = 0. Points
// on that plane keep their x and y, and at z = 1 they shrink by 6/7. A z of -6 would divide by
// zero.
TSegVertex Vertex(float x, float y, float z) { return {x, y, z, kEye * x / (kEye + z), kEye * y / (kEye + z)}; }

// The face FrontStart A, FrontEnd B, BackEnd C, BackStart D.
T3DSegPtr Face(TSegVertex a, TSegVertex b, TSegVertex c, TSegVertex d) {
  // The normal is computed from the corners, so SetNormal has to come after all four are set.
  auto f = std::make_unique<T3DSeg>();
  f->FrontStart = a;
  f->FrontEnd = b;
  f->BackEnd = c;
  f->BackStart = d;
  SetNormal(*f);
  return f;
}

// A quadrilateral facing the viewer at depth Z over [x0, x1] x [y0, y1].
T3DSegPtr Facing(float x0, float y0, float x1, float y1, float z) {
  return Face(Vertex(x0, y0, z), Vertex(x1, y0, z), Vertex(x1, y1, z), Vertex(x0, y1, z));
}

TEST(LogoFaces, AreaAndNormalFollowTheCornerOrder) {
  const T3DSegPtr f = Facing(-1, -1, 1, 1, 0);
  // ScreenArea is signed and twice the real area: the 2 by 2 square gives 8.
  EXPECT_FLOAT_EQ(ScreenArea(*f), 8);
  EXPECT_EQ(GetNormal(*f), (TVec3{0, 0, -1})) << "a face turned to the viewer";
  EXPECT_EQ(f->Anchor, (TPoint2D{-1, -1}));
  // Swapping FrontEnd with BackStart walks the same corners the other way round, which flips the
  // sign only.
  const T3DSegPtr back = Face(f->FrontStart, f->BackStart, f->BackEnd, f->FrontEnd);
  EXPECT_FLOAT_EQ(ScreenArea(*back), -8);
  EXPECT_EQ(FaceScreenBounds(*f), (TRect2D{-1, -1, 1, 1}));
}

TEST(LogoFaces, ASpanBehindAnotherIsPaintedFirst) {
  std::vector<T3DSegPtr> faces;
  faces.push_back(Facing(-1, -1, 1, 1, 0));
  // Projected from z = 1, its right side 0.7 lands at 0.6, so the whole face lies inside the first
  // one on screen and depth has to decide.
  faces.push_back(Facing(-0.5f, -0.3f, 0.7f, 0.4f, 1));
  const T3DSeg* front = faces[0].get();
  const T3DSeg* back = faces[1].get();
  EXPECT_EQ(CompareFaces(*front, *back, kEye, kEye), -1);
  EXPECT_EQ(CompareFaces(*back, *front, kEye, kEye), 1);
  T3DSpanList spans;
  spans.Build(faces, kEye, kEye);
  // Build takes the faces out of the vector. The raw pointers stay good because ownership moves
  // while the faces themselves stay put.
  EXPECT_TRUE(faces.empty());
  ASSERT_EQ(spans.GetCount(), 2);
  EXPECT_EQ(spans.GetSpan(0)->Faces[0].get(), back);
  EXPECT_EQ(spans.GetSpan(1)->Faces[0].get(), front);
  EXPECT_EQ(spans.GetSpan(2), nullptr);
}

TEST(LogoFaces, FacesThatDoNotOverlapKeepTheirOrder) {
  std::vector<T3DSegPtr> faces;
  faces.push_back(Facing(-3, -1, -2, 1, 0));
  faces.push_back(Facing(2, -1, 3, 1, 1));
  faces.push_back(Facing(-0.5f, -0.5f, 0.5f, 0.5f, 2));
  const T3DSeg* first = faces[0].get();
  // The depths differ, but the faces share no area on screen, so there is nothing to order and the
  // result is 0.
  EXPECT_EQ(CompareFaces(*faces[0], *faces[1], kEye, kEye), 0);
  T3DSpanList spans;
  spans.Build(faces, kEye, kEye);
  ASSERT_EQ(spans.GetCount(), 3);
  EXPECT_EQ(spans.GetSpan(0)->Faces[0].get(), first);
}

TEST(LogoFaces, FacesMeetingOnScreenFormOneSpan) {
  std::vector<T3DSegPtr> faces;
  faces.push_back(Face(Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(1, 0, 1), Vertex(0, 0, 1)));
  faces.push_back(Face(Vertex(1, 0, 0), Vertex(1, 1, 0), Vertex(1, 1, 1), Vertex(1, 0, 1)));
  faces.push_back(Face(Vertex(5, 5, 0), Vertex(6, 5, 0), Vertex(6, 5, 1), Vertex(5, 5, 1)));
  T3DSpanList spans;
  spans.Build(faces, kEye, kEye);
  // The first two faces share the edge from (1,0,0) to (1,0,1) and join into one span; the third
  // touches neither. The sum of the sizes does not depend on which span comes first.
  ASSERT_EQ(spans.GetCount(), 2);
  EXPECT_EQ(spans.GetSpan(0)->Faces.size() + spans.GetSpan(1)->Faces.size(), 3u);

  T3DSpanList none;
  // The first Build emptied the vector, so this one starts from no faces.
  none.Build(faces, kEye, kEye);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(LogoFaces, AFaceSeenEdgeOnIsNeverInFront) {
  // The plane x = 0 holds the eye: a ray meets it only at the eye.
  const T3DSegPtr edgeOn = Face(Vertex(0, -1, 0), Vertex(0, -1, 1), Vertex(0, 1, 1), Vertex(0, 1, 0));
  const T3DSegPtr front = Facing(-1, -1, 1, 1, 0.5f);
  // A result of 0 is allowed too; only placing the edge-on face in front would be wrong.
  EXPECT_LE(CompareFaces(*front, *edgeOn, kEye, kEye), 0);
  EXPECT_GE(CompareFaces(*edgeOn, *front, kEye, kEye), 0);
}

}  // namespace
}  // namespace zn
