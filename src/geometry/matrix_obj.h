#pragma once
// The counted matrix object handed to drawing surfaces, views, painters, hit
// tests and shape geometry: an affine map (row-vector convention, see
// affine_matrix.h) with pixel rounding, bounding boxes, composition and a
// cache of derived values (mean scale, rotation, a classification).
//
// The cache is refilled by every operation that changes the matrix, never by
// a read, so any number of threads may read a matrix that nobody changes.
// Operations that change it (Rotate ... SetOffset) belong to its owner;
// callers that share a matrix Clone it first.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

// KindFlags bits. Each test allows 2 units in the last place.
inline constexpr uint8_t kMatrixNoMirror = 1;        // axis-parallel, both diagonal entries positive
inline constexpr uint8_t kMatrixAxisParallel = 2;    // off-diagonal or diagonal part negligible
inline constexpr uint8_t kMatrixUnitScale = 4;       // axis-parallel, M11 = M22 = 1
inline constexpr uint8_t kMatrixIdentity = 8;        // as kMatrixUnitScale and DX = DY = 0
inline constexpr uint8_t kMatrixAxesExchanged = 64;  // diagonal part negligible (quarter turn, diagonal mirror)

class IMatrix : public virtual IInterface {
 public:
  virtual TPoint2D TransformXY(float x, float y) const = 0;
  virtual TPoint2D TransformPt(const TPoint2D& p) const = 0;
  // A singular matrix (|det| < 1e-12) maps every point to (0, 0).
  virtual TPoint2D UntransformXY(float x, float y) const = 0;
  virtual TPoint2D UntransformPt(const TPoint2D& p) const = 0;
  // Each coordinate rounded to the nearest integer, exact halves down.
  virtual TPoint TransformXYRounded(float x, float y) const = 0;
  virtual TPoint TransformPtRounded(const TPoint2D& p) const = 0;
  // Axis-parallel bounding box of the four mapped corners.
  virtual TRect2D TransformLTRB(float left, float top, float right, float bottom) const = 0;
  virtual TRect2D TransformRect(const TRect2D& r) const = 0;
  virtual TRect2D UntransformLTRB(float left, float top, float right, float bottom) const = 0;
  virtual TRect2D UntransformRect(const TRect2D& r) const = 0;
  virtual TRect TransformLTRBRounded(float left, float top, float right, float bottom) const = 0;
  virtual TRect TransformRectRounded(const TRect2D& r) const = 0;
  virtual TRect TransformIntRect(const TRect& r) const = 0;
  virtual TRef<IMatrix> Clone() const = 0;
  // Exact equality of all six elements; false for null.
  virtual bool SameAs(const IMatrix* m) const = 0;
  // The identity for a matrix with |det| < 1e-12.
  virtual TRef<IMatrix> Inverse() const = 0;
  virtual void GetElements(TMatrixElements& e) const = 0;
  virtual void CopyElements(TMatrixElements& e) const = 0;
  virtual uint8_t GetKindFlags() const = 0;
  // Length of the image of a unit vector along the diagonal (1 for a
  // matrix that collapses it).
  virtual float GetScale() const = 0;
  // 1 / Scale; 2147483648 when that leaves the single range.
  virtual float GetInvScale() const = 0;
  // Minus the angle of the mapped X axis (M11, M12), in [0, 2pi): a
  // rotation by a reports 2pi - a. 0 when the elements are not finite.
  virtual float GetRotation() const = 0;
  virtual void TransformPoints(TPoint2DArray& pts) const = 0;
  // The matrix followed by a rotation by Angle (radians).
  virtual void Rotate(float angle) = 0;
  // M11, M12 and DX times SX; M21, M22 and DY times SY.
  virtual void Scale(float sx, float sy) = 0;
  // M11 times SX and M22 times SY only.
  virtual void ScaleDiagonal(float sx, float sy) = 0;
  // Not implemented: fails with the assertion "Not Implimented".
  virtual void ReservedOperation(float x) = 0;
  virtual void Translate(float dx, float dy) = 0;
  virtual void SetOffset(float dx, float dy) = 0;
};

// Counted in the usual interface way (TInterfacedObj): created into a
// TRef, freed with the last reference.
class TMatrixObj final : public TInterfacedObj, public IMatrix {
 public:
  explicit TMatrixObj(const TMatrixElements& elements = {});

  static TRef<TMatrixObj> Create();
  static TRef<TMatrixObj> CreateScaleOffset(float sx, float sy, float dx, float dy);
  static TRef<TMatrixObj> CreateFromElements(const TMatrixElements& e);
  // M1 then M2; fails with the assertion "M1 is Nil" or "M2 is Nil".
  static TRef<TMatrixObj> CreateProduct(const IMatrix* m1, const IMatrix* m2);
  // E1 then E2; E1 unchanged when E2 is exactly singular
  // (E2.M12 E2.M21 = E2.M11 E2.M22).
  static TRef<TMatrixObj> CreateFromElementProduct(const TMatrixElements& e1, const TMatrixElements& e2);

  TPoint2D TransformXY(float x, float y) const override;
  TPoint2D TransformPt(const TPoint2D& p) const override;
  TPoint2D UntransformXY(float x, float y) const override;
  TPoint2D UntransformPt(const TPoint2D& p) const override;
  TPoint TransformXYRounded(float x, float y) const override;
  TPoint TransformPtRounded(const TPoint2D& p) const override;
  TRect2D TransformLTRB(float left, float top, float right, float bottom) const override;
  TRect2D TransformRect(const TRect2D& r) const override;
  TRect2D UntransformLTRB(float left, float top, float right, float bottom) const override;
  TRect2D UntransformRect(const TRect2D& r) const override;
  TRect TransformLTRBRounded(float left, float top, float right, float bottom) const override;
  TRect TransformRectRounded(const TRect2D& r) const override;
  TRect TransformIntRect(const TRect& r) const override;
  TRef<IMatrix> Clone() const override;
  bool SameAs(const IMatrix* m) const override;
  TRef<IMatrix> Inverse() const override;
  void GetElements(TMatrixElements& e) const override;
  void CopyElements(TMatrixElements& e) const override;
  uint8_t GetKindFlags() const override { return kindFlags_; }
  float GetScale() const override { return scale_; }
  float GetInvScale() const override { return invScale_; }
  float GetRotation() const override { return rotation_; }
  void TransformPoints(TPoint2DArray& pts) const override;
  void Rotate(float angle) override;
  void Scale(float sx, float sy) override;
  void ScaleDiagonal(float sx, float sy) override;
  void ReservedOperation(float x) override;
  void Translate(float dx, float dy) override;
  void SetOffset(float dx, float dy) override;

 private:
  void SetElements(const TMatrixElements& e);
  void UpdateCache();

  TMatrixElements elements_;
  uint8_t kindFlags_ = 0;
  float scale_ = 1;
  float invScale_ = 1;
  float rotation_ = 0;
};

// A new matrix object holding M.
TRef<IMatrix> AffineToIMatrix(const TAffineMatrix& m);
TAffineMatrix IMatrixToAffine(const IMatrix& mat);

}  // namespace zn
