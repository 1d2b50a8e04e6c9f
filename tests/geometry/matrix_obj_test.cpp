/*
 * Checks an affine matrix object through its six elements and the values derived from them: scale,
 * inverse scale, rotation and kind flags. Changing calls such as Rotate, Translate and Scale must
 * leave the derived values in step with the elements. Further tests map points and rectangles
 * forwards and back, combine and clone matrices, and pin the results for singular input. Exact
 * comparison is used where the numbers come out exactly in float, and a tolerance where sines,
 * cosines or division bring in rounding.
 */
#include "geometry/matrix_obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "foundation/assertion.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::kPi;

TMatrixElements Elements(const IMatrix& m) {
  TMatrixElements e;
  m.GetElements(e);
  return e;
}

void ExpectAssertion(const std::function<void()>& action, const std::string& message) {
  // Only EAssertionFailed is caught, so another exception type leaves the helper and fails the
  // test that called it. The message has to match in full, spelling included.
  try {
    action();
    ADD_FAILURE() << "no assertion failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

TEST(MatrixObj, IdentityCache) {
  const auto m = TMatrixObj::Create();
  EXPECT_EQ(m->GetKindFlags(), 15);
  EXPECT_EQ(m->GetScale(), 1.0f);
  EXPECT_EQ(m->GetInvScale(), 1.0f);
  EXPECT_EQ(m->GetRotation(), 0.0f);
  // -0.0f compares equal to 0.0f, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(m->GetRotation()));
}

// An angle a reads back as 2 * pi - a, so a quarter turn is reported as three quarters, about
// 4.712. The tolerance of 2e-6 allows for float steps of roughly 5e-7 near 6.
TEST(MatrixObj, RotationIsMeasuredTheOtherWayRound) {
  for (float a : {0.1f, 1.0f, kPi / 2, kPi, 4.0f, 6.2f}) {
    auto m = TMatrixObj::Create();
    m->Rotate(a);
    EXPECT_NEAR(m->GetRotation(), 2 * kPi - a, 2e-6f) << a;
    EXPECT_NEAR(m->GetScale(), 1, 1e-6f);
  }
}

TEST(MatrixObj, KindFlagsClassifyTheLinearPart) {
  struct Case {
    TMatrixElements e;
    uint8_t flags;
  };
  // Once the axes are exchanged, neither kMatrixNoMirror nor kMatrixUnitScale is expected. The
  // quarter turn with determinant 1 and the diagonal mirror with determinant -1 therefore carry
  // the same flags.
  const Case cases[] = {
      {{-1, 0, 0, 1, 0, 0}, kMatrixAxisParallel},                                      // mirror X
      {{0, 1, -1, 0, 0, 0}, kMatrixAxisParallel | kMatrixAxesExchanged},               // quarter turn
      {{0, 1, 1, 0, 0, 0}, kMatrixAxisParallel | kMatrixAxesExchanged},                // diagonal mirror
      {{2, 0, 0, 3, 0, 0}, kMatrixNoMirror | kMatrixAxisParallel},                     // scaling
      {{1, 0, 0, 1, 5, 0}, kMatrixNoMirror | kMatrixAxisParallel | kMatrixUnitScale},  // translation
      {{1, 1e-30f, 0, 1, 0, 0}, 15},                                                   // off-diagonal below 2 ulp
      {{1.0000001f, 0, 0, 1, 0, 1e-45f}, 15},                                          // within 2 ulp of 1 and 0
      {{1, 0.5f, 0, 1, 0, 0}, 0},                                                      // shear
  };
  for (const Case& c : cases) EXPECT_EQ(TMatrixObj::CreateFromElements(c.e)->GetKindFlags(), c.flags);

  auto turned = TMatrixObj::Create();
  turned->Rotate(kPi / 2);
  EXPECT_EQ(turned->GetKindFlags(), 66);
}

TEST(MatrixObj, CacheFollowsEveryChange) {
  auto m = TMatrixObj::Create();
  m->Translate(3, 4);
  // The translation costs the identity its flag of value 8, 15 - 8 = 7, and setting the offset
  // back to zero must restore it.
  EXPECT_EQ(m->GetKindFlags(), 7);
  m->SetOffset(0, 0);
  EXPECT_EQ(m->GetKindFlags(), 15);
  m->Scale(2, 2);
  EXPECT_FLOAT_EQ(m->GetScale(), 2);
  EXPECT_FLOAT_EQ(m->GetInvScale(), 0.5f);
  m->ScaleDiagonal(1, -1);
  EXPECT_EQ(m->GetKindFlags(), kMatrixAxisParallel);
  // A scale so small that its inverse leaves the single range.
  const auto tiny = TMatrixObj::CreateScaleOffset(1e-39f, 1e-39f, 0, 0);
  // 1 / 1e-39 is 1e39, above the float limit of about 3.4e38. The expected answer is the finite
  // 2147483648, not infinity.
  EXPECT_EQ(tiny->GetInvScale(), 2147483648.0f);
  EXPECT_EQ(TMatrixObj::CreateScaleOffset(0, 0, 1, 1)->GetScale(), 1.0f);
}

TEST(MatrixObj, ScaleLeavesTranslationWhereTheElementsSay) {
  // Scale multiplies M11, M12 and DX by the first factor and M21, M22 and DY by the second: 3 * 3
  // = 9 and 6 * 3 = 18. ScaleDiagonal touches only M11 and M22, so 12 * 2 = 24 while the offset
  // stays.
  auto m = TMatrixObj::CreateFromElements({1, 2, 3, 4, 5, 6});
  m->Scale(2, 3);
  EXPECT_EQ(Elements(*m), (TMatrixElements{2, 4, 9, 12, 10, 18}));
  m->ScaleDiagonal(0.5f, 2);
  EXPECT_EQ(Elements(*m), (TMatrixElements{1, 4, 9, 24, 10, 18}));
}

// Floats near 1e7 are 1 apart, so 1e7 + 0.5 rounds back to 1e7. A scale measured as the distance
// between two transformed points would be lost here.
TEST(MatrixObj, ScaleDoesNotDependOnTranslation) {
  const auto m = TMatrixObj::CreateScaleOffset(0.5f, 0.5f, 1e7f, -1e7f);
  EXPECT_FLOAT_EQ(m->GetScale(), 0.5f);
}

TEST(MatrixObj, SingularMatrices) {
  // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse and fixed fallback results are
  // expected.
  const auto singular = TMatrixObj::CreateFromElements({1, 2, 2, 4, 5, 6});
  EXPECT_EQ(singular->UntransformXY(7, 8), (TPoint2D{0, 0}));
  EXPECT_EQ(Elements(*singular->Inverse()), TMatrixElements{});
  const TMatrixElements first{2, 0, 0, 2, 1, 1};
  // With a singular second factor the product is just the first. The regular factor below it adds
  // its offset: 1 + 5 = 6 and 1 + 6 = 7.
  EXPECT_EQ(Elements(*TMatrixObj::CreateFromElementProduct(first, {1, 2, 2, 4, 5, 6})), first);
  EXPECT_EQ(Elements(*TMatrixObj::CreateFromElementProduct(first, {1, 0, 0, 1, 5, 6})),
            (TMatrixElements{2, 0, 0, 2, 6, 7}));
}

TEST(MatrixObj, RandomInverseThenApplyIsIdentity) {
  std::mt19937 rng(108);
  std::uniform_real_distribution<float> u(-3, 3);
  for (int i = 0; i < 200; ++i) {
    const TMatrixElements e{u(rng), u(rng), u(rng), u(rng), 10 * u(rng), 10 * u(rng)};
    // Inverting divides by the determinant, so a value near zero would magnify rounding beyond the
    // 1e-3 allowed below.
    if (std::fabs(e.M11 * e.M22 - e.M12 * e.M21) < 0.1f) continue;
    const auto m = TMatrixObj::CreateFromElements(e);
    const TPoint2D p{10 * u(rng), 10 * u(rng)};
    const TPoint2D back = m->Inverse()->TransformPt(m->TransformPt(p));
    EXPECT_NEAR(back.X, p.X, 1e-3f);
    EXPECT_NEAR(back.Y, p.Y, 1e-3f);
    const TPoint2D un = m->UntransformPt(m->TransformPt(p));
    EXPECT_NEAR(un.X, p.X, 1e-3f);
    EXPECT_NEAR(un.Y, p.Y, 1e-3f);
  }
}

TEST(MatrixObj, RectanglesBecomeAxisParallelBoundingBoxes) {
  auto m = TMatrixObj::Create();
  m->Rotate(kPi / 4);
  const TRect2D r = m->TransformLTRB(0, 0, 1, 1);
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(r.Left, -h, 1e-6f);
  EXPECT_NEAR(r.Top, 0, 1e-6f);
  EXPECT_NEAR(r.Right, h, 1e-6f);
  EXPECT_NEAR(r.Bottom, 2 * h, 1e-6f);
  // Turned back, the bounding box is larger than the square it came from.
  const TRect2D back = m->UntransformRect(r);
  // The box is centred on the image of (0.5, 0.5) with half side h. Turned by 45 degrees it
  // reaches h * sqrt(2) = 1 from that centre, hence -0.5 to 1.5.
  EXPECT_NEAR(back.Left, -0.5f, 1e-6f);
  EXPECT_NEAR(back.Top, -0.5f, 1e-6f);
  EXPECT_NEAR(back.Right, 1.5f, 1e-6f);
  EXPECT_NEAR(back.Bottom, 1.5f, 1e-6f);

  // The negative Y scale swaps top and bottom, so the result has to be put back in order: 0 to 1
  // becomes -1 to 0.
  const auto s = TMatrixObj::CreateScaleOffset(2, -1, 0.5f, 0);
  EXPECT_EQ(s->TransformRect({0, 0, 1, 1}), (TRect2D{0.5f, -1, 2.5f, 0}));
  EXPECT_EQ(s->TransformRectRounded({0, 0, 1, 1}), (TRect{0, -1, 2, 0}));
  EXPECT_EQ(s->TransformLTRBRounded(0, 0, 1, 1), (TRect{0, -1, 2, 0}));
  EXPECT_EQ(s->TransformIntRect({1, 1, 2, 3}), (TRect{2, -3, 4, -1}));
}

TEST(MatrixObj, RoundingSendsHalvesDown) {
  const auto m = TMatrixObj::CreateScaleOffset(1, 1, 0.5f, 0);
  // -0.5 going to -1 rules out rounding towards zero, and 1.5 going to 1 on the next line rules
  // out rounding to even.
  EXPECT_EQ(m->TransformXYRounded(0, -0.5f), (TPoint{0, -1}));
  EXPECT_EQ(m->TransformPtRounded({1, 2.5f}), (TPoint{1, 2}));
}

TEST(MatrixObj, PointArraysAndComposition) {
  const auto a = TMatrixObj::CreateScaleOffset(2, 2, 0, 0);
  const auto b = TMatrixObj::CreateScaleOffset(1, 1, 10, 0);
  TPoint2DArray pts{{1, 1}, {-1, 2}};
  // The first factor is applied first: (1,1) is doubled to (2,2), then shifted to (12,2). The
  // other order would give X = (1 + 10) * 2 = 22.
  TMatrixObj::CreateProduct(a.get(), b.get())->TransformPoints(pts);
  EXPECT_EQ(pts, (TPoint2DArray{{12, 2}, {8, 4}}));
  ExpectAssertion([&] { TMatrixObj::CreateProduct(nullptr, b.get()); }, "M1 is Nil");
  ExpectAssertion([&] { TMatrixObj::CreateProduct(a.get(), nullptr); }, "M2 is Nil");
  ExpectAssertion([&] { a->ReservedOperation(1); }, "Not Implimented");
}

TEST(MatrixObj, ClonesAreIndependentAndCompareByElements) {
  auto m = TMatrixObj::CreateFromElements({1, 2, 3, 4, 5, 6});
  TRef<IMatrix> copy = m->Clone();
  EXPECT_TRUE(m->SameAs(copy.get()));
  EXPECT_FALSE(m->SameAs(nullptr));
  copy->Translate(1, 0);
  EXPECT_FALSE(m->SameAs(copy.get()));
  EXPECT_EQ(Elements(*m).DX, 5.0f);

  // TAffineMatrix lists the offset before the linear part, so 5, 6 come first here but last in the
  // elements of m.
  const TAffineMatrix rec{5, 6, 1, 2, 3, 4};
  const TRef<IMatrix> obj = AffineToIMatrix(rec);
  EXPECT_EQ(IMatrixToAffine(*obj), rec);
  EXPECT_TRUE(obj->SameAs(m.get()));
}

}  // namespace
}  // namespace zn
